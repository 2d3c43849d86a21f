// The result dialog at the end of a game: win or loss, the money, the score lines and multiplier
// marks, shown for a few seconds behind a countdown gauge; and the score routines' presentation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "match/score/final_score.h"
#include "platform/ui/frame_animation.h"
#include "platform/ui/label.h"
#include "platform/ui/node.h"
#include "platform/ui/sprite.h"

namespace gostop::table {

class TableContext;

// The result dialog of the game scene.
class P_RESULT {
 public:
  P_RESULT(TableContext& ctx, platform::Node& ui);

  void ResultSet(std::int32_t time, bool bWin);
  void OnOK();
  void OnExit();
  void OnDeatil();
  bool shown() const;
  void update(double now);
  // --- what the match controller shows on it ---
  // Lights the mark named `name` (one of kMarkNames).
  void light_mark(const std::string& name);
  // The result and score lines of a result that is not counted from the piles (three ppuk, four of a
  // month).
  void set_lines(const std::string& result, const std::string& score);
  // The final score's lines and marks.
  void show_final_score(const match::FinalScore& fs);
  // The score lines the score routine counted join the score label.
  void append_score_lines(const std::string& lines);
  // The final score: kept for the diamonds and added to the result line.
  void add_final_score(std::int32_t score);
  // Opens the dialog for a win or a loss with its money text, for `ms` milliseconds.
  void show_outcome(bool win, const std::string& money_text, std::int32_t ms = 5000);

  // lb_Dia for a win with the final score `score`.
  static std::string dia_for_score(std::int32_t score);

  platform::Node* obj_ResultPop;
  platform::Sprite *spr_WinLose, *spr_BG, *spr_BG_WinLose, *win_animation, *lose_animation;
  platform::FrameAnimation* sprAni_Char;
  platform::Node* lb_Info;
  // Added to the dialog: the money caption of a loss, and the header over the multiplier lines.
  platform::Node *lb_LoseInfo, *lb_MulHead;
  platform::Node* spr_Flower[5];
  platform::Label *lb_Money, *lb_Dia, *lb_Ranking, *lb_Result, *lb_Score, *lb_Mul;
  platform::Sprite* spr_Go;
  // The marks dimmed until the final score lights them (spr_Go first).
  std::vector<platform::Sprite*> marks;
  platform::Node *obj_Result, *obj_Detail;
  platform::Sprite* spr_Gage;
  std::int32_t Timer = 0;
  std::int32_t MaxTimer = 0;
  double nextTime_Timer = 0;
  float spawnRate_Timer = 0.1f;
  std::int32_t nScore = 0;

  static constexpr const char* kMarkNames[] = {"spr_Go",       "spr_GwangBak",       "spr_PeeBak", "spr_GoBak",
                                               "spr_MungDda",  "spr_Shake",          "spr_OverflowMoney",
                                               "spr_AllIn",    "spr_3Bbuk",          "spr_4Card",
                                               "spr_Nagari",   "spr_Mission"};

 private:
  TableContext& ctx_;
};

}  // namespace gostop::table
