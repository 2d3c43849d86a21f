// Requests of the service center: sending an enquiry and listing the player's own enquiries.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "net/codec/requests/request.h"
#include "net/codec/requests/user_fields.h"

namespace gostop::net {

// The longest texts an enquiry may carry, in UTF-8 bytes; the server refuses longer ones.
inline constexpr std::size_t kEnquiryCategoryMax = 60;
inline constexpr std::size_t kEnquiryPhoneMax = 60;
inline constexpr std::size_t kEnquiryTitleMax = 200;
inline constexpr std::size_t kEnquiryBodyMax = 3000;

struct EnquirySendFields {
  std::int64_t nUniqueID = 0;
  std::string strKind;   // the category chosen in the form
  std::string strPhone;  // the phone model
  std::string strTitle;
  std::string strText;
  bool operator==(const EnquirySendFields&) const = default;
};

// req_EnquirySend, header "1700001": a new enquiry. Fields: nUniqueID, strKind, strPhone, strTitle,
// strText (each "|" of a text is sent as the full-width bar, so a text never splits the body).
Request req_EnquirySend(const EnquirySendFields& fields);
std::optional<EnquirySendFields> parse_EnquirySend(std::string_view body);

// req_EnquiryList, header "1710001": the player's own enquiries. Fields: nUniqueID.
Request req_EnquiryList(std::int64_t nUniqueID);
std::optional<UserFields> parse_EnquiryList(std::string_view body);

}  // namespace gostop::net
