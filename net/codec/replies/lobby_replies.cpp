/*
 * Turns each lobby reply struct into the text a server sends, and back again. A builder adds the
 * fields in a fixed order under its own message with result 0; the matching parser gives the
 * expected field count where it is fixed, reads in that same order and checks the reader once at
 * the end. The reader remembers a failed read, so a wrong count or one bad field rejects the whole
 * reply and no half-filled struct gets out. A changed field therefore means changing builder,
 * parser and count together.
 */
#include "net/codec/replies/lobby_replies.h"

namespace gostop::net {

ServerReply build_TavroMoney_reply(const TavroMoneyReply& reply) {
  // The separator closes the last field too: money 500 and dia 3 give "500|3|".
  return {Msg::TavroMoney, 0, ReplyWriter().add(reply.nGameMoney).add(reply.nDia).take()};
}

std::optional<TavroMoneyReply> parse_TavroMoney_reply(std::string_view text) {
  ReplyReader in(text, 2);
  TavroMoneyReply r;
  r.nGameMoney = in.int64();
  // Unlike the game money, a dia outside the 32-bit range fails the read and drops the reply.
  r.nDia = in.int32();
  if (!in.ok()) return std::nullopt;
  return r;
}

ServerReply build_WinLose_reply(const WinLoseReply& reply) {
  return {Msg::WinLose, 0, ReplyWriter().add(reply.nWin).add(reply.nLose).take()};
}

std::optional<WinLoseReply> parse_WinLose_reply(std::string_view text) {
  ReplyReader in(text, 2);
  WinLoseReply r;
  // Both fields have the same type, so reading them in the wrong order would still parse and
  // silently swap the values.
  r.nWin = in.int64();
  r.nLose = in.int64();
  if (!in.ok()) return std::nullopt;
  return r;
}

ServerReply build_Ranker_reply(const RankerReply& reply) {
  return {Msg::Ranker, 0, ReplyWriter().add(reply.Unique).add(reply.nRank).take()};
}

std::optional<RankerReply> parse_Ranker_reply(std::string_view text) {
  ReplyReader in(text, 2);
  RankerReply r;
  r.Unique = in.int64();
  r.nRank = in.int64();
  if (!in.ok()) return std::nullopt;
  return r;
}

ServerReply build_NewMoney_reply(const NewMoneyReply& reply) {
  return {Msg::NewMoney, 0,
          ReplyWriter()
              .add(reply.nPoint)
              .add(reply.nGameMoney)
              .add(reply.nDia)
              .add(reply.nWorth)
              .add(reply.nExchangeable)
              .take()};
}

std::optional<NewMoneyReply> parse_NewMoney_reply(std::string_view text) {
  // Must equal the number of add calls in the builder; four or six fields fail before a value is
  // read.
  ReplyReader in(text, 5);
  NewMoneyReply r;
  r.nPoint = in.int64();
  r.nGameMoney = in.int64();
  r.nDia = in.int64();
  r.nWorth = in.int64();
  r.nExchangeable = in.int64();
  if (!in.ok()) return std::nullopt;
  return r;
}

ServerReply build_FreeRefillSet_reply(const FreeRefillSetReply& reply) {
  return {Msg::FreeRefillSet, 0, ReplyWriter().add(reply.nLeft).add(reply.nGold).take()};
}

std::optional<FreeRefillSetReply> parse_FreeRefillSet_reply(std::string_view text) {
  ReplyReader in(text, 2);
  FreeRefillSetReply r;
  r.nLeft = in.int64();
  r.nGold = in.int64();
  if (!in.ok()) return std::nullopt;
  return r;
}

ServerReply build_RoomInfo_reply(const RoomInfoReply& reply) {
  ReplyWriter out;
  // A mark carries no room id, so its position is the only link to the room: true, false, true
  // gives "1|0|1|".
  for (bool waiting : reply.waiting) out.add(std::int64_t{waiting ? 1 : 0});
  return {Msg::RoomInfo, 0, out.take()};
}

std::optional<RoomInfoReply> parse_RoomInfo_reply(std::string_view text) {
  ReplyReader in(text, ReplyReader::kAnyCount);
  RoomInfoReply r;
  const std::size_t n = in.size();
  // Only "0" and "1" pass; a mark of "2" rejects the whole list.
  for (std::size_t i = 0; i < n; ++i) r.waiting.push_back(in.flag());
  if (!in.ok()) return std::nullopt;
  return r;
}

ServerReply build_UserMoney_reply(const UserMoneyReply& reply) {
  return {Msg::UserMoney, 0, ReplyWriter().add(reply.nSelectUnique).add(reply.nGameMoney).take()};
}

std::optional<UserMoneyReply> parse_UserMoney_reply(std::string_view text) {
  ReplyReader in(text, 2);
  UserMoneyReply r;
  r.nSelectUnique = in.int64();
  r.nGameMoney = in.int64();
  if (!in.ok()) return std::nullopt;
  return r;
}

ServerReply build_NoticeItemView_reply(const NoticeItemViewReply& reply) {
  // A '|' inside the text is replaced by a look-alike character, so it stays one field but does
  // not come back as '|'.
  return {Msg::NoticeItemView, 0, ReplyWriter().add(reply.nUnique).add_text(reply.strText).take()};
}

std::optional<NoticeItemViewReply> parse_NoticeItemView_reply(std::string_view text) {
  ReplyReader in(text, 2);
  NoticeItemViewReply r;
  r.nUnique = in.int64();
  r.strText = in.text();
  if (!in.ok()) return std::nullopt;
  return r;
}

ServerReply build_NoticeLobbySet_reply(const NoticeLobbySetReply& reply) {
  return {Msg::NoticeLobbySet, 0, ReplyWriter().add_text(reply.strTitle).take()};
}

std::optional<NoticeLobbySetReply> parse_NoticeLobbySet_reply(std::string_view text) {
  ReplyReader in(text, 1);
  NoticeLobbySetReply r;
  // An empty field is a valid title here, since text() fails only when no field is left.
  r.strTitle = in.text();
  if (!in.ok()) return std::nullopt;
  return r;
}

ServerReply build_InventoryItemGet_reply(const InventoryItemGetReply& reply) {
  return {Msg::InventoryItemGet, 0, ReplyWriter().add(reply.nIdx).take()};
}

std::optional<InventoryItemGetReply> parse_InventoryItemGet_reply(std::string_view text) {
  ReplyReader in(text, 1);
  InventoryItemGetReply r;
  r.nIdx = in.int64();
  if (!in.ok()) return std::nullopt;
  return r;
}

}  // namespace gostop::net
