/*
 * Builds the JSON text of the turn and result records and hands it back as a string; writing it
 * out is left to the caller. A turn line combines the cards of the model's table with the result
 * money kept by the controller, and files each player under the key that player_key gives.
 */
#include "table/flow/bot/game_trace.h"

#include <nlohmann/json.hpp>

#include "match/score/score_rules.h"
#include "match/table/piles_of.h"

namespace gostop::table::flow {

std::string player_key(GameManager& gm, bool local) {
  const std::string& login = local ? gm.strMyLoginID : gm.strYourLoginID;
  if (!login.empty()) return login;
  return std::to_string(local ? gm.table().app.globals.nUniqueID : gm.nYou_Unique);
}

std::string turn_trace_line(GameManager& gm, int game, int turn) {
  const match::Table& t = gm.model().table();
  nlohmann::json j;
  j["game"] = game;
  j["turn"] = turn;
  nlohmann::json board = nlohmann::json::array();
  for (const auto& slot : t.slots) board.push_back(slot);
  j["board"] = board;
  nlohmann::json players = nlohmann::json::object();
  for (const bool local : {true, false}) {
    const match::Side side = local ? match::Side::local : match::Side::opponent;
    nlohmann::json p;
    p["score"] = match::score_of(match::piles_of(t, side)).points;
    p["result_money"] = local ? gm.nMyResultMoney : gm.nYourResultMoney;
    nlohmann::json piles = nlohmann::json::array();
    // The piles carry no names in the line, so their position tells the kind: bright, animal,
    // ribbon, junk.
    for (match::Kind k : {match::Kind::bright, match::Kind::animal, match::Kind::ribbon, match::Kind::junk}) {
      piles.push_back(t.pile(side, k));
    }
    p["piles"] = piles;
    // nlohmann::json keeps object keys sorted, so the local-first loop does not show in the text
    // and both clients list the players in the same order.
    players[player_key(gm, local)] = p;
  }
  j["players"] = players;
  return j.dump();
}

std::string game_result_line(const GameResultLine& line) {
  nlohmann::json j;
  j["game"] = line.game;
  j["winner"] = line.winner.empty() ? nlohmann::json(nullptr) : nlohmann::json(line.winner);
  j["score"] = line.score;
  j["money_before"] = line.money_before;
  j["money_after"] = line.money_after;
  j["result_money"] = line.result_money;
  j["events"] = line.events;
  return j.dump();
}

}  // namespace gostop::table::flow
