/*
 * Checks the needed permissions and asks for missing ones round by round until all are granted or
 * one is refused. Start builds the list for the phone's API level and hands over to
 * CallPermission, which logs the result and, at the first gap, calls OnGrantButtonPress. The last
 * answer of a fully granted round leads back to CallPermission.
 */
#include "account/device/permission_check.h"

namespace gostop::account {

std::vector<std::string> wanted_permissions(int api_level) {
  std::vector<std::string> list = {"android.permission.READ_PHONE_STATE",
                                   "android.permission.READ_PHONE_NUMBERS",
                                   "android.permission.READ_EXTERNAL_STORAGE",
                                   "android.permission.INTERNET",
                                   "android.permission.ACCESS_NETWORK_STATE",
                                   "android.permission.GET_ACCOUNTS",
                                   "android.permission.WRITE_EXTERNAL_STORAGE",
                                   "com.android.vending.BILLING",
                                   "android.permission.ACCESS_WIFI_STATE"};
  // Position 1 is READ_PHONE_NUMBERS, so reordering the list breaks this line; level 29 gives
  // eight entries, level 30 nine.
  if (api_level < 30) list.erase(list.begin() + 1);
  return list;
}

PermissionCheck::PermissionCheck(AccountContext& ctx, app::ScreenServices& screen) : ctx_(ctx), screen_(screen) {}

void PermissionCheck::Start() {
  if (!ctx_.device.is_phone()) return;
  const std::optional<int> level = platform::api_level_from_os(ctx_.device.os_description());
  if (!level) return;
  WantedPermissions = wanted_permissions(*level);
  CallPermission();
}

bool PermissionCheck::CheckPermissions(const std::string& permission) const {
  return !ctx_.device.is_phone() || ctx_.device.has_permission(permission);
}

void PermissionCheck::CallPermission() {
  for (const std::string& permission : WantedPermissions) {
    if (!CheckPermissions(permission)) {
      ctx_.app.log.line(kMissing);
      OnGrantButtonPress();
      return;
    }
  }
  ctx_.app.log.line(kAllGranted);
}

void PermissionCheck::OnGrantButtonPress() {
  // Nothing here clears refused_, so after one refusal this object asks no more.
  if (outstanding_ > 0 || refused_) return;
  for (const std::string& permission : WantedPermissions) {
    if (CheckPermissions(permission)) continue;
    currentPermission = permission;
    ++outstanding_;
    ctx_.device.request_permission(permission, [this, alive = std::weak_ptr<int>(life_)](platform::PermissionOutcome outcome) {
      // This test must come before any member is touched, since the object may already be
      // destroyed.
      if (alive.expired()) return;
      --outstanding_;
      if (outcome == platform::PermissionOutcome::granted) {
        // With two requests out, grants take the count from 2 to 1 to 0, and only the second one
        // checks the list again.
        if (outstanding_ == 0 && !refused_) CallPermission();
        return;
      }
      if (refused_) return;
      refused_ = true;
      screen_.msg.EnablePOP(true, outcome == platform::PermissionOutcome::denied ? kDenied : kDeniedForever,
                            "OnQuit");
    });
  }
}

}  // namespace gostop::account
