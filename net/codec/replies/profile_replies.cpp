/*
 * Writes and reads the replies for statistics, play limits and limit dates. Builders write values
 * unchecked, while the parsers hold the numbers to their ranges and drop the reply if one is
 * outside. Two builders take the message from the caller because several messages share their
 * layout; the parsers see only the text, so the caller must pick the right one.
 */
#include "net/codec/replies/profile_replies.h"

#include <limits>

namespace gostop::net {

namespace {

// As an upper bound it leaves only the sign to check: negative figures are refused, zero and above
// pass.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

void add_stats(ReplyWriter& out, const PlayStats& s) { out.add(s.nGames).add(s.nHighScore).add(s.nGetGold).add(s.nHighGold); }

// Takes four fields from the reader's current position, in add_stats order, so two calls in a row
// read two periods.
PlayStats read_stats(ReplyReader& in) {
  PlayStats s;
  s.nGames = in.in_range(0, kMax);
  s.nHighScore = in.in_range(0, kMax);
  s.nGetGold = in.in_range(0, kMax);
  s.nHighGold = in.in_range(0, kMax);
  return s;
}

}  // namespace

ServerReply build_MyInfoStats_reply(const MyInfoStatsReply& reply) {
  ReplyWriter out;
  add_stats(out, reply.today);
  add_stats(out, reply.total);
  out.add(reply.nMemberShip).add_text(reply.strEndDay);
  return {Msg::MyInfoStats, 0, out.take()};
}

std::optional<MyInfoStatsReply> parse_MyInfoStats_reply(std::string_view text) {
  // Two periods of four fields, then membership and end date: 4 + 4 + 2 = 10.
  ReplyReader in(text, 10);
  MyInfoStatsReply r;
  r.today = read_stats(in);
  r.total = read_stats(in);
  // The range check comes first, so the narrowing cast loses nothing.
  r.nMemberShip = static_cast<std::int32_t>(in.in_range(0, 2));
  r.strEndDay = in.text();
  if (!in.ok()) return std::nullopt;
  return r;
}

ServerReply build_PlayLimits_reply(Msg message, const PlayLimitsReply& reply) {
  return {message, 0,
          ReplyWriter()
              .add(reply.nDayLimit)
              .add(reply.nLimitTime)
              .add(reply.nDayLimitNext)
              .add(reply.nLimitTimeNext)
              .add_text(reply.strNextDate)
              .add_text(reply.strBanEnd)
              .take()};
}

std::optional<PlayLimitsReply> parse_PlayLimits_reply(std::string_view text) {
  ReplyReader in(text, 6);
  PlayLimitsReply r;
  r.nDayLimit = static_cast<std::int32_t>(in.in_range(0, 5));
  r.nLimitTime = static_cast<std::int32_t>(in.in_range(0, 4));
  r.nDayLimitNext = static_cast<std::int32_t>(in.in_range(0, 5));
  r.nLimitTimeNext = static_cast<std::int32_t>(in.in_range(0, 4));
  r.strNextDate = in.text();
  r.strBanEnd = in.text();
  if (!in.ok()) return std::nullopt;
  return r;
}

ServerReply build_LimitDate_reply(Msg message, std::uint8_t result, const LimitDateReply& reply) {
  // The result is the caller's, since acceptance and refusal carry the same single date.
  return {message, result, ReplyWriter().add_text(reply.strDate).take()};
}

std::optional<LimitDateReply> parse_LimitDate_reply(std::string_view text) {
  ReplyReader in(text, 1);
  LimitDateReply r;
  r.strDate = in.text();
  if (!in.ok()) return std::nullopt;
  return r;
}

}  // namespace gostop::net
