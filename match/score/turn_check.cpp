/*
 * Judges the table after a completed play and returns a single outcome. The tests run in a fixed
 * order and the first that holds decides, so a win with an empty hand comes before the ninth-month
 * question, and that question before any Go/Stop decision. The check changes nothing itself; the
 * caller acts on the outcome.
 */
#include "match/score/turn_check.h"

namespace gostop::match {
namespace {

constexpr int kThreePpuk = 3;
constexpr int kThreePpukScore = 7;

const TurnCheckPlayer& side_of(const TurnCheckInput& in, Side s) { return s == Side::local ? in.local : in.opponent; }

TurnOutcome three_ppuk(Side winner) {
  TurnOutcome out;
  out.result = winner == Side::local ? TurnResult::three_ppuk_win : TurnResult::three_ppuk_loss;
  out.decider = winner;
  out.score = kThreePpukScore;
  out.result_label = "7점 X 1배";
  out.score_label = "삼뻑 7점";
  return out;
}

TurnOutcome settle(const TurnCheckInput& in, Side winner) {
  TurnOutcome out;
  out.result = winner == Side::local ? TurnResult::win : TurnResult::loss;
  out.decider = winner;
  const FinalScoreInput scorer = final_score_input(in, winner);
  out.final_score = in.score_text ? final_score(scorer) : final_score_figures(scorer);
  out.score = out.final_score->score;
  if (in.score_text) out.result_label = out.final_score->result_label();
  // The winner's money goes first. With score 7 and stake 100, U is 700, so a loser holding 500
  // sets the all-in mark.
  out.money_marks = money_marks(out.score, in.stake, side_of(in, winner).money, side_of(in, other_side(winner)).money);
  return out;
}

}  // namespace

FinalScoreInput final_score_input(const TurnCheckInput& in, Side scorer) {
  const TurnCheckPlayer& p = side_of(in, scorer);
  const TurnCheckPlayer& o = side_of(in, other_side(scorer));
  FinalScoreInput f;
  f.player = p.piles;
  f.opponent = o.piles;
  f.go_count = p.go_count;
  // Only whether the opponent called Go counts here, not how often.
  f.opponent_called_go = o.go_count >= 1;
  f.shake_count = p.shake_count;
  f.nagari = in.nagari;
  f.mission_multiplier = p.mission_multiplier;
  return f;
}

TurnOutcome stop_outcome(const TurnCheckInput& in, Side winner) { return settle(in, winner); }

TurnOutcome check_end_of_turn(const TurnCheckInput& in) {
  // The local side is tested first and takes the win if both counts stand at three.
  if (in.local.ppuk_count == kThreePpuk) return three_ppuk(Side::local);
  if (in.opponent.ppuk_count == kThreePpuk) return three_ppuk(Side::opponent);

  const int local_score = score_points(in.local.piles);
  const int opponent_score = score_points(in.opponent.piles);
  // A player whose hand is empty and who holds the target wins. The final score is the
  // winner's own, whoever made the last play.
  if (in.local.hand_size == 0 && local_score >= in.local.target) return settle(in, Side::local);
  // Reached only when the local side has not won, so local takes precedence if both hands are
  // empty at their targets.
  if (in.opponent.hand_size == 0 && opponent_score >= in.opponent.target) return settle(in, Side::opponent);

  const TurnCheckPlayer& player = side_of(in, in.player);
  const int player_score = in.player == Side::local ? local_score : opponent_score;
  // A yes moves 32 to the junk and can change the score, so this must come before the target is
  // compared.
  if (ninth_month_question_due(player.piles, player_score, in.ninth_month_asked)) {
    TurnOutcome out;
    out.result = TurnResult::ninth_month_question;
    out.decider = in.player;
    out.automatic_answer = in.player == Side::opponent && in.opponent_client_played;
    return out;
  }

  const bool cards_remain = in.local.hand_size > 0 || in.opponent.hand_size > 0;
  if (cards_remain) {
    TurnOutcome out;
    out.decider = in.player;
    if (player_score < player.target) {
      out.result = TurnResult::turn_end;
      return out;
    }
    if (in.player == Side::local) {
      out.result = TurnResult::go_stop_offer;
      const std::int64_t score = final_score_points(final_score_input(in, Side::local));
      out.offer = go_stop_offer(score, in.stake, in.local.go_count, in.local.money, in.opponent.money);
      return out;
    }
    out.result = TurnResult::opponent_go_stop;
    out.automatic_answer = in.opponent_client_played;
    return out;
  }

  // Here both hands are empty and neither side holds its target. A multiplier of 2 becomes 4.
  TurnOutcome out;
  out.result = TurnResult::nagari;
  out.decider = in.player;
  out.nagari = next_nagari(in.nagari);
  return out;
}

}  // namespace gostop::match
