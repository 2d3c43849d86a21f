/*
 * Keeps an append-only text log of game settlements, so that those not marked done can be found
 * again after a restart. append_pending() writes the whole request and syncs it to disk, and
 * append_done() adds a closing line under the same key. read() replays the lines in order and
 * returns what is still open, while clear() empties the file through the descriptor that the
 * object holds open for its lifetime.
 */
#include "server/game/settlement_journal.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace gostop::server {

namespace {

// Reads errno, so call it directly after the failed system call.
[[noreturn]] void fail(const std::string& what, const std::filesystem::path& path) {
  throw std::system_error(errno, std::generic_category(), what + " " + path.string());
}

// The game's start, the last field of a pending line; a line written without it (as older servers
// wrote them) takes the settlement's time. False when anything else follows.
bool started_at_of(std::istringstream& line, GameSettlementRequest& r) {
  std::string word;
  if (!(line >> word)) {
    r.started_at = r.now;
    return true;
  }
  // std::stoll stops at the first character that is not part of the number, so "12x" yields used =
  // 2 against a length of 3 and is refused below.
  std::size_t used = 0;
  try {
    r.started_at = std::stoll(word, &used);
  } catch (const std::exception&) {
    return false;
  }
  std::string rest;
  return used == word.size() && !(line >> rest);
}

// Fields are separated by spaces and records by newlines, so a key holding either would break its
// line when read back.
bool plain_key(const std::string& key) {
  return !key.empty() && std::none_of(key.begin(), key.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

// Makes a newly created file's name durable too.
void sync_folder(const std::filesystem::path& file) {
  // A bare file name has no parent path; its folder is the current one.
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Best effort: a folder that cannot be opened or synced does not stop the journal.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::filesystem::path settlement_journal_path(const std::string& db_path) {
  // An in-memory database leaves nothing to recover, so it gets an empty path; "game.db" gets
  // "game.db.outbox".
  if (db_path.empty() || db_path == ":memory:" || db_path.starts_with("file::memory:")) return {};
  return std::filesystem::path(db_path + ".outbox");
}

SettlementJournal::SettlementJournal(std::filesystem::path path) : path_(std::move(path)) {
  // Asked before the open, because O_CREAT would make the answer true every time.
  const bool existed = std::filesystem::exists(path_);
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd_ < 0) fail("cannot open the settlement journal", path_);
  if (!existed) sync_folder(path_);
}

SettlementJournal::~SettlementJournal() {
  if (fd_ >= 0) ::close(fd_);
}

SettlementJournal::Contents SettlementJournal::read() const {
  Contents out;
  std::ifstream in(path_, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Pending settlements by key, kept in the order they were first written.
  std::map<std::string, std::size_t> index;
  std::vector<std::optional<GameSettlementRequest>> found;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    if (end == std::string::npos) {
      ++out.skipped;  // a torn last line
      break;
    }
    std::istringstream line(text.substr(at, end - at));
    at = end + 1;
    std::string word;
    GameSettlementRequest r;
    std::string rest;
    if (!(line >> word >> r.key) || !plain_key(r.key)) {
      ++out.skipped;
      continue;
    }
    // A pending line with a missing or malformed number falls through to the skipped count.
    if (word == "pending" && line >> r.winner >> r.loser >> r.score >> r.stake >> r.now && started_at_of(line, r)) {
      // The first line for a key wins. The key stays in the index after its done line, so a later
      // pending line cannot reopen it.
      if (!index.contains(r.key)) {
        index[r.key] = found.size();
        found.emplace_back(r);
      }
    } else if (word == "done" && !(line >> rest)) {
      // A done line for an unknown key is ignored and not counted as skipped.
      if (const auto it = index.find(r.key); it != index.end()) found[it->second].reset();
    } else {
      ++out.skipped;
    }
  }
  for (auto& r : found) {
    if (r) out.pending.push_back(std::move(*r));
  }
  return out;
}

void SettlementJournal::write_line(const std::string& line, bool sync) {
  std::size_t written = 0;
  while (written < line.size()) {
    // write() may accept only part of the line, so the loop goes on from the first unwritten byte;
    // an interrupted call is repeated.
    const ssize_t n = ::write(fd_, line.data() + written, line.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail("cannot write the settlement journal", path_);
    }
    written += static_cast<std::size_t>(n);
  }
  if (sync && ::fsync(fd_) != 0) fail("cannot sync the settlement journal", path_);
}

void SettlementJournal::append_pending(const GameSettlementRequest& r) {
  if (!plain_key(r.key)) throw std::invalid_argument("a settlement key holds a space or a control character");
  write_line("pending " + r.key + " " + std::to_string(r.winner) + " " + std::to_string(r.loser) + " " +
                 std::to_string(r.score) + " " + std::to_string(r.stake) + " " + std::to_string(r.now) + " " +
                 std::to_string(r.started_at) + "\n",
             true);
}

void SettlementJournal::append_done(const std::string& key) {
  if (!plain_key(key)) throw std::invalid_argument("a settlement key holds a space or a control character");
  // Not synced: if a crash loses this line, read() returns the settlement again, and a key that
  // was already applied moves no money twice.
  write_line("done " + key + "\n", false);
}

void SettlementJournal::clear() {
  // O_APPEND puts the next write at the new end of the file, so no seek is needed.
  if (::ftruncate(fd_, 0) != 0) fail("cannot empty the settlement journal", path_);
}

}  // namespace gostop::server
