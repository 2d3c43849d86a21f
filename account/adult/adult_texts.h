// The texts of adult verification.
#pragma once

namespace gostop::account::texts {

// Korean messages shown during adult verification, from the dialog's input checks through the
// request and its polling to the server's final confirmation.
inline constexpr const char* kEnterName = "이름을 입력해주세요.";
inline constexpr const char* kBadBirth = "생년월일을 형식에 맞게 입력해주세요.";
inline constexpr const char* kBadPhone = "휴대전화번호를 형식에 맞게 입력해주세요.";
inline constexpr const char* kChooseSex = "성별을 선택해주세요.";
inline constexpr const char* kPrivacyConsent = "개인(신용)정보 이용에 동의해주세요.";
inline constexpr const char* kUniqueConsent = "고유식별 정보처리에 동의해주세요.";
inline constexpr const char* kAdultFailed = "성인인증에 실패하였습니다.";
// The ending _1 is shown too and tells a lost first request from a lost status poll.
inline constexpr const char* kWebLostRequest = "웹 서버로부터 연결이 끊겼습니다._1";
inline constexpr const char* kWebLostStatus = "웹 서버로부터 연결이 끊겼습니다.";
inline constexpr const char* kRequesting = "인증 요청 중입니다.";
inline constexpr const char* kExpired = "요청시간이 만료되었습니다.";
inline constexpr const char* kVerified = "인증이 완료되었습니다.";

}  // namespace gostop::account::texts
