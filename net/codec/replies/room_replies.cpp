/*
 * Translates room and match replies between structs and text fields that each end in '|'. A
 * builder fixes the field order and its parser repeats it, testing the reader once after the last
 * read, so a wrong count or a bad field yields nullopt. Builders write field values unchecked;
 * ranges and non-empty room numbers are enforced when parsing. The player and decision builders
 * serve several messages and throw for any other. Card lists vary in length and go through one
 * shared pair of helpers.
 */
#include "net/codec/replies/room_replies.h"

#include <limits>
#include <stdexcept>

namespace gostop::net {

namespace {

// Keeps the order of the cards: 3 and 17 give "3|17|". No cards give an empty string, which
// build_DisconnectUser_reply relies on to keep an empty hand apart from its lone "|".
std::string cards_text(const std::vector<std::int32_t>& cards) {
  ReplyWriter out;
  for (std::int32_t c : cards) out.add(c);
  return out.take();
}

std::optional<std::vector<std::int32_t>> parse_cards(std::string_view text) {
  // Any number of cards is accepted, but one field that is not a 32-bit number discards the whole
  // list. Whether a serial names a real card is not checked here.
  ReplyReader in(text, ReplyReader::kAnyCount);
  std::vector<std::int32_t> cards;
  const std::size_t n = in.size();
  for (std::size_t i = 0; i < n; ++i) cards.push_back(in.int32());
  if (!in.ok()) return std::nullopt;
  return cards;
}

}  // namespace

ServerReply build_RoomEntryStay_reply(const RoomEntryStayReply& reply) {
  return {Msg::RoomEntryStay, 0, ReplyWriter().add_text(reply.strRoomNo).take()};
}

std::optional<RoomEntryStayReply> parse_RoomEntryStay_reply(std::string_view text) {
  ReplyReader in(text, 1);
  RoomEntryStayReply r;
  r.strRoomNo = in.text();
  // text() accepts an empty field, so the rule that a room number is never empty needs its own
  // test.
  if (!in.ok() || r.strRoomNo.empty()) return std::nullopt;
  return r;
}

ServerReply build_RoomEntry_reply(const RoomEntryReply& reply) {
  return {Msg::RoomEntry, 0, ReplyWriter().add_text(reply.strRoomNo).add(reply.nRoomType).take()};
}

std::optional<RoomEntryReply> parse_RoomEntry_reply(std::string_view text) {
  ReplyReader in(text, 2);
  RoomEntryReply r;
  r.strRoomNo = in.text();
  r.nRoomType = in.int32();
  if (!in.ok() || r.strRoomNo.empty()) return std::nullopt;
  return r;
}

ServerReply build_UserEntry_reply(const UserEntryReply& reply) {
  // A '|' in the account id is replaced on writing, so such an id reads back different from the
  // one passed in.
  return {Msg::UserEntry, 0, ReplyWriter().add(reply.Unique).add(reply.nLevel).add_text(reply.strID).take()};
}

std::optional<UserEntryReply> parse_UserEntry_reply(std::string_view text) {
  ReplyReader in(text, 3);
  UserEntryReply r;
  r.Unique = in.int64();
  r.nLevel = in.int32();
  r.strID = in.text();
  if (!in.ok()) return std::nullopt;
  return r;
}

ServerReply build_RoomOut_reply(const RoomOutReply& reply) {
  return {Msg::RoomOut, 0, ReplyWriter().add(reply.Unique).add(reply.nKind).take()};
}

std::optional<RoomOutReply> parse_RoomOut_reply(std::string_view text) {
  ReplyReader in(text, 2);
  RoomOutReply r;
  r.Unique = in.int64();
  // A kind of 3 makes in_range mark the reader as failed; values that pass fit the cast.
  r.nKind = static_cast<std::int32_t>(in.in_range(0, 2));
  if (!in.ok()) return std::nullopt;
  return r;
}

ServerReply build_MySeat_reply(const MySeatReply& reply) {
  return {Msg::MySeat, 0, ReplyWriter().add(reply.nMySeat).take()};
}

std::optional<MySeatReply> parse_MySeat_reply(std::string_view text) {
  ReplyReader in(text, 1);
  MySeatReply r;
  // For seat 0 or 3 in_range returns 1, which looks like a real seat, so only the ok() test below
  // tells the two apart.
  r.nMySeat = static_cast<std::int32_t>(in.in_range(1, 2));
  if (!in.ok()) return std::nullopt;
  return r;
}

ServerReply build_SelectSunCard_reply(const SelectSunCardReply& reply) {
  return {Msg::SelectSunCard, 0, ReplyWriter().add(reply.Unique).add(reply.nSlot).add(reply.nMonth).take()};
}

std::optional<SelectSunCardReply> parse_SelectSunCard_reply(std::string_view text) {
  ReplyReader in(text, 3);
  SelectSunCardReply r;
  r.Unique = in.int64();
  r.nSlot = in.int32();
  // Months count from 0, so 12 is refused. The slot before it is held only to the 32-bit range.
  r.nMonth = static_cast<std::int32_t>(in.in_range(0, 11));
  if (!in.ok()) return std::nullopt;
  return r;
}

ServerReply build_player_reply(Msg message, const PlayerReply& reply) {
  // The text is just a player id, so a wrong message would still give a well-formed reply. The
  // list of cases prevents that, and a new message of this shape must be added here before it can
  // be built.
  switch (message) {
    case Msg::SunCardResult:
    case Msg::BoardCard4Card:
    case Msg::FourCardChoice:
    case Msg::SetTurn:
    case Msg::PutCardSelect:
      return {message, 0, ReplyWriter().add(reply.Unique).take()};
    default:
      throw std::invalid_argument("build_player_reply: " + std::string(code_of(message)) +
                                  " is not a reply that names only a player");
  }
}

std::optional<PlayerReply> parse_player_reply(std::string_view text) {
  // The text does not show which message it came with; the caller has to know that.
  ReplyReader in(text, 1);
  PlayerReply r;
  r.Unique = in.int64();
  if (!in.ok()) return std::nullopt;
  return r;
}

ServerReply build_UserCard4Card_reply(const UserCard4CardReply& reply) {
  return {Msg::UserCard4Card, 0, ReplyWriter().add(reply.Unique).add(reply.nType).take()};
}

std::optional<UserCard4CardReply> parse_UserCard4Card_reply(std::string_view text) {
  ReplyReader in(text, 2);
  UserCard4CardReply r;
  r.Unique = in.int64();
  r.nType = in.int32();
  if (!in.ok()) return std::nullopt;
  return r;
}

ServerReply build_SetMission_reply(const SetMissionReply& reply) {
  return {Msg::SetMission, 0, ReplyWriter().add(reply.nMissionType).take()};
}

std::optional<SetMissionReply> parse_SetMission_reply(std::string_view text) {
  ReplyReader in(text, 1);
  SetMissionReply r;
  r.nMissionType = in.int32();
  if (!in.ok()) return std::nullopt;
  return r;
}

ServerReply build_PutCardShake_reply(const PutCardShakeReply& reply) {
  // The played card goes ahead of the three shown ones. All four are plain numbers, so a different
  // order in the parser would raise no error and mix up the cards.
  return {Msg::PutCardShake, 0,
          ReplyWriter().add(reply.Unique).add(reply.PutCard).add(reply.Card1).add(reply.Card2).add(reply.Card3).take()};
}

std::optional<PutCardShakeReply> parse_PutCardShake_reply(std::string_view text) {
  ReplyReader in(text, 5);
  PutCardShakeReply r;
  r.Unique = in.int64();
  r.PutCard = in.int32();
  r.Card1 = in.int32();
  r.Card2 = in.int32();
  r.Card3 = in.int32();
  if (!in.ok()) return std::nullopt;
  return r;
}

ServerReply build_decision_reply(Msg message, const DecisionReply& reply) {
  if (message != Msg::NineCardMove && message != Msg::GoStop) {
    throw std::invalid_argument("build_decision_reply: " + std::string(code_of(message)) + " is not a decision reply");
  }
  // The decision is written as a digit because the parser's flag() takes only "0" or "1": player
  // 42 saying yes gives "42|1|".
  return {message, 0, ReplyWriter().add(std::int64_t{reply.Unique}).add(std::int64_t{reply.bYes ? 1 : 0}).take()};
}

std::optional<DecisionReply> parse_decision_reply(std::string_view text) {
  ReplyReader in(text, 2);
  DecisionReply r;
  r.Unique = in.int64();
  r.bYes = in.flag();
  if (!in.ok()) return std::nullopt;
  return r;
}

ServerReply build_MoneySteal_reply(const MoneyStealReply& reply) {
  return {Msg::MoneySteal, 0, ReplyWriter().add(reply.Unique).add(reply.nMoney).take()};
}

std::optional<MoneyStealReply> parse_MoneySteal_reply(std::string_view text) {
  ReplyReader in(text, 2);
  MoneyStealReply r;
  r.Unique = in.int64();
  // A steal of 0 passes; a negative amount drops the reply.
  r.nMoney = in.in_range(0, std::numeric_limits<std::int64_t>::max());
  if (!in.ok()) return std::nullopt;
  return r;
}

ServerReply build_ResultCard_reply(const ResultCardReply& reply) { return {Msg::ResultCard, 0, cards_text(reply.cards)}; }

std::optional<ResultCardReply> parse_ResultCard_reply(std::string_view text) {
  auto cards = parse_cards(text);
  // Tests the optional and not the list size, because an empty list is a valid hand.
  if (!cards) return std::nullopt;
  return ResultCardReply{std::move(*cards)};
}

ServerReply build_DisconnectUser_reply(const DisconnectUserReply& reply) {
  // Three cases stay distinct: no hand gives "|", an empty hand gives an empty string, and a hand
  // of card 5 gives "5|".
  return {Msg::DisconnectUser, 0, reply.hand ? cards_text(*reply.hand) : std::string("|")};
}

std::optional<DisconnectUserReply> parse_DisconnectUser_reply(std::string_view text) {
  // Must come before parse_cards, which can report a list or a failure but not the absence of a
  // hand.
  if (text == "|") return DisconnectUserReply{};
  auto cards = parse_cards(text);
  if (!cards) return std::nullopt;
  return DisconnectUserReply{std::move(*cards)};
}

}  // namespace gostop::net
