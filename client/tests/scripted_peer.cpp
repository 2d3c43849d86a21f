/*
 * Runs a loopback TCP server on its own thread, which cuts incoming bytes into frames at "<End>",
 * decodes and records each one, then sends what the answer registered for its code returns. Test
 * threads register answers and read the records while that thread runs, so the answers, the
 * records and the current descriptor share one mutex. The accept thread alone closes connection
 * descriptors; other threads only send on them or shut them down.
 */
#include "client/tests/scripted_peer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <cstring>

namespace gostop::client::testing {

namespace {

// The lead byte gives the sequence length and its top bits; each further byte adds six bits. The
// input is expected to be valid UTF-8, as stray continuation bytes are not rejected.
std::string utf16le_from_utf8(const std::string& text) {
  std::string out;
  auto put = [&](std::uint32_t unit) {
    out.push_back(static_cast<char>(unit & 0xFF));
    out.push_back(static_cast<char>((unit >> 8) & 0xFF));
  };
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    std::uint32_t cp = 0;
    std::size_t n = 1;
    if (c < 0x80) {
      cp = c;
    } else if (c < 0xE0) {
      cp = c & 0x1F;
      n = 2;
    } else if (c < 0xF0) {
      cp = c & 0x0F;
      n = 3;
    } else {
      cp = c & 0x07;
      n = 4;
    }
    // The bound on i + k keeps a sequence cut off at the end of the text from reading past it.
    for (std::size_t k = 1; k < n && i + k < text.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += n;
    if (cp >= 0x10000) {
      // Code points above 0xFFFF become a surrogate pair: 0x1F600 leaves 0xF600, which gives
      // 0xD83D and 0xDE00.
      cp -= 0x10000;
      put(0xD800 + (cp >> 10));
      put(0xDC00 + (cp & 0x3FF));
    } else {
      put(cp);
    }
  }
  return out;
}

std::string utf8_from_utf16le(const std::string& bytes) {
  std::string out;
  auto emit = [&](std::uint32_t cp) {
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  };
  // Stepping by whole units ignores an odd last byte.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    std::uint32_t unit = static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
    // A high surrogate with no unit after it is not paired and goes out as a three-byte sequence.
    if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < bytes.size()) {
      const std::uint32_t low = static_cast<unsigned char>(bytes[i + 2]) | (static_cast<unsigned char>(bytes[i + 3]) << 8);
      unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    }
    emit(unit);
  }
  return out;
}

// Window bits of -15 select raw DEFLATE, without zlib header or checksum, so both directions must
// use it. A failed set-up returns an empty string.
std::string zlib_raw(const std::string& data, bool compress) {
  z_stream z{};
  const int ok = compress ? deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY)
                          : inflateInit2(&z, -15);
  if (ok != Z_OK) return {};
  std::string out;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  char buffer[4096];
  int rc = Z_OK;
  // Z_OK means there is more to do, so the loop runs until the stream ends or an error occurs.
  // Cut-off or corrupt input therefore returns whatever was decoded up to that point.
  do {
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = sizeof buffer;
    rc = compress ? deflate(&z, Z_FINISH) : inflate(&z, Z_NO_FLUSH);
    out.append(buffer, sizeof buffer - z.avail_out);
  } while (rc == Z_OK);
  if (compress) {
    deflateEnd(&z);
  } else {
    inflateEnd(&z);
  }
  return out;
}

}  // namespace

// Empty pieces in the middle are kept so positions stay stable: "a||b|" gives "a", "" and "b".
std::vector<std::string> SeenRequest::fields() const {
  std::vector<std::string> out;
  std::string current;
  for (char c : text) {
    if (c == '|') {
      out.push_back(current);
      current.clear();
    } else {
      current.push_back(c);
    }
  }
  if (!current.empty()) out.push_back(current);
  return out;
}

// The body is the result byte, the count with its low byte first, then the UTF-16LE text. Code and
// flag stay outside the compression; a count of 258 is sent as the bytes 2 and 1.
std::string reply_frame(const std::string& code, std::uint8_t result, const std::string& text, std::int16_t count,
                        bool compressed) {
  std::string body;
  body.push_back(static_cast<char>(result));
  body.push_back(static_cast<char>(count & 0xFF));
  body.push_back(static_cast<char>((count >> 8) & 0xFF));
  body += utf16le_from_utf8(text);
  return code + (compressed ? "1" : "0") + (compressed ? zlib_raw(body, true) : body) + "<End>";
}

ScriptedPeer::ScriptedPeer() {
  listen_fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  int yes = 1;
  setsockopt(listen_fd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, which getsockname reads back below.
  addr.sin_port = 0;
  ::bind(listen_fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::listen(listen_fd_, 8);
  socklen_t len = sizeof addr;
  getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  // Started last, when the socket already listens and the port is known.
  thread_ = std::thread([this] { accept_loop(); });
}

// The thread notices the flag after a poll of at most 20 ms, unless an answer is still running. It
// must be joined before the listening socket closes, since it polls that descriptor.
ScriptedPeer::~ScriptedPeer() {
  stopping_ = true;
  thread_.join();
  ::close(listen_fd_);
}

void ScriptedPeer::on(const std::string& code, Answer answer) {
  std::lock_guard lock(mutex_);
  answers_[code] = std::move(answer);
}

void ScriptedPeer::reply(const std::string& code, std::uint8_t result, const std::string& text) {
  on(code, [code, result, text](const SeenRequest&) { return std::vector<std::string>{reply_frame(code, result, text)}; });
}

// Holding the lock while sending keeps the accept thread from closing the descriptor midway.
// Without a connection the frame is dropped.
void ScriptedPeer::push(const std::string& frame) {
  std::lock_guard lock(mutex_);
  if (current_fd_ >= 0) (void)!::send(current_fd_, frame.data(), frame.size(), MSG_NOSIGNAL);
}

void ScriptedPeer::drop_connection() {
  std::lock_guard lock(mutex_);
  // Shutting down wakes the serving thread, whose recv then ends; accept_loop still owns the
  // descriptor and closes it.
  if (current_fd_ >= 0) ::shutdown(current_fd_, SHUT_RDWR);
}

bool ScriptedPeer::connected() const {
  std::lock_guard lock(mutex_);
  return current_fd_ >= 0;
}

std::vector<SeenRequest> ScriptedPeer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::vector<std::string> ScriptedPeer::codes() const {
  std::vector<std::string> out;
  // requests() returns a copy, so the loop runs without the lock while new requests may arrive.
  for (const auto& r : requests()) out.push_back(r.code);
  return out;
}

std::size_t ScriptedPeer::count(const std::string& code) const {
  std::size_t n = 0;
  for (const auto& r : requests()) n += r.code == code ? 1 : 0;
  return n;
}

void ScriptedPeer::accept_loop() {
  while (!stopping_) {
    pollfd p{listen_fd_, POLLIN, 0};
    if (poll(&p, 1, 20) <= 0) continue;
    const int fd = ::accept(listen_fd_, nullptr, nullptr);
    if (fd < 0) continue;
    ++connections_;
    {
      std::lock_guard lock(mutex_);
      current_fd_ = fd;
    }
    serve(fd);
    {
      // The descriptor is withdrawn before it is closed, so push cannot write to a number the
      // system has already reused.
      std::lock_guard lock(mutex_);
      if (current_fd_ == fd) current_fd_ = -1;
    }
    ::close(fd);
  }
}

void ScriptedPeer::serve(int fd) {
  // One connection at a time, as the client keeps one: served until it closes or a newer one waits.
  std::string pending;
  while (!stopping_) {
    pollfd p[2] = {{fd, POLLIN, 0}, {listen_fd_, POLLIN, 0}};
    if (poll(p, 2, 20) <= 0) continue;
    if (p[1].revents & POLLIN) return;  // the client opened a new connection: this one is done
    char buffer[4096];
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return;
    pending.append(buffer, static_cast<std::size_t>(n));
    std::size_t end;
    // One read may hold several frames or part of one; an unfinished tail waits in pending for the
    // next read.
    while ((end = pending.find("<End>")) != std::string::npos) {
      const std::string frame = pending.substr(0, end);
      pending.erase(0, end + 5);
      // Six code characters and the flag are the minimum; shorter frames are dropped unrecorded.
      if (frame.size() < 7) continue;
      SeenRequest request;
      request.frame = frame;
      request.code = frame.substr(0, 6);
      request.flag = frame[6];
      const std::string body = frame.substr(7);
      request.text = utf8_from_utf16le(request.flag == '1' ? zlib_raw(body, false) : body);
      Answer answer;
      {
        std::lock_guard lock(mutex_);
        // Recorded before the answer is looked up, so requests without a script are counted too.
        requests_.push_back(request);
        auto it = answers_.find(request.code);
        if (it != answers_.end()) answer = it->second;
      }
      if (!answer) continue;
      // The answer is a copy called outside the lock, so it may itself call on, push or requests
      // without deadlock.
      for (const std::string& out : answer(request)) (void)!::send(fd, out.data(), out.size(), MSG_NOSIGNAL);
    }
  }
}

}  // namespace gostop::client::testing
