// libFuzzer entry point for what the server does with a client's byte stream before any handler runs:
// splitting at "<End>", decoding each frame, reading the claimed unique id, and the strict reading of
// the request layouts the server's handlers use, and the round trip of the reply builders it answers with.
#include <cstddef>
#include <cstdint>
#include <span>

#include "net/codec/command_table.h"
#include "net/codec/replies/fuzz/reply_checks.h"
#include "net/codec/requests/account_requests.h"
#include "net/codec/requests/attendance_requests.h"
#include "net/codec/requests/item_requests.h"
#include "net/codec/requests/link_requests.h"
#include "net/codec/requests/lobby_requests.h"
#include "net/codec/requests/notice_requests.h"
#include "net/codec/requests/shop_requests.h"
#include "net/codec/requests/profile_requests.h"
#include "net/codec/requests/support_requests.h"
#include "net/codec/wire.h"
#include "server/net/client_message.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gostop::net::FrameSplitter splitter;
  for (const auto& frame : splitter.feed(std::span<const std::uint8_t>(data, size))) {
    auto message = gostop::server::decode_client_message(frame);
    if (!message) continue;
    (void)gostop::server::claimed_user_id(*message);
    const auto& t = message->text;
    const auto& c = message->code;
    using gostop::net::code_of;
    using gostop::net::Msg;
    if (c == code_of(Msg::GetIP)) (void)gostop::net::parse_GetIP(t);
    if (c == code_of(Msg::Register)) (void)gostop::net::parse_Register(t);
    if (c == code_of(Msg::Login)) (void)gostop::net::parse_Login(t);
    if (c == code_of(Msg::Pause)) (void)gostop::net::parse_Pause(t);
    if (c == code_of(Msg::Ranker)) (void)gostop::net::parse_Ranker(t);
    if (c == code_of(Msg::AlarmConsent)) (void)gostop::net::parse_AlarmConsent(t);
    if (c == code_of(Msg::ChangeGameMoney)) (void)gostop::net::parse_ChangeGameMoney(t);
    if (c == code_of(Msg::FreeRefill)) (void)gostop::net::parse_FreeRefill(t);
    if (c == code_of(Msg::BuyItem)) (void)gostop::net::parse_BuyItem(t);
    if (c == code_of(Msg::StoreReceipt)) (void)gostop::net::parse_StoreReceipt(t);
    if (c == code_of(Msg::OwnedItems)) (void)gostop::net::parse_OwnedItems(t);
    if (c == code_of(Msg::EquipItem)) (void)gostop::net::parse_EquipItem(t);
    if (c == code_of(Msg::InventoryItemGet)) (void)gostop::net::parse_InventoryItemGet(t);
    if (c == code_of(Msg::NoticeList)) (void)gostop::net::parse_NoitceList(t);
    if (c == code_of(Msg::NoticeItemView)) (void)gostop::net::parse_NoticeItemView(t);
    if (c == code_of(Msg::MyInfoStats)) (void)gostop::net::parse_MyInfoStats(t);
    if (c == code_of(Msg::PlayLimits)) (void)gostop::net::parse_PlayLimits(t);
    if (c == code_of(Msg::SetDayLimit)) (void)gostop::net::parse_SetDayLimit(t);
    if (c == code_of(Msg::SetLimitTime)) (void)gostop::net::parse_SetLimitTime(t);
    if (c == code_of(Msg::SetLimitPlay)) (void)gostop::net::parse_SetLimitPlay(t);
    if (c == code_of(Msg::EnquirySend)) (void)gostop::net::parse_EnquirySend(t);
    if (c == code_of(Msg::EnquiryList)) (void)gostop::net::parse_EnquiryList(t);
    if (c == code_of(Msg::AttendanceInfo)) (void)gostop::net::parse_AttendanceInfo(t);
    if (c == code_of(Msg::AttendanceCheck)) (void)gostop::net::parse_AttendanceCheck(t);
    // The builders the server answers with must write what the client's parsers read back.
    if (const auto* info = gostop::net::find_command(c); info != nullptr && info->inbound()) {
      gostop::net::fuzzing::check_reply_text(info->id, t);
    }
  }
  return 0;
}
