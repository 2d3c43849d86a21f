/*
 * Serves the verification endpoints from memory with an HTTP server running on its own thread. A
 * valid request gets a receipt, status requests count up on that receipt until its verdict, and a
 * confirming verdict adds the user to the set that the confirmation question reads. One mutex
 * guards receipts, per-user behaviours and confirmed users, because handlers can run on several
 * server threads at once.
 */
#include "server/verify/verify_standin.h"

#include <httplib.h>

#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

namespace gostop::server {

namespace {

using Json = nlohmann::json;

bool all_digits(const std::string& text, std::size_t length) {
  if (text.size() != length) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The limit of 19 is the digit count of the largest signed 64-bit number. Ids are handled as text
// from here on, so they are compared character by character.
bool is_id(const std::string& text) { return !text.empty() && text.size() <= 19 && all_digits(text, text.size()); }

// Uses UTC. tm_year counts from 1900, so 125 means 2025.
int current_year() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  return parts.tm_year + 1900;
}

void answer(httplib::Response& res, const Json& json) { res.set_content(json.dump(), "application/json; charset=utf-8"); }

}  // namespace

std::optional<VerifyBehaviour::Mode> parse_verify_mode(std::string_view text) {
  if (text == "confirm") return VerifyBehaviour::Mode::Confirm;
  if (text == "expire") return VerifyBehaviour::Mode::Expire;
  if (text == "refuse") return VerifyBehaviour::Mode::Refuse;
  if (text == "underage") return VerifyBehaviour::Mode::UnderAge;
  return std::nullopt;
}

VerifyStandIn::VerifyStandIn(VerifyBehaviour defaults) : defaults_(std::move(defaults)) {}

VerifyStandIn::~VerifyStandIn() { stop(); }

void VerifyStandIn::set_behaviour(const std::string& user, VerifyBehaviour behaviour) {
  std::lock_guard lock(mutex_);
  // Replaces an earlier setting for the user. Receipts already issued keep the behaviour they were
  // created with.
  per_user_[user] = std::move(behaviour);
}

bool VerifyStandIn::confirmed(const std::string& user) {
  std::lock_guard lock(mutex_);
  return confirmed_.contains(user);
}

// Takes no lock itself: the request handler calls it with mutex_ held, and a std::mutex must not
// be locked twice by one thread.
VerifyBehaviour VerifyStandIn::behaviour_for(const std::string& user) {
  auto it = per_user_.find(user);
  return it == per_user_.end() ? defaults_ : it->second;
}

void VerifyStandIn::install_routes() {
  // Verification request: uBirth (8 digits), uHP (11 digits), uName, uTk (the user's id).
  http_->Get("/cert/requestverifyauth.asp", [this](const httplib::Request& req, httplib::Response& res) {
    const std::string birth = req.get_param_value("uBirth");
    const std::string phone = req.get_param_value("uHP");
    const std::string name = req.get_param_value("uName");
    const std::string user = req.get_param_value("uTk");
    if (!all_digits(birth, 8) || !all_digits(phone, 11) || name.empty() || !is_id(user)) {
      answer(res, {{"receiptId", ""}, {"code", "2"}, {"message", "입력 정보가 올바르지 않습니다."}});
      return;
    }
    std::lock_guard lock(mutex_);
    const VerifyBehaviour behaviour = behaviour_for(user);
    if (behaviour.mode == VerifyBehaviour::Mode::Refuse) {
      answer(res, {{"receiptId", ""}, {"code", "1"}, {"message", behaviour.message}});
      return;
    }
    // The digit check above guarantees four digits here, so stoi cannot throw.
    const int birth_year = std::stoi(birth.substr(0, 4));
    // Only the years are compared: in 2025 a birth year of 2006 gives 19 and passes, while 2007
    // gives 18 and is refused with code 3.
    if (behaviour.mode == VerifyBehaviour::Mode::UnderAge || current_year() - birth_year < 19) {
      answer(res, {{"receiptId", ""}, {"code", "3"}, {"message", "만 19세 미만은 이용할 수 없습니다."}});
      return;
    }
    // The counter is read and raised under the lock, so receipts come out as R1, R2, R3 without
    // repeats.
    const std::string receipt = "R" + std::to_string(next_receipt_++);
    receipts_[receipt] = Receipt{user, behaviour, 0};
    answer(res, {{"receiptId", receipt}, {"code", "0"}, {"message", ""}});
  });

  // Status request: rID (the receipt), uTk (the same user).
  http_->Get("/cert/getverifyauthstate.asp", [this](const httplib::Request& req, httplib::Response& res) {
    const std::string receipt = req.get_param_value("rID");
    const std::string user = req.get_param_value("uTk");
    std::lock_guard lock(mutex_);
    auto it = receipts_.find(receipt);
    // Another user's receipt gets the same answer as an unknown one, and its poll count stays
    // untouched.
    if (it == receipts_.end() || it->second.user != user) {
      answer(res, {{"receiptId", receipt}, {"code", "1"}, {"message", "요청 정보를 찾을 수 없습니다."},
                   {"state", "0"}, {"vstate", "0"}});
      return;
    }
    Receipt& r = it->second;
    ++r.polls;
    std::string state = "0";
    std::string vstate = "0";
    // The current request is already counted: with polls = 3 the first two answers say state "0"
    // and the third brings the verdict. The count only grows, so later requests repeat that
    // verdict.
    if (r.polls >= r.behaviour.polls) {
      if (r.behaviour.mode == VerifyBehaviour::Mode::Expire) {
        state = "2";
      } else {
        // Only Confirm arrives here, since Refuse and UnderAge are turned away before a receipt
        // exists.
        state = "1";
        vstate = "1";
        confirmed_.insert(user);
      }
    }
    answer(res, {{"receiptId", receipt}, {"code", "0"}, {"message", ""}, {"state", state}, {"vstate", vstate}});
  });

  // The main server's question: has this user a confirmed verification?
  http_->Get("/cert/confirmedadult", [this](const httplib::Request& req, httplib::Response& res) {
    const std::string user = req.get_param_value("uTk");
    if (!is_id(user)) {
      answer(res, {{"code", "2"}, {"message", "uTk is not a user id"}});
      return;
    }
    std::lock_guard lock(mutex_);
    answer(res, {{"code", "0"}, {"confirmed", confirmed_.contains(user) ? "1" : "0"}});
  });

  // Per-user behaviour for tests and manual runs: mode, polls and message.
  http_->Get("/control/behaviour", [this](const httplib::Request& req, httplib::Response& res) {
    const std::string user = req.get_param_value("uTk");
    auto mode = parse_verify_mode(req.get_param_value("mode"));
    if (!is_id(user) || !mode) {
      res.status = 400;
      answer(res, {{"code", "2"}, {"message", "uTk must be a user id and mode one of confirm, expire, refuse, underage"}});
      return;
    }
    // Starts from the defaults and not from the user's earlier setting, so a parameter left out
    // falls back to its default.
    VerifyBehaviour behaviour = defaults_;
    behaviour.mode = *mode;
    if (req.has_param("polls")) {
      try {
        // "0" and "-4" both become 1; a text without a leading number or one too large for an int
        // throws and is answered with 400.
        behaviour.polls = std::max(1, std::stoi(req.get_param_value("polls")));
      } catch (const std::exception&) {
        res.status = 400;
        answer(res, {{"code", "2"}, {"message", "polls must be a number"}});
        return;
      }
    }
    if (req.has_param("message")) behaviour.message = req.get_param_value("message");
    // The mutex is not held at this point because set_behaviour locks it.
    set_behaviour(user, behaviour);
    answer(res, {{"code", "0"}});
  });
}

int VerifyStandIn::start(const std::string& host, int port) {
  http_ = std::make_unique<httplib::Server>();
  install_routes();
  // Binding happens on the caller's thread, so a failure can be thrown from here and the chosen
  // port is known before the server thread starts.
  int bound = port;
  if (port == 0) {
    bound = http_->bind_to_any_port(host);
  } else if (!http_->bind_to_port(host, port)) {
    bound = -1;
  }
  if (bound <= 0) throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port));
  thread_ = std::thread([this] { http_->listen_after_bind(); });
  return bound;
}

// The server is told to stop before the join, because the thread stays inside listen_after_bind
// until then. The two checks let this run without a start, and again from the destructor after an
// explicit call.
void VerifyStandIn::stop() {
  if (http_) http_->stop();
  if (thread_.joinable()) thread_.join();
}

}  // namespace gostop::server
