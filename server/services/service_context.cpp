/*
 * Gives the request services their shared helpers: run_job puts blocking work on a session's pool
 * and turns a failure into a logged result 250, and the others make operation ids, calendar days
 * and reply text. None of them keeps state between calls.
 */
#include "server/services/service_context.h"

#include <sodium.h>

#include <array>

#include <fmt/format.h>

#include "net/codec/replies/server_reply.h"

namespace gostop::server {

void run_job(ServiceContext& ctx, const std::shared_ptr<Session>& session, Session::Pool pool, net::Msg code,
             std::function<void()> job) {
  // Copied so that the closures hold the logger themselves instead of a reference to ctx.
  auto log = ctx.log;
  auto busy = [session, code, log] {
    log->warn("session {}: {} refused: the server is busy", session->serial(), net::code_of(code));
    session->reply(code, 250);
  };
  session->enqueue(
      pool,
      [session, code, log, job = std::move(job)] {
        try {
          job();
        } catch (const StorageError& e) {
          log->error("session {}: {} failed in the database: {}", session->serial(), net::code_of(code), e.what());
          session->reply(code, 250);
        } catch (const std::exception& e) {
          log->error("session {}: {} failed: {}", session->serial(), net::code_of(code), e.what());
          session->reply(code, 250);
        }
      },
      busy);
}

std::string random_operation_id() {
  std::array<unsigned char, 16> raw{};
  randombytes_buf(raw.data(), raw.size());
  // Two hex digits for each of the 16 bytes, plus the terminating zero.
  std::array<char, 33> hex{};
  sodium_bin2hex(hex.data(), hex.size(), raw.data(), raw.size());
  return std::string(hex.data());
}

std::string day_key(std::int64_t now, int offset_hours) {
  // Days since 1970-01-01 to a civil date (Howard Hinnant's algorithm).
  std::int64_t local = now + static_cast<std::int64_t>(offset_hours) * 3600;
  // Division truncates toward zero, so negative times are shifted first: one second before the
  // epoch gives day -1, not 0.
  std::int64_t z = (local >= 0 ? local : local - 86399) / 86400 + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  std::int64_t y = yoe + era * 400;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
  // Years run from March up to here, so January and February belong to the next civil year: time 0
  // at offset 9 gives y 1969 and m 1, hence 1970-01-01.
  if (m <= 2) ++y;
  return fmt::format("{:04}-{:02}-{:02}", y, m, d);
}

std::string field_text(std::string_view text) { return net::reply_text_field(text); }

}  // namespace gostop::server
