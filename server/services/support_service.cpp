/*
 * Takes players' enquiries and lists them back. on_send checks the text lengths before anything is
 * queued, then a database job stamps the time and stores the enquiry. on_list builds its reply in
 * a database job and cuts it off at a text budget. Both take the account from the session, so a
 * player reaches only their own enquiries.
 */
#include "server/services/support_service.h"

#include <cstdio>

#include "net/codec/replies/support_replies.h"
#include "net/codec/requests/support_requests.h"

namespace gostop::server {

using net::Msg;

namespace {

// The list reply stays within what the client reads in one message: rows are added, newest first,
// while their texts (counted as UTF-16, which never takes more bytes than twice the UTF-8) fit.
constexpr std::size_t kListTextBudget = 9000;

// Counts a flat 40 on top of each row's texts. Texts of 100 bytes in all count 280, so 32 such
// rows (8960) fit the budget and the next one does not.
std::size_t utf16_bound(const net::EnquiryRow& row) {
  return 2 * (row.strKind.size() + row.strTitle.size() + row.strText.size() + row.strAnswer.size() +
              row.strDate.size() + 40);
}

// Lengths are compared in bytes, not characters.
bool fits(const std::string& text, std::size_t max) { return !text.empty() && text.size() <= max; }

}  // namespace

std::string minute_text(std::int64_t now, int offset_hours) {
  std::int64_t local = now + static_cast<std::int64_t>(offset_hours) * 3600;
  std::int64_t of_day = local % 86400;
  // The remainder keeps the sign of a negative time: -3600 becomes 82800, which is 23:00 of the
  // day before, in step with day_key.
  if (of_day < 0) of_day += 86400;
  char clock[8];
  std::snprintf(clock, sizeof clock, "%02d:%02d", static_cast<int>(of_day / 3600), static_cast<int>(of_day % 3600 / 60));
  return day_key(now, offset_hours) + " " + clock;
}

void SupportService::add_handlers(HandlerTable& table) {
  table.add({Msg::EnquirySend, "EnquirySend", true, net::kEnquiryRefused,
             [this](const std::shared_ptr<Session>& s, const ClientMessage& m) { on_send(s, m); }});
  table.add({Msg::EnquiryList, "EnquiryList", true, std::nullopt,
             [this](const std::shared_ptr<Session>& s, const ClientMessage& m) { on_list(s, m); }});
}

void SupportService::on_send(const std::shared_ptr<Session>& session, const ClientMessage& message) {
  auto fields = net::parse_EnquirySend(message.text);
  if (!fields || !fits(fields->strKind, net::kEnquiryCategoryMax) || !fits(fields->strPhone, net::kEnquiryPhoneMax) ||
      !fits(fields->strTitle, net::kEnquiryTitleMax) || !fits(fields->strText, net::kEnquiryBodyMax)) {
    ctx_.log->info("session {}: enquiry refused (a text is empty, too long or missing)", session->serial());
    session->reply(Msg::EnquirySend, net::kEnquiryRefused);
    return;
  }
  Enquiry enquiry;
  enquiry.account_id = session->account_id();
  enquiry.category = std::move(fields->strKind);
  enquiry.phone_model = std::move(fields->strPhone);
  enquiry.title = std::move(fields->strTitle);
  enquiry.body = std::move(fields->strText);
  // The job is mutable because it sets the creation time on its own copy of the enquiry.
  run_job(ctx_, session, Session::Pool::Database, Msg::EnquirySend, [this, session, enquiry = std::move(enquiry)]() mutable {
    enquiry.created_at = ctx_.now();
    const std::int64_t id = ctx_.storage.add_enquiry(enquiry);
    ctx_.log->info("account {}: enquiry {} stored", enquiry.account_id, id);
    session->reply(net::build_EnquirySend_reply({id}));
  });
}

void SupportService::on_list(const std::shared_ptr<Session>& session, const ClientMessage&) {
  const std::int64_t id = session->account_id();
  run_job(ctx_, session, Session::Pool::Database, Msg::EnquiryList, [this, session, id] {
    net::EnquiryListReply reply;
    std::size_t used = 0;
    for (const auto& e : ctx_.storage.enquiries_of(id)) {
      net::EnquiryRow row{e.id,     e.answered(), e.category, e.title, e.body, e.answer,
                          minute_text(e.created_at, ctx_.config.day_offset_hours)};
      used += utf16_bound(row);
      // Stops at the first row over the budget instead of trying shorter ones after it, so the
      // list has no gaps.
      if (used > kListTextBudget) break;
      reply.rows.push_back(std::move(row));
    }
    session->reply(net::build_EnquiryList_reply(reply));
  });
}

}  // namespace gostop::server
