/*
 * Fetches the phone's number, account and device id one second after Start and spreads them over
 * the login state, the registration form and the globals. The number and account come through
 * callbacks, the id directly.
 */
#include "account/device/phone_identity.h"

#include "account/register/pop_register.h"

namespace gostop::account {

cPhoneNumber::cPhoneNumber(AccountContext& ctx, platform::Scene& scene, cLoginManager& login, cPopRegister& reg)
    : ctx_(ctx), scene_(scene), login_(login), register_(reg) {}

void cPhoneNumber::Start() { scene_.routines().start(GatherRoutine()); }

std::string cPhoneNumber::GetDeviceID() { return ctx_.device.is_phone() ? ctx_.device.device_id() : std::string(); }

platform::Routine cPhoneNumber::GatherRoutine() {
  co_await platform::wait(1.0);
  // A stored id means an earlier visit already asked; it is set below, after both requests are
  // made.
  if (!login_.strPhoneID.empty() || !ctx_.device.is_phone()) co_return;
  // The weak pointer lets a late answer be dropped once this object has gone.
  std::weak_ptr<int> alive = life_;
  ctx_.device.request_phone_number([this, alive](const std::string& number) {
    if (!alive.expired()) CheckPhoneNumber(number);
  });
  ctx_.device.request_account([this, alive](const std::string& email) {
    if (!alive.expired()) CheckEmail(email);
  });
  login_.strPhoneID = GetDeviceID();
  login_.lb_AndroidID.set_text(login_.strPhoneID);
}

void cPhoneNumber::CheckPhoneNumber(const std::string& arg) {
  register_.input_PhoneNumber.set_text(arg);
  login_.strPhoneNumber = arg;
}

void cPhoneNumber::CheckEmail(const std::string& arg) {
  ctx_.app.globals.strGmail = arg;
  register_.input_Email.set_text(arg);
}

}  // namespace gostop::account
