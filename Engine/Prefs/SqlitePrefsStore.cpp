// SQLite file of the preferences: table prefs(key, type, value), one
// transaction per save, recovery from an unreadable file by moving it aside,
// and reading without leaving anything behind.
#include "Engine/Prefs/SqlitePrefsStore.h"

#include "Engine/Core/Log.h"
#include "Engine/Prefs/MemoryPrefsStore.h"
#include "Engine/Platform/FileKind.h"
#include "Engine/Platform/WallClock.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <unistd.h>

namespace Engine {
namespace {
constexpr int SchemaVersion = 1;
constexpr const char* Sidecars[] = {"-wal", "-shm", "-journal"};

// A statement finalized with its owner.
class Statement {
public:
  Statement(sqlite3* db, const char* sql) { m_rc = sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
  ~Statement() { sqlite3_finalize(m_stmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  int PrepareResult() const { return m_rc; }
  sqlite3_stmt* Get() const { return m_stmt; }

private:
  sqlite3_stmt* m_stmt = nullptr;
  int m_rc = SQLITE_OK;
};

// Why opening failed. Only a file SQLite reads as damaged or not a database,
// or one that fails our schema check, is moved aside; anything else (a full
// disk, an I/O or permission error, a lock) leaves the file where it is.
struct OpenFailure {
  bool transient = false;
  std::string message;
};

bool IsDamaged(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

OpenFailure Failure(sqlite3* db, int rc) {
  return {!IsDamaged(rc), db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
}

OpenFailure NotOurs(std::string why) { return {false, std::move(why)}; }

// Reads the row's value into `out`; false when its type and value disagree.
bool ReadRow(sqlite3_stmt* row, PrefValue& out) {
  const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
  const std::string_view type = typeText ? typeText : "";
  const int storage = sqlite3_column_type(row, 2);
  if (type == PrefTypeName(PrefType::Int) && storage == SQLITE_INTEGER) {
    const sqlite3_int64 v = sqlite3_column_int64(row, 2);
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
      return false;
    out = static_cast<std::int32_t>(v);
    return true;
  }
  if (type == PrefTypeName(PrefType::Float)) {
    if (storage == SQLITE_NULL) out = std::numeric_limits<float>::quiet_NaN();
    else if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)
      out = static_cast<float>(sqlite3_column_double(row, 2));
    else return false;
    return true;
  }
  if (type == PrefTypeName(PrefType::String) && storage == SQLITE_TEXT) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
    out.emplace<std::string>(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 2)));
    return true;
  }
  return false;
}

std::string ColumnText(sqlite3_stmt* row, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, column))) : "";
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

bool HasContent(const std::string& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  return !ec && size > 0;
}

// The store file and its side files must each be missing or a regular file:
// SQLite would block for ever on a FIFO, and a directory is no damaged store.
void CheckFileKinds(const std::string& path) {
  std::vector<std::string> paths{path};
  for (const char* suffix : Sidecars) paths.push_back(path + suffix);
  for (const auto& candidate : paths)
    if (auto wrong = NotARegularFile(candidate))
      throw PrefsError("Stored preferences \"" + candidate + "\" " + *wrong + "; left as it is");
}

// An SQLite URI naming `path` ("file:" and the path with '?', '#' and '%'
// escaped) with `query`.
std::string UriFor(const std::string& path, const char* query) {
  std::string uri = "file:";
  for (char c : path) {
    if (c == '?' || c == '#' || c == '%') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  return uri + "?" + query;
}

// A private folder for a copy of the store, removed with its contents.
class ScratchFolder {
public:
  ScratchFolder() {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "vexa-prefs-XXXXXX").string();
    if (!ec && mkdtemp(pattern.data())) m_path = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& Path() const { return m_path; }

private:
  std::string m_path;
};

// Whether the file starts with an SQLite header that says WAL mode (the
// read and write format versions, bytes 18 and 19, are 2).
bool InWalMode(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char header[20] = {};
  if (!in.read(header, sizeof header)) return false;
  return std::memcmp(header, "SQLite format 3", 16) == 0 && header[18] == 2 && header[19] == 2;
}

// "prefs.sqlite3.corrupt-20261223T145000Z" (then "-2", "-3", ... when taken).
std::string AsideName(const std::string& path) {
  const CivilDateTime now = WallClock::UtcNow().Civil();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02dT%02d%02d%02dZ", now.year, now.month, now.day,
                now.hour, now.minute, now.second);
  const std::string base = path + ".corrupt-" + stamp;
  for (int n = 1;; ++n) {
    std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
    bool taken = Exists(candidate);
    for (const char* suffix : Sidecars) taken = taken || Exists(candidate + suffix);
    if (!taken) return candidate;
  }
}

// Renames the store file and its side files to the same new name.
std::string MoveAside(const std::string& path) {
  const std::string aside = AsideName(path);
  std::error_code ec;
  if (Exists(path)) std::filesystem::rename(path, aside, ec);
  for (const char* suffix : Sidecars)
    if (!ec && Exists(path + suffix)) std::filesystem::rename(path + suffix, aside + suffix, ec);
  if (ec)
    throw PrefsError("Stored preferences \"" + path + "\" cannot be moved aside: " + ec.message());
  return aside;
}
} // namespace

struct SqlitePrefsStore::Connection {
  std::string path;
  sqlite3* db = nullptr;
  bool readOnly = false;
  std::unique_ptr<Statement> upsert;
  std::unique_ptr<Statement> erase;

  ~Connection() {
    upsert.reset();
    erase.reset();
    sqlite3_close_v2(db);
  }

  int Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

  // The first column of the first row of `sql` as text; nothing on error.
  std::optional<std::string> QueryText(const char* sql, int& rc) {
    Statement statement(db, sql);
    rc = statement.PrepareResult();
    if (rc != SQLITE_OK) return std::nullopt;
    rc = sqlite3_step(statement.Get());
    if (rc != SQLITE_ROW) return std::nullopt;
    rc = SQLITE_OK;
    return ColumnText(statement.Get(), 0);
  }

  void Configure() {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);
  }

  // Whether the file is a readable store of ours, without writing to it: the
  // integrity check, the format version, and for version 1 the prefs table
  // with its three columns; a version 0 file must hold no tables (a new
  // file). `version` is the file's format version.
  std::optional<OpenFailure> Check(std::string& version) {
    int rc = SQLITE_OK;
    auto check = QueryText("PRAGMA quick_check", rc);
    if (!check) return Failure(db, rc);
    if (*check != "ok") return NotOurs("integrity check: " + *check);
    auto found = QueryText("PRAGMA user_version", rc);
    if (!found) return Failure(db, rc);
    version = *found;
    if (version == "0") {
      auto tables = QueryText("SELECT count(*) FROM sqlite_schema", rc);
      if (!tables) return Failure(db, rc);
      if (*tables != "0") return NotOurs("not a preferences store (it holds other tables)");
    } else if (version == std::to_string(SchemaVersion)) {
      Statement columns(db, "SELECT key, type, value FROM prefs LIMIT 0");
      const int rc = columns.PrepareResult();
      if (rc != SQLITE_OK) {
        if ((rc & 0xff) != SQLITE_ERROR) return Failure(db, rc);
        return NotOurs(std::string("not a preferences store (") + sqlite3_errmsg(db) + ")");
      }
    } else {
      return NotOurs("unknown format version " + version);
    }
    return std::nullopt;
  }

  // Sets the file up (WAL, FULL sync, schema) and checks it can be read,
  // unless the read-only check has just passed (`checked`).
  std::optional<OpenFailure> Prepare(bool checked) {
    Configure();
    int rc = SQLITE_OK;
    // SQLite may grant only reading (file permissions, a newer write format
    // in the header): such a store would fail every later save, so it is not
    // used. It shows once the header has been read.
    if (!QueryText("PRAGMA schema_version", rc)) return Failure(db, rc);
    if (sqlite3_db_readonly(db, "main") == 1)
      return OpenFailure{true, "SQLite can open it read-only only, so no save could reach it"};
    auto mode = QueryText("PRAGMA journal_mode=WAL", rc);
    if (!mode) return Failure(db, rc);
    if (*mode != "wal") Log::Warning("Stored preferences \"" + path + "\" cannot use WAL (" + *mode + ")");
    if ((rc = Exec("PRAGMA synchronous=FULL")) != SQLITE_OK) return Failure(db, rc);
    std::string version;
    if (!checked) {
      if (auto failure = Check(version)) return failure;
    } else if (auto found = QueryText("PRAGMA user_version", rc)) {
      version = *found;
    } else {
      return Failure(db, rc);
    }
    if (version == "0") {
      rc = Exec("BEGIN IMMEDIATE;"
                "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL,"
                " value) WITHOUT ROWID;"
                "PRAGMA user_version=1;"
                "COMMIT;");
      if (rc != SQLITE_OK) {
        OpenFailure failure = Failure(db, rc);
        Exec("ROLLBACK");
        return failure;
      }
    }
    upsert = std::make_unique<Statement>(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)");
    if (upsert->PrepareResult() != SQLITE_OK) return Failure(db, upsert->PrepareResult());
    erase = std::make_unique<Statement>(db, "DELETE FROM prefs WHERE key = ?1");
    if (erase->PrepareResult() != SQLITE_OK) return Failure(db, erase->PrepareResult());
    return std::nullopt;
  }

  // Opens `target` (a path or an SQLite URI) read-only and checks it: nothing
  // of the file changes, so a file found unreadable is kept exactly as it was.
  static std::pair<std::unique_ptr<Connection>, std::optional<OpenFailure>> OpenReadOnlyChecked(
      const std::string& path, std::string& version, const std::string& target = {}) {
    auto connection = std::make_unique<Connection>();
    connection->path = path;
    connection->readOnly = true;
    const int rc = sqlite3_open_v2(target.empty() ? path.c_str() : target.c_str(), &connection->db,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    std::optional<OpenFailure> failure;
    if (rc != SQLITE_OK) failure = Failure(connection->db, rc);
    if (!failure) {
      connection->Configure();
      failure = connection->Check(version);
    }
    if (failure) connection.reset();
    return {std::move(connection), failure};
  }

  // Checks and reads the store at `path` through a private copy of the file
  // and its journal or WAL, which SQLite recovers (rolls a hot journal back,
  // replays a WAL) as it would the original: the original is not touched.
  static std::optional<OpenFailure> ReadThroughCopy(const std::string& path, std::string& version,
                                                    std::vector<PrefEntry>& entries) {
    ScratchFolder scratch;
    if (scratch.Path().empty()) return OpenFailure{true, "no private folder for reading a copy"};
    const std::string copy = (std::filesystem::path(scratch.Path()) / SqlitePrefsStore::FileName).string();
    std::error_code ec;
    std::filesystem::copy_file(path, copy, ec);
    for (const char* suffix : {"-journal", "-wal"})
      if (!ec && Exists(path + suffix)) std::filesystem::copy_file(path + suffix, copy + suffix, ec);
    if (ec) return OpenFailure{true, "cannot copy it for reading: " + ec.message()};
    Connection connection;
    connection.path = path;
    const int rc = sqlite3_open_v2(copy.c_str(), &connection.db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) return Failure(connection.db, rc);
    connection.Configure();
    if (auto failure = connection.Check(version)) return failure;
    return version == "0" ? std::nullopt : connection.ReadAll(entries);
  }

  // Reads every row; rows that cannot be read are reported and skipped.
  std::optional<OpenFailure> ReadAll(std::vector<PrefEntry>& out) {
    Statement rows(db, "SELECT key, type, value FROM prefs");
    int rc = rows.PrepareResult();
    if (rc != SQLITE_OK) return Failure(db, rc);
    while ((rc = sqlite3_step(rows.Get())) == SQLITE_ROW) {
      PrefEntry entry{ColumnText(rows.Get(), 0), std::int32_t{0}};
      if (ReadRow(rows.Get(), entry.value)) out.push_back(std::move(entry));
      else Log::Warning("Stored preference \"" + entry.key + "\" has an unreadable value (ignored)");
    }
    if (rc != SQLITE_DONE) return Failure(db, rc);
    return std::nullopt;
  }
};

SqlitePrefsStore::SqlitePrefsStore(std::unique_ptr<Connection> connection)
    : m_connection(std::move(connection)) {}

SqlitePrefsStore::~SqlitePrefsStore() = default;

const std::string& SqlitePrefsStore::Path() const { return m_connection->path; }

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::OpenInFolder(const std::string& dataFolder) {
  return Open((std::filesystem::path(dataFolder) / FileName).string());
}

std::unique_ptr<PrefsBackend> SqlitePrefsStore::OpenReadOnly(const std::string& path) {
  CheckFileKinds(path);
  if (!Exists(path)) return std::make_unique<MemoryPrefsStore>();
  std::string version;
  std::vector<PrefEntry> entries;
  std::unique_ptr<Connection> connection;
  std::optional<OpenFailure> failure;
  const bool hotJournal = HasContent(path + "-journal");
  const bool walContent = HasContent(path + "-wal");
  if (hotJournal || (walContent && !Exists(path + "-shm"))) {
    // Recovery would write the file (or create its -shm): read a copy instead.
    failure = Connection::ReadThroughCopy(path, version, entries);
  } else {
    // With a WAL and its index present (a running game, a killed one), a
    // read-only connection uses them and creates nothing; without a WAL the
    // file is read as immutable, so no -wal or -shm appears either.
    const std::string target = UriFor(path, walContent ? "mode=ro" : "immutable=1");
    std::tie(connection, failure) = Connection::OpenReadOnlyChecked(path, version, target);
    if (!failure && version != "0") failure = connection->ReadAll(entries);
  }
  if (failure)
    throw PrefsError("Stored preferences \"" + path + "\" cannot be read (" + failure->message + "); left as it is");
  // The values are a snapshot: nothing stays open, and saving refuses.
  connection.reset();
  auto closed = std::make_unique<Connection>();
  closed->path = path;
  closed->readOnly = true;
  std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(std::move(closed)));
  for (auto& entry : entries) store->LoadSaved(std::move(entry.key), std::move(entry.value));
  return store;
}

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::Open(const std::string& path) {
  auto attempt = [&path](std::vector<PrefEntry>& entries, bool checked) -> std::pair<std::unique_ptr<Connection>, std::optional<OpenFailure>> {
    auto connection = std::make_unique<Connection>();
    connection->path = path;
    const int rc = sqlite3_open_v2(path.c_str(), &connection->db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Until the file has proved readable, closing must not checkpoint: that
    // would write the WAL into a damaged file and delete the WAL.
    sqlite3_db_config(connection->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    std::optional<OpenFailure> failure;
    if (rc != SQLITE_OK) failure = Failure(connection->db, rc);
    if (!failure) failure = connection->Prepare(checked);
    if (!failure) failure = connection->ReadAll(entries);
    if (failure) connection.reset();
    else sqlite3_db_config(connection->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {std::move(connection), failure};
  };

  std::vector<PrefEntry> entries;
  std::unique_ptr<Connection> connection;
  std::optional<OpenFailure> failure;
  std::string version;
  // A file already in WAL mode is not written before the check on the
  // writing connection (it keeps its mode and is not checkpointed on close
  // until proven readable); any other file is checked read-only first.
  // A hot journal (a first run killed before WAL mode) is checked on a copy
  // that SQLite rolls back, since rolling back writes the file.
  CheckFileKinds(path);
  const bool checkFirst = Exists(path) && !InWalMode(path);
  if (checkFirst && HasContent(path + "-journal")) {
    std::vector<PrefEntry> ignored;
    failure = Connection::ReadThroughCopy(path, version, ignored);
  } else if (checkFirst) {
    std::tie(connection, failure) = Connection::OpenReadOnlyChecked(path, version);
  }
  connection.reset(); // the check is over; the file is opened for writing below
  if (!failure) std::tie(connection, failure) = attempt(entries, checkFirst);
  if (failure && failure->transient)
    throw PrefsError("Stored preferences \"" + path + "\" cannot be opened (" + failure->message +
                     "); left as it is");
  if (failure) {
    const std::string aside = MoveAside(path);
    Log::Error("Stored preferences \"" + path + "\" cannot be read (" + failure->message +
               "); moved aside to \"" + aside + "\", starting from an empty store");
    entries.clear();
    std::tie(connection, failure) = attempt(entries, false);
    if (failure)
      throw PrefsError("Stored preferences \"" + path + "\" cannot be created: " + failure->message);
  }
  std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(std::move(connection)));
  for (auto& entry : entries) store->LoadSaved(std::move(entry.key), std::move(entry.value));
  return store;
}

bool SqlitePrefsStore::Persist(const PrefsChanges& changes) {
  Connection& c = *m_connection;
  if (c.readOnly) {
    Log::Error("Saving preferences to \"" + c.path + "\" failed: the store was opened read-only");
    return false;
  }
  auto step = [](sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  };
  int rc = c.Exec("BEGIN IMMEDIATE");
  if (rc == SQLITE_OK && changes.clearAll) rc = c.Exec("DELETE FROM prefs");
  for (auto key : changes.deleted) {
    if (rc != SQLITE_OK) break;
    sqlite3_stmt* erase = c.erase->Get();
    sqlite3_bind_text(erase, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    rc = step(erase);
  }
  for (const auto& [key, value] : changes.written) {
    if (rc != SQLITE_OK) break;
    sqlite3_stmt* upsert = c.upsert->Get();
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert, 2, PrefTypeName(TypeOf(*value)), -1, SQLITE_STATIC);
    if (auto* i = std::get_if<std::int32_t>(value)) sqlite3_bind_int(upsert, 3, *i);
    else if (auto* f = std::get_if<float>(value); f && std::isnan(*f)) sqlite3_bind_null(upsert, 3);
    else if (f) sqlite3_bind_double(upsert, 3, *f);
    else {
      const auto& text = std::get<std::string>(*value);
      sqlite3_bind_text(upsert, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    rc = step(upsert);
  }
  if (rc == SQLITE_OK) rc = c.Exec("COMMIT");
  if (rc == SQLITE_OK) return true;
  Log::Error("Saving preferences to \"" + c.path + "\" failed: " + sqlite3_errmsg(c.db));
  if (!sqlite3_get_autocommit(c.db)) c.Exec("ROLLBACK");
  return false;
}

std::string SqlitePrefsStore::CheckIntegrity() const {
  if (!m_connection->db) return "not open (a read-only snapshot)";
  int rc = SQLITE_OK;
  auto result = m_connection->QueryText("PRAGMA integrity_check", rc);
  return result ? *result : std::string("integrity check failed: ") + sqlite3_errmsg(m_connection->db);
}

} // namespace Engine
