// The append-only file beside the database that keeps game settlements across a restart while the
// database cannot take them: one line per event, "pending <key> <winner> <loser> <score> <stake> <now>
// <started_at>" (a line without the game's start, as older servers wrote, takes <now> for it)
// written and fsync'd before the ledger is tried, "done <key>" once the settlement is in the ledger.
// A done line needs no fsync: a settlement read back as pending is applied again under its operation
// key, which the ledger takes only once. A torn last line (a crash in the middle of a write) and any
// line that does not parse are skipped. Not thread-safe: its outbox holds a lock around every call.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "server/game/settlement.h"

namespace gostop::server {

class SettlementJournal {
 public:
  // Opens (creating it if needed) the file at `path` for appending. Throws std::system_error.
  explicit SettlementJournal(std::filesystem::path path);
  ~SettlementJournal();
  SettlementJournal(const SettlementJournal&) = delete;
  SettlementJournal& operator=(const SettlementJournal&) = delete;

  // The settlements the file holds that have no done line, in the order they were written, and the
  // number of lines skipped because they did not parse.
  struct Contents {
    std::vector<GameSettlementRequest> pending;
    int skipped = 0;
  };
  Contents read() const;

  // Each throws std::system_error when the file cannot be written (the disk may be full too).
  void append_pending(const GameSettlementRequest& request);  // fsync'd before it returns
  void append_done(const std::string& key);
  // Empties the file: nothing in it is pending any more.
  void clear();

  const std::filesystem::path& path() const { return path_; }

 private:
  void write_line(const std::string& line, bool sync);

  std::filesystem::path path_;
  int fd_ = -1;
};

// Where the journal of a database file lives: beside it, "<db>.outbox"; empty for an in-memory database.
std::filesystem::path settlement_journal_path(const std::string& db_path);

}  // namespace gostop::server
