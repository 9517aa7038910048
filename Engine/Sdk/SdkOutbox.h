// The local outbox of an SDK: a file in the data folder to which each sent
// item is appended as one line. Appends from any thread are serialised.
#pragma once
#include <mutex>
#include <string>
#include <string_view>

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

private:
  std::string m_fileName;
  std::string m_owner;
  std::mutex m_mutex;
};

} // namespace Engine
