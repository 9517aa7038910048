// The local outbox of an SDK: a file in the data folder to which each sent
// item is appended as one line. Appends from any thread are serialised. Like
// a server that takes an idempotency key, it can accept an item once per id:
// an item sent again after a kill (its id already in the file) is not
// written twice.
#pragma once
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_set>

namespace Engine {

class SdkOutbox {
public:
  // `fileName` inside Application::DataPath(); `owner` names the SDK in log lines.
  SdkOutbox(std::string fileName, std::string owner);

  // The outbox file of the current data folder; empty when no folder is set.
  std::string Path() const;
  // Appends `line` and a line feed (after ending a last line cut short).
  // With no data folder, or a file that cannot be written, one error line
  // and false.
  bool Append(std::string_view line);
  // The same for a JSON object line with an "id" member: true when the file
  // already holds a whole line with `id` (then not written again), else as
  // Append.
  bool AppendOnce(std::string_view id, std::string_view line);
  // Forgets the ids read so far (the file is read again at the next AppendOnce).
  void ForgetIds();

private:
  bool AppendLocked(std::string_view line);
  // Whether the file holds a whole line with this id (read once per file).
  bool Delivered(std::string_view id);

  std::string m_fileName;
  std::string m_owner;
  std::mutex m_mutex;
  std::string m_idsPath;                 // guarded by m_mutex: the file m_ids was read from
  std::unordered_set<std::string> m_ids; // guarded by m_mutex
};

} // namespace Engine
