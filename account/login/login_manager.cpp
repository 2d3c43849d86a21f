/*
 * Carries a login from the player's press to the request on the socket, and runs the fields and
 * links around it. OnLogin checks the fields and the accepted terms; CheckLogin then builds the
 * request, saves what was typed and connects to the main server. That server's address comes from
 * the gateway: Start asks for it when it is unknown, and CheckLogin asks again if it still is,
 * holding the login back until on_main_address_known resumes it. The phone number and device id
 * are references into the account context, so a change here is seen by its other users.
 */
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

// The lookup result is dereferenced unchecked, so the button must have an "lb_Text" child. Buttons
// from add_caption_button are used this way; btn_TestServer is added as a bare button and must not
// be passed in.
platform::Label& caption_of(platform::Button& button) { return *button.find_as<platform::Label>("lb_Text"); }

}  // namespace

// Members are initialised in the order the class declares them, so `root` exists before the fields
// and buttons are added to it, and btn_AutoLogin before the sp_Check placed inside it. Reordering
// the declarations in the header can break this.
cLoginManager::cLoginManager(AccountContext& ctx, platform::Scene& scene, app::ScreenServices& screen,
                             platform::Node& parent, LoginHooks hooks)
    : strPhoneNumber(ctx.strPhoneNumber),
      strPhoneID(ctx.strPhoneID),
      root(parent.add<platform::Node>("cLoginManager")),
      input_Id(add_input(root, "input_Id", "아이디", 110, false)),
      input_Pwd(add_input(root, "input_Pwd", "비밀번호", 44, true)),
      lb_Version(root.add<platform::Label>("lb_Version")),
      lb_AndroidID(root.add<platform::Label>("lb_AndroidID")),
      btn_Login(app::add_caption_button(root, "btn_Login", "btn_login", "로그인", 0, -30)),
      btn_AutoLogin(app::add_caption_button(root, "btn_AutoLogin", "checkbox", "자동로그인", -95, -100)),
      sp_Check(btn_AutoLogin.add<platform::Sprite>("sp_Check")),
      btn_Join(app::add_caption_button(root, "btn_Join", "btn_small", "회원가입", 92, -172)),
      btn_Register(app::add_caption_button(root, "btn_Register", "btn_small", "계정생성", -92, -172)),
      btn_FindPwd(app::add_caption_button(root, "btn_FindPwd", "btn_link", "비밀번호 찾기", 105, -100)),
      btn_TestServer(root.add<platform::Button>("btn_TestServer")),
      ctx_(ctx),
      scene_(scene),
      screen_(screen),
      hooks_(std::move(hooks)) {
  lay_out();
  btn_Login.add_handler("OnLogin", [this] { OnLogin(); });
  btn_AutoLogin.add_handler("OnAutoLogin", [this] { OnAutoLogin(); });
  btn_Join.add_handler("OnJoin", [this] { OnJoin(); });
  btn_Register.add_handler("OnRegisterPop", [this] { OnRegisterPop(); });
  btn_FindPwd.add_handler("OpenURL", [this] { OpenURL(); });
  btn_TestServer.add_handler("TestServer", [this] { TestServer(); });
  // Enter in a field arrives as the field's submit from a backend that types into fields (the
  // window), or as the runtime's Enter key while a field has focus from one that does not; the
  // window sends each press one way only, so one Enter logs in once.
  input_Id.add_submit_handler([this](const std::string&) { enter_in_field(input_Id); });
  input_Pwd.add_submit_handler([this](const std::string&) { enter_in_field(input_Pwd); });
  platform::Runtime& runtime = scene_.runtime();
  key_hook_ = runtime.hooks().add(0, [this, &runtime] {
    update_keys(runtime.keys().was_pressed(platform::Key::tab), runtime.keys().was_pressed(platform::Key::enter));
  });
}

// The frame hook's callback uses `this` and the input fields, so its registration is dropped
// before any member is destroyed.
cLoginManager::~cLoginManager() { key_hook_.reset(); }

void cLoginManager::lay_out() {
  // The login card: a dark felt panel with a gold rim behind the fields and buttons, the game's
  // name above it.
  auto& card = root.add<platform::Sprite>("spr_Card");
  card.set_sprite_name("login_card");
  card.set_size(460, 410);
  card.set_position(0, -25);
  card.set_depth(-1);
  // The card goes first among the children and one depth below them, or it would cover the fields
  // and buttons.
  card.set_sibling_index(0);
  auto& title = root.add<platform::Label>("lb_Title", texts::kTitle);
  title.set_font_size(64);
  title.set_position(0, 258);
  title.set_colour({0.98f, 0.84f, 0.42f, 1});
  title.set_outline(true, {0.30f, 0.12f, 0.02f, 1});
  auto& subtitle = root.add<platform::Label>("lb_Subtitle", texts::kSubtitle);
  subtitle.set_font_size(22);
  subtitle.set_position(0, 198);
  subtitle.set_colour({0.85f, 0.92f, 0.86f, 1});

  btn_Login.set_size(360, 64);
  caption_of(btn_Login).set_font_size(30);
  // The check box sits at the left end of its button; the caption follows it to the right.
  btn_AutoLogin.set_size(170, 48);
  platform::Label& auto_caption = caption_of(btn_AutoLogin);
  auto_caption.set_font_size(22);
  auto_caption.set_pivot(platform::Pivot::left);
  auto_caption.set_align(platform::TextAlign::left);
  auto_caption.set_position(-47, 0);
  sp_Check.set_sprite_name("check");
  sp_Check.set_size(26, 26);
  // The button is 170 wide, so its left edge is at -85. A 26-wide box centred at -70.6 spans -83.6
  // to -57.6, and the caption starting at -47 leaves about 10 units between them.
  sp_Check.set_position(-70.6f, 1);
  sp_Check.set_depth(3);
  btn_FindPwd.set_size(160, 44);
  caption_of(btn_FindPwd).set_font_size(22);
  caption_of(btn_FindPwd).set_colour({0.98f, 0.84f, 0.42f, 1});
  for (platform::Button* button : {&btn_Join, &btn_Register}) {
    button->set_size(176, 56);
    caption_of(*button).set_font_size(24);
  }

  // The version at the bottom-left corner, the device id at the bottom-right, both growing inwards.
  lb_Version.set_font_size(18);
  lb_Version.set_pivot(platform::Pivot::bottom_left);
  lb_Version.set_align(platform::TextAlign::left);
  lb_Version.set_position(-624, -346);
  lb_Version.set_colour({0.75f, 0.82f, 0.77f, 1});
  lb_AndroidID.set_font_size(18);
  lb_AndroidID.set_pivot(platform::Pivot::bottom_right);
  lb_AndroidID.set_align(platform::TextAlign::right);
  lb_AndroidID.set_position(624, -346);
  lb_AndroidID.set_colour({0.75f, 0.82f, 0.77f, 1});
  lb_AndroidID.set_text(strPhoneID);
  // The hidden switch: a clickable corner drawn fully transparent.
  btn_TestServer.set_sprite_name("blank");
  btn_TestServer.set_alpha(0);
  btn_TestServer.set_size(80, 80);
  // An 80 by 80 button centred here covers x 560 to 640 and y 280 to 360, the top-right corner of
  // a 1280 by 720 layout.
  btn_TestServer.set_position(600, 320);
}

// AUTO_LOGIN is stored inverted: 0 means the box is ticked, any other value that it is not. The
// saved password is filled in only when the box is ticked; the saved id is filled in either way.
void cLoginManager::Start() {
  app::cGlobalInfos& g = ctx_.app.globals;
  app::Config& config = ctx_.app.config;
  lb_Version.set_text(std::string(texts::kVersionPrefix) + g.m_strMainVersion + texts::kClientPrefix +
                      g.m_strClientVersion);
  const std::string saved_id = config.getString(CONFIGIDX::LOGIN_ID);
  if (!saved_id.empty()) input_Id.set_text(saved_id);
  // Arriving by logout overrides the stored choice: the password is emptied and the box unticked,
  // and since 1 is written to the settings, later visits keep it unticked until the player ticks
  // it again.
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
  // A main server address known from an earlier visit is kept and the gateway is not asked. A
  // failed connection is not reported here; the player is told on pressing login, when CheckLogin
  // tries again.
  if (g.m_MainIP.empty()) connect_gateway_and_ask(g.m_MainGateWay);
}

void cLoginManager::show_loading() { screen_.loading.EnableShow(LOADING_TYPE::ONLY_CIRCLE, true); }

// True means only that the question was sent. The address arrives later, and the loading overlay
// is left running for that wait; on failure it is stopped here.
bool cLoginManager::connect_gateway_and_ask(std::int32_t gate) {
  app::cGlobalInfos& g = ctx_.app.globals;
  show_loading();
  if (!ctx_.socket.ServerConnect(g.m_GateWay, g.m_GateWayPort)) {
    screen_.loading.StopLoading();
    return false;
  }
  ctx_.socket.SendMsg(net::req_GetIP(gate));
  return true;
}

void cLoginManager::tell_unreachable() {
  screen_.loading.StopLoading();
  screen_.msg.EnablePOP(true, texts::kServerUnreachable, "OnExit");
}

void cLoginManager::on_main_address_known() {
  if (!login_waits_for_address_) return;
  // The flag is cleared before CheckLogin runs, because CheckLogin sets it again if the address is
  // still empty. Clearing it afterwards would lose that second wait.
  login_waits_for_address_ = false;
  CheckLogin();
}

void cLoginManager::update_keys(bool tab, bool enter) {
  if (tab) {
    if (input_Id.focused()) {
      input_Id.set_focus(false);
      // The `else` matters: once the focus has moved to the password field, a separate test would
      // find it there and move it straight back.
      input_Pwd.set_focus(true);
    } else if (input_Pwd.focused()) {
      input_Pwd.set_focus(false);
      input_Id.set_focus(true);
    }
  }
  if (enter) {
    if (input_Id.focused()) {
      // Enter in the id field only moves the focus. Without the `else`, the same press would then
      // be seen in the password field and log in at once.
      enter_in_field(input_Id);
    } else if (input_Pwd.focused()) {
      enter_in_field(input_Pwd);
    }
  }
}

void cLoginManager::enter_in_field(platform::Input& field) {
  if (&field == &input_Id) {
    input_Id.set_focus(false);
    input_Pwd.set_focus(true);
  } else if (&field == &input_Pwd) {
    OnLogin();
  }
}

// Checks run from the cheapest to the one that leaves the screen's normal path: empty id, empty
// password, then terms not yet accepted. In the last case this call ends, and agreeing in the
// dialog (type 0) continues at CheckLogin.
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

// Reached from OnLogin, from the terms dialog, from the "OnLogin" message action and from
// on_main_address_known. It reads the fields afresh on each call, so a login that waited for the
// address is sent with what the fields hold at that moment.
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
  // Saved only once the request could be built, and before any connection, so the id and password
  // are kept even if the server cannot be reached.
  ctx_.app.config.setString(CONFIGIDX::LOGIN_ID, fields.strID);
  ctx_.app.config.setString(CONFIGIDX::LOGIN_PWD, fields.strPwd);
  const app::cGlobalInfos& g = ctx_.app.globals;
  if (g.m_MainIP.empty()) {
    // The gateway could not be asked when the screen opened (or gave no usable address): ask it
    // again, and send this login once it names the main server.
    login_waits_for_address_ = connect_gateway_and_ask(g.m_MainGateWay);
    if (!login_waits_for_address_) tell_unreachable();
    return;
  }
  show_loading();
  if (!ctx_.socket.ServerConnect(g.m_MainIP, g.m_MainPort)) {
    tell_unreachable();
    return;
  }
  // Disabled only after the connection succeeded, so a failed attempt can be repeated at once.
  // While the reply is awaited, a second press cannot send another login; OfferAdultVerification
  // is one place that enables the button again.
  btn_Login.set_enabled(false);
  ctx_.socket.SendMsg(*request);
}

void cLoginManager::OnAutoLogin() {
  app::Config& config = ctx_.app.config;
  // Any non-zero value becomes 0 and 0 becomes 1. From 1, a press stores 0 and shows the tick; the
  // next stores 1 and hides it.
  config.setInt(CONFIGIDX::AUTO_LOGIN, config.getInt(CONFIGIDX::AUTO_LOGIN) == 0 ? 1 : 0);
  sp_Check.set_active(config.getInt(CONFIGIDX::AUTO_LOGIN) == 0);
}

void cLoginManager::OnJoin() {
  if (hooks_.open_membership) hooks_.open_membership();
}

// Without accepted terms the dialog is opened with type 1, and agreeing there performs the same
// two steps as below: normalise the number, then open the registration.
void cLoginManager::OnRegisterPop() {
  if (ctx_.app.config.getInt(CONFIGIDX::FIRST_TOU) != 1) {
    if (hooks_.open_terms) hooks_.open_terms(1);
    return;
  }
  CheckPhoneNumber();
  if (hooks_.open_register) hooks_.open_register();
}

// Rewrites the account context's number in place. Repeated calls do no harm to a number such as
// "01012345678", which has no "+" and no leading "82" and comes back unchanged.
void cLoginManager::CheckPhoneNumber() { strPhoneNumber = normalise_phone_number(strPhoneNumber); }

void cLoginManager::OpenURL() { ctx_.device.open_url(password_recovery_url(ctx_.settings)); }

void cLoginManager::TestServer() {
  ++nDevelopCount;
  // The tenth tap switches: the count reaches 10, which is above 9. The count does not expire with
  // time, so the taps need not be quick.
  if (nDevelopCount > kTestSwitchTaps - 1) {
    nDevelopCount = 0;
    // Stored as well as asked for, so that a later retry from CheckLogin asks for the same gate.
    ctx_.app.globals.m_MainGateWay = app::cGlobalInfos::kTestGateWay;
    SetGate(app::cGlobalInfos::kTestGateWay);
  }
}

void cLoginManager::SetGate(std::int32_t Gate) { connect_gateway_and_ask(Gate); }

}  // namespace gostop::account
