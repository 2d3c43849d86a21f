#include "account/account_replies.h"

#include "account/adult/adult_texts.h"
#include "account/login/login_texts.h"
#include "account/login_screen.h"
#include "account/register/register_texts.h"
#include "net/codec/requests/account_requests.h"
#include "net/codec/wire.h"

namespace gostop::account {

using LOADING_TYPE = app::PANEL_Loading::LOADING_TYPE;
using Start = net::cSocketProcess::ReplyStart;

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

void AccountReplies::message(const std::string& text, const std::string& action) {
  if (app::ScreenServices* screen = screen_()) screen->msg.EnablePOP(true, text, action);
}

void AccountReplies::_rec_GetIP(std::int32_t nCommend2, std::int32_t, net::ByteBuffer& body) {
  const Start start = ctx_.protocol.begin_reply(nCommend2);
  if (start == Start::success) {
    const std::vector<std::string> fields = ctx_.protocol.read_fields(body);
    const std::optional<std::int32_t> port = fields.size() >= 3 ? net::parse_int32(fields[2]) : std::nullopt;
    if (!port || *port < 1 || *port > 65535 || fields[1].empty()) {
      ctx_.app.log.line("Rec GetIP without a usable main-server address");
    } else {
      ctx_.app.globals.m_MainIP = fields[1];
      ctx_.app.globals.m_MainPort = *port;
    }
    ctx_.socket.ServerDisConnect();
    if (!ctx_.app.globals.m_MainIP.empty() && ctx_.g_Instance != nullptr) ctx_.g_Instance->login.on_main_address_known();
  } else if (nCommend2 == 1) {
    ctx_.socket.ServerDisConnect();
    message(texts::kServerNotFound, "OnQuit");
  }
}

void AccountReplies::_rec_Login(std::int32_t nCommend2, std::int32_t, net::ByteBuffer& body) {
  const Start start = ctx_.protocol.begin_reply(nCommend2);
  LoginScreen* screen = ctx_.g_Instance;
  if (start != Start::success && !in_lobby() && screen != nullptr) screen->login.btn_Login.set_enabled(true);
  if (start == Start::db_failure) return;
  const std::vector<std::string> fields =
      (nCommend2 == 0 || nCommend2 == 1 || nCommend2 == 4) ? ctx_.protocol.read_fields(body) : std::vector<std::string>{};
  auto field = [&](std::size_t i) { return i < fields.size() ? fields[i] : std::string(); };
  switch (nCommend2) {
    case 0: {
      const std::optional<std::int32_t> id = net::parse_int32(field(0));
      if (!id) {
        ctx_.app.log.line("Rec Login without a readable unique id");
        if (screen != nullptr) screen->login.btn_Login.set_enabled(true);
        return;
      }
      ctx_.protocol.bLogout = false;
      ctx_.protocol.bOneServerOut = false;
      ctx_.app.globals.nUniqueID = *id;
      if (app::ScreenServices* services = screen_()) services->loading.EnableShow(LOADING_TYPE::ONLY_CIRCLE, true);
      ctx_.socket.SendMsg(net::req_AdultCheck(*id));
      return;
    }
    case 1:
      message(texts::kVersionMismatch + field(0), "OnDownload");
      return;
    case 2:
      ctx_.socket.ServerDisConnect();
      message(texts::kNoSuchId, "OnExit");
      return;
    case 3:
      ctx_.socket.ServerDisConnect();
      message(texts::kWrongPassword, "OnExit");
      return;
    case 4:
      if (in_lobby()) return;
      message(texts::kDuplicateLogin + field(0) + texts::kDuplicatePhone + field(1), "OnExit");
      return;
    case 5:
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
    default:
      return;
  }
}

void AccountReplies::_rec_AdultCheck(std::int32_t nCommend2, std::int32_t, net::ByteBuffer&) {
  const Start start = ctx_.protocol.begin_reply(nCommend2);
  if (start == Start::success) {
    ctx_.app.control.call_load_scene("Lobby");
  } else if (start == Start::other_code && ctx_.g_Instance != nullptr) {
    ctx_.g_Instance->OfferAdultVerification();
  }
}

void AccountReplies::_rec_AdultSuc(std::int32_t nCommend2, std::int32_t, net::ByteBuffer&) {
  if (ctx_.protocol.begin_reply(nCommend2) == Start::success) message(texts::kVerified, "OnAdultSuc");
}

void AccountReplies::_rec_Register(std::int32_t nCommend2, std::int32_t, net::ByteBuffer&) {
  if (app::ScreenServices* screen = screen_()) screen->loading.StopLoading();
  ctx_.socket.ServerDisConnect();
  const Start start = ctx_.protocol.begin_reply(nCommend2);
  if (start == Start::db_failure) return;
  switch (nCommend2) {
    case 0:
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
    default:
      return;
  }
}

}  // namespace gostop::account
