#include "server/services/account_service.h"

#include "net/codec/replies/account_replies.h"
#include "net/codec/requests/account_requests.h"
#include "net/codec/requests/link_requests.h"
#include "server/accounts/login_key.h"
#include "server/limits/login_ban.h"

namespace gostop::server {

using net::Msg;

namespace {

// Register results.
constexpr std::uint8_t kRegisterDone = 0;
constexpr std::uint8_t kRegisterIdTaken = 1;
constexpr std::uint8_t kRegisterPhoneTaken = 2;
constexpr std::uint8_t kRegisterDeviceTaken = 3;
// Our own code for fields that break the account rules: the client closes its overlay and shows
// nothing, as for every result it does not list.
constexpr std::uint8_t kRegisterRefused = 4;
// Our own code: too many accounts were created lately from this address or in total.
constexpr std::uint8_t kRegisterTooMany = 5;

using net::kLoginBadPassword;
using net::kLoginFull;
using net::kLoginNoId;
using net::kLoginSettling;

constexpr std::size_t kMinIdLength = 2;
constexpr std::size_t kMaxIdLength = 40;
constexpr std::size_t kMinPasswordLength = 4;
constexpr std::size_t kMaxPasswordLength = 128;
constexpr std::size_t kMaxOtherField = 128;

// The name a login is throttled under: the id's comparison key, so that "Alice" and "alice" share
// their count; an id without a key is its own name (it names no account either way).
std::string throttle_name(const std::string& login_id) {
  auto key = login_key(login_id);
  return key.problem == LoginIdProblem::None ? key.key : login_id;
}

}  // namespace

void AccountService::add_handlers(HandlerTable& table) {
  auto bind = [this](auto member) {
    return [this, member](const std::shared_ptr<Session>& s, const ClientMessage& m) { (this->*member)(s, m); };
  };
  table.add({Msg::Register, "Register", false, std::nullopt, bind(&AccountService::on_register)});
  table.add({Msg::Login, "Login", false, std::nullopt, bind(&AccountService::on_login)});
  table.add({Msg::AdultCheck, "AdultCheck", true, std::uint8_t{1}, bind(&AccountService::on_adult_check)});
  table.add({Msg::AdultSuc, "AdultSuc", true, std::uint8_t{1}, bind(&AccountService::on_adult_suc)});
  table.add({Msg::Pause, "Pause", true, std::nullopt, bind(&AccountService::on_pause)});
}

void AccountService::on_session_closed(const std::shared_ptr<Session>& session) {
  if (session->account_id() != 0) {
    ctx_.log->info("session {}: account {} left", session->serial(), session->account_id());
    ctx_.online.release(session->account_id(), session.get());
  }
}

void AccountService::on_register(const std::shared_ptr<Session>& session, const ClientMessage& message) {
  auto fields = net::parse_Register(message.text);
  if (!fields) {
    ctx_.log->info("session {}: register with malformed fields ignored", session->serial());
    return;
  }
  const auto& f = *fields;
  if (f.strID.size() < kMinIdLength || f.strID.size() > kMaxIdLength || f.strPwd.size() < kMinPasswordLength ||
      f.strPwd.size() > kMaxPasswordLength || f.strEmail.size() > kMaxOtherField ||
      f.strPhoneNumber.size() > kMaxOtherField || f.strPhoneID.size() > kMaxOtherField) {
    ctx_.log->info("session {}: register refused: fields outside the account rules", session->serial());
    session->reply(Msg::Register, kRegisterRefused);
    return;
  }
  if (const auto key = login_key(f.strID); key.problem != LoginIdProblem::None) {
    ctx_.log->info("session {}: register refused: the id holds {}", session->serial(), describe(key.problem));
    session->reply(Msg::Register, kRegisterRefused);
    return;
  }
  const std::string address = session->address();
  run_job(ctx_, session, Session::Pool::Hash, Msg::Register, [this, session, f, address] {
    // The place is taken before anything else, so registrations sent at once are all counted.
    auto place = ctx_.registrations.reserve(address, ctx_.now());
    if (!place) {
      ctx_.log->warn("session {}: register from {} refused: too many accounts created lately", session->serial(),
                     address);
      session->reply(Msg::Register, kRegisterTooMany);
      return;
    }
    if (ctx_.storage.login_taken(f.strID)) {
      session->reply(Msg::Register, kRegisterIdTaken);
      return;
    }
    NewAccount account;
    account.login_id = f.strID;
    account.password_hash = ctx_.hasher.hash(f.strPwd);
    account.email = f.strEmail;
    account.phone = f.strPhoneNumber;
    account.device_id = f.strPhoneID;
    account.start_money = ctx_.config.start_money;
    account.now = ctx_.now();
    const auto result = ctx_.storage.create_account(account);
    switch (result.outcome) {
      case RegisterOutcome::Created:
        place->keep();
        ctx_.log->info("session {}: account {} registered from {}", session->serial(), result.account_id, address);
        session->reply(Msg::Register, kRegisterDone);
        break;
      case RegisterOutcome::LoginTaken:
        session->reply(Msg::Register, kRegisterIdTaken);
        break;
      case RegisterOutcome::PhoneTaken:
        session->reply(Msg::Register, kRegisterPhoneTaken);
        break;
      case RegisterOutcome::DeviceTaken:
        session->reply(Msg::Register, kRegisterDeviceTaken);
        break;
      case RegisterOutcome::LoginRefused:
        session->reply(Msg::Register, kRegisterRefused);
        break;
    }
  });
}

void AccountService::on_login(const std::shared_ptr<Session>& session, const ClientMessage& message) {
  auto fields = net::parse_Login(message.text);
  if (!fields) {
    ctx_.log->info("session {}: login with malformed fields ignored", session->serial());
    return;
  }
  if (fields->m_strMainVersion != ctx_.config.version) {
    session->reply(net::build_LoginVersion_reply({ctx_.config.version}));
    return;
  }
  const std::string login_id = fields->strID;
  const std::string address = session->address();
  const std::string password = fields->strPwd;
  run_job(ctx_, session, Session::Pool::Hash, Msg::Login, [this, session, login_id, address, password] {
    // Everything about the throttle happens here, in the job that checks the password, and the slot
    // is held until a failure is counted: a burst of requests cannot all pass the check before the
    // first of them has failed. A request arriving while another check of the same account runs is
    // refused and counted as a failure of its own address (a real client sends one login at a time).
    const std::string name = throttle_name(login_id);
    auto throttled = [&](std::int64_t wait) {
      ctx_.log->debug("session {}: login for \"{}\" from {} refused: throttled for {} s", session->serial(),
                      field_text(login_id), address, wait);
      session->reply(net::build_LoginThrottled_reply({wait}));
    };
    if (const std::int64_t wait = ctx_.throttle.wait(name, address, ctx_.now()); wait > 0) {
      throttled(wait);
      return;
    }
    auto slot = ctx_.throttle.begin(name, address);
    if (!slot) {
      ctx_.throttle.record_failure(name, address, ctx_.now());
      ctx_.log->info("session {}: login for \"{}\" from {} refused: another check of it is running",
                     session->serial(), field_text(login_id), address);
      session->reply(net::build_LoginThrottled_reply({}));
      return;
    }
    // Checked again with the slot held: a failure may have been counted since the first look.
    if (const std::int64_t wait = ctx_.throttle.wait(name, address, ctx_.now()); wait > 0) {
      slot.reset();
      throttled(wait);
      return;
    }
    // The slot is given back once the outcome is counted and before the answer goes out, so the
    // client's next login (after it has read this answer) never finds this check still running.
    auto fail = [&](std::uint8_t result, const char* why) {
      if (ctx_.throttle.record_failure(name, address, ctx_.now())) {
        ctx_.log->warn("logins for \"{}\" from {} now wait after repeated failures", field_text(login_id), address);
      }
      slot.reset();
      ctx_.log->info("session {}: login failed: {}", session->serial(), why);
      session->reply(Msg::Login, result);
    };
    auto account = ctx_.storage.find_account_by_login(login_id);
    if (!account) {
      // Spend the same work as a real check so the answer time does not reveal more than the code.
      ctx_.hasher.verify_nothing(password);
      fail(kLoginNoId, "unknown id");
      return;
    }
    if (!ctx_.hasher.verify(account->password_hash, password)) {
      fail(kLoginBadPassword, "wrong password");
      return;
    }
    ctx_.throttle.record_success(name, address);
    slot.reset();
    if (ctx_.online.settling(account->id)) {
      session->reply(Msg::Login, kLoginSettling);
      return;
    }
    if (limits::refuse_banned_login(ctx_, *session, account->id)) return;
    switch (ctx_.online.claim(account->id, session)) {
      case OnlineAccounts::Claim::AlreadyOnline:
        ctx_.log->info("session {}: account {} is already connected", session->serial(), account->id);
        if (ctx_.config.duplicate_login_result == net::kLoginDuplicate) {
          session->reply(net::build_LoginDuplicate_reply({account->wallet_address, account->phone}));
        } else {
          session->reply(Msg::Login, net::kLoginDuplicateQuiet);
        }
        return;
      case OnlineAccounts::Claim::Full:
        session->reply(Msg::Login, kLoginFull);
        return;
      case OnlineAccounts::Claim::Claimed:
        break;
    }
    const std::int64_t id = account->id;
    const bool adult = account->adult || !ctx_.config.adult_check;
    session->post([this, session, id, adult] {
      if (session->closed()) {
        ctx_.online.release(id, session.get());
        return;
      }
      if (session->account_id() != 0 && session->account_id() != id) {
        ctx_.online.release(session->account_id(), session.get());
      }
      session->set_account_id(id);
      session->set_adult(adult);
      ctx_.log->info("session {}: account {} logged in from {}", session->serial(), id, session->address());
      session->reply(net::build_Login_reply({id}));
    });
  });
}

void AccountService::on_adult_check(const std::shared_ptr<Session>& session, const ClientMessage&) {
  const std::int64_t id = session->account_id();
  if (!ctx_.config.adult_check) {
    session->reply(net::build_AdultCheck_reply());
    return;
  }
  run_job(ctx_, session, Session::Pool::Database, Msg::AdultCheck, [this, session, id] {
    auto account = ctx_.storage.find_account(id);
    if (account && account->adult) {
      // A mark set since the login (by another connection or an operator) counts from now on.
      session->post([session, id] {
        if (session->account_id() == id) session->set_adult(true);
        session->reply(net::build_AdultCheck_reply());
      });
    } else {
      session->reply(Msg::AdultCheck, 1);
    }
  });
}

void AccountService::on_adult_suc(const std::shared_ptr<Session>& session, const ClientMessage&) {
  const std::int64_t id = session->account_id();
  run_job(ctx_, session, Session::Pool::Remote, Msg::AdultSuc, [this, session, id] {
    // The client's word is not enough: the verification service must confirm this user.
    const auto confirmed = ctx_.verifier.has_confirmed(id);
    if (!confirmed) {
      ctx_.log->warn("session {}: the verification service did not answer for account {}", session->serial(), id);
      session->reply(Msg::AdultSuc, 250);
      return;
    }
    if (!*confirmed) {
      ctx_.log->warn("session {}: account {} reported a verification the service does not confirm",
                     session->serial(), id);
      session->reply(Msg::AdultSuc, 1);
      return;
    }
    ctx_.storage.set_adult(id, true);
    ctx_.log->info("session {}: account {} verified as adult", session->serial(), id);
    // The mark is set on the strand before the answer goes out, so the client's next request finds it.
    session->post([session, id] {
      if (session->account_id() == id) session->set_adult(true);
      session->reply(Msg::AdultSuc, 0);
    });
  });
}

void AccountService::on_pause(const std::shared_ptr<Session>& session, const ClientMessage& message) {
  auto fields = net::parse_Pause(message.text);
  if (!fields) return;
  ctx_.log->debug("session {}: account {} {}", session->serial(), session->account_id(),
                  fields->nType == 1 ? "paused" : "resumed");
}

}  // namespace gostop::server
