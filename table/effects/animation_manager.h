// The effect controller: a queue of running effects advanced together every 0.1 s of game time, each
// effect a table of what happens at which step; the turn timer, the first-ppuk coins and the money
// steals that follow some effects.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "match/score/effects.h"
#include "platform/ui/frame_animation.h"
#include "platform/ui/label.h"
#include "platform/ui/node.h"
#include "platform/ui/sprite.h"

namespace gostop::table {

class CardManager;
class GameMain;
class TableContext;

// The effect controller of the game scene.
class Animation_Manager {
 public:
  // Effects read the turn sign and the hands; the end of the turn timer touches the first hand card.
  Animation_Manager(TableContext& ctx, GameMain& main, CardManager& cards, platform::Node& ui);

  void PlusAni(std::int32_t CAni);
  // Runs step `aniDelay` of effect `CAni` (values outside 0 to 39 do nothing).
  void ANISTART(std::int32_t CAni, std::int32_t aniDelay);
  static void GetTimer(int num, platform::Sprite* sznum1, platform::Sprite* sznum2);
  void SetGetItem(bool bMy, float delay);
  void ItemGetAni(bool bMy);
  // The turn start's timer (SetTimer): warning stopped, count restarted, the timer effect queued.
  void SetTimer(std::int32_t seconds);
  // Takes a queued timer out of the queue with its step and hides the timer object.
  void remove_timer();
  // The table reset: timer out of the queue, every effect object and mark hidden, Go counts and
  // nTime zeroed.
  void reset();
  // The turn timer's place: beside the local or the opponent's panel, or over the first-player pick.
  void place_timer_for_turn(bool local);
  void place_timer_for_first_pick();
  bool timer_shown() const;
  // Every queued effect dropped (the first-player pick's result ends what its pick started).
  void clear_queue();
  // The Go count of one player, which is also the last Go called.
  void set_go(bool mine, std::int32_t count);
  // The money text the first-ppuk effect shows.
  void set_first_ppuk_money(const std::string& text);
  // The panel over the table while a disconnected opponent is waited for; effects stand still.
  void show_pause(const std::string& text);
  void set_pause_text(const std::string& text);
  void hide_pause();
  bool pause_shown() const;

  // The per-frame step: the Delay flag from the timer object, then a tick when one is due.
  void update(double now);

  platform::Node& effect_object(std::int32_t CAni);
  platform::Sprite& sprite_part(const std::string& name);
  platform::Node& part(const std::string& name);
  bool running(std::int32_t CAni) const;

  std::vector<std::int32_t> lAnimation;
  std::vector<std::int32_t> lAniDelay;
  bool bAni = false;
  double nextTime = 0;
  float spawnRate = 0.1f;
  bool Delay = false;
  std::int32_t Dan = 0, Bak = 0, Gwang = 0, Board = 1;
  std::int32_t nGo = 1, nMyGo = 1, nYourGO = 1;
  std::int32_t nTimer = 10;
  float nTime = 0;
  std::int32_t nTempTurn = 0;

  platform::Node *DAN, *BAK, *GWANG, *BOARD, *TIMER, *obj_FirstBbuck, *obj_GetItem, *obj_Pause, *items_;
  platform::Sprite *TIMER_Num1, *TIMER_Num2, *spr_FirstBbuck;
  platform::FrameAnimation* TIMER_Warning;
  platform::Node* lb_FirstBbuck;
  platform::Label* lb_Pause;

 private:
  void leave_queue(std::int32_t CAni, std::int32_t step);
  void place_container(std::int32_t CAni);
  void voice(int idx);
  void vibration();
  void money_steal_after(std::int32_t CAni);
  void timer_step(std::int32_t step);
  void fill(const std::string& name, float amount);
  void show(const std::string& name, bool on = true);
  void set_sprite(const std::string& name, const std::string& sprite);

  struct Coin {
    platform::Node* node;
    double ends_at;
  };
  TableContext& ctx_;
  GameMain& main_;
  CardManager& cards_;
  platform::Node& root_;
  std::vector<Coin> coins_;
  platform::Vec3 bomb_home_{};
  int coin_serial_ = 0;
};

// The name of an effect's scene object ("HONGDANCHANCE", "GO", ...); empty for values outside 0..39.
std::string effect_object_name(std::int32_t CAni);

}  // namespace gostop::table
