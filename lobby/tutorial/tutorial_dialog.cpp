/*
 * Builds the lobby's help as two popups, a list of topic buttons and a reader, and connects them
 * by index. A button's position in the list, its entry in help_pages() and its page node in the
 * reader share one number, so pressing a topic opens the reader, sets its captions and activates
 * that page. Both panels are built once and parked off screen, and the popup manager brings them
 * in and out. A close observer resets the reader once it is away, and a per-frame routine keeps
 * its back-to-top button in step with the scroll.
 */
#include "lobby/tutorial/tutorial_dialog.h"

#include <algorithm>
#include <string>

#include "app/dialogs/dialog_widgets.h"
#include "lobby/tutorial/help_pages.h"

namespace gostop::lobby {

namespace {

constexpr platform::Colour kGold{0.98f, 0.84f, 0.42f, 1};
constexpr int kPageFont = 22;
constexpr float kLinePitch = kPageFont * 1.2f;  // the font's own line height
constexpr float kPageWidth = 880;
// The scrolling page's window inside the reader: under the title bar, above the back-to-top button.
constexpr float kViewTop = 220;
constexpr float kViewBottom = -246;

// Counts newlines plus one, so an empty text still has one line and a trailing newline adds
// another. The page height rests on it: two lines give 2 * 26.4 = 52.8 units.
int line_count(const char* text) { return 1 + static_cast<int>(std::count(text, text + std::char_traits<char>::length(text), '\n')); }

platform::Label& add_title(platform::Node& parent, const std::string& name, const std::string& text, float y,
                           int size) {
  auto& label = parent.add<platform::Label>(name, text);
  label.set_position(0, y);
  label.set_font_size(size);
  label.set_colour(kGold);
  label.set_depth(2);
  return label;
}

}  // namespace

// Members are initialised in the header's declaration order. The panels must stay declared before
// the titles and buttons, which are created inside them.
TutorialPop::TutorialPop(const LobbyPageContext& page)
    : p_Pop(page.root.add<platform::Panel>("TutorialPop")),
      p_Top(p_Pop.add<platform::Panel>("p_Top")),
      SV(p_Pop.add<platform::ScrollView>("SV")),
      lb_TUTORIAL_Title(add_title(SV, "lb_TUTORIAL_Title", "", 0, 28)),
      lb_MAIN_TITLE(add_title(p_Top, "lb_MAIN_TITLE", "", 0, 32)),
      btn_Top(app::add_caption_button(p_Pop, "btn_Top", "btn_small", "맨 위로", kWidth / 2 - 130, -kHeight / 2 + 42)),
      btn_Close(app::add_caption_button(p_Top, "btn_Close", "btn_close", "닫기", kWidth / 2 - 80, -4)),
      page_(page) {
  // Background and shade are both sent to sibling index 0, the shade last, so the order ends as
  // shade, background, then everything else.
  auto& bg = app::add_background(p_Pop, "spr_Bg", "Popup_Bg", kWidth, kHeight);
  bg.set_sibling_index(0);
  app::add_shade(p_Pop).set_sibling_index(0);
  p_Top.set_position(0, kHeight / 2 - 40);
  btn_Close.set_size(100, 48);
  if (auto* text = btn_Close.find_as<platform::Label>("lb_Text")) text->set_font_size(20);
  // The handlers capture this, so the object must stay at one address while its buttons can fire.
  btn_Close.add_handler("OnClose", [this] { OnClose(); });
  // Under the page's window, so the scrolling page never covers it.
  btn_Top.set_size(200, 52);
  btn_Top.add_handler("OnTop", [this] { OnTop(); });
  btn_Top.set_active(false);
  // The page scrolls in a window between the title bar and the bottom of the frame.
  SV.set_position(0, (kViewTop + kViewBottom) / 2);
  SV.set_clip_size(kWidth - 40, kViewTop - kViewBottom);
  SV.set_depth(1);
  // Upper edge of the window in the scroll view's own coordinates. The window is 220 + 246 = 466
  // high and centred at -13, so top is 233, the title sits at 209 and the page text starts at 169.
  const float top = (kViewTop - kViewBottom) / 2;
  lb_TUTORIAL_Title.set_position(0, top - 24);
  int index = 0;
  for (const HelpPage& help : help_pages()) {
    auto& content = SV.add<platform::Node>("obj_Contents" + std::to_string(index++));
    auto& text = content.add<platform::Label>("lb_Text", help.text);
    const float height = static_cast<float>(line_count(help.text)) * kLinePitch;
    text.set_font_size(kPageFont);
    text.set_size(kPageWidth, height);
    // With the pivot at the top, y is the text's upper edge, so long and short pages start at the
    // same height and grow downwards.
    text.set_pivot(platform::Pivot::top);
    text.set_align(platform::TextAlign::left);
    text.set_position(0, top - 64);
    text.set_colour({0.92f, 0.94f, 0.92f, 1});
    text.set_depth(2);
    // The pages lie on top of each other, so each stays inactive until ShowPage picks it.
    content.set_active(false);
    obj_Contents.push_back(&content);
  }
  p_Pop.set_position(app::PopupManager::kHiddenX, 0);
}

void TutorialPop::EnablePOP(bool OnOff) {
  page_.screen.popups.EnablePOP(OnOff, p_Pop);
  if (OnOff) {
    // Read after the manager's call, so that the scroll view and title bar sit one above the depth
    // the panel has by then.
    SV.set_depth(p_Pop.depth() + 1);
    p_Top.set_depth(p_Pop.depth() + 1);
  }
}

void TutorialPop::ChangeText(int idx) {
  const auto pages = help_pages();
  if (idx < 0 || idx >= static_cast<int>(pages.size())) return;
  lb_TUTORIAL_Title.set_text(pages[static_cast<std::size_t>(idx)].caption);
  lb_MAIN_TITLE.set_text(pages[static_cast<std::size_t>(idx)].caption);
}

// Only switches a page on. It relies on an earlier Reset to have hidden the one shown before; an
// index out of range does nothing.
void TutorialPop::ShowPage(int idx) {
  if (idx >= 0 && idx < static_cast<int>(obj_Contents.size())) obj_Contents[static_cast<std::size_t>(idx)]->set_active(true);
}

void TutorialPop::Reset() {
  SV.reset();
  for (platform::Node* content : obj_Contents) content->set_active(false);
}

void TutorialPop::update_top_button() { btn_Top.set_active(SV.offset().y > kTopShownAfter); }

Tutorial::Tutorial(const LobbyPageContext& page)
    : p_Pop(page.root.add<platform::Panel>("Tutorial")),
      p_SV(p_Pop.add<platform::Panel>("p_SV")),
      btn_Close(app::add_caption_button(p_Pop, "btn_Close", "btn_close", "닫기", kWidth / 2 - 80, kHeight / 2 - 44)),
      reader(page),
      page_(page) {
  auto& bg = app::add_background(p_Pop, "spr_Bg", "Popup_Bg", kWidth, kHeight);
  bg.set_sibling_index(0);
  app::add_shade(p_Pop).set_sibling_index(0);
  add_title(p_Pop, "lb_Title", kTitle, kHeight / 2 - 40, 32);
  btn_Close.set_size(100, 48);
  if (auto* text = btn_Close.find_as<platform::Label>("lb_Text")) text->set_font_size(20);
  btn_Close.add_handler("OnClose", [this] { OnClose(); });
  // The topics in two columns, in reading order; each button's second child is its caption.
  const auto pages = help_pages();
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const float x = i % 2 == 0 ? -165.0f : 165.0f;
    // Two topics to a row, 100 units apart: topic 0 lands at (-165, 110) and topic 3 at (165, 10).
    const float y = 110.0f - static_cast<float>(i / 2) * 100.0f;
    platform::Button& b = app::add_caption_button(p_SV, "btn_Topic" + std::to_string(i), "btn_menu", "", x, y);
    b.set_size(300, 76);
    // The topic's number first, its caption second.
    if (auto* blank = b.find_as<platform::Label>("lb_Text")) b.destroy_child(*blank);
    auto& number = b.add<platform::Label>("lb_No", std::to_string(i + 1));
    number.set_font_size(20);
    number.set_position(-120, 0);
    number.set_colour(kGold);
    number.set_depth(3);
    // Reuses the name lb_Text, by which caption() looks the label up; the blank label of that name
    // has to be gone first.
    auto& caption = b.add<platform::Label>("lb_Text", pages[i].caption);
    caption.set_font_size(26);
    caption.set_depth(3);
    // Copied for the handler, because the loop variable no longer exists when the button is
    // pressed.
    const int nIdx = static_cast<int>(i);
    b.add_handler("OnActive", [this, nIdx] { OnActive(nIdx); });
    btn_List.push_back(&b);
  }
  p_Pop.set_position(app::PopupManager::kHiddenX, 0);
  // Whenever a dialog of the lobby closes while the reader is away, its page goes back to the start
  // and every page is hidden: the next opening shows exactly the topic pressed.
  page_.screen.popups.add_close_observer([this, alive = std::weak_ptr<char>(alive_)] {
    // The observer can outlive this object, so the weak pointer is tested before reader is touched
    // through this.
    if (!alive.expired() && !reader.shown()) reader.Reset();
  });
  page_.scene.routines().start([this]() -> platform::Routine { return watch_top_button(); });
}

platform::Routine Tutorial::watch_top_button() {
  while (true) {
    reader.update_top_button();
    co_await platform::next_frame();
  }
}

platform::Node& Tutorial::open() {
  EnablePOP(true);
  return p_Pop;
}

void Tutorial::EnablePOP(bool OnOff) {
  page_.screen.popups.EnablePOP(OnOff, p_Pop);
  if (OnOff) p_SV.set_depth(p_Pop.depth() + 1);
}

// Takes the reader down together with the list, so it cannot stay open on its own.
void Tutorial::OnClose() {
  reader.EnablePOP(false);
  EnablePOP(false);
}

// The third button passes 2, which selects pages[2] for both captions and obj_Contents[2] for the
// text.
void Tutorial::OnActive(int nIdx) {
  reader.EnablePOP(true);
  reader.ChangeText(nIdx);
  reader.ShowPage(nIdx);
}

// Gives an empty string both for an index out of range and for a button without its label.
std::string Tutorial::caption(int nIdx) const {
  if (nIdx < 0 || nIdx >= static_cast<int>(btn_List.size())) return {};
  const auto* label = btn_List[static_cast<std::size_t>(nIdx)]->find_as<platform::Label>("lb_Text");
  return label ? label->text() : std::string{};
}

}  // namespace gostop::lobby
