// Replies of the service center and the operator's emergency banner.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/codec/replies/server_reply.h"

namespace gostop::net {

// EnquirySend results beyond 0 (stored; the text carries the new enquiry's id).
inline constexpr std::uint8_t kEnquiryRefused = 1;  // a text is empty or too long

struct EnquirySendReply {
  std::int64_t nUnique = 0;
  bool operator==(const EnquirySendReply&) const = default;
};
ServerReply build_EnquirySend_reply(const EnquirySendReply& reply);
std::optional<EnquirySendReply> parse_EnquirySend_reply(std::string_view text);

// One enquiry of the list: its id, whether it has been answered, the category, the title, the
// question, the answer (empty while there is none) and the date it was written ("YYYY-MM-DD HH:MM").
struct EnquiryRow {
  std::int64_t nUnique = 0;
  bool bAnswered = false;
  std::string strKind;
  std::string strTitle;
  std::string strText;
  std::string strAnswer;
  std::string strDate;
  bool operator==(const EnquiryRow&) const = default;
};
inline constexpr std::size_t kEnquiryRowFields = 7;

// EnquiryList: the player's enquiries, newest first, seven fields each (none: an empty text).
struct EnquiryListReply {
  std::vector<EnquiryRow> rows;
  bool operator==(const EnquiryListReply&) const = default;
};
ServerReply build_EnquiryList_reply(const EnquiryListReply& reply);
std::optional<EnquiryListReply> parse_EnquiryList_reply(std::string_view text);

// EmergencyBanner: the text the banner scrolls once across the screen.
struct EmergencyBannerReply {
  std::string strText;
  bool operator==(const EmergencyBannerReply&) const = default;
};
ServerReply build_EmergencyBanner_reply(const EmergencyBannerReply& reply);
std::optional<EmergencyBannerReply> parse_EmergencyBanner_reply(std::string_view text);

}  // namespace gostop::net
