// One card object of the table: its serial, its face or back, the marks that guide the local player,
// and the timed events of its position and scale animations (face refresh, shadow, depth, hit).
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "match/cards.h"
#include "platform/ui/button.h"
#include "platform/ui/frame_animation.h"
#include "platform/ui/sprite.h"

namespace gostop::table {

class Animation_Manager;
class CardManager;
class GameMain;
class TableContext;

// A card object. Its ui node (a button under "CARDS") is owned by the ui tree; the object is owned
// by CardManager, which destroys both together.
//
// The face is drawn by the sprite `sk_Card`: where a skeletal face animation per serial would play,
// this table shows the card's picture (the rules core's picture name of the serial), which the
// painter draws; `nFaceAnimation` keeps the entry (0 to 52) the face stands for.
class BtnCard {
 public:
  // Builds the card's ui under `parent` (named `name`). A card reads the turn sign and the Go counts,
  // draws the table's speed line, and a touch goes to the requests and quiets the whole hand.
  BtnCard(TableContext& ctx, GameMain& main, Animation_Manager& ani, CardManager& cards, platform::Node& parent,
          const std::string& name);
  ~BtnCard();
  BtnCard(const BtnCard&) = delete;
  BtnCard& operator=(const BtnCard&) = delete;

  platform::Button& node() { return *node_; }
  const platform::Button& node() const { return *node_; }

  // --- animation operations (milliseconds) ---
  void MoveToPosition(float startx, float starty, float endx, float endy, float duration, float delay, bool Turn,
                      std::int32_t depth, bool effect);
  void MoveToScale(float startx, float starty, float endx, float endy, float duration, float delay, bool bShadow);
  // Face from cardSerial (pictures of the rules core), cardNum and cardType from it.
  void TurnCard();
  void setTurn(float fDelay);   // seconds
  void setTurn1(float fDelay);  // seconds
  void depthOn();
  void DelayDepth(float Delay, std::int32_t Depth);  // seconds
  void shadowOn();
  void shadowOff();
  void setEffect();
  void effect();
  // Shows a picture and face entry without touching the serial (backCard / returnCard).
  void show_picture(match::Serial shown);
  // Draws picture and face at `d` (and the spin layers beside it).
  void set_face_depth(std::int32_t d);
  void set_shadow_depth(std::int32_t d);
  void set_touchable(bool on) { node_->set_enabled(on); }
  bool touchable() const { return node_->enabled(); }
  void OnClick();

  // Runs the events that fell due (called every frame by the table).
  void update(double now);
  // Whether an animation or a timed event of this card is still to come.
  bool busy() const;

  platform::Sprite& part(const char* name);
  bool mark_shown(const char* name);
  void show_mark(const char* name, bool on);
  void hide_hand_marks();

  std::int32_t cardSerial = match::kFaceDown;
  std::int32_t cardNum = 0;
  std::int32_t cardType = 0;
  std::int32_t boardnum = 0;
  std::int32_t nFaceAnimation = 51;
  float fTargetX = 0;
  float fTargetY = 0;
  double fTurnTime = 0;
  double fShadowTime = 0;
  double fShadowTimeOut = 0;
  double fEffect = 0;
  struct DELAY_DEPTH {
    float fDelay = 0;
    std::int32_t nDepth = 0;
  };
  std::deque<DELAY_DEPTH> lDDList;

 private:
  struct Timed {
    double at = 0;
    enum class What { depth_on, delay_depth, turn, speed_line_2, speed_line_end } what = What::depth_on;
    std::int32_t value = 0;
  };
  void schedule(double at, Timed::What what, std::int32_t value = 0);
  double now() const;

  TableContext& ctx_;
  GameMain& main_;
  Animation_Manager& ani_;
  CardManager& cards_;
  platform::Button* node_ = nullptr;
  // The two hit-flash layers, kept at hand: every frame looks at them.
  std::array<platform::FrameAnimation*, 2> flashes_{};
  std::vector<Timed> timed_;
};

}  // namespace gostop::table
