/*
 * Fills an empty notice store with starting notices and serves notices to clients as a list, as a
 * single text and as a lobby title. Seeding works on the storage directly and is independent of
 * the service. The handlers query storage in Database jobs and reply from there; the list goes out
 * as fixed records in chunks, while a single notice's text is first cut to a size the client can
 * receive.
 */
#include "server/services/notice_service.h"

#include <algorithm>

#include "net/codec/records/notice_record.h"
#include "net/codec/replies/lobby_replies.h"
#include "net/codec/requests/notice_requests.h"
#include "server/services/record_replies.h"

namespace gostop::server {

using net::Msg;

namespace {

// A notice text longer than this many UTF-16 bytes is cut so its reply fits the client's 10240-byte
// inbound buffer even when DEFLATE cannot shrink it.
constexpr std::size_t kMaxTextBytes = 9000;

// Walks the UTF-8 text character by character while counting the bytes it would take in UTF-16,
// and cuts only between characters. A Hangul syllable is three bytes here but two there, so 4500
// of them fill the limit exactly and the next is dropped. The length is taken from the lead byte
// alone, so the text is expected to be valid UTF-8.
std::string fit_text(const std::string& text) {
  std::size_t bytes = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // Four-byte characters lie outside the basic plane and need a surrogate pair, so they count as
    // two units, or 4 bytes.
    const std::size_t units = length == 4 ? 2 : 1;
    // Tested before the character is counted, so a pair is never split. At 8998 bytes a Hangul
    // syllable still fits (9000), but an emoji would reach 9002 and ends the text.
    if (bytes + units * 2 > kMaxTextBytes) break;
    bytes += units * 2;
    i += length;
  }
  // A last character with missing bytes can carry i past the end, so it is brought back to the
  // text's size.
  return text.substr(0, std::min(i, text.size()));
}

}  // namespace

void seed_notices(Storage& storage) {
  // Keeps a restart from adding the same notices again. A single stored notice is enough to skip
  // all of the seeds.
  if (storage.notice_count() > 0) return;
  const Notice seeds[] = {
      {0, kNoticeNotice, "2026-12-01 10:00", "맞고 서버 정식 오픈 안내",
       "안녕하세요. 맞고 서버가 정식으로 문을 열었습니다.\n매일 무료충전과 다양한 판돈의 방에서 즐거운 시간 보내세요.",
       false, false},
      {0, kNoticeNotice, "2026-12-10 09:00", "건전한 게임 문화를 위한 안내",
       "게임머니는 현금으로 거래할 수 없습니다.\n타인의 계정을 사용하거나 거래하는 행위는 이용 제한 대상입니다.", false,
       false},
      {0, kNoticeUpdate, "2026-12-15 14:00", "1.0.8 업데이트 안내",
       "보관함 화면과 무료충전 흐름이 개선되었습니다.\n공지사항 목록이 더 빠르게 열립니다.", false, false},
      {0, kNoticeUpdate, "2026-12-20 11:00", "방 입장 조건 조정",
       "판돈별 입장 가능 금액이 조정되었습니다.\n보유 게임머니에 맞는 방을 선택해주세요.", false, false},
      {0, kNoticeNotice, "2026-12-22 18:00", "매일 무료충전 이벤트 진행중! 보관함을 확인해주세요.",
       "무료충전은 하루 세 번까지 받을 수 있으며, 보관함에서 수령할 수 있습니다.", true, false},
  };
  for (const auto& notice : seeds) storage.add_notice(notice);
}

void NoticeService::add_handlers(HandlerTable& table) {
  table.add({Msg::NoticeList, "NoticeList", true, std::nullopt,
             [this](const std::shared_ptr<Session>& s, const ClientMessage& m) { on_list(s, m); }});
  table.add({Msg::NoticeItemView, "NoticeItemView", true, std::uint8_t{1},
             [this](const std::shared_ptr<Session>& s, const ClientMessage& m) { on_view(s, m); }});
  table.add({Msg::NoticeLobbySet, "NoticeLobbySet", true, std::nullopt,
             [this](const std::shared_ptr<Session>& s, const ClientMessage& m) { on_lobby(s, m); }});
}

void NoticeService::on_list(const std::shared_ptr<Session>& session, const ClientMessage& message) {
  auto fields = net::parse_NoitceList(message.text);
  // Types 0, 1 and 2 are accepted; unparsed fields, -1 or 3 end here.
  if (!fields || fields->nType < 0 || fields->nType > 2) {
    // An unknown tab lists nothing; the closing reply still lets the client hide its overlay.
    ctx_.log->info("session {}: notice list of an unknown type", session->serial());
    session->send(net::encode_reply_frame_raw(net::code_of(Msg::NoticeList), kListEnd, 0, {}));
    return;
  }
  const std::int64_t id = session->account_id();
  const int type = fields->nType;
  run_job(ctx_, session, Session::Pool::Database, Msg::NoticeList, [this, session, id, type] {
    std::vector<net::records::stNOTICEITEM> records;
    // The account id is part of the query because each record also carries a read mark.
    for (const auto& notice : ctx_.storage.notices(id, type)) {
      net::records::stNOTICEITEM record;
      record.nUniqueID = notice.id;
      record.arDate = notice.posted;
      record.nKategorie = static_cast<std::uint8_t>(notice.category);
      record.arTitle = notice.title;
      record.bView = notice.read;
      records.push_back(std::move(record));
    }
    send_record_list(*session, Msg::NoticeList, records, chunk_size(ctx_.config, net::records::kNoticeRecordsPerReply),
                     [](const auto& items) { return net::records::write_notice_records(items); });
  });
}

void NoticeService::on_view(const std::shared_ptr<Session>& session, const ClientMessage& message) {
  auto fields = net::parse_NoticeItemView(message.text);
  if (!fields) {
    session->reply(Msg::NoticeItemView, 1);
    return;
  }
  const std::int64_t id = session->account_id();
  const std::int64_t notice_id = fields->nUnique;
  run_job(ctx_, session, Session::Pool::Database, Msg::NoticeItemView, [this, session, id, notice_id] {
    // The notice number comes from the client and may match nothing; that gets the same result 1
    // as a malformed request.
    auto notice = ctx_.storage.read_notice(id, notice_id);
    if (!notice) {
      session->reply(Msg::NoticeItemView, 1);
      return;
    }
    // Only the body goes through fit_text, and only in the reply; the stored text stays whole.
    session->reply(net::build_NoticeItemView_reply({notice->id, fit_text(notice->body)}));
  });
}

void NoticeService::on_lobby(const std::shared_ptr<Session>& session, const ClientMessage&) {
  run_job(ctx_, session, Session::Pool::Database, Msg::NoticeLobbySet, [this, session] {
    auto notice = ctx_.storage.lobby_notice();
    // With no lobby notice the reply still goes out, carrying an empty title.
    session->reply(net::build_NoticeLobbySet_reply({notice ? notice->title : std::string()}));
  });
}

}  // namespace gostop::server
