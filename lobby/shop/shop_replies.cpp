/*
 * Turns the server's answers to purchases into a dialog text and a new money value. Both handlers
 * take the same path: begin_reply classifies the result code, a success has its body parsed into
 * the shared nGameMoney, and answer shows the text for the code. A refused purchase skips the
 * parsing but still gets its text.
 */
#include "lobby/shop/shop_replies.h"

#include "lobby/shop/item_dialog.h"
#include "net/codec/replies/shop_replies.h"
#include "net/codec/requests/lobby_requests.h"
#include "net/link/socket_process.h"

namespace gostop::lobby {

using Start = net::cSocketProcess::ReplyStart;

// nullopt marks a code without a text; answer then logs it and opens no dialog.
std::optional<std::string> buy_result_text(std::uint8_t result) {
  switch (result) {
    case net::buy_results::kBought: return std::string(P_ITEMINFO::kBought);
    case net::buy_results::kShort: return std::string(P_ITEMINFO::kShort);
    case net::buy_results::kNoSuchItem: return std::string("판매하지 않는 아이템입니다.");
    case net::buy_results::kAlreadyOwned: return std::string("이미 보유한 아이템입니다.");
    case net::buy_results::kNotVerified: return std::string("성인 인증 후 구매할 수 있습니다.");
    case net::buy_results::kAbnormal: return std::string("비정상적인 접근입니다.");
    default: return std::nullopt;
  }
}

std::optional<std::string> receipt_result_text(std::uint8_t result) {
  switch (result) {
    // A credited receipt shows the same text as an item bought with game money.
    case net::receipt_results::kCredited: return std::string(P_ITEMINFO::kBought);
    case net::receipt_results::kInvalid: return std::string("결제 정보를 확인할 수 없습니다.");
    case net::receipt_results::kAlreadyCredited: return std::string("이미 지급된 결제입니다.");
    case net::receipt_results::kNotVerified: return std::string("성인 인증 후 구매할 수 있습니다.");
    case net::receipt_results::kAbnormal: return std::string("비정상적인 접근입니다.");
    default: return std::nullopt;
  }
}

// The registered handlers hold a plain pointer to this object, so it must stay at its address for
// as long as they can be called.
ShopReplies::ShopReplies(LobbyContext& ctx, ScreenLookup screen) : ctx_(ctx), screen_(std::move(screen)) {
  using namespace std::placeholders;
  ctx_.protocol.register_handler(net::Msg::BuyItem, std::bind(&ShopReplies::_rec_BuyItem, this, _1, _2, _3));
  ctx_.protocol.register_handler(net::Msg::StoreReceipt,
                                 std::bind(&ShopReplies::_rec_StoreReceipt, this, _1, _2, _3));
}

// A missing text returns before the refresh too, so even a success without a text sends no money
// request.
void ShopReplies::answer(std::int32_t nCommend2, const std::optional<std::string>& text, bool refresh) {
  if (!text) {
    ctx_.app.log.line("Shop: no message for result " + std::to_string(nCommend2));
    return;
  }
  // The screen is looked up for each answer and may be null; then the message is dropped but the
  // money request still goes out.
  if (app::ScreenServices* screen = screen_()) screen->msg.EnablePOP(true, *text, "OnExit");
  if (refresh) ctx_.socket.SendMsg(net::req_TavroMoney(ctx_.app.globals.nUniqueID));
}

void ShopReplies::_rec_BuyItem(std::int32_t nCommend2, std::int32_t, net::ByteBuffer& body) {
  const Start start = ctx_.protocol.begin_reply(nCommend2);
  if (start == Start::db_failure) return;
  if (start == Start::success) {
    const std::optional<net::BuyItemReply> reply = net::parse_BuyItem_reply(ctx_.protocol.read_text(body));
    // An unreadable body leaves the old money in place and ends here, without a dialog.
    if (!reply) {
      ctx_.app.log.line("Rec BuyItem without readable money");
      return;
    }
    ctx_.app.globals.nGameMoney = reply->nGameMoney;
  }
  // The cast keeps the low byte, so 257 would pick the text of 1, while the log line in answer
  // prints the full number.
  answer(nCommend2, buy_result_text(static_cast<std::uint8_t>(nCommend2)), start == Start::success);
}

// Works like _rec_BuyItem, with its own parser and result texts; the two code tables are separate
// and must not be swapped.
void ShopReplies::_rec_StoreReceipt(std::int32_t nCommend2, std::int32_t, net::ByteBuffer& body) {
  const Start start = ctx_.protocol.begin_reply(nCommend2);
  if (start == Start::db_failure) return;
  if (start == Start::success) {
    const std::optional<net::StoreReceiptReply> reply =
        net::parse_StoreReceipt_reply(ctx_.protocol.read_text(body));
    if (!reply) {
      ctx_.app.log.line("Rec StoreReceipt without readable money");
      return;
    }
    ctx_.app.globals.nGameMoney = reply->nGameMoney;
  }
  answer(nCommend2, receipt_result_text(static_cast<std::uint8_t>(nCommend2)), start == Start::success);
}

}  // namespace gostop::lobby
