/*
 * Builds and parses the text of the attendance calendar and of a single check-in. Fields are read
 * in the order they were added, and the outcome is checked once after the last one.
 */
#include "net/codec/replies/attendance_replies.h"

namespace gostop::net {

ServerReply build_AttendanceInfo_reply(const AttendanceInfoReply& reply) {
  ReplyWriter out;
  out.add(std::int64_t{reply.bToday ? 1 : 0}).add(reply.nMarked).add(reply.nStreak);
  // Writes as many rewards as the vector holds, so the caller must supply exactly 28; the parser
  // sets up its reader for 3 + 28 = 31 fields.
  for (const std::int64_t reward : reply.rewards) out.add(reward);
  return {Msg::AttendanceInfo, 0, out.take()};
}

std::optional<AttendanceInfoReply> parse_AttendanceInfo_reply(std::string_view text) {
  ReplyReader in(text, 3 + kAttendanceDays);
  AttendanceInfoReply r;
  r.bToday = in.flag();
  r.nMarked = static_cast<std::int32_t>(in.in_range(0, kAttendanceDays));
  r.nStreak = static_cast<std::int32_t>(in.in_range(0, INT32_MAX));
  for (int i = 0; i < kAttendanceDays; ++i) r.rewards.push_back(in.in_range(0, INT64_MAX));
  if (!in.ok()) return std::nullopt;
  return r;
}

ServerReply build_AttendanceCheck_reply(const AttendanceCheckReply& reply) {
  return {Msg::AttendanceCheck, 0,
          ReplyWriter().add(reply.nDay).add(reply.nReward).add(reply.nStreak).add(reply.nGameMoney).take()};
}

std::optional<AttendanceCheckReply> parse_AttendanceCheck_reply(std::string_view text) {
  ReplyReader in(text, 4);
  AttendanceCheckReply r;
  r.nDay = static_cast<std::int32_t>(in.in_range(1, kAttendanceDays));
  r.nReward = in.in_range(0, INT64_MAX);
  // The lower bound is 1 because a check-in just made counts towards the streak; the info reply
  // above also allows 0.
  r.nStreak = static_cast<std::int32_t>(in.in_range(1, INT32_MAX));
  r.nGameMoney = in.in_range(0, INT64_MAX);
  if (!in.ok()) return std::nullopt;
  return r;
}

}  // namespace gostop::net
