// Replies of the account flow: the gateway answer, the login and the adult check.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "net/codec/replies/server_reply.h"

namespace gostop::net {

// GetIP, result 0: the main server of the gate asked for. Result 1: an unknown gate.
struct GetIPReply {
  std::int32_t m_MainGateWay = 0;
  std::string m_MainIP;          // never empty
  std::int32_t m_MainPort = 0;   // 1 to 65535
  bool operator==(const GetIPReply&) const = default;
};
ServerReply build_GetIP_reply(const GetIPReply& reply);
std::optional<GetIPReply> parse_GetIP_reply(std::string_view text);

// Login results. 0 carries the unique id, 1 the version the server runs, 4 the account's wallet
// address and phone, 8 the wait; the others carry nothing.
inline constexpr std::uint8_t kLoginDone = 0;
inline constexpr std::uint8_t kLoginVersion = 1;
inline constexpr std::uint8_t kLoginNoId = 2;
inline constexpr std::uint8_t kLoginBadPassword = 3;
inline constexpr std::uint8_t kLoginDuplicate = 4;
inline constexpr std::uint8_t kLoginDuplicateQuiet = 5;
inline constexpr std::uint8_t kLoginFull = 6;
inline constexpr std::uint8_t kLoginSettling = 7;
// Ours: too many failed attempts from this address, or another check of the account is running.
inline constexpr std::uint8_t kLoginThrottled = 8;

// Login, result 0. The client keeps the id in 32 bits: a larger one does not parse.
struct LoginReply {
  std::int64_t nUniqueID = 0;
  bool operator==(const LoginReply&) const = default;
};
ServerReply build_Login_reply(const LoginReply& reply);
std::optional<LoginReply> parse_Login_reply(std::string_view text);

// Login, result 1: the version the client must download.
struct LoginVersionReply {
  std::string m_strMainVersion;
  bool operator==(const LoginVersionReply&) const = default;
};
ServerReply build_LoginVersion_reply(const LoginVersionReply& reply);
std::optional<LoginVersionReply> parse_LoginVersion_reply(std::string_view text);

// Login, result 4: the account is already connected; its wallet address and phone (either may be empty).
struct LoginDuplicateReply {
  std::string strWallet;
  std::string strPhone;
  bool operator==(const LoginDuplicateReply&) const = default;
};
ServerReply build_LoginDuplicate_reply(const LoginDuplicateReply& reply);
std::optional<LoginDuplicateReply> parse_LoginDuplicate_reply(std::string_view text);

// Login, result 8: the seconds until a login of this account from this address is checked again;
// 0 when not known (the field is then empty).
struct LoginThrottledReply {
  std::int64_t nWaitSeconds = 0;
  bool operator==(const LoginThrottledReply&) const = default;
};
ServerReply build_LoginThrottled_reply(const LoginThrottledReply& reply);
std::optional<LoginThrottledReply> parse_LoginThrottled_reply(std::string_view text);

// AdultCheck, result 0: the account is verified as adult ("1|"). Result 1: it is not.
ServerReply build_AdultCheck_reply();
bool parse_AdultCheck_reply(std::string_view text);

}  // namespace gostop::net
