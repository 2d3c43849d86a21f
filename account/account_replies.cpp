/*
 * Turns the server's replies to the account requests into the next step of the login flow. The
 * constructor hooks five handlers to the protocol, and each picks its step from the result code
 * that begin_reply sorts. On the good path the gateway reply stores the main server's address, the
 * login reply stores the unique id and asks for the adult check, and that check's success loads
 * the lobby. Refusals mostly end in message(), which hands the dialog its text together with the
 * name of the action to run.
 */
#include "account/account_replies.h"

#include "account/adult/adult_texts.h"
#include "account/login/login_texts.h"
#include "account/login/retry_wait.h"
#include "account/login_screen.h"
#include "account/register/register_texts.h"
#include "net/codec/replies/account_replies.h"
#include "net/codec/replies/profile_replies.h"
#include "net/codec/requests/account_requests.h"
#include "net/codec/wire.h"

namespace gostop::account {

using LOADING_TYPE = app::PANEL_Loading::LOADING_TYPE;
using Start = net::cSocketProcess::ReplyStart;

// The bound handlers keep a bare this, so the object must stay at one address for as long as the
// protocol can call them.
AccountReplies::AccountReplies(AccountContext& ctx, ScreenLookup screen, SceneName scene)
    : ctx_(ctx), screen_(std::move(screen)), scene_(std::move(scene)) {
  net::cSocketProcess& p = ctx_.protocol;
  using namespace std::placeholders;
  p.register_handler(net::Msg::GetIP, std::bind(&AccountReplies::_rec_GetIP, this, _1, _2, _3));
  p.register_handler(net::Msg::Login, std::bind(&AccountReplies::_rec_Login, this, _1, _2, _3));
  p.register_handler(net::Msg::AdultCheck, std::bind(&AccountReplies::_rec_AdultCheck, this, _1, _2, _3));
  p.register_handler(net::Msg::AdultSuc, std::bind(&AccountReplies::_rec_AdultSuc, this, _1, _2, _3));
  p.register_handler(net::Msg::Register, std::bind(&AccountReplies::_rec_Register, this, _1, _2, _3));
}

// The services are looked up anew for each message, so the text goes to the scene current at that
// moment; with no services the message is dropped.
void AccountReplies::message(const std::string& text, const std::string& action) {
  if (app::ScreenServices* screen = screen_()) screen->msg.EnablePOP(true, text, action);
}

void AccountReplies::_rec_GetIP(std::int32_t nCommend2, std::int32_t, net::ByteBuffer& body) {
  const Start start = ctx_.protocol.begin_reply(nCommend2);
  if (start == Start::success) {
    const std::optional<net::GetIPReply> reply = net::parse_GetIP_reply(ctx_.protocol.read_text(body));
    if (!reply) {
      ctx_.app.log.line("Rec GetIP without a usable main-server address");
    } else {
      ctx_.app.globals.m_MainIP = reply->m_MainIP;
      ctx_.app.globals.m_MainPort = reply->m_MainPort;
    }
    ctx_.socket.ServerDisConnect();
    // The stored address is tested, not the reply: after an unreadable reply, an address kept from
    // earlier still lets the login go on.
    if (!ctx_.app.globals.m_MainIP.empty() && ctx_.g_Instance != nullptr) ctx_.g_Instance->login.on_main_address_known();
  } else if (nCommend2 == 1) {
    ctx_.socket.ServerDisConnect();
    message(texts::kServerNotFound, "OnQuit");
  }
}

void AccountReplies::_rec_Login(std::int32_t nCommend2, std::int32_t, net::ByteBuffer& body) {
  const Start start = ctx_.protocol.begin_reply(nCommend2);
  LoginScreen* screen = ctx_.g_Instance;
  // Any result but success frees the login button for another try, a database failure included, so
  // this must stand before the early return below.
  if (start != Start::success && !in_lobby() && screen != nullptr) screen->login.btn_Login.set_enabled(true);
  if (start == Start::db_failure) return;
  // Only these five codes have their body read as text; for the others the conditional leaves
  // read_text uncalled.
  const std::string text =
      (nCommend2 == net::kLoginDone || nCommend2 == net::kLoginVersion || nCommend2 == net::kLoginDuplicate ||
       nCommend2 == net::kLoginThrottled || nCommend2 == net::kLimitPlayBanned)
          ? ctx_.protocol.read_text(body)
          : std::string();
  switch (nCommend2) {
    case net::kLoginDone: {
      const std::optional<net::LoginReply> login = net::parse_Login_reply(text);
      if (!login) {
        ctx_.app.log.line("Rec Login without a readable unique id");
        // When begin_reply reported success the button was not freed above, so an unreadable id
        // has to free it here.
        if (screen != nullptr) screen->login.btn_Login.set_enabled(true);
        return;
      }
      ctx_.protocol.bLogout = false;
      ctx_.protocol.bOneServerOut = false;
      const auto id = static_cast<std::int32_t>(login->nUniqueID);
      ctx_.app.globals.nUniqueID = id;
      if (app::ScreenServices* services = screen_()) services->loading.EnableShow(LOADING_TYPE::ONLY_CIRCLE, true);
      // The answer to this request arrives in _rec_AdultCheck, which decides between the lobby and
      // the offer of verification.
      ctx_.socket.SendMsg(net::req_AdultCheck(id));
      return;
    }
    case net::kLoginVersion: {
      // The download question is asked even when the version does not read; it then names none.
      const std::optional<net::LoginVersionReply> version = net::parse_LoginVersion_reply(text);
      if (!version) ctx_.app.log.line("Rec Login without a readable version");
      message(texts::kVersionMismatch + (version ? version->m_strMainVersion : std::string()), "OnDownload");
      return;
    }
    case 2:
      ctx_.socket.ServerDisConnect();
      message(texts::kNoSuchId, "OnExit");
      return;
    case 3:
      ctx_.socket.ServerDisConnect();
      message(texts::kWrongPassword, "OnExit");
      return;
    case net::kLoginDuplicate: {
      // A late duplicate notice is ignored in the lobby. Outside it, this case and the version
      // case leave the connection open, while the other refusals handled here close it.
      if (in_lobby()) return;
      const std::optional<net::LoginDuplicateReply> duplicate = net::parse_LoginDuplicate_reply(text);
      if (!duplicate) ctx_.app.log.line("Rec Login without a readable wallet and phone");
      // An unreadable body falls back to a default-built reply, so the dialog still opens.
      const net::LoginDuplicateReply shown = duplicate.value_or(net::LoginDuplicateReply{});
      message(texts::kDuplicateLogin + shown.strWallet + texts::kDuplicatePhone + shown.strPhone, "OnExit");
      return;
    }
    case 5:
      // The connection is closed even in the lobby; only the message is held back there. Case 7
      // and kLoginThrottled work the same way.
      ctx_.socket.ServerDisConnect();
      if (!in_lobby()) message(texts::kDuplicateLoginM, "OnExit");
      return;
    case 6:
      ctx_.socket.ServerDisConnect();
      message(texts::kTooManyPlayers, "OnExit");
      return;
    case 7:
      ctx_.socket.ServerDisConnect();
      if (!in_lobby()) message(texts::kStillSettling, "OnExit");
      return;
    case net::kLoginThrottled: {
      ctx_.socket.ServerDisConnect();
      const std::optional<net::LoginThrottledReply> throttled = net::parse_LoginThrottled_reply(text);
      if (!throttled) ctx_.app.log.line("Rec Login without a readable wait");
      if (!in_lobby()) message(throttled_login_text(throttled ? throttled->nWaitSeconds : 0), "OnExit");
      return;
    }
    case net::kLimitPlayBanned: {
      // The player banned themself from play: the ban's last day, then the app ends.
      ctx_.socket.ServerDisConnect();
      const std::optional<net::LimitDateReply> ban = net::parse_LimitDate_reply(text);
      message(texts::kPlayBanned + (ban ? ban->strDate + texts::kPlayBannedUntil : std::string()), "OnQuit");
      return;
    }
    default:
      return;
  }
}

void AccountReplies::_rec_AdultCheck(std::int32_t nCommend2, std::int32_t, net::ByteBuffer& body) {
  const Start start = ctx_.protocol.begin_reply(nCommend2);
  if (start == Start::success) {
    // The result decides; the flag the server writes beside it is only checked.
    if (!net::parse_AdultCheck_reply(ctx_.protocol.read_text(body))) ctx_.app.log.line("Rec AdultCheck without its flag");
    ctx_.app.control.call_load_scene("Lobby");
  } else if (start == Start::other_code && ctx_.g_Instance != nullptr) {
    // A database failure does not get here: verification is offered only for another refusal code,
    // and only while a login screen exists.
    ctx_.g_Instance->OfferAdultVerification();
  }
}

// Answers the req_AdultSuc that WebSocket sends once the user has confirmed. No scene is loaded
// here; the dialog's OnAdultSuc action takes over.
void AccountReplies::_rec_AdultSuc(std::int32_t nCommend2, std::int32_t, net::ByteBuffer&) {
  if (ctx_.protocol.begin_reply(nCommend2) == Start::success) message(texts::kVerified, "OnAdultSuc");
}

// The overlay and the connection are dealt with for every result before the code is looked at, so
// no early return can skip them.
void AccountReplies::_rec_Register(std::int32_t nCommend2, std::int32_t, net::ByteBuffer&) {
  if (app::ScreenServices* screen = screen_()) screen->loading.StopLoading();
  ctx_.socket.ServerDisConnect();
  const Start start = ctx_.protocol.begin_reply(nCommend2);
  if (start == Start::db_failure) return;
  switch (nCommend2) {
    case 0:
      // This handler closes the registration form only for code 0; after a refusal it leaves the
      // form as it was.
      if (ctx_.g_Instance != nullptr) ctx_.g_Instance->reg.EnablePOP(false);
      message(texts::kRegisterDone, "OnExit");
      return;
    case 1:
      message(texts::kIdTaken, "OnExit");
      return;
    case 2:
      message(texts::kPhoneTaken, "OnExit");
      return;
    case 3:
      message(texts::kDeviceTaken, "OnExit");
      return;
    case 5:
      message(texts::kTooManyRegistrations, "OnExit");
      return;
    default:
      return;
  }
}

}  // namespace gostop::account
