/*
 * Turns each match request into one network message and sends it at once on the main-server
 * socket. Each method passes its arguments to the builder of the same name, adding the sender's id
 * and, where the builder takes them, the room number and local seat. These are read anew at every
 * call, so a request carries the room and seat current at that moment. No method keeps state or
 * waits for an answer.
 */
#include "table/flow/net_match_requests.h"

#include "net/codec/requests/lobby_requests.h"
#include "net/codec/requests/match_requests.h"
#include "net/codec/requests/result_requests.h"
#include "net/codec/requests/room_requests.h"

namespace gostop::table::flow {

void NetMatchRequests::req_RoomEntryStay(std::int32_t t) { socket_.SendMsg(net::req_RoomEntryStay(me(), t)); }
void NetMatchRequests::req_RoomEntrySuc() { socket_.SendMsg(net::req_RoomEntrySuc(me(), room())); }
void NetMatchRequests::req_RoomUserInfo() { socket_.SendMsg(net::req_RoomUserInfo(me())); }
void NetMatchRequests::req_UserMoney(std::int64_t u) { socket_.SendMsg(net::req_UserMoney(me(), u)); }
void NetMatchRequests::req_RoomEntryCancel() { socket_.SendMsg(net::req_RoomEntryCancel(me(), room())); }

void NetMatchRequests::req_RoomOut() {
  // Leaving takes more than one message, so the builder returns a list, and the loop sends it in
  // the list's order.
  for (const net::Request& r : net::room_out_requests(me(), room())) socket_.SendMsg(r);
}

void NetMatchRequests::req_SelectSunCard(std::int32_t i) {
  socket_.SendMsg(net::req_SelectSunCard(me(), room(), seat(), i));
}

void NetMatchRequests::req_4CardChoice(std::int32_t t) { socket_.SendMsg(net::req_4CardChoice(me(), room(), seat(), t)); }
void NetMatchRequests::req_TurnEnd() { socket_.SendMsg(net::req_TurnEnd(me(), room(), seat())); }

void NetMatchRequests::req_PutCard(std::int64_t nUnique, std::int32_t a, std::int32_t b, std::int32_t c,
                                   std::int32_t d) {
  // The sender's id and the playing id travel separately. The seat is worked out from nUnique, not
  // taken straight from seat(), because the player may be the client-played opponent.
  socket_.SendMsg(net::req_PutCard(me(), nUnique, room(), net::seat_for_player(nUnique, me(), seat()), a, b, c, d));
}

void NetMatchRequests::req_PutCardSelect() { socket_.SendMsg(net::req_PutCardSelect(me(), room(), seat())); }

void NetMatchRequests::req_PutCardShake(std::int32_t p, std::int32_t a, std::int32_t b, std::int32_t c) {
  socket_.SendMsg(net::req_PutCardShake(me(), room(), seat(), p, a, b, c));
}

void NetMatchRequests::req_GoStop(std::int64_t u, std::int32_t t) { socket_.SendMsg(net::req_GoStop(me(), u, room(), t)); }
// As in req_GoStop, the deciding player's id goes along and no seat is sent.
void NetMatchRequests::req_9CardMove(std::int64_t u, std::int32_t t) {
  socket_.SendMsg(net::req_9CardMove(me(), u, room(), t));
}
void NetMatchRequests::req_Nagari() { socket_.SendMsg(net::req_Nagari(me(), room())); }
void NetMatchRequests::req_ResultCard(std::int64_t u) { socket_.SendMsg(net::req_ResultCard(me(), u, room())); }

void NetMatchRequests::req_ResultMoney(std::int64_t u, std::int64_t m, std::int32_t s, bool z) {
  socket_.SendMsg(net::req_ResultMoney(me(), u, room(), m, s, z));
}

void NetMatchRequests::req_MoneySteal(std::int64_t m) { socket_.SendMsg(net::req_MoneySteal(me(), room(), seat(), m)); }
void NetMatchRequests::req_Ranker(std::int64_t u) { socket_.SendMsg(net::req_Ranker(me(), u)); }

}  // namespace gostop::table::flow
