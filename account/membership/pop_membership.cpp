/*
 * Builds the member join popup and turns its input into a registration. OnJoin stops at the first
 * check that fails and shows only that message. When the checks pass, it copies the fields into
 * the registration dialog, has the login manager work out the phone number and calls OnRegister
 * there, which checks again, connects and sends. The registration dialog thus serves as the
 * sending half and need not be open itself.
 */
#include "account/membership/pop_membership.h"

#include "app/dialogs/dialog_widgets.h"

namespace gostop::account {

namespace {

constexpr float kFieldWidth = 420;
constexpr float kFieldHeight = 48;
constexpr float kFieldX = 70;

// Characters, not bytes: a Korean id of four syllables is four characters long.
std::size_t character_count(const std::string& text) {
  // Counts the bytes that are not UTF-8 continuation bytes (binary 10xxxxxx), so "홍길동", nine bytes
  // long, gives 3 and an empty text gives 0.
  std::size_t n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

platform::Input& add_field(platform::Node& parent, const std::string& name, const std::string& caption, float y,
                           bool masked) {
  auto& label = parent.add<platform::Label>("lb_" + name, caption);
  // The caption ends at x = 70 - 210 - 20 = -160, 20 left of the field's left edge, and its right
  // pivot lets longer captions grow leftwards.
  label.set_position(kFieldX - kFieldWidth / 2 - 20, y);
  label.set_pivot(platform::Pivot::right);
  label.set_align(platform::TextAlign::right);
  label.set_font_size(22);
  label.set_colour({0.92f, 0.94f, 0.92f, 1});
  label.set_depth(2);
  auto& input = parent.add<platform::Input>(name);
  input.set_position(kFieldX, y);
  input.set_size(kFieldWidth, kFieldHeight);
  input.set_masked(masked);
  input.set_depth(2);
  return input;
}

}  // namespace

PopMembership::PopMembership(AccountContext& ctx, app::ScreenServices& screen, platform::Node& parent,
                             cLoginManager& login, cPopRegister& reg)
    : p_PopPanel(parent.add<platform::Panel>("PopMembership")),
      Ip_UserID(add_field(p_PopPanel, "Ip_UserID", "아이디", 150, false)),
      Ip_PWD(add_field(p_PopPanel, "Ip_PWD", "비밀번호", 86, true)),
      Ip_ConfirmPWD(add_field(p_PopPanel, "Ip_ConfirmPWD", "비밀번호 확인", 22, true)),
      Ip_Phone1(add_field(p_PopPanel, "Ip_Phone1", "휴대폰 번호", -42, false)),
      Ip_RecommenderID(add_field(p_PopPanel, "Ip_RecommenderID", "추천인 아이디", -106, false)),
      btn_Join(app::add_caption_button(p_PopPanel, "btn_Join", "btn_ok", "가입하기", -120, -200)),
      btn_Exit(app::add_caption_button(p_PopPanel, "btn_Exit", "btn_close", "닫기", 120, -200)),
      ctx_(ctx),
      screen_(screen),
      login_(login),
      reg_(reg) {
  // Both calls move their node to the front of the sibling list, so the shade, moved last, ends up
  // before the background and both come before the fields.
  app::add_background(p_PopPanel, "spr_Bg", "Popup_Bg", 760, 540).set_sibling_index(0);
  app::add_shade(p_PopPanel).set_sibling_index(0);
  auto& title = p_PopPanel.add<platform::Label>("lb_Title", "회원가입");
  title.set_font_size(30);
  title.set_position(0, 224);
  title.set_colour({0.98f, 0.84f, 0.42f, 1});
  title.set_depth(2);
  for (platform::Button* b : {&btn_Join, &btn_Exit}) b->set_size(200, 64);
  Ip_Phone1.set_hint("- 없이 숫자만");
  Ip_RecommenderID.set_hint("선택 사항");
  btn_Join.add_handler("OnJoin", [this] { OnJoin(); });
  btn_Exit.add_handler("OnExit", [this] { OnExit(); });
  p_PopPanel.set_position(app::PopupManager::kHiddenX, 0);
}

bool PopMembership::is_open() const { return screen_.popups.is_open(p_PopPanel); }

void PopMembership::EnablePOP(bool OnOff) {
  if (OnOff) {
    // OnJoin leaves the button disabled once it has handed a join on, so each opening has to
    // enable it again.
    btn_Join.set_enabled(true);
    screen_.popups.EnablePOP(true, p_PopPanel);
    return;
  }
  screen_.popups.EnablePOP(false, p_PopPanel);
  for (platform::Input* input : {&Ip_UserID, &Ip_PWD, &Ip_ConfirmPWD, &Ip_RecommenderID}) input->set_text("");
}

void PopMembership::OnJoin() {
  const char* problem = nullptr;
  if (Ip_UserID.text().empty()) {
    // Stricter than the registration dialog, which accepts two characters: "홍길동" counts 3 and is
    // refused here. Password length is not checked at this point; OnRegister does that.
    problem = kEnterId;
  } else if (character_count(Ip_UserID.text()) <= 3) {
    problem = kIdTooShort;
  } else if (Ip_PWD.text().empty()) {
    problem = kEnterPassword;
  } else if (Ip_PWD.text() != Ip_ConfirmPWD.text()) {
    problem = kPasswordsDiffer;
  }
  if (problem != nullptr) {
    screen_.msg.EnablePOP(true, problem, "OnExit");
    return;
  }
  // Disabled before the hand-over so that a second press does not start another registration.
  btn_Join.set_enabled(false);
  ctx_.app.log.line("Membership: join goes on to the registration");
  // OnRegister reads its own dialog's fields, so they must be filled before it is called.
  reg_.input_ID.set_text(Ip_UserID.text());
  reg_.input_PWD.set_text(Ip_PWD.text());
  reg_.input_ConfirmPWD.set_text(Ip_ConfirmPWD.text());
  reg_.input_PhoneNumber.set_text(Ip_Phone1.text());
  // The registration sends the phone's own number, normalised as the registration button does.
  login_.CheckPhoneNumber();
  reg_.OnRegister();
}

}  // namespace gostop::account
