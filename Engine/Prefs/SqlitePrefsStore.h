// Preferences in one SQLite file (WAL, synchronous=FULL): a save is one
// transaction and returns once it is on disk. A file is checked read-only
// before anything of it changes; one SQLite reads as damaged or not a
// database, or that fails the schema check, is moved aside, as found, with
// its -wal and -shm files and the store starts empty. Any other failure (a
// full disk, I/O, permissions, a file SQLite grants only reading, a FIFO or
// directory in the file's place) leaves everything where it is and throws.
// Inspecting tools read a snapshot instead, which creates no file.
#pragma once
#include "Engine/Prefs/CachedPrefsStore.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace Engine {

// The store cannot be used now (a full disk, an I/O or permission error, a
// lock, a file that opens read-only only or is no regular file) or cannot be
// created afresh; the message, one line, says which file and why.
class PrefsError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class SqlitePrefsStore final : public CachedPrefsStore {
public:
  static constexpr const char* FileName = "prefs.sqlite3";

  // Opens or creates the store at `path` and loads every value. Throws PrefsError.
  static std::unique_ptr<SqlitePrefsStore> Open(const std::string& path);
  // Loads every value of the store at `path` without changing the file or
  // creating one, not even a -wal or -shm (a missing file is an empty
  // store); saving fails. A hot journal or a WAL without its index is
  // recovered on a private copy. A file that cannot be read throws
  // PrefsError and stays where it is.
  static std::unique_ptr<PrefsBackend> OpenReadOnly(const std::string& path);
  // The store file FileName in `dataFolder`.
  static std::unique_ptr<SqlitePrefsStore> OpenInFolder(const std::string& dataFolder);
  // Closes the file; changes not saved are dropped.
  ~SqlitePrefsStore() override;

  const std::string& Path() const;
  // SQLite's integrity check of the file: "ok", or its first complaint.
  std::string CheckIntegrity() const;

protected:
  bool Persist(const PrefsChanges& changes) override;

private:
  struct Connection;
  explicit SqlitePrefsStore(std::unique_ptr<Connection> connection);
  void LoadAll();

  std::unique_ptr<Connection> m_connection;
};

} // namespace Engine
