// The protocol handler: routes each inbound message to its reply handler, and watches the connection.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/app_context.h"
#include "net/codec/byte_buffer.h"
#include "net/codec/command_table.h"
#include "net/codec/wire.h"
#include "net/link/main_socket.h"
#include "platform/runtime/runtime.h"

namespace gostop::net {

// cSocketProcess: the dispatcher and the connection-loss watch of one client. Reply handlers are
// registered by command code by the features that own the messages; DataProcess reads the result
// code and the count of each message and calls the handler of its code ("Rec = " and the code is
// written for every message; a code with no handler goes no further). It also fills the app's
// disconnect and log-out hooks, so the dialogs' "OnGoLogin", log-out and quit actions reach the
// connection; the hooks are emptied again when it is destroyed. It opens no dialog: a lost connection is
// reported to the connection-lost handler and the start of each reply to the reply-start handler; what the
// player sees is the app's choice (app/dialogs/connection_lost_notice.h, app/dialogs/reply_start_notice.h).
class cSocketProcess {
 public:
  // A reply handler: the result code (0 to 255), the count, and the body positioned at the payload.
  using ReplyHandler = std::function<void(std::int32_t nCommend2, std::int32_t nCount, ByteBuffer& _bytebuffer)>;
  // Told when a reply handler begins: whether the reply is the database failure (result 250), and the
  // action its dialog's button should take.
  using ReplyStartHandler = std::function<void(bool db_failure, const std::string& action)>;
  // Told of a lost connection; returns whether the player was told (false: tell it again next frame).
  using ConnectionLostHandler = std::function<bool()>;

  // What the common start of a reply handler found (see begin_reply).
  enum class ReplyStart {
    success,     // result 0: read the payload
    db_failure,  // result 250: the reply-start handler has been told (the failure dialog); stop
    other_code,  // any other result: the handler acts on the codes it knows, ignores the rest
  };

  static constexpr std::uint8_t kDbFailureCode = 250;
  // After the connection's step in the same frame.
  static constexpr int kUpdateOrder = MAINSOCKET::kUpdateOrder + 10;

  cSocketProcess(MAINSOCKET& socket, app::AppContext& app, ReplyStartHandler reply_start);
  ~cSocketProcess();
  cSocketProcess(const cSocketProcess&) = delete;
  cSocketProcess& operator=(const cSocketProcess&) = delete;

  // Registers the handler of an inbound message. Handlers are registered while the client is built,
  // so a mistake stops it there: std::logic_error, naming the code and the handler, for a message the
  // server never sends, for an empty handler, and for a message that already has a handler.
  void register_handler(Msg id, ReplyHandler handler);
  // The same by code (tests, tools); a code missing from the command table throws as well.
  void register_handler(std::string_view code, ReplyHandler handler);
  bool has_handler(Msg id) const;
  bool has_handler(std::string_view code) const;

  // One complete message: header included, terminator excluded, body already inflated.
  void DataProcess(std::span<const std::uint8_t> Data, std::int32_t nDataLength);
  void DataProcess(const Message& message);

  // The common start of every reply handler: tells the reply-start handler (which hides the loading
  // overlay and, on result 250, opens the database-failure dialog with the action `db_failure_action`).
  ReplyStart begin_reply(std::int32_t nCommend2, const std::string& db_failure_action = "OnExit");
  // The text payload (R_STRING.recv), for the typed reply parsers of net/codec/replies. A payload of
  // odd byte length gets a debug line; its last byte is left out.
  std::string read_text(ByteBuffer& _bytebuffer);
  // The text payload split at "|", read the same way.
  std::vector<std::string> read_fields(ByteBuffer& _bytebuffer);

  // The pause report (req_Pause) with nUniqueID and nType (1 paused, 0 resumed), when connected.
  void req_Pause(std::int32_t nType);
  void OnApplicationPause(bool paused) { req_Pause(paused ? 1 : 0); }
  // Quitting disconnects.
  void OnApplicationQuit() { socket_.ServerDisConnect(); }

  // The connection-loss watch, once per frame: with the connection gone and neither flag set, it tells
  // the connection-lost handler, and sets bOneServerOut once the handler answers that the player was
  // told. Without a handler nothing happens.
  void update();
  void set_connection_lost_handler(ConnectionLostHandler handler) { connection_lost_ = std::move(handler); }
  // Registers update() as an update hook of `runtime`, kept while this lives.
  void attach(platform::Runtime& runtime);

  bool bOneServerOut = false;  // the player has been told of the lost connection
  bool bLogout = false;        // logged out, or on the way to the login screen

 private:
  app::DebugLog& log() { return app_.log; }

  MAINSOCKET& socket_;
  app::AppContext& app_;
  ReplyStartHandler reply_start_;
  ConnectionLostHandler connection_lost_;
  std::map<std::string, ReplyHandler, std::less<>> handlers_;
  ByteBuffer buffer_;  // reused for every message
  platform::UpdateHooks::Registration hook_;
};

}  // namespace gostop::net
