// The texts of registration.
#pragma once

namespace gostop::account::texts {

inline constexpr const char* kRegisterDone = "가입을 진심으로 축하드립니다.";
inline constexpr const char* kIdTaken = "아이디가 이미 존재합니다.";
inline constexpr const char* kPhoneTaken = "이미 가입된 전화번호입니다.";
inline constexpr const char* kDeviceTaken = "이미 가입된 휴대폰기기입니다.";
// Register result 5: the server limits how many accounts are made from one place and in total.
inline constexpr const char* kTooManyRegistrations = "가입 요청이 너무 많습니다. 잠시 후 다시 시도해 주세요.";
inline constexpr const char* kIdTooShort = "아이디를 2자이상 입력해주세요.";
inline constexpr const char* kPasswordTooShort = "비밀번호를 4자이상 입력해주세요.";
inline constexpr const char* kPasswordsDiffer = "비밀번호가 일치하지 않습니다.";
inline constexpr const char* kNoPhoneQuestion =
    "휴대폰 번호를 입력 하지 않을 경우, 보안에 취약할 수 있습니다.\n휴대폰 번호 없이 가입하시겠습니까?";
inline constexpr const char* kSeparatorInFields = "아이디, 비밀번호, 이메일에는 '|' 문자를 사용할 수 없습니다.";

}  // namespace gostop::account::texts
