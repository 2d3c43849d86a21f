/*
 * Builds and reads the service-center requests: a new enquiry and the list of the player's own
 * enquiries. An enquiry holds free text, so each text passes through reply_text_field before it is
 * written, which keeps the field separator out of the body. The list request uses the shared
 * user-only body.
 */
#include "net/codec/requests/support_requests.h"

#include "net/codec/replies/server_reply.h"
#include "net/codec/requests/request_fields.h"
#include "net/codec/requests/request_headers.h"

namespace gostop::net {

Request req_EnquirySend(const EnquirySendFields& f) {
  return {std::string(headers::kEnquirySend), RequestBodyWriter()
                                                  .add(f.nUniqueID)
                                                  .add(reply_text_field(f.strKind))
                                                  .add(reply_text_field(f.strPhone))
                                                  .add(reply_text_field(f.strTitle))
                                                  .add(reply_text_field(f.strText))
                                                  .take()};
}

// The bar replacement is not undone here: a title sent as "a|b" comes back with the full-width
// bar, so the fields can differ from those given to req_EnquirySend.
std::optional<EnquirySendFields> parse_EnquirySend(std::string_view body) {
  RequestFieldReader in(body, 5);
  EnquirySendFields f;
  f.nUniqueID = in.int64();
  f.strKind = in.text();
  f.strPhone = in.text();
  f.strTitle = in.text();
  f.strText = in.text();
  if (!in.ok()) return std::nullopt;
  return f;
}

Request req_EnquiryList(std::int64_t nUniqueID) { return {std::string(headers::kEnquiryList), user_only_body(nUniqueID)}; }
std::optional<UserFields> parse_EnquiryList(std::string_view body) { return parse_user_only(body); }

}  // namespace gostop::net
