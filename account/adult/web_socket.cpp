/*
 * Runs a verification as two cooperating routines whose ids sit in currCor: slot 0 sends the
 * request and then loops, slot 1 asks once for the state. WebCoroutineAdult checks the input,
 * clears the flags, stops earlier routines and starts slot 0. In each round that routine starts a
 * status routine, waits, and reads bConfirm and bAuthState, through which the status routine
 * reports a confirmation or an expiry. A confirmation is passed to the main server over the
 * socket.
 */
#include "account/adult/web_socket.h"

#include <cctype>

#include "account/adult/adult_texts.h"
#include "account/login/phone_number.h"
#include "net/codec/requests/account_requests.h"
#include "platform/http/flat_json.h"

namespace gostop::account {

using LOADING_TYPE = app::PANEL_Loading::LOADING_TYPE;

namespace {

// The answer as a flat object, or nullopt for a transport error, an HTTP error status or a body that
// is not a JSON object (all of which mean the service could not be used).
std::optional<platform::FlatJson> usable_answer(const platform::HttpAnswer& answer, bool& empty) {
  empty = false;
  if (!answer.ok || answer.status >= 400) return std::nullopt;
  // An empty body sets the flag and yields an empty object, so callers can tell it from a failed
  // call.
  if (answer.body.empty()) {
    empty = true;
    return platform::FlatJson{};
  }
  return platform::read_flat_json(answer.body);
}

}  // namespace

WebSocket::WebSocket(AccountContext& ctx, app::ScreenServices& screen, platform::RoutineOwner& routines,
                     P_ADULT_AUTH& dialog)
    : ctx_(ctx),
      screen_(screen),
      routines_(routines),
      dialog_(dialog),
      http_(ctx.verify_http) {}

bool WebSocket::running() const { return routines_.is_running(currCor[0]) || routines_.is_running(currCor[1]); }

void WebSocket::stop_slot(int slot) {
  const std::size_t index = static_cast<std::size_t>(slot);
  if (currCor[index] != 0) routines_.stop(currCor[index]);
  currCor[index] = 0;
}

void WebSocket::StopAll() {
  stop_slot(1);
  stop_slot(0);
}

void WebSocket::WebCoroutineAdult(const std::string& Birth, const std::string& PN, const std::string& Name,
                                  const std::string& Unique) {
  if (character_count(Birth) != 8 || character_count(PN) != 11) return;
  bool year_digits = Birth.size() >= 4;
  // The loop stops at the first non-digit; four digits ensure that stoi below cannot throw. The
  // cast keeps isdigit defined for bytes above 127, as in Korean text.
  for (std::size_t i = 0; year_digits && i < 4; ++i) year_digits = std::isdigit(static_cast<unsigned char>(Birth[i])) != 0;
  if (!year_digits) {
    screen_.msg.EnablePOP(true, texts::kBadBirth, "OnExit");
    return;
  }
  const int birth_year = std::stoi(Birth.substr(0, 4));
  const int this_year = ctx_.settings.current_year ? ctx_.settings.current_year() : 0;
  // Only years are compared: in 2025 a birth year of 2007 gives 18 and is refused, while 2006
  // gives 19 and passes. Without a current_year function the year is 0, so everyone is refused.
  if (this_year - birth_year <= kAdultAge) {
    screen_.msg.EnablePOP(true, texts::kAdultFailed, "OnExit");
    return;
  }
  // Both flags are cleared before the new start, or the result of an earlier run would end the
  // first round.
  bConfirm = false;
  bAuthState = false;
  StopAll();
  currCor[0] = routines_.start(RequestRoutine(Birth, PN, Name, Unique));
}

// The strings are taken by value because the coroutine outlives the call that starts it;
// references could dangle after the first co_await.
platform::Routine WebSocket::RequestRoutine(std::string birth, std::string number, std::string name,
                                            std::string unique) {
  std::shared_ptr<platform::HttpRequest> request =
      http_.get(kRequestPath, {{"uBirth", birth}, {"uHP", number}, {"uName", name}, {"uTk", unique}});
  auto answered = [request] { return request->done(); };
  co_await platform::wait_until(answered);
  bool empty = false;
  const std::optional<platform::FlatJson> answer = usable_answer(request->answer(), empty);
  if (!answer) {
    screen_.msg.EnablePOP(true, texts::kWebLostRequest, "OnExit");
    StopAll();
    screen_.loading.StopLoading();
    co_return;
  }
  if (empty) co_return;
  if (platform::flat_value(*answer, "code") != "0") {
    screen_.msg.EnablePOP(true, platform::flat_value(*answer, "message"), "OnExit");
    StopAll();
    co_return;
  }
  const std::string receipt = platform::flat_value(*answer, "receiptId");
  while (true) {
    screen_.loading.EnableShow(LOADING_TYPE::ADULT_LOADING, true, texts::kRequesting);
    stop_slot(1);
    currCor[1] = routines_.start(StatusRoutine(receipt, unique));
    // A status request still unanswered after these 5 seconds is dropped, and the next round sends
    // a new one.
    co_await platform::wait_realtime(kPollSeconds);
    if (bConfirm || bAuthState) {
      dialog_.EnablePOP(false);
      screen_.loading.StopLoading();
      stop_slot(1);
      if (bConfirm) {
        screen_.loading.EnableShow(LOADING_TYPE::ONLY_CIRCLE, true);
        ctx_.socket.SendMsg(net::req_AdultSuc(ctx_.app.globals.nUniqueID));
      } else {
        screen_.msg.EnablePOP(true, texts::kExpired, "OnExit");
      }
      // The routine is ending by itself, so it empties its slot; running() and StopAll then no
      // longer see the old id.
      currCor[0] = 0;
      co_return;
    }
    stop_slot(1);
  }
}

platform::Routine WebSocket::StatusRoutine(std::string receipt, std::string unique) {
  std::shared_ptr<platform::HttpRequest> request = http_.get(kStatusPath, {{"rID", receipt}, {"uTk", unique}});
  auto answered = [request] { return request->done(); };
  co_await platform::wait_until(answered);
  bool empty = false;
  const std::optional<platform::FlatJson> answer = usable_answer(request->answer(), empty);
  if (!answer) {
    screen_.msg.EnablePOP(true, texts::kWebLostStatus, "OnExit");
    StopAll();
    screen_.loading.StopLoading();
    co_return;
  }
  if (empty) co_return;
  if (platform::flat_value(*answer, "code") == "0") {
    const std::string state = platform::flat_value(*answer, "state");
    // State 1 counts only together with vstate 1; until that or state 2 arrives, neither flag is
    // set and polling goes on.
    if (state == "1" && platform::flat_value(*answer, "vstate") == "1") bConfirm = true;
    if (state == "2") bAuthState = true;
    co_return;
  }
  screen_.msg.EnablePOP(true, platform::flat_value(*answer, "message"), "OnOffAdult");
  StopAll();
  screen_.loading.StopLoading();
}

}  // namespace gostop::account
