#include "account/login/login_manager.h"

#include "account/login/login_texts.h"
#include "account/login/phone_number.h"
#include "app/dialogs/dialog_widgets.h"
#include "net/codec/requests/account_requests.h"
#include "platform/runtime/runtime.h"

namespace gostop::account {

using app::CONFIGIDX;
using LOADING_TYPE = app::PANEL_Loading::LOADING_TYPE;

namespace {

platform::Input& add_input(platform::Node& parent, const std::string& name, const std::string& hint, float y,
                           bool masked) {
  auto& input = parent.add<platform::Input>(name);
  input.set_hint(hint);
  input.set_position(0, y);
  input.set_masked(masked);
  return input;
}

}  // namespace

cLoginManager::cLoginManager(AccountContext& ctx, platform::Scene& scene, app::ScreenServices& screen,
                             platform::Node& parent, LoginHooks hooks)
    : strPhoneNumber(ctx.strPhoneNumber),
      strPhoneID(ctx.strPhoneID),
      root(parent.add<platform::Node>("cLoginManager")),
      input_Id(add_input(root, "input_Id", "아이디", 60, false)),
      input_Pwd(add_input(root, "input_Pwd", "비밀번호", 0, true)),
      lb_Version(root.add<platform::Label>("lb_Version")),
      lb_AndroidID(root.add<platform::Label>("lb_AndroidID")),
      btn_Login(app::add_caption_button(root, "btn_Login", "btn_login", "로그인", 0, -80)),
      btn_AutoLogin(app::add_caption_button(root, "btn_AutoLogin", "checkbox", "자동로그인", -120, -150)),
      sp_Check(btn_AutoLogin.add<platform::Sprite>("sp_Check")),
      btn_Join(app::add_caption_button(root, "btn_Join", "btn_small", "회원가입", 120, -150)),
      btn_Register(app::add_caption_button(root, "btn_Register", "btn_small", "계정생성", 0, -220)),
      btn_FindPwd(app::add_caption_button(root, "btn_FindPwd", "btn_link", "비밀번호 찾기", 200, -220)),
      btn_TestServer(root.add<platform::Button>("btn_TestServer")),
      ctx_(ctx),
      scene_(scene),
      screen_(screen),
      hooks_(std::move(hooks)) {
  lb_Version.set_position(-560, -330);
  lb_AndroidID.set_position(560, -330);
  lb_AndroidID.set_text(strPhoneID);
  sp_Check.set_sprite_name("check");
  // The hidden switch: a clickable corner drawn fully transparent.
  btn_TestServer.set_sprite_name("blank");
  btn_TestServer.set_alpha(0);
  btn_TestServer.set_size(80, 80);
  btn_TestServer.set_position(600, 320);
  btn_Login.add_handler("OnLogin", [this] { OnLogin(); });
  btn_AutoLogin.add_handler("OnAutoLogin", [this] { OnAutoLogin(); });
  btn_Join.add_handler("OnJoin", [this] { OnJoin(); });
  btn_Register.add_handler("OnRegisterPop", [this] { OnRegisterPop(); });
  btn_FindPwd.add_handler("OpenURL", [this] { OpenURL(); });
  btn_TestServer.add_handler("TestServer", [this] { TestServer(); });
  platform::Runtime& runtime = scene_.runtime();
  key_hook_ = runtime.hooks().add(0, [this, &runtime] {
    update_keys(runtime.keys().was_pressed(platform::Key::tab), runtime.keys().was_pressed(platform::Key::enter));
  });
}

cLoginManager::~cLoginManager() { key_hook_.reset(); }

void cLoginManager::Start() {
  app::cGlobalInfos& g = ctx_.app.globals;
  app::Config& config = ctx_.app.config;
  lb_Version.set_text(std::string(texts::kVersionPrefix) + g.m_strMainVersion + texts::kClientPrefix +
                      g.m_strClientVersion);
  const std::string saved_id = config.getString(CONFIGIDX::LOGIN_ID);
  if (!saved_id.empty()) input_Id.set_text(saved_id);
  if (ctx_.protocol.bLogout) {
    input_Id.set_text(saved_id);
    input_Pwd.set_text("");
    config.setInt(CONFIGIDX::AUTO_LOGIN, 1);
    sp_Check.set_active(false);
  } else if (config.getInt(CONFIGIDX::AUTO_LOGIN) != 0) {
    sp_Check.set_active(false);
  } else {
    sp_Check.set_active(true);
    input_Id.set_text(saved_id);
    input_Pwd.set_text(config.getString(CONFIGIDX::LOGIN_PWD));
  }
  if (g.m_MainIP.empty()) connect_gateway_and_ask(g.m_MainGateWay);
}

void cLoginManager::show_loading() { screen_.loading.EnableShow(LOADING_TYPE::ONLY_CIRCLE, true); }

void cLoginManager::connect_gateway_and_ask(std::int32_t gate) {
  app::cGlobalInfos& g = ctx_.app.globals;
  show_loading();
  if (!ctx_.socket.ServerConnect(g.m_GateWay, g.m_GateWayPort)) {
    screen_.loading.StopLoading();
    return;
  }
  ctx_.socket.SendMsg(net::req_GetIP(gate));
}

void cLoginManager::update_keys(bool tab, bool enter) {
  if (tab) {
    if (input_Id.focused()) {
      input_Id.set_focus(false);
      input_Pwd.set_focus(true);
    } else if (input_Pwd.focused()) {
      input_Pwd.set_focus(false);
      input_Id.set_focus(true);
    }
  }
  if (enter) {
    if (input_Id.focused()) {
      input_Id.set_focus(false);
      input_Pwd.set_focus(true);
    } else if (input_Pwd.focused()) {
      OnLogin();
    }
  }
}

void cLoginManager::OnLogin() {
  if (input_Id.text().empty()) {
    screen_.msg.EnablePOP(true, texts::kEnterId, "OnExit");
    return;
  }
  if (input_Pwd.text().empty()) {
    screen_.msg.EnablePOP(true, texts::kEnterPassword, "OnExit");
    return;
  }
  if (ctx_.app.config.getInt(CONFIGIDX::FIRST_TOU) != 1) {
    if (hooks_.open_terms) hooks_.open_terms(0);
    return;
  }
  CheckLogin();
}

void cLoginManager::CheckLogin() {
  net::LoginFields fields;
  fields.strPhoneNumber = strPhoneNumber;
  fields.strPhoneID = strPhoneID;
  fields.strID = input_Id.text();
  fields.strPwd = input_Pwd.text();
  fields.m_strMainVersion = ctx_.app.globals.m_strMainVersion;
  fields.strGmail = ctx_.app.globals.strGmail;
  std::optional<net::Request> request = net::req_Login(fields);
  if (!request) {
    // A "|" would shift every field after it: nothing is saved or sent, and the player is told why.
    screen_.msg.EnablePOP(true, texts::kSeparatorInText, "OnExit");
    return;
  }
  ctx_.app.config.setString(CONFIGIDX::LOGIN_ID, fields.strID);
  ctx_.app.config.setString(CONFIGIDX::LOGIN_PWD, fields.strPwd);
  show_loading();
  const app::cGlobalInfos& g = ctx_.app.globals;
  if (!ctx_.socket.ServerConnect(g.m_MainIP, g.m_MainPort)) {
    screen_.loading.StopLoading();
    return;
  }
  btn_Login.set_enabled(false);
  ctx_.socket.SendMsg(*request);
}

void cLoginManager::OnAutoLogin() {
  app::Config& config = ctx_.app.config;
  config.setInt(CONFIGIDX::AUTO_LOGIN, config.getInt(CONFIGIDX::AUTO_LOGIN) == 0 ? 1 : 0);
  sp_Check.set_active(config.getInt(CONFIGIDX::AUTO_LOGIN) == 0);
}

void cLoginManager::OnJoin() {
  if (hooks_.open_membership) hooks_.open_membership();
}

void cLoginManager::OnRegisterPop() {
  if (ctx_.app.config.getInt(CONFIGIDX::FIRST_TOU) != 1) {
    if (hooks_.open_terms) hooks_.open_terms(1);
    return;
  }
  CheckPhoneNumber();
  if (hooks_.open_register) hooks_.open_register();
}

void cLoginManager::CheckPhoneNumber() { strPhoneNumber = normalise_phone_number(strPhoneNumber); }

void cLoginManager::OpenURL() { ctx_.device.open_url(password_recovery_url(ctx_.settings)); }

void cLoginManager::TestServer() {
  ++nDevelopCount;
  if (nDevelopCount > kTestSwitchTaps - 1) {
    nDevelopCount = 0;
    ctx_.app.globals.m_MainGateWay = app::cGlobalInfos::kTestGateWay;
    SetGate(app::cGlobalInfos::kTestGateWay);
  }
}

void cLoginManager::SetGate(std::int32_t Gate) { connect_gateway_and_ask(Gate); }

}  // namespace gostop::account
