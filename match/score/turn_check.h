#pragma once
// The end-of-turn check for the player who just played: three ppuks, a win or loss with an empty
// hand, the ninth-month question, the Go/Stop decision, the plain turn end, or a nagari.

#include <cstdint>
#include <optional>
#include <string>

#include "match/score/final_score.h"
#include "match/score/go_stop.h"
#include "match/score/piles.h"

namespace gostop::match {

// One player as the check sees it.
struct TurnCheckPlayer {
  PilesView piles;
  int hand_size = 0;
  int target = kStartTarget;  // nMyTargetScore / nYouTargetScore
  int go_count = 0;
  int shake_count = 0;        // shakes and bombs
  int ppuk_count = 0;
  std::int64_t money = 0;     // nMyMoney / nYourMoney
  int mission_multiplier = 1; // the mission's multiplier when this player, as scorer, completed it
};

struct TurnCheckInput {
  Side player = Side::local;  // who just played
  TurnCheckPlayer local;
  TurnCheckPlayer opponent;
  bool ninth_month_asked = false;   // bCheck9PChoice
  bool opponent_client_played = false;  // the opponent's connection was lost; this client plays it
  int nagari = 0;                   // nNagari
  std::int64_t stake = 0;           // nPanMoney
  // With false a win or loss carries only the figures of its final score (final_score_figures)
  // and no result label: for a side that shows no result dialog.
  bool score_text = true;
};

enum class TurnResult {
  three_ppuk_win,        // the local player made three ppuks: SetWin(7)
  three_ppuk_loss,       // the opponent made three ppuks: SetLose(7)
  win,                   // SetWin(final score)
  loss,                  // SetLose(final score)
  ninth_month_question,  // ask the player about card 32; nothing else until the answer
  go_stop_offer,         // the local player decides Go or Stop
  opponent_go_stop,      // the opponent decides Go or Stop (a client-played opponent: Stop)
  turn_end,              // req_TurnEnd
  nagari,                // both hands empty, nobody reached the target
};

struct TurnOutcome {
  TurnResult result = TurnResult::turn_end;
  Side decider = Side::local;            // whose question or decision it is (also the winner on a win or loss)
  std::int64_t score = 0;                // the score for SetWin / SetLose
  std::optional<FinalScore> final_score; // win and loss (not three ppuks)
  std::string result_label;              // "7점 X 1배" for three ppuks, else the final score's
  MoneyMarks money_marks;                // win and loss: the all-in and overflow marks
  std::string score_label;               // "삼뻑 7점" for three ppuks
  std::optional<GoStopOffer> offer;      // go_stop_offer
  bool automatic_answer = false;         // a client-played opponent answers at once: Stop, or 0 for card 32
  int nagari = 0;                        // the new multiplier after a nagari
};

// Builds the final score input of one side from the check's input.
FinalScoreInput final_score_input(const TurnCheckInput& in, Side scorer);

// Runs the check.
TurnOutcome check_end_of_turn(const TurnCheckInput& in);

// The game's end when `winner` says Stop: a win (local winner) or a loss with the winner's final
// score, the same settlement as a win with an empty hand.
TurnOutcome stop_outcome(const TurnCheckInput& in, Side winner);

}  // namespace gostop::match
