/*
 * Writes and reads the payloads of the enquiry replies and the emergency banner. Free text goes
 * through add_text, so a "|" typed by a player cannot split a field; it reads back as the
 * full-width bar. The parsers collect their fields and return nullopt if any read failed.
 */
#include "net/codec/replies/support_replies.h"

namespace gostop::net {

ServerReply build_EnquirySend_reply(const EnquirySendReply& reply) {
  return {Msg::EnquirySend, 0, ReplyWriter().add(reply.nUnique).take()};
}

std::optional<EnquirySendReply> parse_EnquirySend_reply(std::string_view text) {
  ReplyReader in(text, 1);
  EnquirySendReply r;
  // Ids start at 1, so a reply left at the default nUnique of 0 does not parse.
  r.nUnique = in.in_range(1, INT64_MAX);
  if (!in.ok()) return std::nullopt;
  return r;
}

ServerReply build_EnquiryList_reply(const EnquiryListReply& reply) {
  ReplyWriter out;
  for (const auto& row : reply.rows) {
    out.add(row.nUnique)
        .add(std::int64_t{row.bAnswered ? 1 : 0})
        .add_text(row.strKind)
        .add_text(row.strTitle)
        .add_text(row.strText)
        .add_text(row.strAnswer)
        .add_text(row.strDate);
  }
  return {Msg::EnquiryList, 0, out.take()};
}

std::optional<EnquiryListReply> parse_EnquiryList_reply(std::string_view text) {
  ReplyReader in(text, ReplyReader::kAnyCount);
  // The seven add calls per row in the builder must match kEnquiryRowFields: 14 fields make two
  // rows, 15 are refused. Zero fields pass and give an empty list.
  if (in.size() % kEnquiryRowFields != 0) return std::nullopt;
  EnquiryListReply r;
  for (std::size_t i = 0; i < in.size() / kEnquiryRowFields; ++i) {
    EnquiryRow row;
    row.nUnique = in.in_range(1, INT64_MAX);
    row.bAnswered = in.flag();
    row.strKind = in.text();
    row.strTitle = in.text();
    row.strText = in.text();
    row.strAnswer = in.text();
    row.strDate = in.text();
    r.rows.push_back(std::move(row));
  }
  if (!in.ok()) return std::nullopt;
  return r;
}

ServerReply build_EmergencyBanner_reply(const EmergencyBannerReply& reply) {
  return {Msg::EmergencyBanner, 0, ReplyWriter().add_text(reply.strText).take()};
}

std::optional<EmergencyBannerReply> parse_EmergencyBanner_reply(std::string_view text) {
  ReplyReader in(text, 1);
  EmergencyBannerReply r;
  r.strText = in.text();
  if (!in.ok()) return std::nullopt;
  return r;
}

}  // namespace gostop::net
