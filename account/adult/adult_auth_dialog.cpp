/*
 * Builds the dialog that collects a person's details for adult verification and checks them before
 * a request goes out. The constructor creates the widgets under one panel, parks it off screen and
 * connects the handlers, which keep the consent flags, the gender buttons and the cleaned number
 * up to date. OnReqAuth reads those widgets and flags, then either shows one message or calls the
 * start function. Opening and closing go through the popup manager, and nothing here resets the
 * input.
 */
#include "account/adult/adult_auth_dialog.h"

#include "account/adult/adult_texts.h"
#include "account/login/phone_number.h"
#include "app/dialogs/dialog_widgets.h"

namespace gostop::account {

namespace {

constexpr const char* kTicked = "Adult_btn05";
constexpr const char* kUnticked = "Adult_btn06";

platform::Input& add_field(platform::Node& parent, const std::string& name, float y) {
  auto& input = parent.add<platform::Input>(name);
  input.set_position(0, y);
  return input;
}

platform::Sprite& add_box(platform::Button& button) {
  auto& box = button.add<platform::Sprite>(button.name() == "btn_Privacy" ? "spr_Check_Privacy" : "spr_Check_Unique");
  box.set_sprite_name(kUnticked);
  return box;
}

}  // namespace

// Members are initialised in declaration order, not in the order written here: p_Pop must be
// declared before the widgets added to it, and each consent button before its box.
P_ADULT_AUTH::P_ADULT_AUTH(app::ScreenServices& screen, platform::Node& parent, StartVerification start)
    : p_Pop(parent.add<platform::Panel>("P_ADULT_AUTH")),
      btn_Privacy(app::add_caption_button(p_Pop, "btn_Privacy", "btn_check", "개인(신용)정보 이용 동의", 0, -106)),
      spr_Check_Privacy(add_box(btn_Privacy)),
      btn_Unique(app::add_caption_button(p_Pop, "btn_Unique", "btn_check", "고유식별 정보처리 동의", 0, -160)),
      spr_Check_Unique(add_box(btn_Unique)),
      btn_Man(app::add_caption_button(p_Pop, "btn_Man", "btn_small", "남", -90, -46)),
      btn_Woman(app::add_caption_button(p_Pop, "btn_Woman", "btn_small", "여", 90, -46)),
      ip_Name(add_field(p_Pop, "ip_Name", 148)),
      ip_Day(add_field(p_Pop, "ip_Day", 84)),
      ip_PN(add_field(p_Pop, "ip_PN", 20)),
      btn_ReqAuth(app::add_caption_button(p_Pop, "btn_ReqAuth", "btn_ok", "인증요청", 0, -222)),
      btn_Close(app::add_caption_button(p_Pop, "btn_Close", "btn_close", "닫기", 270, 212)),
      screen_(screen),
      start_(std::move(start)) {
  app::add_background(p_Pop, "spr_Bg", "popup_bg", 680, 520).set_sibling_index(0);
  // The screen behind the dialog is shaded while it is open.
  auto& shade = app::add_background(p_Pop, "spr_Shade", "dim_popup_bg", 1280, 720);
  shade.set_depth(-1);
  // The shade takes index 0 after the background did, which moves the background up one place; in
  // the opposite order the background would end up behind the shade among the siblings.
  shade.set_sibling_index(0);
  lay_out();
  p_Pop.set_position(app::PopupManager::kHiddenX, 0);
  ip_Name.set_hint("예) 홍길동");
  ip_Day.set_hint("예) 19840215");
  ip_PN.set_hint("'-'없이 입력");
  ip_PN.add_change_handler([this](const std::string&) { OnChange_PN(); });
  btn_Privacy.add_handler("OnPrivacy", [this] { OnPrivacy(); });
  btn_Unique.add_handler("OnUnique", [this] { OnUnique(); });
  // The chosen gender is the disabled one, lit gold: it must not look unavailable.
  btn_Man.set_greyed_when_disabled(false);
  btn_Woman.set_greyed_when_disabled(false);
  btn_Man.add_handler("OnCheckMan", [this] { OnCheckMan(); });
  btn_Woman.add_handler("OnCheckWoman", [this] { OnCheckWoman(); });
  btn_ReqAuth.add_handler("OnReqAuth", [this] { OnReqAuth(); });
  btn_Close.add_handler("OnClose", [this] { OnClose(); });
}

void P_ADULT_AUTH::lay_out() {
  auto& title = p_Pop.add<platform::Label>("lb_Title", kTitle);
  title.set_font_size(30);
  title.set_position(0, 212);
  title.set_depth(2);
  title.set_colour({0.98f, 0.84f, 0.42f, 1});
  btn_Close.set_size(110, 48);
  // The consents are wide rows: the box at the left end, the caption right after it.
  for (platform::Button* row : {&btn_Privacy, &btn_Unique}) {
    row->set_size(kConsentWidth, 46);
    if (auto* caption = row->find_as<platform::Label>("lb_Text")) {
      caption->set_font_size(22);
      caption->set_pivot(platform::Pivot::left);
      caption->set_align(platform::TextAlign::left);
      // With a width of 440 the row is measured from -220, so the caption starts at -170 and the
      // box sits at -196.
      caption->set_position(-kConsentWidth / 2 + 50, 0);
    }
  }
  for (platform::Sprite* box : {&spr_Check_Privacy, &spr_Check_Unique}) {
    box->set_size(30, 30);
    box->set_position(-kConsentWidth / 2 + 24, 0);
    box->set_depth(3);
  }
  for (platform::Button* button : {&btn_Man, &btn_Woman, &btn_Close}) {
    button->set_size(button == &btn_Close ? 110 : 170, button == &btn_Close ? 48 : 52);
    if (auto* caption = button->find_as<platform::Label>("lb_Text")) caption->set_font_size(24);
  }
  btn_ReqAuth.set_size(220, 56);
  show_gender();
}

void P_ADULT_AUTH::show_gender() {
  // The chosen one (the button no longer clickable) is lit in gold, the other one plain.
  for (platform::Button* button : {&btn_Man, &btn_Woman}) {
    button->set_colour(button->enabled() ? platform::Colour{1, 1, 1, 1} : platform::Colour{1.0f, 0.85f, 0.35f, 1});
  }
}

bool P_ADULT_AUTH::is_open() const { return screen_.popups.is_open(p_Pop); }

void P_ADULT_AUTH::EnablePOP(bool OnOff) { screen_.popups.EnablePOP(OnOff, p_Pop); }

void P_ADULT_AUTH::OnPrivacy() {
  bPrivacy = !bPrivacy;
  spr_Check_Privacy.set_sprite_name(bPrivacy ? kTicked : kUnticked);
}

void P_ADULT_AUTH::OnUnique() {
  bUnique = !bUnique;
  spr_Check_Unique.set_sprite_name(bUnique ? kTicked : kUnticked);
}

void P_ADULT_AUTH::OnCheckMan() {
  bMan = true;
  // The disabled button is the record of the choice: from the first click on, one of the two is
  // disabled, and the choice can change but not return to none.
  btn_Man.set_enabled(false);
  btn_Woman.set_enabled(true);
  show_gender();
}

void P_ADULT_AUTH::OnCheckWoman() {
  bMan = false;
  btn_Woman.set_enabled(false);
  btn_Man.set_enabled(true);
  show_gender();
}

void P_ADULT_AUTH::OnChange_PN() {
  // The set_text below can fire this same change handler; the flag ends the nested call at once,
  // so it must be set before set_text and cleared after it.
  if (cleaning_) return;
  std::string text = ip_PN.text();
  // For example, 010-1234-5678 becomes 01012345678, the 11 characters that OnReqAuth asks for.
  for (const char* junk : {"-", ",", " ", ".", "/"}) text = replace_all(std::move(text), junk, "");
  cleaning_ = true;
  ip_PN.set_text(text);
  cleaning_ = false;
}

void P_ADULT_AUTH::OnReqAuth() {
  const std::string& name = ip_Name.text();
  const std::string& birth = ip_Day.text();
  const std::string& number = ip_PN.text();
  // bMan is false both for a woman and before any choice, so it cannot show that a choice was
  // made; two enabled buttons mean none was.
  const bool sex_chosen = !(btn_Man.enabled() && btn_Woman.enabled());
  const char* failure = nullptr;
  // The checks form one chain, so the user sees only the first failure. Birth date and number are
  // checked by length alone: 19840215 passes with 8 characters, but so would 8 letters, which
  // WebCoroutineAdult turns down when it tests the year's digits.
  if (name.empty()) {
    failure = texts::kEnterName;
  } else if (character_count(birth) != 8) {
    failure = texts::kBadBirth;
  } else if (character_count(number) != 11) {
    failure = texts::kBadPhone;
  } else if (!sex_chosen) {
    failure = texts::kChooseSex;
  } else if (!bPrivacy) {
    failure = texts::kPrivacyConsent;
  } else if (!bUnique) {
    failure = texts::kUniqueConsent;
  }
  if (failure != nullptr) {
    screen_.msg.EnablePOP(true, failure, "OnExit");
    return;
  }
  // The dialog stays open here; RequestRoutine closes it once the verification is confirmed or has
  // expired. With an empty start function nothing is sent.
  if (start_) start_(birth, number, name);
}

}  // namespace gostop::account
