// The store's receipt as the stand-in answers it, read strictly.
#include <gtest/gtest.h>

#include <thread>

#include "platform/device/store_purchaser.h"

namespace gostop::platform {
namespace {

// Compares field by field, so a reader that swaps two fields or turns a number into text fails
// here.
TEST(StoreReceipt, ReadsTheStandInsAnswerAndRefusesAnyOtherShape) {
  const auto good = read_store_receipt(
      R"({"transaction":"t-1","product":"cash3300","account":77,"time":1700000000,"signature":"ab"})");
  ASSERT_TRUE(good.has_value());
  EXPECT_EQ(good->transaction, "t-1");
  EXPECT_EQ(good->product, "cash3300");
  EXPECT_EQ(good->account, 77);
  EXPECT_EQ(good->time, 1700000000);
  EXPECT_EQ(good->signature, "ab");
  // These fail for three reasons: the text is no JSON object, a key is missing, or a value has the
  // wrong kind, such as the account as the text "77", a time of 1.5 or a numeric transaction.
  for (const char* bad : {"", "[]", "{}", "not json",
                          R"({"transaction":"t","product":"p","account":"77","time":1,"signature":"s"})",
                          R"({"transaction":"t","product":"p","account":77,"time":1.5,"signature":"s"})",
                          R"({"transaction":1,"product":"p","account":77,"time":1,"signature":"s"})",
                          R"({"product":"p","account":77,"time":1,"signature":"s"})"}) {
    EXPECT_FALSE(read_store_receipt(bad).has_value()) << bad;
  }
}

TEST(StorePurchaser, BuysNothingBeforeTheStoreHasAnswered) {
  // The test relies on nothing listening on port 1 of the loopback address; the 500 ms time-out
  // keeps the failing request short.
  HttpClient http("127.0.0.1", 1, std::chrono::milliseconds(500));
  StorePurchaser store(http);
  EXPECT_FALSE(store.purchase("cash3300", 77, [](const StorePurchase&) {}));
  bool answered = false;
  bool ok = true;
  store.initialize({"cash3300"}, [&](bool result, const std::string&) {
    answered = true;
    ok = result;
  });
  // Allows at least 400 x 5 ms = 2 s, well above the 500 ms time-out. The result arrives through
  // poll(), so sleeping alone would not be enough.
  for (int i = 0; i < 400 && !answered; ++i) {
    store.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(answered);
  EXPECT_FALSE(ok);
  EXPECT_FALSE(store.is_initialized());
  EXPECT_FALSE(store.has_product("cash3300"));
  // A failed initialization has to leave purchases refused, just as they were before it.
  EXPECT_FALSE(store.purchase("cash3300", 77, [](const StorePurchase&) {}));
}

}  // namespace
}  // namespace gostop::platform
