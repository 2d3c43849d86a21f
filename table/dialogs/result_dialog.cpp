/*
 * Fills, shows and times the end-of-round result panel. The text and score setters come first, and
 * show_outcome comes last, because ResultSet reads the multiplier text and nScore to lay out the
 * panel and pick the reward. Visibility is held in the panel's x position, which shown() tests and
 * which update uses to decide whether to count down. OnOK is both the close button and the full
 * reset: it empties the texts and dims the marks, and the setters rely on that clean start because
 * they only ever light marks.
 */
#include "table/dialogs/result_dialog.h"

#include <functional>
#include <tuple>

#include "match/result/result_money.h"
#include "match/score/score_rules.h"
#include "platform/ui/button.h"
#include "table/scene/bind.h"
#include "table/scene/table_context.h"
#include "table/scene/tick_cadence.h"

namespace gostop::table {

namespace {

constexpr double kDue = 1e-6;
// shown() compares for exact equality with this value, so the panel has to be placed at precisely
// this x, not moved there by a tween that might stop short.
constexpr float kShownX = 0;
constexpr float kHiddenX = -1500;
constexpr float kDimmed = 0.4f;
// The money's colour: gold for a win, a light red for a loss.
constexpr platform::Colour kWonMoney{1.0f, 0.878f, 0.51f, 1};
constexpr platform::Colour kLostMoney{1.0f, 0.54f, 0.50f, 1};

}  // namespace

P_RESULT::P_RESULT(TableContext& ctx, platform::Node& ui) : ctx_(ctx) {
  using platform::Label;
  using platform::Sprite;
  obj_ResultPop = bind_node(ui, "obj_ResultPop");
  spr_WinLose = bind_node<Sprite>(ui, "spr_WinLose");
  spr_BG = bind_node<Sprite>(ui, "spr_BG");
  spr_BG_WinLose = bind_node<Sprite>(ui, "spr_BG_WinLose");
  win_animation = bind_node<Sprite>(ui, "sk_Win");
  lose_animation = bind_node<Sprite>(ui, "sk_Lose");
  sprAni_Char = bind_node<platform::FrameAnimation>(ui, "sprAni_Char");
  lb_Info = bind_node(ui, "lb_Info");
  lb_LoseInfo = bind_node(ui, "lb_LoseInfo");
  lb_MulHead = bind_node(ui, "lb_MulHead");
  for (int i = 0; i < 5; ++i) spr_Flower[i] = bind_node(ui, "spr_Flower" + std::to_string(i + 1));
  lb_Money = bind_node<Label>(ui, "lb_Money");
  lb_Dia = bind_node<Label>(ui, "lb_Dia");
  lb_Ranking = bind_node<Label>(ui, "lb_Ranking");
  lb_Result = bind_node<Label>(ui, "lb_Result");
  lb_Score = bind_node<Label>(ui, "lb_Score");
  lb_Mul = bind_node<Label>(ui, "lb_Mul");
  for (const char* name : kMarkNames) marks.push_back(bind_node<Sprite>(ui, name));
  // The Go mark is taken by position, so the first entry of kMarkNames must stay the Go mark.
  spr_Go = marks.front();
  obj_Result = bind_node(ui, "obj_Result");
  obj_Detail = bind_node(ui, "obj_Detail");
  spr_Gage = bind_node<Sprite>(ui, "spr_Gage");
  lose_animation->set_alpha(0.9f);
  for (auto [name, action, run] :
       {std::tuple<const char*, const char*, std::function<void()>>{"btn_ResultOK", "OnOK", [this] { OnOK(); }},
        {"btn_ResultExit", "OnExit", [this] { OnExit(); }},
        {"btn_ResultDetail", "OnDeatil", [this] { OnDeatil(); }}}) {
    auto* b = bind_node<platform::Button>(ui, name);
    b->clear_handlers();
    b->add_handler(action, run);
  }
}

// Each limit belongs to the lower step: 99 gives "1", 100 gives "2", 8499999 gives "15" and
// 8500000 gives "30". Zero and negative scores also give "1".
std::string P_RESULT::dia_for_score(std::int32_t score) {
  if (score <= 99) return "1";
  if (score <= 999) return "2";
  if (score <= 9999) return "4";
  if (score <= 99999) return "7";
  if (score <= 999999) return "10";
  if (score <= 8499999) return "15";
  return "30";
}

void P_RESULT::ResultSet(std::int32_t time, bool bWin) {
  // With no multiplier text the score column moves from x 92 to 157. lb_Mul must therefore be
  // filled before this runs.
  lb_Score->set_position(lb_Mul->text().empty() ? 157.0f : 92.0f, 0);
  const platform::Colour white{1, 1, 1, 1};
  const platform::Colour grey{123.0f / 255.0f, 123.0f / 255.0f, 123.0f / 255.0f, 1};
  win_animation->set_active(bWin);
  lose_animation->set_active(!bWin);
  if (bWin) {
    spr_WinLose->set_sprite_name("img_text_win");
    // Uses the score stored by add_final_score; if that was not called since the last reset,
    // nScore is 0 and the label reads "1".
    lb_Dia->set_text(dia_for_score(nScore));
    lb_Ranking->set_text("1,000");
    sprAni_Char->set_frames("img_char_win_", 4);
    // Mirrored for a win: the character's frames carry no words, so nothing reads backwards.
    sprAni_Char->set_mirror(true, false);
  } else {
    spr_WinLose->set_sprite_name("img_text_lose");
    lb_Dia->set_text("0");
    lb_Ranking->set_text("0");
    sprAni_Char->set_frames("img_char_lose", 4);
    sprAni_Char->set_mirror(false, false);
  }
  sprAni_Char->play();
  lb_Info->set_active(bWin);
  // Presentation only: the loss's money caption, the money's colour, and the multiplier column's
  // header only when there are multiplier lines.
  lb_LoseInfo->set_active(!bWin);
  lb_Money->set_colour(bWin ? kWonMoney : kLostMoney);
  lb_MulHead->set_active(!lb_Mul->text().empty());
  for (auto* f : spr_Flower) f->set_active(bWin);
  spr_BG->set_colour(bWin ? white : grey);
  spr_BG_WinLose->set_colour(bWin ? white : grey);
  obj_ResultPop->set_position(kShownX, obj_ResultPop->position().y, obj_ResultPop->position().z);
  Timer = MaxTimer = time;
  // Zero makes the next update tick at once, so the gauge is redrawn full without waiting for an
  // old due time.
  nextTime_Timer = 0;
}

// Raises the mark from its dimmed alpha to full. A name that matches no mark changes nothing.
void P_RESULT::light_mark(const std::string& name) {
  for (auto* m : marks) {
    if (m->name() == name) m->set_alpha(1);
  }
}

void P_RESULT::set_lines(const std::string& result, const std::string& score) {
  lb_Result->set_text(result);
  lb_Score->set_text(score);
}

namespace {

// Each line starts with a line break, so lines "a" and "b" become "\na\nb". An empty list gives an
// empty string, which ResultSet takes as the sign to hide the multiplier header.
std::string multiplier_label(const std::vector<match::MultiplierLine>& lines) {
  std::string out;
  for (const auto& l : lines) out += "\n" + l.text;
  return out;
}

}  // namespace

// Replaces all three texts, so append_score_lines and add_final_score have to come after it. Flags
// that are false leave their mark as it is, dimmed by the last OnOK.
void P_RESULT::show_final_score(const match::FinalScore& fs) {
  lb_Score->set_text(match::dialog_label(fs.score_lines));
  lb_Mul->set_text(multiplier_label(fs.multiplier_lines));
  lb_Result->set_text(fs.result_label());
  spr_Go->set_sprite_name(fs.go_mark_sprite());
  if (fs.marks.go) spr_Go->set_alpha(1);
  if (fs.marks.gwang_bak) light_mark("spr_GwangBak");
  if (fs.marks.pi_bak) light_mark("spr_PeeBak");
  if (fs.marks.go_bak) light_mark("spr_GoBak");
  if (fs.marks.mungdda) light_mark("spr_MungDda");
  if (fs.marks.shake) light_mark("spr_Shake");
  if (fs.marks.nagari) light_mark("spr_Nagari");
  if (fs.marks.mission) light_mark("spr_Mission");
}

// Adds no separator, so the caller's text must bring its own leading line break.
void P_RESULT::append_score_lines(const std::string& lines) { lb_Score->set_text(lb_Score->text() + lines); }

// Stores the score for the reward and appends its line to the result text. A second call would
// replace the number but leave two lines.
void P_RESULT::add_final_score(std::int32_t score) {
  nScore = score;
  lb_Result->set_text(lb_Result->text() + match::final_score_line(score));
}

void P_RESULT::show_outcome(bool win, const std::string& money_text, std::int32_t ms) {
  lb_Money->set_text(money_text);
  ResultSet(ms, win);
}

bool P_RESULT::shown() const { return obj_ResultPop->position().x == kShownX; }

// Runs on a click, when the countdown expires, and from POPUP::InitPOPUP, so it must work when the
// panel is already hidden.
void P_RESULT::OnOK() {
  lb_Result->set_text("");
  lb_Score->set_text("");
  lb_Mul->set_text("");
  obj_Result->set_active(true);
  obj_Detail->set_active(false);
  spr_Go->set_sprite_name("표시_0고");
  for (auto* m : marks) m->set_alpha(kDimmed);
  nScore = 0;
  obj_ResultPop->set_position(kHiddenX, obj_ResultPop->position().y, obj_ResultPop->position().z);
}

// Only asks to leave the room; the panel stays up and its countdown continues.
void P_RESULT::OnExit() {
  if (ctx_.requests.room_out) ctx_.requests.room_out();
}

void P_RESULT::OnDeatil() {
  // Flips the detail page and gives the main page the opposite state, so exactly one of the two is
  // active.
  const bool detail = !obj_Detail->active_self();
  obj_Detail->set_active(detail);
  obj_Result->set_active(!detail);
}

void P_RESULT::update(double now) {
  if (!shown() || now + kDue < nextTime_Timer) return;
  nextTime_Timer = next_tick(nextTime_Timer, now, spawnRate_Timer);
  // The guard avoids dividing by zero when the panel was opened with no time.
  if (MaxTimer > 0) spr_Gage->set_fill_amount(static_cast<float>(Timer) / static_cast<float>(MaxTimer));
  Timer -= 100;
  // As the gauge is drawn first and the limit is below zero, a 3000 ms result closes on its 31st
  // tick. OnOK moves the panel away, which stops further ticks until ResultSet loads a new time.
  if (Timer < 0) {
    OnOK();
    Timer = 500000;
  }
}

}  // namespace gostop::table
