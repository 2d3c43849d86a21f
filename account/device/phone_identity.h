// The login screen's phone component: device id, phone number and account e-mail.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "account/account_context.h"
#include "account/login/login_manager.h"
#include "platform/runtime/routine.h"
#include "platform/runtime/scene.h"

namespace gostop::account {

class cPopRegister;

// cPhoneNumber: one second after the login screen starts, when the login controller has no device id
// yet and the app runs on a phone, asks the phone for its number and account (answered later through
// CheckPhoneNumber and CheckEmail) and takes the device id.
class cPhoneNumber {
 public:
  cPhoneNumber(AccountContext& ctx, platform::Scene& scene, cLoginManager& login, cPopRegister& reg);

  void Start();
  std::string GetDeviceID();
  // The phone's answers.
  void CheckPhoneNumber(const std::string& arg);
  void CheckEmail(const std::string& arg);

 private:
  platform::Routine GatherRoutine();

  AccountContext& ctx_;
  platform::Scene& scene_;
  cLoginManager& login_;
  cPopRegister& register_;
  // The phone answers later; an answer arriving after the login screen has gone finds this expired.
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace gostop::account
