// The answers to the shop's requests: a bought game item (BuyItem) and a credited store receipt
// (StoreReceipt). Each opens the message dialog with its result's text; a success asks the server for
// the money again, so the lobby's labels show what the server now holds.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/screen_services.h"
#include "lobby/lobby_context.h"
#include "net/codec/byte_buffer.h"

namespace gostop::lobby {

// The message dialog's text for a BuyItem result; nullopt for a result with no text of its own.
std::optional<std::string> buy_result_text(std::uint8_t result);
// The message dialog's text for a StoreReceipt result.
std::optional<std::string> receipt_result_text(std::uint8_t result);

class ShopReplies {
 public:
  using ScreenLookup = std::function<app::ScreenServices*()>;

  ShopReplies(LobbyContext& ctx, ScreenLookup screen);

  void _rec_BuyItem(std::int32_t nCommend2, std::int32_t nCount, net::ByteBuffer& body);
  void _rec_StoreReceipt(std::int32_t nCommend2, std::int32_t nCount, net::ByteBuffer& body);

 private:
  void answer(std::int32_t nCommend2, const std::optional<std::string>& text, bool refresh);

  LobbyContext& ctx_;
  ScreenLookup screen_;
};

}  // namespace gostop::lobby
