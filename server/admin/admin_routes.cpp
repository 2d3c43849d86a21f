// The routes of the admin endpoint. Bodies and answers are JSON objects; a bad body is answered 400
// with what is wrong, and nothing changes.
#include <charconv>
#include <optional>
#include <string>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "server/admin/admin_endpoint.h"
#include "server/services/support_service.h"

namespace gostop::server {

namespace {

using Json = nlohmann::json;

// These limits are in bytes, since text_of compares string sizes. A Hangul syllable takes three
// bytes in UTF-8, so a title of 200 bytes holds 66 of them.
constexpr std::size_t kMaxTitle = 200;
constexpr std::size_t kMaxText = 9000;
constexpr std::size_t kMaxBanner = 300;
// With the longest question (3000 bytes) an answer of this size still fits the player's list reply.
constexpr std::size_t kMaxAnswer = 1000;
constexpr std::size_t kMaxReason = 500;
constexpr std::size_t kMaxOperation = 100;

// A refusal the routes throw; answered with its status and message.
struct Refusal {
  int status;
  std::string message;
};

// Sets the status and a JSON body together; the routes and the error clauses in add_routes both
// reply through here.
void answer(httplib::Response& response, int status, const Json& body) {
  response.status = status;
  response.set_content(body.dump(), "application/json");
}

// The false turns parse exceptions off: bad JSON comes back as a discarded value and gets the same
// 400 as an array or a bare number.
Json body_of(const httplib::Request& request) {
  Json body = Json::parse(request.body, nullptr, false);
  if (body.is_discarded() || !body.is_object()) throw Refusal{400, "the body must be a JSON object"};
  return body;
}

// Reads a string member. A null counts as missing; a required one must also be non-empty, while an
// optional one that is missing gives an empty string. The length is checked in either case.
std::string text_of(const Json& body, const char* key, std::size_t max, bool required = true) {
  const auto it = body.find(key);
  if (it == body.end() || it->is_null()) {
    if (required) throw Refusal{400, std::string("\"") + key + "\" is missing"};
    return {};
  }
  if (!it->is_string()) throw Refusal{400, std::string("\"") + key + "\" must be a string"};
  auto text = it->get<std::string>();
  if (required && text.empty()) throw Refusal{400, std::string("\"") + key + "\" must not be empty"};
  if (text.size() > max) throw Refusal{400, std::string("\"") + key + "\" is longer than " + std::to_string(max) + " bytes"};
  return text;
}

// Numbers written with a fraction or exponent are floating point to the parser, so 5.0 is refused
// like "5", and so is a missing member.
std::int64_t integer_of(const Json& body, const char* key) {
  const auto it = body.find(key);
  if (it == body.end() || !it->is_number_integer()) throw Refusal{400, std::string("\"") + key + "\" must be a whole number"};
  return it->get<std::int64_t>();
}

std::int64_t id_in_path(const httplib::Request& request) {
  // The conversion makes a temporary string; binding it to a const reference keeps it alive to the
  // end of the function, so the pointers given to from_chars stay valid.
  const std::string& text = request.matches[1];
  std::int64_t id = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  // The number must fill the whole text and fit in 64 bits: "42" gives 42, while "0" and a run of
  // twenty nines are refused.
  if (error != std::errc() || end != text.data() + text.size() || id <= 0) throw Refusal{400, "bad id in the path"};
  return id;
}

// Leaves out the notice's body text, so neither the list nor the reply to a new notice shows it.
Json notice_json(const Notice& n) {
  return {{"id", n.id}, {"category", n.category}, {"posted", n.posted}, {"title", n.title}, {"lobby", n.lobby}};
}

Json enquiry_json(const Enquiry& e) {
  return {{"id", e.id},
          {"login", e.login_id},
          {"category", e.category},
          {"phone_model", e.phone_model},
          {"title", e.title},
          {"body", e.body},
          {"created_at", e.created_at},
          {"answered", e.answered()},
          {"answer", e.answer},
          {"answered_at", e.answered_at}};
}

Json ledger_json(const LedgerEntry& l) {
  return {{"id", l.id},         {"op_key", l.op_key}, {"kind", l.kind},
          {"currency", currency_name(l.currency)}, {"amount", l.amount}, {"balance_after", l.balance_after},
          {"created_at", l.created_at}, {"note", l.note}};
}

// Matches the two names exactly, without folding case, and throws for others, so callers get a
// valid currency or a 400.
Currency currency_of(const std::string& name) {
  if (name == "game_money") return Currency::GameMoney;
  if (name == "dia") return Currency::Dia;
  throw Refusal{400, "\"currency\" must be \"game_money\" or \"dia\""};
}

}  // namespace

// Called from start before the port is bound, so the routes are in place when the first request
// arrives.
void AdminEndpoint::add_routes() {
  // Wraps a route: a Refusal becomes its status, a storage failure 503, anything else 500.
  auto route = [this](auto body) {
    // The handler is stored in the server and runs long after this function has returned, so body
    // is captured by value.
    return [this, body](const httplib::Request& request, httplib::Response& response) {
      try {
        // Refusal has no base class and would slip past the std::exception clause, so it needs a
        // clause of its own. The general clause stands last so that a StorageError reaches the
        // 503.
        body(request, response);
      } catch (const Refusal& refusal) {
        answer(response, refusal.status, {{"error", refusal.message}});
      } catch (const StorageError& e) {
        ctx_.log->error("admin endpoint: {} {}: {}", request.method, request.path, e.what());
        answer(response, 503, {{"error", std::string("storage: ") + e.what()}});
      } catch (const std::exception& e) {
        ctx_.log->error("admin endpoint: {} {}: {}", request.method, request.path, e.what());
        answer(response, 500, {{"error", e.what()}});
      }
    };
  };

  http_->Get("/v1/notices", route([this](const httplib::Request&, httplib::Response& response) {
    Json list = Json::array();
    for (const auto& n : ctx_.storage.notices(0, 0)) list.push_back(notice_json(n));
    answer(response, 200, {{"notices", list}});
  }));

  http_->Post("/v1/notices", route([this](const httplib::Request& request, httplib::Response& response) {
    const Json body = body_of(request);
    Notice notice;
    // A body without a category publishes an ordinary notice.
    notice.category = static_cast<int>(body.contains("category") ? integer_of(body, "category") : kNoticeNotice);
    if (notice.category != kNoticeNotice && notice.category != kNoticeUpdate) {
      throw Refusal{400, "\"category\" must be 1 (notice) or 2 (update)"};
    }
    notice.title = text_of(body, "title", kMaxTitle);
    notice.body = text_of(body, "body", kMaxText);
    // An absent "lobby" keeps the default of Notice. A null is present but not a boolean, so it is
    // refused, unlike a null in text_of.
    if (const auto it = body.find("lobby"); it != body.end()) {
      if (!it->is_boolean()) throw Refusal{400, "\"lobby\" must be true or false"};
      notice.lobby = it->get<bool>();
    }
    notice.posted = minute_text(ctx_.now(), ctx_.config.day_offset_hours);
    // Everything that can be refused has been checked by now, so a 400 leaves no notice behind.
    // The new id is put into the notice first because the reply below prints it.
    notice.id = ctx_.storage.add_notice(notice);
    ctx_.log->info("admin endpoint: notice {} published", notice.id);
    answer(response, 201, notice_json(notice));
  }));

  // The group in the pattern is what id_in_path reads as matches[1]. It admits digits alone, so a
  // sign never gets as far as the handler.
  http_->Delete(R"(/v1/notices/(\d+))", route([this](const httplib::Request& request, httplib::Response& response) {
    const std::int64_t id = id_in_path(request);
    if (!ctx_.storage.withdraw_notice(id)) throw Refusal{404, "no notice " + std::to_string(id)};
    ctx_.log->info("admin endpoint: notice {} withdrawn", id);
    answer(response, 200, {{"withdrawn", id}});
  }));

  http_->Post("/v1/banner", route([this](const httplib::Request& request, httplib::Response& response) {
    const std::string text = text_of(body_of(request), "text", kMaxBanner);
    // Reaching nobody is not an error: the reply is still 200, with a count of 0.
    const int reached = broadcast_(text);
    ctx_.log->info("admin endpoint: emergency banner sent to {} players", reached);
    answer(response, 200, {{"delivered", reached}});
  }));

  http_->Get("/v1/enquiries", route([this](const httplib::Request& request, httplib::Response& response) {
    // A missing parameter reads as an empty string, so without open=1 the list holds answered
    // enquiries as well.
    const bool open_only = request.get_param_value("open") == "1";
    Json list = Json::array();
    for (const auto& e : ctx_.storage.all_enquiries(open_only)) list.push_back(enquiry_json(e));
    answer(response, 200, {{"enquiries", list}});
  }));

  http_->Post(R"(/v1/enquiries/(\d+)/answer)", route([this](const httplib::Request& request, httplib::Response& response) {
    const std::int64_t id = id_in_path(request);
    const std::string text = text_of(body_of(request), "text", kMaxAnswer);
    // Storage decides the outcome and the cases turn it into a status. A second answer to the same
    // enquiry is a conflict, 409; the throws pass through the wrapper in route.
    switch (ctx_.storage.answer_enquiry(id, text, ctx_.now())) {
      case AnswerOutcome::Answered:
        ctx_.log->info("admin endpoint: enquiry {} answered", id);
        answer(response, 200, {{"answered", id}});
        return;
      case AnswerOutcome::NoSuchEnquiry:
        throw Refusal{404, "no enquiry " + std::to_string(id)};
      case AnswerOutcome::AlreadyAnswered:
        throw Refusal{409, "enquiry " + std::to_string(id) + " has an answer already"};
    }
  }));

  // Grants (amount > 0) or takes (amount < 0) money under the operator's operation key: the same key
  // twice moves the money once.
  http_->Post("/v1/money", route([this](const httplib::Request& request, httplib::Response& response) {
    const Json body = body_of(request);
    const std::string login = text_of(body, "login", 100);
    // Money requests without a currency mean game money; a given name still has to pass
    // currency_of.
    const Currency currency = currency_of(body.contains("currency") ? text_of(body, "currency", 20) : "game_money");
    const std::int64_t amount = integer_of(body, "amount");
    // The sign picks between grant and take below, and zero would be neither.
    if (amount == 0) throw Refusal{400, "\"amount\" must not be 0"};
    const std::string reason = text_of(body, "reason", kMaxReason);
    const std::string operation = text_of(body, "operation", kMaxOperation);
    const auto account = ctx_.storage.find_account_by_login(login);
    if (!account) throw Refusal{404, "no account \"" + login + "\""};
    // The prefix sets the operator's keys apart from keys that do not start with it: operation
    // "refund-17" is stored as "admin:refund-17".
    const std::string op_key = "admin:" + operation;
    const Movement movement{account->id, currency, amount};
    // The amount keeps its sign, so taking 500 is a movement of -500 with the kind "admin_take".
    // The span covers the single local movement.
    const MoveOutcome outcome = ctx_.storage.apply_noted_movements(op_key, amount > 0 ? "admin_grant" : "admin_take",
                                                                   reason, std::span(&movement, 1), ctx_.now());
    switch (outcome) {
      case MoveOutcome::Applied:
      // A repeated key is a success too, so an operator who lost the first reply can send the
      // request again: the first gives 201 with applied true, the repeat 200 with applied false.
      case MoveOutcome::AlreadyApplied: {
        // Read after the move in a separate call, so the balance may already include other
        // movements made in between.
        const auto wallet = ctx_.storage.wallet(account->id);
        const std::int64_t balance = !wallet ? 0 : currency == Currency::Dia ? wallet->dia : wallet->game_money;
        // A repeat moved nothing and leaves no line in the log.
        if (outcome == MoveOutcome::Applied) {
          ctx_.log->info("admin endpoint: {} {} for account {} under {}", amount, currency_name(currency), account->id,
                         op_key);
        }
        answer(response, outcome == MoveOutcome::Applied ? 201 : 200,
               {{"op_key", op_key}, {"applied", outcome == MoveOutcome::Applied}, {"balance", balance}});
        return;
      }
      // The account was found above, so this 404 is about its wallet and has a different text.
      case MoveOutcome::NoAccount:
        throw Refusal{404, "no wallet for \"" + login + "\""};
      case MoveOutcome::Insufficient:
        throw Refusal{409, "the balance would go below zero"};
      case MoveOutcome::Overflow:
        throw Refusal{409, "the balance would leave the 64-bit range"};
    }
  }));

  http_->Get("/v1/ledger", route([this](const httplib::Request& request, httplib::Response& response) {
    // An absent parameter reads as an empty login and goes through the same lookup.
    const std::string login = request.get_param_value("login");
    const auto account = ctx_.storage.find_account_by_login(login);
    if (!account) throw Refusal{404, "no account \"" + login + "\""};
    Json list = Json::array();
    for (const auto& l : ctx_.storage.ledger(account->id)) list.push_back(ledger_json(l));
    answer(response, 200, {{"login", login}, {"ledger", list}});
  }));
}

}  // namespace gostop::server
