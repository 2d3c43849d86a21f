/*
 * Hands a request's header and body to the framing, and looks for the field separator.
 */
#include "net/codec/requests/request.h"

namespace gostop::net {

Bytes encode_request(const Request& request) { return encode_text_frame(request.header, request.body); }

bool is_safe_text_field(std::string_view text) { return text.find('|') == std::string_view::npos; }

}  // namespace gostop::net
