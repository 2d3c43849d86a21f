/*
 * Runs the registration dialog from typing to sending. Each change handler sets the check mark of
 * its field, and refresh_join derives the join button from the marks. OnRegister repeats the
 * length checks, because the member join popup calls it directly without going through that
 * button, and then SendRegister builds the request, connects and sends it. The phone number and
 * phone id in the request come from the login manager, so they have to be ready there before
 * sending.
 */
#include "account/register/pop_register.h"

#include "account/login/phone_number.h"
#include "account/register/register_texts.h"
#include "app/dialogs/dialog_widgets.h"
#include "net/codec/requests/account_requests.h"

namespace gostop::account {

using LOADING_TYPE = app::PANEL_Loading::LOADING_TYPE;

namespace {

// The dialog's column: five fields of one width, a check mark right of each of the first three, a
// hint under each of those.
constexpr float kFieldWidth = 440;
constexpr float kFieldHeight = 48;

platform::Input& add_field(platform::Node& parent, const std::string& name, float y, bool masked) {
  auto& input = parent.add<platform::Input>(name);
  input.set_position(0, y);
  input.set_size(kFieldWidth, kFieldHeight);
  input.set_masked(masked);
  return input;
}

// The mark's x is 440 / 2 + 28 = 248, just right of the field's edge at 220. It starts inactive
// because an empty field meets no length rule.
platform::Sprite& add_check(platform::Node& parent, const std::string& name, float y) {
  auto& check = parent.add<platform::Sprite>(name);
  check.set_sprite_name("check");
  check.set_size(30, 30);
  check.set_position(kFieldWidth / 2 + 28, y);
  check.set_active(false);
  return check;
}

// Placed under its field, 6 in from the left edge: for the field at y 164 the hint sits at x -214
// and y 164 - 24 - 13 = 127.
platform::Label& add_warning(platform::Node& parent, const std::string& name, const std::string& text, float y) {
  auto& label = parent.add<platform::Label>(name, text);
  label.set_position(-kFieldWidth / 2 + 6, y - kFieldHeight / 2 - 13);
  label.set_pivot(platform::Pivot::left);
  label.set_align(platform::TextAlign::left);
  label.set_font_size(16);
  label.set_colour({1.0f, 0.72f, 0.45f, 1});
  return label;
}

}  // namespace

cPopRegister::cPopRegister(AccountContext& ctx, app::ScreenServices& screen, platform::Node& parent,
                           cLoginManager& login)
    : p_Pop(parent.add<platform::Panel>("cPopRegister")),
      input_ID(add_field(p_Pop, "input_ID", 164, false)),
      input_PWD(add_field(p_Pop, "input_PWD", 90, true)),
      input_ConfirmPWD(add_field(p_Pop, "input_ConfirmPWD", 16, true)),
      input_PhoneNumber(add_field(p_Pop, "input_PhoneNumber", -58, false)),
      input_Email(add_field(p_Pop, "input_Email", -120, false)),
      spr_SmartIDCheck(add_check(p_Pop, "spr_SmartIDCheck", 164)),
      spr_PwdCheck(add_check(p_Pop, "spr_PwdCheck", 90)),
      spr_PwdConfirmCheck(add_check(p_Pop, "spr_PwdConfirmCheck", 16)),
      btn_Join(app::add_caption_button(p_Pop, "btn_Join", "btn_ok", "가입하기", 0, -196)),
      btn_Close(app::add_caption_button(p_Pop, "btn_Close", "btn_close", "닫기", 258, 218)),
      ctx_(ctx),
      screen_(screen),
      login_(login) {
  app::add_background(p_Pop, "spr_Bg", "popup_bg", 640, 520).set_sibling_index(0);
  // The screen behind the dialog is shaded while it is open.
  auto& shade = app::add_background(p_Pop, "spr_Shade", "dim_popup_bg", 1280, 720);
  shade.set_depth(-1);
  // Moved to the front after the background was, so the shade comes first and the background
  // second among the siblings.
  shade.set_sibling_index(0);
  // The index ties each hint to its field: 0 is the id, 1 the password, 2 the confirmation.
  // update_hints relies on this order.
  lb_Warning[0] = &add_warning(p_Pop, "lb_Warning0", "2자 이상", 164);
  lb_Warning[1] = &add_warning(p_Pop, "lb_Warning1", "4자 이상", 90);
  lb_Warning[2] = &add_warning(p_Pop, "lb_Warning2", "4자 이상", 16);
  auto& title = p_Pop.add<platform::Label>("lb_Title", "회원가입");
  title.set_font_size(30);
  title.set_position(0, 218);
  title.set_depth(2);
  title.set_colour({0.98f, 0.84f, 0.42f, 1});
  btn_Close.set_size(110, 48);
  btn_Join.set_size(240, 64);
  // When the dialog's objects start: its depth and the five hints.
  p_Pop.set_depth(kStartDepth);
  p_Pop.set_position(app::PopupManager::kHiddenX, 0);
  input_ID.set_hint("아이디를 입력해주세요");
  input_PWD.set_hint("비밀번호를 입력해주세요");
  input_ConfirmPWD.set_hint("비밀번호를 다시한번 입력해주세요");
  input_PhoneNumber.set_hint("휴대번호를 입력해주세요");
  input_Email.set_hint("이메일을 입력해주세요");
  // The handlers capture this, so the dialog must stay at its address for as long as its fields
  // and buttons can call them. The phone field has no handler, since it affects neither the marks
  // nor the join button.
  input_ID.add_change_handler([this](const std::string&) { OnSmartIDChange(); });
  input_PWD.add_change_handler([this](const std::string&) { OnPwdChange(); });
  input_ConfirmPWD.add_change_handler([this](const std::string&) { OnPwdConfirmChange(); });
  input_Email.add_change_handler([this](const std::string&) { OnEmailChange(); });
  btn_Join.add_handler("OnRegister", [this] { OnRegister(); });
  btn_Close.add_handler("OnExit", [this] { OnExit(); });
  btn_Join.set_enabled(false);
}

bool cPopRegister::is_open() const { return screen_.popups.is_open(p_Pop); }

void cPopRegister::EnablePOP(bool OnOff) {
  if (OnOff) {
    // AfterAnimation switches the shade off when the dialog is put away; without this line a
    // reopened dialog would have none.
    if (platform::Node* shade = p_Pop.child("spr_Shade")) shade->set_active(true);
    btn_Join.set_enabled(false);
    screen_.popups.EnablePOP(true, p_Pop);
    InputInit();
  } else {
    screen_.popups.EnablePOP(false, p_Pop);
  }
}

// Calls the three change handlers itself, so that marks and button match the emptied fields
// whether or not set_text reports a change. With all counts at 0 the marks go off and the join
// button is disabled. The e-mail and phone fields are prefilled from the values known at this
// moment.
void cPopRegister::InputInit() {
  input_ID.set_text("");
  input_PWD.set_text("");
  input_ConfirmPWD.set_text("");
  input_Email.set_text(ctx_.app.globals.strGmail);
  input_PhoneNumber.set_text(login_.strPhoneNumber);
  OnSmartIDChange();
  OnPwdChange();
  OnPwdConfirmChange();
}

// The marks' active flags are the only record of which fields pass. Equality of the passwords is
// not part of it: "abcd" and "abce" enable the button, and OnRegister then reports the difference.
void cPopRegister::refresh_join() {
  btn_Join.set_enabled(spr_SmartIDCheck.active_self() && spr_PwdCheck.active_self() &&
                       spr_PwdConfirmCheck.active_self());
}

void cPopRegister::OnSmartIDChange() {
  // The limits in these handlers match the checks in OnRegister (two characters for the id, four
  // for a password) and the hint texts, so they have to be changed together. A single Korean
  // syllable takes three bytes but counts as one character, so it leaves the mark off.
  spr_SmartIDCheck.set_active(character_count(input_ID.text()) > 1);
  refresh_join();
}

void cPopRegister::OnPwdChange() {
  spr_PwdCheck.set_active(character_count(input_PWD.text()) > 3);
  refresh_join();
}

void cPopRegister::OnPwdConfirmChange() {
  spr_PwdConfirmCheck.set_active(character_count(input_ConfirmPWD.text()) > 3);
  refresh_join();
}

void cPopRegister::OnEmailChange() { refresh_join(); }

// Parks the dialog at kAwayX. Centred there, the 1280 wide shade would still reach x = -1000 + 640
// = -360, which is why it is switched off. The passwords are emptied so that they do not stay in
// the put-away fields, while the id is kept.
void cPopRegister::AfterAnimation() {
  p_Pop.set_position(kAwayX, p_Pop.position().y, 0);
  p_Pop.set_depth(kStartDepth);
  // Put away this near, the dialog's shade would still reach over the screen's left side.
  if (platform::Node* shade = p_Pop.child("spr_Shade")) shade->set_active(false);
  input_PWD.set_text("");
  input_ConfirmPWD.set_text("");
  input_Email.set_text("");
}

void cPopRegister::update_hints() {
  const platform::Input* fields[3] = {&input_ID, &input_PWD, &input_ConfirmPWD};
  for (std::size_t i = 0; i < 3; ++i) {
    lb_Warning[i]->set_active(!fields[i]->focused() && fields[i]->text().empty());
  }
}

// The result tells whether the fields were acceptable, not whether the server was reached: a
// failed connection also returns true.
bool cPopRegister::SendRegister() {
  net::RegisterFields fields;
  fields.strID = input_ID.text();
  fields.strPwd = input_PWD.text();
  fields.strEmail = input_Email.text();
  fields.strPhoneNumber = login_.strPhoneNumber;
  fields.strPhoneID = login_.strPhoneID;
  std::optional<net::Request> request = net::req_Register(fields);
  if (!request) {
    screen_.msg.EnablePOP(true, texts::kSeparatorInFields, "OnExit");
    return false;
  }
  const app::cGlobalInfos& g = ctx_.app.globals;
  // Shown before connecting and stopped here only if the connection fails; after a successful send
  // it is still on when this method returns.
  screen_.loading.EnableShow(LOADING_TYPE::ONLY_CIRCLE, true);
  if (!ctx_.socket.ServerConnect(g.m_MainIP, g.m_MainPort)) {
    screen_.loading.StopLoading();
    return true;
  }
  ctx_.socket.SendMsg(*request);
  return true;
}

// Stops at the first failing check, so the player sees one message at a time and the dialog keeps
// what was typed.
void cPopRegister::OnRegister() {
  if (character_count(input_ID.text()) < 2) {
    screen_.msg.EnablePOP(true, texts::kIdTooShort, "OnExit");
    return;
  }
  if (character_count(input_PWD.text()) <= 3) {
    screen_.msg.EnablePOP(true, texts::kPasswordTooShort, "OnExit");
    return;
  }
  if (input_PWD.text() != input_ConfirmPWD.text()) {
    screen_.msg.EnablePOP(true, texts::kPasswordsDiffer, "OnExit");
    return;
  }
  // An empty phone number is a question, not an error. Nothing is sent on this path; the
  // registration goes on only if the player confirms, through the "OnJoin" action.
  if (input_PhoneNumber.text().empty()) {
    screen_.msg.EnablePOP(true, texts::kNoPhoneQuestion, "OnJoin");
    return;
  }
  // On false the dialog stays open with its text, so the player can remove the "|" and try again.
  if (!SendRegister()) return;
  EnablePOP(false);
  // Closing through EnablePOP leaves the texts in place, so they are reset here, after the request
  // has been built from them.
  InputInit();
}

}  // namespace gostop::account
