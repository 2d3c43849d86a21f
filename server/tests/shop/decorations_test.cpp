// Owned and equipped decorations through the server: the rules of each kind, the cap of eight
// emoticons, items not owned refused, the adult gate on purchases, and the look the opponent is told
// after the entry details.
#include <gtest/gtest.h>

#include "net/codec/replies/shop_replies.h"
#include "net/codec/requests/account_requests.h"
#include "net/codec/requests/shop_requests.h"
#include "server/store/store_receipt.h"
#include "server/tests/rooms/rooms_fixture.h"

namespace gostop::server::testing {
namespace {

namespace equip = net::equip_results;

// Kind numbers as the shop requests carry them; 2 is not among them and serves below as the
// unknown kind.
constexpr std::int32_t kPiggyBank = 0, kOutline = 3, kProfile = 4, kVoice = 5, kEntrance = 6, kEmoticon = 7;

// The helpers send shop requests over a bot's own connection and turn a missing reply into a value
// no test here expects, so a lost connection shows as a failed comparison.
class Decorations : public RoomsFixture {
 protected:
  std::uint8_t buy(TableBot& who, std::int32_t kind, std::int32_t idx) {
    // The counter gives each purchase of a test its own key: "k1", "k2" and so on.
    auto reply = who.client().call(*net::req_BuyItem({who.id(), kind, idx, "k" + std::to_string(++keys)}));
    return reply ? reply->result : 255;
  }
  std::uint8_t wear(TableBot& who, std::int32_t kind, std::int32_t idx, bool on) {
    auto reply = who.client().call(net::req_EquipItem({who.id(), kind, idx, on}));
    return reply ? reply->result : 255;
  }
  // An empty list means no reply or an unreadable one as well as no items, so callers compare with
  // a list that is not empty.
  std::vector<net::OwnedItem> owned(TableBot& who) {
    auto reply = who.client().call(net::req_OwnedItems(who.id()));
    auto list = reply ? net::parse_OwnedItems_reply(reply->text) : std::nullopt;
    return list ? list->items : std::vector<net::OwnedItem>{};
  }
  std::unique_ptr<TableBot> shopper(const std::string& login) {
    auto bot = player(login, 500'000'000);
    server->storage().set_adult(bot->id(), true);
    return bot;
  }
  int keys = 0;
};

TEST_F(Decorations, EachKindIsWornByItsRulesAndTheChoiceIsKeptOnTheServer) {
  start_rooms();
  auto alice = shopper("alice");
  // Outline 3 and emoticon 10 are left unbought on purpose, because the table below expects them
  // to be refused as not owned. ASSERT stops at a failed purchase, since the later rows build on
  // these items.
  for (auto [kind, idx] : std::initializer_list<std::pair<int, int>>{
           {kOutline, 1}, {kOutline, 2}, {kEntrance, 1}, {kProfile, 1}, {kVoice, 0}, {kVoice, 1}}) {
    ASSERT_EQ(buy(*alice, kind, idx), net::buy_results::kBought) << kind << " " << idx;
  }
  for (int e = 1; e <= 9; ++e) ASSERT_EQ(buy(*alice, kEmoticon, e), net::buy_results::kBought);

  // The rows run in order on one account and each builds on the state before it. Emoticons 1 to 8
  // fill the cap, so 9 is refused; wearing 8 again adds nothing; taking off 3 leaves seven, and
  // then 9 fits.
  const struct {
    const char* what;
    std::int32_t kind, idx;
    bool on;
    std::uint8_t result;
  } cases[] = {
      {"an outline not owned", kOutline, 3, true, equip::kNotOwned},
      {"an outline not in the catalogue", kOutline, 99, true, equip::kNotOwned},
      {"a piggy bank is not worn", kPiggyBank, 1, true, equip::kNotEquippable},
      {"no such kind", 2, 1, true, equip::kNotEquippable},
      {"outline 1", kOutline, 1, true, equip::kDone},
      {"outline 2 replaces it", kOutline, 2, true, equip::kDone},
      {"an outline may be taken off", kOutline, 2, false, equip::kDone},
      {"the female default image, owned by all", kProfile, 1002, true, equip::kDone},
      {"a profile image is never taken off", kProfile, 1002, false, equip::kNotEquippable},
      {"an image bought replaces the default", kProfile, 1, true, equip::kDone},
      {"voice 0", kVoice, 0, true, equip::kDone},
      {"voice 1 replaces it", kVoice, 1, true, equip::kDone},
      {"a voice set is never taken off", kVoice, 1, false, equip::kNotEquippable},
      {"entrance effect 1", kEntrance, 1, true, equip::kDone},
      {"an entrance effect may be taken off", kEntrance, 1, false, equip::kDone},
      {"and worn again", kEntrance, 1, true, equip::kDone},
      {"emoticon 1", kEmoticon, 1, true, equip::kDone},
      {"emoticon 2", kEmoticon, 2, true, equip::kDone},
      {"emoticon 3", kEmoticon, 3, true, equip::kDone},
      {"emoticon 4", kEmoticon, 4, true, equip::kDone},
      {"emoticon 5", kEmoticon, 5, true, equip::kDone},
      {"emoticon 6", kEmoticon, 6, true, equip::kDone},
      {"emoticon 7", kEmoticon, 7, true, equip::kDone},
      {"emoticon 8, the eighth", kEmoticon, 8, true, equip::kDone},
      {"a ninth is refused", kEmoticon, 9, true, equip::kTooManyEmoticons},
      {"one of the eight again changes nothing", kEmoticon, 8, true, equip::kDone},
      {"one taken off", kEmoticon, 3, false, equip::kDone},
      {"makes room for the ninth", kEmoticon, 9, true, equip::kDone},
      {"an emoticon not owned", kEmoticon, 10, true, equip::kNotOwned},
  };
  for (const auto& c : cases) EXPECT_EQ(wear(*alice, c.kind, c.idx, c.on), c.result) << c.what;

  // The comparison includes the order: the two default images first, then the bought items by kind
  // and index, not by time of purchase. Entrance effect 1 was bought third but comes after the
  // voice sets. Only the last outline, image and voice set put on are still worn.
  std::vector<net::OwnedItem> expected = {{kProfile, 1001, false}, {kProfile, 1002, false}, {kOutline, 1, false},
                                          {kOutline, 2, false},    {kProfile, 1, true},     {kVoice, 0, false},
                                          {kVoice, 1, true},       {kEntrance, 1, true}};
  // Of the nine emoticons only 3 ends up off, which leaves exactly the eight allowed.
  for (int e = 1; e <= 9; ++e) expected.push_back({kEmoticon, e, e != 3});
  EXPECT_EQ(owned(*alice), expected);

  // Kept on the server: a new connection (another device) reads the same.
  server->stop();
  server.reset();
  start_rooms();
  // This logs in without registering first, so the account itself must also have survived the
  // restart.
  auto again = std::make_unique<TestClient>(server->port());
  net::LoginFields f;
  f.strID = "alice";
  f.strPwd = "pass1234";
  f.m_strMainVersion = "108";
  ASSERT_EQ(again->call(*net::req_Login(f))->result, 0);
  // The helpers take a TableBot, so the new connection is wrapped in one under alice's id, which
  // her old bot still holds.
  TableBot back(std::move(again), alice->id(), 1);
  EXPECT_EQ(owned(back), expected);
}

TEST_F(Decorations, TheOpponentIsToldThePlayersLookAfterTheEntryDetails) {
  start_rooms();
  auto alice = shopper("alice");
  auto bob = player("bob", 1'000'000);
  ASSERT_EQ(buy(*alice, kOutline, 2), net::buy_results::kBought);
  ASSERT_EQ(buy(*alice, kEntrance, 5), net::buy_results::kBought);
  ASSERT_EQ(buy(*alice, kProfile, 3), net::buy_results::kBought);
  ASSERT_EQ(buy(*alice, kVoice, 2), net::buy_results::kBought);
  for (auto [kind, idx] : std::initializer_list<std::pair<int, int>>{{kOutline, 2}, {kEntrance, 5}, {kProfile, 3}, {kVoice, 2}}) {
    ASSERT_EQ(wear(*alice, kind, idx, true), equip::kDone);
  }
  // This comes after the purchases because the 500,000,000 a shopper starts with is far above the
  // room's upper limit.
  set_money(alice->id(), 5'000'000);  // room type 2 seats players holding 100,000 to 10,000,000
  // The callbacks below write into these by reference, so they have to stay alive for as long as
  // the bots are pumped.
  std::map<std::int64_t, net::UserLookReply> bob_saw, alice_saw;
  std::vector<std::string> bob_order;
  // Set before either player enters, so that no entry message is missed. Every code is recorded,
  // not just the looks, because the order is checked at the end.
  bob->on_received = [&](const Reply& r) {
    bob_order.push_back(r.code);
    if (r.code == "153200") {
      auto look = net::parse_UserLook_reply(r.text);
      ASSERT_TRUE(look);
      bob_saw[look->Unique] = *look;
    }
  };
  alice->on_received = [&](const Reply& r) {
    if (r.code == "153200") alice_saw[net::parse_UserLook_reply(r.text)->Unique] = *net::parse_UserLook_reply(r.text);
  };
  // Alice has her room number before bob enters, so the two entries cannot race and she is already
  // seated when he comes.
  alice->enter(2);
  ASSERT_TRUE(run({alice.get()}, [&] { return !alice->room_no.empty(); }));
  bob->enter(2);
  ASSERT_TRUE(run({alice.get(), bob.get()}, [&] { return bob_saw.contains(alice->id()) && alice_saw.contains(bob->id()); }));
  // Alice shows image 3, entrance effect 5, and 2 for both outline and voice set. Bob bought
  // nothing, so he has default image 1001, two zeros and a -1, which cannot be mistaken for voice
  // set 0, a real one.
  EXPECT_EQ(bob_saw[alice->id()], (net::UserLookReply{alice->id(), 3, 2, 5, 2}));
  EXPECT_EQ(alice_saw[bob->id()], (net::UserLookReply{bob->id(), 1001, 0, 0, -1}));
  // Each look follows its player's UserEntry.
  for (std::size_t i = 0; i < bob_order.size(); ++i) {
    // The code directly before each look must be the entry, with nothing in between. The wait
    // above made sure that bob received at least one look, so this check does run.
    if (bob_order[i] == "153200") {
      ASSERT_GT(i, 0U);
      EXPECT_EQ(bob_order[i - 1], "153100");
    }
  }
}

TEST_F(Decorations, MoneyRequestsOfAnAccountWithoutTheAdultVerificationAreRefused) {
  // This local folder hides the fixture's counter of the same name inside this test; buy still
  // uses the counter.
  TempDir keys;
  const StoreSecretKey secret = load_or_create_store_key((keys.path() / "store.key").string());
  const StorePublicKey pub = public_key_of(secret);
  // The key has to be in the config before start_rooms, which builds the server from it.
  config.store_public_key = to_hex(pub.data(), pub.size());
  start_rooms();
  auto carol = player("carol", 500'000'000, 1, Adult::unverified);  // the adult check is on
  EXPECT_EQ(buy(*carol, kOutline, 1), net::buy_results::kNotVerified);
  StoreReceipt r{"txn-carol-1", "cash3300", carol->id(), 1, ""};
  // Signing fills in the empty signature, so it must come before the request fields are copied
  // from the receipt.
  sign_receipt(r, secret);
  const net::StoreReceiptFields fields{carol->id(), r.transaction_id, r.product_id, r.account_id, r.time, r.signature_hex};
  EXPECT_EQ(carol->client().call(*net::req_StoreReceipt(fields))->result, net::receipt_results::kNotVerified);
  // Neither refused request may have moved any money.
  EXPECT_EQ(money_of(carol->id()), 500'000'000);
  // Verified, the same requests go through, and the receipt signed with the configured key is good.
  server->storage().set_adult(carol->id(), true);
  EXPECT_EQ(buy(*carol, kOutline, 1), net::buy_results::kBought);
  // The very same receipt is sent again, so the refusal must not have used up its transaction id.
  EXPECT_EQ(carol->client().call(*net::req_StoreReceipt(fields))->result, net::receipt_results::kCredited);
  // The outline costs 5,000,000 and the receipt brings 54,000,000, which leaves 549,000,000.
  EXPECT_EQ(money_of(carol->id()), 500'000'000 - 5'000'000 + 54'000'000);
}

TEST_F(Decorations, ABadStoreKeyOrCatalogueStopsTheServerAtStart) {
  // Each config is a copy of the working one with a single field spoiled, so that field accounts
  // for the exception. The constructor alone must throw; start is never called.
  ServerConfig bad_key = config;
  bad_key.store_public_key = "not-a-key";
  EXPECT_THROW({ Server s(bad_key); }, std::runtime_error);
  ServerConfig no_catalogue = config;
  // Nothing writes this file into the fresh temporary folder, so the path leads nowhere.
  no_catalogue.catalogue_path = (dir.path() / "missing.json").string();
  EXPECT_THROW({ Server s(no_catalogue); }, std::runtime_error);
}

}  // namespace
}  // namespace gostop::server::testing
