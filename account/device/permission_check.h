// The runtime permissions the game needs on a phone.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "account/account_context.h"
#include "app/screen_services.h"

namespace gostop::account {

// The permissions wanted, in order, for an API level: nine from level 30 on, eight below (without
// "android.permission.READ_PHONE_NUMBERS").
std::vector<std::string> wanted_permissions(int api_level);

// PermissionCheck: when the login screen starts on a phone whose API level can be read, checks the
// wanted permissions and asks for the missing ones; a refusal opens the message that ends the app.
// Only the permissions still missing are asked for, and the next round of asking waits until every
// answer of the current round is in, so granting never starts a storm of repeated requests.
class PermissionCheck {
 public:
  static constexpr const char* kAllGranted = "퍼미션 확인 완료..";
  static constexpr const char* kMissing = "권한이 없습니다, 권한 승인을 해주세요";
  static constexpr const char* kDenied = "권한을 거절하시면 이용이 불가능합니다.\n재접속후 다시 권한승인을 눌러주세요.";
  static constexpr const char* kDeniedForever =
      "권한을 거절하시면 게임이용이 불가능합니다.\n휴대폰 앱 설정화면으로 가서 권한을 승인해주세요.";

  PermissionCheck(AccountContext& ctx, app::ScreenServices& screen);

  void Start();
  void CallPermission();
  bool CheckPermissions(const std::string& permission) const;
  void OnGrantButtonPress();

  std::vector<std::string> WantedPermissions;
  std::string currentPermission;

 private:
  AccountContext& ctx_;
  app::ScreenServices& screen_;
  int outstanding_ = 0;
  bool refused_ = false;
  // The device answers later; an answer arriving after the login screen has gone finds this expired.
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace gostop::account
