// One room of a stake type: up to two players, seating and leaving, and the games they play one after
// the other on the server's own table (MatchGame). Everything a room does runs on its own strand, so a
// room never races with itself; the public calls post onto the strand and may come from any thread.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <asio.hpp>

#include "net/codec/requests/match_requests.h"
#include "net/codec/requests/result_requests.h"
#include "server/game/first_pick.h"
#include "server/game/game_random.h"
#include "net/codec/replies/shop_replies.h"
#include "server/game/match_game.h"
#include "server/game/settlement.h"
#include "server/net/session.h"
#include "server/rooms/room_context.h"

namespace gostop::server {

// A player seated in a room.
struct RoomPlayer {
  std::int64_t account = 0;
  std::string login_id;
  net::UserLookReply look;     // the equipped decorations the opponent is told with the entry
  std::shared_ptr<Session> session;
  bool confirmed = false;      // sent RoomEntrySuc since the current pairing
  bool absent = false;         // gone or silent during a game; the server plays its seat
  bool exit_reserved = false;  // leaves when the running game ends
  bool settling = false;       // its login waits until the game it left is over
};

class Room : public std::enable_shared_from_this<Room> {
 public:
  enum class State { waiting, seating, picking, playing, result, closed };

  Room(RoomContext& ctx, int number, int type);

  int number() const { return number_; }
  int type() const { return type_; }
  std::string number_text() const { return std::to_string(number_); }

  // Runs `f` on the room's strand.
  void post(std::function<void()> f);
  // Starts watching the players' connections. Call once after creation.
  void start();
  // Server shutdown: a running game is voided, timers stop; the future is ready when that is done.
  std::future<void> shut_down();

  // Requests, already checked for the sender's own id; each posts onto the strand.
  void join(RoomPlayer player);
  void entry_confirmed(std::shared_ptr<Session> session);
  void user_info(std::shared_ptr<Session> session);
  void cancel(std::shared_ptr<Session> session);
  void out(std::shared_ptr<Session> session);
  void select_sun_card(std::shared_ptr<Session> session, net::SelectSunCardFields f);
  void four_card_choice(std::shared_ptr<Session> session, net::FourCardChoiceFields f);
  void turn_end(std::shared_ptr<Session> session, net::SeatFields f);
  void put_card(std::shared_ptr<Session> session, net::PutCardFields f);
  void put_card_select(std::shared_ptr<Session> session, net::SeatFields f);
  void put_card_shake(std::shared_ptr<Session> session, net::PutCardShakeFields f);
  void ninth_month(std::shared_ptr<Session> session, net::PlayerDecisionFields f);
  void go_stop(std::shared_ptr<Session> session, net::PlayerDecisionFields f);
  void nagari(std::shared_ptr<Session> session, net::RoomFields f);
  void result_card(std::shared_ptr<Session> session, net::ResultCardFields f);
  void result_money(std::shared_ptr<Session> session, net::ResultMoneyFields f);
  void money_steal(std::shared_ptr<Session> session, net::MoneyStealFields f);
  void session_closed(std::shared_ptr<Session> session);

  // Test observers (strand only, or after the room has gone quiet).
  State state() const { return state_; }
  const MatchGame* game() const { return game_.get(); }

 private:
  // Membership (room.cpp).
  int seat_of(const Session& session) const;  // -1 when the session is not a present player here
  int seat_of_account(std::int64_t account) const;
  bool room_matches(const std::string& room_no, const Session& session, const char* what) const;
  void send(int seat, net::Msg code, std::string_view text, std::uint8_t result = 0);
  void send_to(const std::shared_ptr<Session>& session, net::Msg code, std::string_view text,
               std::uint8_t result = 0);
  void broadcast(net::Msg code, std::string_view text, std::uint8_t result = 0);
  // The same with a reply from the typed builders.
  void send(int seat, const net::ServerReply& reply) { send(seat, reply.message, reply.text, reply.result); }
  void send_to(const std::shared_ptr<Session>& session, const net::ServerReply& reply) {
    send_to(session, reply.message, reply.text, reply.result);
  }
  void broadcast(const net::ServerReply& reply) {
    broadcast(reply.message, reply.text, reply.result);
  }
  void send_user_entries(int to_seat);
  // A frame for a session: sent at once, or, while a request runs on the strand, gathered and sent
  // with the request's other frames for that session in one post when it ends.
  void deliver(const std::shared_ptr<Session>& session, Session::Frame frame);
  void flush_replies();
  void leave(int seat);
  void announce_departure(std::int64_t account, const std::shared_ptr<Session>& leaver);
  void remove_everyone();
  void poll_connections();
  void arm(int seat, int ms, std::function<void()> fire);
  void arm_step(int ms, std::function<void()> fire);
  void cancel_timers();

  // A game is being played and open to plays (the room's seats are the game's seats).
  bool in_play() const { return state_ == State::playing && game_ && game_open_ && !game_->over(); }
  // Games: the start (room_match.cpp), play (room_turns.cpp) and the end (room_result.cpp).
  void start_game();
  void pick(int seat, int slot);
  void deal();
  void open_game();
  void announce_opening(const Opening& opening);
  void after_action();
  void check_turn_end();
  void rearm();
  // Absent seats (room_absent.cpp).
  void mark_absent(int seat, const std::string& why);
  void note_absent_hand(int seat);
  void play_absent_seat(int seat);
  void play_absent_card(int seat);
  void cannot_play_absent(int seat, const std::string& what);
  void finish_game();
  // `limited`: the game's players a play limit now keeps out of rooms (read on the worker).
  void settled(std::int64_t game_no, const GameSettlementResult& result, const std::vector<std::int64_t>& limited = {});
  void settlement_delayed(std::int64_t game_no, const std::string& key);
  void compare_claims();
  // `limited`: accounts a play limit now keeps out of rooms; they leave like those who cannot pay.
  void depart_after_game(std::array<std::optional<std::int64_t>, 2> money,
                         const std::vector<std::int64_t>& limited = {});
  int mission_draw();
  std::string game_key() const;
  // The DisconnectUser reply telling the other player that `seat` is gone, with its hand during a game.
  net::ServerReply disconnect_reply(int seat) const;
  int acting_seat(const Session& session, std::int64_t unique, int& target, std::string& why) const;

  RoomContext& ctx_;
  const int number_;
  const int type_;
  const std::int64_t stake_;
  const std::int64_t min_money_;
  asio::strand<asio::io_context::executor_type> strand_;
  std::array<asio::steady_timer, 2> timers_;
  std::array<std::uint64_t, 2> timer_gen_{};
  asio::steady_timer step_timer_;
  std::uint64_t step_gen_ = 0;
  asio::steady_timer poll_timer_;
  std::unique_ptr<GameRandom> random_;
  bool batching_ = false;
  std::vector<std::pair<std::shared_ptr<Session>, std::vector<Session::Frame>>> pending_;

  State state_ = State::waiting;
  std::vector<RoomPlayer> players_;  // index = seat: 0 the one who waited, 1 the newcomer
  int nagari_ = 0;
  std::int64_t game_no_ = 0;
  std::optional<FirstPick> pick_;
  std::unique_ptr<MatchGame> game_;  // the running game, or the last one until the next deal
  bool game_open_ = false;           // the deal's animation is over: plays are accepted
  std::array<bool, 2> turn_end_seen_{};
  std::array<std::int64_t, 2> game_accounts_{};  // the accounts of the current game by seat
  // The hand list of each absent seat, in the order its opponent's client was given it (DisconnectUser);
  // the server plays its front as that client would.
  std::array<std::vector<match::Serial>, 2> absent_hands_{};
  std::int64_t game_started_at_ = 0;             // when the current game began (its play time)

  struct Claim {
    std::int64_t sender = 0;
    net::ResultMoneyFields fields;
  };
  std::vector<Claim> claims_;
  std::optional<GameSettlementResult> settlement_;
  std::int64_t unsettled_game_ = 0;  // a game of this room whose settlement is pending in the outbox
  bool deferred_start_ = false;      // a game was due while it was: it starts once the settlement lands
};

const char* room_state_name(Room::State state);

}  // namespace gostop::server
