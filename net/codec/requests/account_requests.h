// Requests of the account flow: the gateway lookup, login, the adult checks and registration. The gateway,
// login and registration requests carry no unique id; the adult checks carry the id the login returned.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "net/codec/requests/request.h"
#include "net/codec/requests/user_fields.h"

namespace gostop::net {

// req_GetIP, header "0010000" (plain). Fields: the gate number m_MainGateWay (2001, or 2101 for the
// test server group).
Request req_GetIP(std::int32_t m_MainGateWay);

struct GetIPFields {
  std::int32_t m_MainGateWay = 0;
  bool operator==(const GetIPFields&) const = default;
};
std::optional<GetIPFields> parse_GetIP(std::string_view body);

// The texts a login sends, in body order.
struct LoginFields {
  std::string strPhoneNumber;  // may be empty
  std::string strPhoneID;      // the device id; may be empty
  std::string strID;           // the account id as typed
  std::string strPwd;          // the password as typed
  std::string m_strMainVersion;
  std::string strGmail;  // the phone's account e-mail; may be empty
  bool operator==(const LoginFields&) const = default;
};

// req_Login, header "1000001". Fields: strPhoneNumber, strPhoneID, account id, password,
// m_strMainVersion, strGmail. nullopt when a text holds "|", which would shift the fields after it;
// the login screen then tells the player the id or password cannot be sent.
std::optional<Request> req_Login(const LoginFields& fields);
std::optional<LoginFields> parse_Login(std::string_view body);

// req_AdultCheck, header "1001001". Fields: nUniqueID.
Request req_AdultCheck(std::int64_t nUniqueID);
std::optional<UserFields> parse_AdultCheck(std::string_view body);

// req_AdultSuc, header "1002001": the identity verification has been confirmed. Fields: nUniqueID.
Request req_AdultSuc(std::int64_t nUniqueID);
std::optional<UserFields> parse_AdultSuc(std::string_view body);

// The texts a registration sends, in body order.
struct RegisterFields {
  std::string strID;              // input_ID as typed
  std::string strPwd;             // input_PWD as typed
  std::string strEmail;           // input_Email as typed; may be empty
  std::string strPhoneNumber;     // the login screen's normalised phone number, not the typed one
  std::string strPhoneID;         // the device id
  std::string strReserved = "0";  // always "0" from this client
  bool operator==(const RegisterFields&) const = default;
};

// req_Register, header "9500001". Fields: account id, password, e-mail, strPhoneNumber, strPhoneID,
// "0" (the builder always writes "0", whatever strReserved holds). nullopt when a text holds "|".
std::optional<Request> req_Register(const RegisterFields& fields);
std::optional<RegisterFields> parse_Register(std::string_view body);

}  // namespace gostop::net
