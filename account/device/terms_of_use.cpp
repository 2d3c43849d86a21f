/*
 * Builds the terms dialog and sends the player on after agreement. The constructor creates the
 * panel off-screen with its shade, two text columns and buttons; EnablePOP shows or hides it and
 * records in nType who asked. OnAgree stores the acceptance and uses nType to pick one of the two
 * continuations supplied by the owner, so the dialog itself knows nothing of login or
 * registration.
 */
#include "account/device/terms_of_use.h"

#include "app/dialogs/dialog_widgets.h"
#include "platform/ui/label.h"

namespace gostop::account {

namespace {
constexpr const char* kTermsText =
    "제1조 (목적)\n이 약관은 회사가 제공하는 고스톱 게임 서비스의 이용 조건과 절차를 정합니다.\n"
    "제2조 (이용 제한)\n본 서비스는 만 19세 이상의 성인만 이용할 수 있습니다.";
constexpr const char* kPrivacyText =
    "개인정보 수집 및 이용 안내\n수집 항목: 아이디, 휴대폰 번호, 기기 식별 정보, 이메일\n"
    "이용 목적: 회원 관리, 중복 가입 방지, 고객 문의 응대";
}  // namespace

P_TERMS_OF_USE::P_TERMS_OF_USE(AccountContext& ctx, app::ScreenServices& screen, platform::Node& parent, Next next)
    : p_Pop(parent.add<platform::Panel>("P_TERMS_OF_USE")),
      SV_LEFT(p_Pop.add<platform::ScrollView>("SV_LEFT")),
      SV_RIGHT(p_Pop.add<platform::ScrollView>("SV_RIGHT")),
      btn_Agree(app::add_caption_button(p_Pop, "btn_Agree", "btn_ok", "동의합니다", 0, -268)),
      btn_Close(app::add_caption_button(p_Pop, "btn_Close", "btn_close", "닫기", 520, 276)),
      ctx_(ctx),
      screen_(screen),
      next_(std::move(next)) {
  app::add_background(p_Pop, "spr_Bg", "popup_bg", 1200, 660).set_sibling_index(0);
  // The screen behind the dialog is shaded while it is open.
  auto& shade = app::add_background(p_Pop, "spr_Shade", "dim_popup_bg", 1280, 720);
  // The shade takes sibling index 0 after the background did, which puts it in front of the
  // background in the child order; with depth -1 it is drawn behind the dialog's own picture.
  shade.set_depth(-1);
  shade.set_sibling_index(0);
  // The panel is parked at the popup manager's hidden position until EnablePOP opens it.
  p_Pop.set_position(app::PopupManager::kHiddenX, 0);
  lay_out();
  btn_Agree.add_handler("OnAgree", [this] { OnAgree(); });
  btn_Close.add_handler("OnClose", [this] { OnClose(); });
}

void P_TERMS_OF_USE::lay_out() {
  auto& title = p_Pop.add<platform::Label>("lb_Title", "약관 동의");
  title.set_font_size(30);
  title.set_position(0, 276);
  title.set_depth(2);
  title.set_colour({0.98f, 0.84f, 0.42f, 1});
  btn_Close.set_size(110, 48);
  btn_Agree.set_size(240, 64);
  // Two framed columns, each text set from its top-left corner, wrapped to the column and cut at
  // the frame while it scrolls.
  struct Column {
    platform::ScrollView& view;
    const char* frame;
    const char* heading_name;
    const char* heading;
    const char* text_name;
    const char* text;
    float x;
  };
  // Both columns share one recipe and differ in names, texts and x. With frames 560 wide centred
  // at -290 and 290, they span -570 to -10 and 10 to 570, inside the 1200-wide background with a
  // gap of 20 between them.
  for (const Column& c : {Column{SV_LEFT, "spr_TermsFrame", "lb_TermsTitle", "이용약관", "lb_Terms", kTermsText, -290},
                          Column{SV_RIGHT, "spr_PrivacyFrame", "lb_PrivacyTitle", "개인정보 수집 및 이용",
                                 "lb_Privacy", kPrivacyText, 290}}) {
    auto& heading = p_Pop.add<platform::Label>(c.heading_name, c.heading);
    heading.set_font_size(24);
    heading.set_position(c.x, 212);
    heading.set_depth(2);
    auto& frame = p_Pop.add<platform::Sprite>(c.frame);
    frame.set_sprite_name("terms_box");
    frame.set_size(kColumnWidth + 20, kColumnHeight + 20);
    frame.set_position(c.x, 0);
    frame.set_depth(1);
    c.view.set_position(c.x, 0);
    c.view.set_clip_size(kColumnWidth, kColumnHeight);
    auto& text = c.view.add<platform::Label>(c.text_name, c.text);
    text.set_font_size(20);
    text.set_size(kColumnWidth - 24, 0);
    text.set_pivot(platform::Pivot::top_left);
    text.set_align(platform::TextAlign::left);
    // Positions count from the column's centre, so the top-left corner is (-270, 180) and the
    // 12-unit margin gives (-258, 168). The label width of 540 - 24 = 516 leaves the same margin
    // on the right.
    text.set_position(-kColumnWidth / 2 + 12, kColumnHeight / 2 - 12);
  }
}

bool P_TERMS_OF_USE::is_open() const { return screen_.popups.is_open(p_Pop); }

void P_TERMS_OF_USE::EnablePOP(bool OnOff, int type) {
  screen_.popups.EnablePOP(OnOff, p_Pop);
  nType = type;
  if (OnOff) {
    // The scroll views carry depths of their own. They are set on each opening, after the popup
    // manager has handled the panel, so that they follow the panel's current depth and stay one
    // above it.
    SV_LEFT.set_depth(p_Pop.depth() + 1);
    SV_RIGHT.set_depth(p_Pop.depth() + 1);
  }
}

// The acceptance is stored before going on, so later presses of login or registration pass
// straight by this dialog. With any type other than 0 or 1, such as the -1 set by OnClose, the
// acceptance is stored and nothing follows.
void P_TERMS_OF_USE::OnAgree() {
  ctx_.app.config.setInt(app::CONFIGIDX::FIRST_TOU, 1);
  if (nType == 1) {
    if (next_.register_) next_.register_();
  } else if (nType == 0) {
    if (next_.login) next_.login();
  }
}

}  // namespace gostop::account
