// The texts the login screen shows.
#pragma once

namespace gostop::account::texts {

inline constexpr const char* kServerNotFound = "서버를 찾을 수 없습니다.";
inline constexpr const char* kVersionMismatch = "버전이 일치하지 않습니다.\n현재 버전 : ";
inline constexpr const char* kNoSuchId = "아이디가 존재하지 않습니다.";
inline constexpr const char* kWrongPassword = "비밀번호가 일치하지 않습니다.";
inline constexpr const char* kDuplicateLogin = "중복접속상태입니다.\n\n지갑주소 : ";
inline constexpr const char* kDuplicatePhone = "\n\n휴대폰번호 : ";
inline constexpr const char* kDuplicateLoginM = "중복접속상태입니다.(M)";
inline constexpr const char* kTooManyPlayers = "접속자가 많아 잠시후에 다시 접속해주세요.";
inline constexpr const char* kStillSettling = "아직 이전 게임결과 처리중입니다.\n잠시후에 다시 접속해주세요.";
inline constexpr const char* kPlayBanned = "직접 설정하신 이용 정지 기간입니다.\n";
inline constexpr const char* kPlayBannedUntil = " 까지 로그인할 수 없습니다.";
// The gateway or the main server did not answer the connection within its time-out.
inline constexpr const char* kServerUnreachable = "서버에 연결할 수 없습니다.\n잠시 후 다시 시도해 주세요.";
// Login result 8: the server slows down repeated failures; the wait follows when it is known.
inline constexpr const char* kTooManyAttempts = "로그인 시도가 너무 많습니다.\n잠시 후 다시 시도해 주세요.";
inline constexpr const char* kRetryAfterPrefix = "\n약 ";
inline constexpr const char* kRetryAfterSuffix = " 후에 다시 시도할 수 있습니다.";
inline constexpr const char* kEnterId = "아이디를 입력해주세요.";
inline constexpr const char* kEnterPassword = "비밀번호를 입력해주세요.";
// A typed id or password holding the field separator cannot be sent.
inline constexpr const char* kSeparatorInText = "아이디와 비밀번호에는 '|' 문자를 사용할 수 없습니다.";
// The game's name over the login card, and the line under it.
inline constexpr const char* kTitle = "고스톱";
inline constexpr const char* kSubtitle = "둘이서 즐기는 맞고 한 판";
inline constexpr const char* kVersionPrefix = "Server - ";
inline constexpr const char* kClientPrefix = "\nClient - ";

}  // namespace gostop::account::texts
