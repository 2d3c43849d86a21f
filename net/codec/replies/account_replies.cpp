/*
 * Builds and parses the text fields of the account replies. Each builder pairs its text with a
 * message and a result code; the parsers see the text alone, so the caller must pick the parser
 * that fits the result. A parser reads its fields in the order the builder wrote them and asks the
 * reader once, at the end, whether all went well.
 */
#include "net/codec/replies/account_replies.h"

#include "net/codec/wire.h"

namespace gostop::net {

ServerReply build_GetIP_reply(const GetIPReply& reply) {
  return {Msg::GetIP, 0, ReplyWriter().add(reply.m_MainGateWay).add_text(reply.m_MainIP).add(reply.m_MainPort).take()};
}

std::optional<GetIPReply> parse_GetIP_reply(std::string_view text) {
  ReplyReader in(text, 3);
  GetIPReply r;
  r.m_MainGateWay = in.int32();
  r.m_MainIP = in.text();
  r.m_MainPort = static_cast<std::int32_t>(in.in_range(1, 65535));
  // An empty address is refused here even when the reader itself is satisfied.
  if (!in.ok() || r.m_MainIP.empty()) return std::nullopt;
  return r;
}

ServerReply build_Login_reply(const LoginReply& reply) {
  return {Msg::Login, kLoginDone, ReplyWriter().add(reply.nUniqueID).take()};
}

std::optional<LoginReply> parse_Login_reply(std::string_view text) {
  ReplyReader in(text, 1);
  LoginReply r;
  r.nUniqueID = in.int32();
  if (!in.ok()) return std::nullopt;
  return r;
}

ServerReply build_LoginVersion_reply(const LoginVersionReply& reply) {
  return {Msg::Login, kLoginVersion, ReplyWriter().add_text(reply.m_strMainVersion).take()};
}

std::optional<LoginVersionReply> parse_LoginVersion_reply(std::string_view text) {
  ReplyReader in(text, 1);
  LoginVersionReply r;
  r.m_strMainVersion = in.text();
  if (!in.ok()) return std::nullopt;
  return r;
}

ServerReply build_LoginDuplicate_reply(const LoginDuplicateReply& reply) {
  return {Msg::Login, kLoginDuplicate, ReplyWriter().add_text(reply.strWallet).add_text(reply.strPhone).take()};
}

std::optional<LoginDuplicateReply> parse_LoginDuplicate_reply(std::string_view text) {
  ReplyReader in(text, 2);
  LoginDuplicateReply r;
  r.strWallet = in.text();
  r.strPhone = in.text();
  if (!in.ok()) return std::nullopt;
  return r;
}

ServerReply build_LoginThrottled_reply(const LoginThrottledReply& reply) {
  ReplyWriter out;
  // Zero and negative waits both become one empty field, so the field is present even when the
  // wait is unknown.
  if (reply.nWaitSeconds > 0) {
    out.add(reply.nWaitSeconds);
  } else {
    out.add_text("");
  }
  return {Msg::Login, kLoginThrottled, out.take()};
}

std::optional<LoginThrottledReply> parse_LoginThrottled_reply(std::string_view text) {
  ReplyReader in(text, 1);
  const std::string wait = in.text();
  if (!in.ok()) return std::nullopt;
  if (wait.empty()) return LoginThrottledReply{};
  const std::optional<std::int64_t> seconds = parse_int64(wait);
  // The unknown wait has only the empty form: "30" gives 30 seconds, while "0", "-5" and text that
  // is no number are refused.
  if (!seconds || *seconds <= 0) return std::nullopt;
  return LoginThrottledReply{*seconds};
}

ServerReply build_AdultCheck_reply() { return {Msg::AdultCheck, 0, ReplyWriter().add(std::int64_t{1}).take()}; }

bool parse_AdultCheck_reply(std::string_view text) {
  ReplyReader in(text, 1);
  const bool adult = in.flag();
  // False means either a malformed text or a flag that is not set; the caller cannot tell them
  // apart.
  return in.ok() && adult;
}

}  // namespace gostop::net
