// The dispatcher, the common reply start and the connection-loss watch.
#include "net/link/socket_process.h"

#include <exception>
#include <stdexcept>

#include "net/codec/command_table.h"
#include "net/codec/pkmaker.h"
#include "net/codec/reply.h"
#include "net/codec/requests/link_requests.h"

namespace gostop::net {

cSocketProcess::cSocketProcess(MAINSOCKET& socket, app::AppContext& app, ReplyStartHandler reply_start)
    : socket_(socket), app_(app), reply_start_(std::move(reply_start)) {
  socket_.set_message_handler([this](const Message& message) { DataProcess(message); });
  app_.control.disconnect = [this] { socket_.ServerDisConnect(); };
  app_.control.set_logout = [this] { bLogout = true; };
}

// The socket and the app context are only referenced and may live on, so every callback that
// captured this object has to be emptied.
cSocketProcess::~cSocketProcess() {
  socket_.set_message_handler({});
  app_.control.disconnect = {};
  app_.control.set_logout = {};
}

// The name and the code are put together before the checks so that each exception can say which
// registration was wrong.
void cSocketProcess::register_handler(Msg id, ReplyHandler handler) {
  const CommandInfo& info = command(id);
  const std::string name = "_rec_" + std::string(info.inbound() ? info.in_name : info.name);
  const std::string where = "reply handler " + name + " for " + std::string(info.code) + ": ";
  if (!info.inbound()) throw std::logic_error(where + "the server never sends this message");
  if (!handler) throw std::logic_error(where + "the handler is empty");
  // emplace leaves an existing entry alone and reports false, so a second registration throws and
  // the first handler stays in place.
  if (!handlers_.emplace(std::string(info.code), std::move(handler)).second) {
    throw std::logic_error(where + "the message already has a handler");
  }
}

void cSocketProcess::register_handler(std::string_view code, ReplyHandler handler) {
  const CommandInfo* info = find_command(code);
  if (info == nullptr) {
    throw std::logic_error("reply handler for " + std::string(code) + ": no message has this code");
  }
  // Going through the id overload applies the same three checks to handlers registered by code.
  register_handler(info->id, std::move(handler));
}

bool cSocketProcess::has_handler(Msg id) const { return has_handler(code_of(id)); }

bool cSocketProcess::has_handler(std::string_view code) const { return handlers_.find(code) != handlers_.end(); }

void cSocketProcess::DataProcess(std::span<const std::uint8_t> Data, std::int32_t nDataLength) {
  // The length is clamped to what the span holds: with 10 bytes of data, 50 becomes 10 and -1
  // becomes 0.
  const std::size_t length = nDataLength < 0 ? 0 : std::min(Data.size(), static_cast<std::size_t>(nDataLength));
  if (length < 6) {
    log().line("Rec dropped = message shorter than its code");
    return;
  }
  Message message;
  message.code.assign(reinterpret_cast<const char*>(Data.data()), 6);
  message.compressed = length > 6 && Data[6] == '1';
  // A message of six or seven bytes has no body. The flag is only recorded; the body is copied as
  // it stands, since it must already be inflated.
  if (length > kHeaderSize) message.body.assign(Data.begin() + kHeaderSize, Data.begin() + static_cast<std::ptrdiff_t>(length));
  DataProcess(message);
}

void cSocketProcess::DataProcess(const Message& message) {
  log().line("Rec = " + message.code);
  // One buffer serves every message, so a handler must finish reading before it returns and must
  // not keep the reference.
  buffer_.reset();
  if (!message.body.empty() && !buffer_.put(message.body)) {
    log().line("Rec dropped = body longer than 49152 bytes");
    return;
  }
  // These two reads must stay in this order, before the handler call, because they move the buffer
  // on to the payload: a body starting 00 03 00 gives result 0, count 3 and a payload at offset 3.
  const std::int32_t result = PKMAKER::get_Byte(buffer_);
  const std::int32_t count = PKMAKER::get_short(buffer_);
  const auto it = handlers_.find(message.code);
  if (it == handlers_.end()) return;
  try {
    it->second(result, count, buffer_);
  } catch (const std::exception& e) {
    // One faulty handler must not stop the frame loop; the next message is handled as usual.
    log().line("Rec failed = " + message.code + " (" + e.what() + ")");
  }
}

// The reply-start handler is called for every result, success included, before the outcome is
// returned: 0 gives success, 250 db_failure and 7 other_code.
cSocketProcess::ReplyStart cSocketProcess::begin_reply(std::int32_t nCommend2, const std::string& db_failure_action) {
  const bool db_failure = nCommend2 == kDbFailureCode;
  if (reply_start_) reply_start_(db_failure, db_failure_action);
  if (nCommend2 == 0) return ReplyStart::success;
  return db_failure ? ReplyStart::db_failure : ReplyStart::other_code;
}

std::string cSocketProcess::read_text(ByteBuffer& _bytebuffer) {
  R_STRING text;
  text.recv(_bytebuffer);
  if (text.odd) log().line("Rec odd text length; last byte ignored");
  // A returned member is not moved implicitly, so std::move spares a copy of the text.
  return std::move(text.strMsg);
}

std::vector<std::string> cSocketProcess::read_fields(ByteBuffer& _bytebuffer) { return split_fields(read_text(_bytebuffer)); }

void cSocketProcess::req_Pause(std::int32_t nType) {
  if (!socket_.IsConnected()) return;
  socket_.SendMsg(net::req_Pause(app_.globals.nUniqueID, nType));
}

// bOneServerOut acts as a latch: once set, the handler is not called again until something outside
// this function clears it. A handler that answers false is asked again next frame, and bLogout
// keeps an intended disconnect from being reported as a loss.
void cSocketProcess::update() {
  if (socket_.IsConnected() || bOneServerOut || bLogout) return;
  if (connection_lost_ && connection_lost_()) bOneServerOut = true;
}

void cSocketProcess::attach(platform::Runtime& runtime) {
  // The order works out at -140, after the socket's -150, so a message completed in this frame is
  // handled before the loss check.
  hook_ = runtime.hooks().add(kUpdateOrder, [this] { update(); });
}

}  // namespace gostop::net
