/*
 * Builds and parses the bodies of the gateway, login, adult check and registration requests. A
 * builder pairs a header constant with a body whose field order its parser repeats exactly. Login
 * and registration carry typed text, so their builders test it first and can refuse; the others
 * write only numbers and cannot fail. Parsers read everything, then check ok() once and return
 * nullopt on a bad body.
 */
#include "net/codec/requests/account_requests.h"

#include "net/codec/requests/request_fields.h"
#include "net/codec/requests/request_headers.h"

namespace gostop::net {

Request req_GetIP(std::int32_t m_MainGateWay) {
  return {std::string(headers::kGetIP), RequestBodyWriter().add(m_MainGateWay).take()};
}

std::optional<GetIPFields> parse_GetIP(std::string_view body) {
  RequestFieldReader in(body, 1);
  GetIPFields f;
  f.m_MainGateWay = in.int32();
  if (!in.ok()) return std::nullopt;
  return f;
}

std::optional<Request> req_Login(const LoginFields& f) {
  // Each text that goes into the body is tested before anything is written. A password "a|b" would
  // otherwise make seven fields of six and be read as "a". A text added to the body must be added
  // to this list too.
  for (const std::string* text :
       {&f.strPhoneNumber, &f.strPhoneID, &f.strID, &f.strPwd, &f.m_strMainVersion, &f.strGmail}) {
    if (!is_safe_text_field(*text)) return std::nullopt;
  }
  return Request{std::string(headers::kLogin), RequestBodyWriter()
                                                   .add(f.strPhoneNumber)
                                                   .add(f.strPhoneID)
                                                   .add(f.strID)
                                                   .add(f.strPwd)
                                                   .add(f.m_strMainVersion)
                                                   .add(f.strGmail)
                                                   .take()};
}

std::optional<LoginFields> parse_Login(std::string_view body) {
  RequestFieldReader in(body, 6);
  LoginFields f;
  f.strPhoneNumber = in.text();
  f.strPhoneID = in.text();
  f.strID = in.text();
  f.strPwd = in.text();
  f.m_strMainVersion = in.text();
  f.strGmail = in.text();
  if (!in.ok()) return std::nullopt;
  return f;
}

// Both adult checks carry only the user id and share the user_only helpers, so just the header
// tells them apart.
Request req_AdultCheck(std::int64_t nUniqueID) {
  return {std::string(headers::kAdultCheck), user_only_body(nUniqueID)};
}
std::optional<UserFields> parse_AdultCheck(std::string_view body) { return parse_user_only(body); }

Request req_AdultSuc(std::int64_t nUniqueID) {
  return {std::string(headers::kAdultSuc), user_only_body(nUniqueID)};
}
std::optional<UserFields> parse_AdultSuc(std::string_view body) { return parse_user_only(body); }

std::optional<Request> req_Register(const RegisterFields& f) {
  // strReserved is left out of the test because the builder never writes it.
  for (const std::string* text : {&f.strID, &f.strPwd, &f.strEmail, &f.strPhoneNumber, &f.strPhoneID}) {
    if (!is_safe_text_field(*text)) return std::nullopt;
  }
  return Request{std::string(headers::kRegister), RequestBodyWriter()
                                                      .add(f.strID)
                                                      .add(f.strPwd)
                                                      .add(f.strEmail)
                                                      .add(f.strPhoneNumber)
                                                      .add(f.strPhoneID)
                                                      .add(std::string_view("0"))
                                                      .take()};
}

std::optional<RegisterFields> parse_Register(std::string_view body) {
  RequestFieldReader in(body, 6);
  RegisterFields f;
  f.strID = in.text();
  f.strPwd = in.text();
  f.strEmail = in.text();
  f.strPhoneNumber = in.text();
  f.strPhoneID = in.text();
  // Kept as received, so a last field other than "0" is still seen by the caller, though
  // req_Register would not send it back.
  f.strReserved = in.text();
  if (!in.ok()) return std::nullopt;
  return f;
}

}  // namespace gostop::net
