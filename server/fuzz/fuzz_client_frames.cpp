// libFuzzer entry point for what the server does with a client's byte stream before any handler runs:
// splitting at "<End>", decoding each frame, reading the claimed unique id, and the strict reading of
// the request layouts the server's handlers use.
#include <cstddef>
#include <cstdint>
#include <span>

#include "net/codec/requests/account_requests.h"
#include "net/codec/requests/item_requests.h"
#include "net/codec/requests/link_requests.h"
#include "net/codec/requests/lobby_requests.h"
#include "net/codec/requests/notice_requests.h"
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
    if (c == "001000") (void)gostop::net::parse_GetIP(t);
    if (c == "950000") (void)gostop::net::parse_Register(t);
    if (c == "100000") (void)gostop::net::parse_Login(t);
    if (c == "000002") (void)gostop::net::parse_Pause(t);
    if (c == "112000") (void)gostop::net::parse_Ranker(t);
    if (c == "111600") (void)gostop::net::parse_ChangeGameMoney(t);
    if (c == "141000") (void)gostop::net::parse_FreeRefill(t);
    if (c == "121000") (void)gostop::net::parse_InventoryItemGet(t);
    if (c == "130000") (void)gostop::net::parse_NoitceList(t);
    if (c == "131000") (void)gostop::net::parse_NoticeItemView(t);
  }
  return 0;
}
