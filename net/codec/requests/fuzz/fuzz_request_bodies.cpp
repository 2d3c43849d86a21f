// libFuzzer target: every request parser over arbitrary body text. A body that parses must build back
// into a body that parses to the same fields.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "net/codec/requests/all_requests.h"

namespace {

using namespace gostop::net;

// Runs one round trip: parse, build from the fields, parse again. A body the parser refuses is a
// normal outcome and ends the check quietly. Fields is deduced from the parser's signature, so a
// parser and a builder lambda taking another struct do not compile together. Only the body is
// compared; the header of the rebuilt request is not looked at.
template <typename Fields, typename Build>
void check(std::optional<Fields> (*parse)(std::string_view), Build build, std::string_view body) {
  const std::optional<Fields> first = parse(body);
  if (!first) return;
  const std::optional<Request> rebuilt = build(*first);
  if (!rebuilt) std::abort();  // a body the server accepts must be one the client can send
  // Compares fields rather than body bytes, so two spellings of the same values are accepted. The
  // comparison is between optionals: a rebuilt body that no longer parses differs from first and
  // aborts as well.
  if (parse(rebuilt->body) != first) std::abort();
}

}  // namespace

// Hands the same bytes to each parser in turn, so one input can exercise several requests with the
// same field layout. A new request needs its own block here to be covered.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  // Wraps the result of a builder that cannot refuse, giving check the optional it tests.
  auto some = [](auto request) { return std::optional<Request>(std::move(request)); };
  check(
      parse_Pause, [&](const PauseFields& f) { return some(req_Pause(f.nUniqueID, f.nType)); }, body);
  check(
      parse_GetIP, [&](const GetIPFields& f) { return some(req_GetIP(f.m_MainGateWay)); }, body);
  // req_Login already returns an optional and is passed on unwrapped: if the parser let through a
  // text that the builder refuses, check would abort.
  check(
      parse_Login, [](const LoginFields& f) { return req_Login(f); }, body);
  // Registration cannot use check, because its last field does not survive a rebuild. A body
  // ending in "7" comes back with "0", so the parsed copy is set to "0" before comparing.
  if (auto registration = parse_Register(body)) {
    registration->strReserved = "0";  // the builder always writes "0" in the last field
    const auto rebuilt = req_Register(*registration);
    if (!rebuilt || parse_Register(rebuilt->body) != registration) std::abort();
  }
  check(
      parse_TavroMoney, [&](const UserFields& f) { return some(req_TavroMoney(f.nUniqueID)); }, body);
  check(
      parse_UserMoney,
      [&](const UserMoneyFields& f) { return some(req_UserMoney(f.nUniqueID, f.nSelectUnique)); }, body);
  check(
      parse_ChangeGameMoney,
      [&](const ChangeGameMoneyFields& f) { return some(req_ChangeGameMoney(f.nUniqueID, f.nCash)); }, body);
  check(
      parse_NoitceList, [&](const NoitceListFields& f) { return some(req_NoitceList(f.nUniqueID, f.nType)); },
      body);
  check(
      parse_EnquirySend, [&](const EnquirySendFields& f) { return some(req_EnquirySend(f)); }, body);
  check(
      parse_AttendanceInfo, [&](const UserFields& f) { return some(req_AttendanceInfo(f.nUniqueID)); }, body);
  check(
      parse_AttendanceCheck, [&](const UserFields& f) { return some(req_AttendanceCheck(f.nUniqueID)); }, body);
  check(
      parse_EnquiryList, [&](const UserFields& f) { return some(req_EnquiryList(f.nUniqueID)); }, body);
  check(
      parse_FreeRefill, [&](const FreeRefillFields& f) { return some(req_FreeRefill(f.nUniqueID, f.nGold)); },
      body);
  check(
      parse_AlarmConsent, [&](const AlarmConsentFields& f) { return some(req_AlarmConsent(f)); }, body);
  check(
      parse_BuyItem, [](const BuyItemFields& f) { return req_BuyItem(f); }, body);
  check(
      parse_StoreReceipt, [](const StoreReceiptFields& f) { return req_StoreReceipt(f); }, body);
  check(
      parse_OwnedItems, [&](const UserFields& f) { return some(req_OwnedItems(f.nUniqueID)); }, body);
  check(
      parse_EquipItem, [&](const EquipItemFields& f) { return some(req_EquipItem(f)); }, body);
  check(
      parse_MyInfoStats, [&](const UserFields& f) { return some(req_MyInfoStats(f.nUniqueID)); }, body);
  check(
      parse_PlayLimits, [&](const UserFields& f) { return some(req_PlayLimits(f.nUniqueID)); }, body);
  // The three limit requests share LimitChoiceFields, so the compiler would not notice a parser
  // paired with another one's builder; keep each pair matched by name.
  check(
      parse_SetDayLimit, [&](const LimitChoiceFields& f) { return some(req_SetDayLimit(f.nUniqueID, f.nChoice)); },
      body);
  check(
      parse_SetLimitTime,
      [&](const LimitChoiceFields& f) { return some(req_SetLimitTime(f.nUniqueID, f.nChoice)); }, body);
  check(
      parse_SetLimitPlay,
      [&](const LimitChoiceFields& f) { return some(req_SetLimitPlay(f.nUniqueID, f.nChoice)); }, body);
  check(
      parse_RoomEntryStay,
      [&](const RoomEntryStayFields& f) { return some(req_RoomEntryStay(f.nUniqueID, f.nRoomType)); }, body);
  check(
      parse_RoomOut, [&](const RoomFields& f) { return some(req_RoomOut(f.nUniqueID, f.strRoomNo)); }, body);
  check(
      parse_TurnEnd,
      [&](const SeatFields& f) { return some(req_TurnEnd(f.nUniqueID, f.strRoomNo, f.nMySeat)); }, body);
  // The fields are passed by position, so their order must follow the builder's parameters.
  // Swapping CardPut and CardPut2 would go unnoticed while both are equal and abort once an input
  // makes them differ.
  check(
      parse_PutCard,
      [&](const PutCardFields& f) {
        return some(req_PutCard(f.nUniqueID, f.nUnique, f.strRoomNo, f.nSeat, f.CardPut, f.CardPut2,
                                f.CardPut3, f.CardBoard));
      },
      body);
  check(
      parse_PutCardShake,
      [&](const PutCardShakeFields& f) {
        return some(
            req_PutCardShake(f.nUniqueID, f.strRoomNo, f.nMySeat, f.PutCard, f.Card1, f.Card2, f.Card3));
      },
      body);
  check(
      parse_GoStop,
      [&](const PlayerDecisionFields& f) {
        return some(req_GoStop(f.nUniqueID, f.Unique, f.strRoomNo, f.nType));
      },
      body);
  // The money, the score and the mission flag all have to survive the round trip, since check
  // compares the whole struct.
  check(
      parse_ResultMoney,
      [&](const ResultMoneyFields& f) {
        return some(
            req_ResultMoney(f.nUniqueID, f.Unique, f.strRoomNo, f.nMoney, f.nScore, f.bCheckZeltMisson));
      },
      body);
  check(
      parse_MoneySteal,
      [&](const MoneyStealFields& f) {
        return some(req_MoneySteal(f.nUniqueID, f.strRoomNo, f.nMySeat, f.Money));
      },
      body);
  // Zero tells libFuzzer the input ran normally; failures are reported only through abort.
  return 0;
}
