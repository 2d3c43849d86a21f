// The schema of the server's SQLite database and its migrations. Each step moves the database from
// version N to N + 1; the version lives in PRAGMA user_version and a step runs in one transaction.
#pragma once

namespace gostop::server {

class SqliteDb;

inline constexpr int kSchemaVersion = 7;

// Creates or upgrades the schema to kSchemaVersion. A database newer than this server is refused.
void migrate_schema(SqliteDb& db);

}  // namespace gostop::server
