// The lobby's help: the topic list and the reader of one topic's page.
#pragma once

#include <memory>
#include <vector>

#include "lobby/pages/lobby_pages.h"
#include "platform/runtime/routine.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/scroll_view.h"

namespace gostop::lobby {

// TutorialPop: the reader. A title bar over a scrolling page, one page object per topic in topic
// order; the back-to-top button shows while the page is scrolled down past 38 units.
class TutorialPop {
 public:
  static constexpr float kWidth = 1000;
  static constexpr float kHeight = 640;
  static constexpr float kTopShownAfter = 38;

  TutorialPop(const LobbyPageContext& page);

  void EnablePOP(bool OnOff);
  bool shown() const { return p_Pop.position().x == 0; }
  void OnTop() { SV.reset(); }
  void OnClose() { EnablePOP(false); }
  void ChangeText(int idx);
  // The page of topic `idx` shown (the others keep their state until the reader closes).
  void ShowPage(int idx);
  // Back to the start with every page hidden (the popup manager does it when the reader is away).
  void Reset();
  // Once per frame: the back-to-top button follows the scroll.
  void update_top_button();

  platform::Panel& p_Pop;
  platform::Panel& p_Top;
  platform::ScrollView& SV;
  std::vector<platform::Node*> obj_Contents;
  platform::Label& lb_TUTORIAL_Title;
  platform::Label& lb_MAIN_TITLE;
  platform::Button& btn_Top;
  platform::Button& btn_Close;

 private:
  LobbyPageContext page_;
};

// Tutorial: the list of topics; a topic opens the reader at its page.
class Tutorial : public LobbyPage {
 public:
  static constexpr const char* kTitle = "튜토리얼";
  static constexpr float kWidth = 720;
  static constexpr float kHeight = 520;

  explicit Tutorial(const LobbyPageContext& page);

  platform::Node& open() override;
  void EnablePOP(bool OnOff);
  void OnClose();
  void OnTutorial() { reader.EnablePOP(true); }
  // A topic button (ButtonInfo.OnActive).
  void OnActive(int nIdx);
  std::string caption(int nIdx) const;

  platform::Panel& p_Pop;
  platform::Panel& p_SV;
  std::vector<platform::Button*> btn_List;
  platform::Button& btn_Close;
  TutorialPop reader;

 private:
  platform::Routine watch_top_button();

  LobbyPageContext page_;
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace gostop::lobby
