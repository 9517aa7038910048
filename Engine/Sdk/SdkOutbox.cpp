// Appending to an SDK outbox file.
#include "Engine/Sdk/SdkOutbox.h"

#include "Engine/Core/Log.h"
#include "Engine/Json/JsonDocument.h"
#include "Engine/Platform/Application.h"

#include <cstdio>
#include <fstream>

namespace Engine {

// Each append works out the path from the current data folder, then opens, writes and closes the
// file under one mutex. AppendOnce first consults a set of ids read back from that file, so a
// repeat is recognised even after a restart.
SdkOutbox::SdkOutbox(std::string fileName, std::string owner)
    : m_fileName(std::move(fileName)), m_owner(std::move(owner)) {}

std::string SdkOutbox::Path() const {
  const std::string& folder = Application::DataPath();
  if (folder.empty()) return {};
  return folder.back() == '/' ? folder + m_fileName : folder + "/" + m_fileName;
}

bool SdkOutbox::Append(std::string_view line) {
  std::lock_guard lock(m_mutex);
  return AppendLocked(line);
}

bool SdkOutbox::AppendOnce(std::string_view id, std::string_view line) {
  std::lock_guard lock(m_mutex);
  // The lock spans check and write, so two threads with the same id cannot both append.
  if (Delivered(id)) return true;
  if (!AppendLocked(line)) return false;
  // Remembered only after a successful write, so a failed item can be sent again.
  m_ids.emplace(id);
  return true;
}

void SdkOutbox::ForgetIds() {
  std::lock_guard lock(m_mutex);
  m_idsPath.clear();
  m_ids.clear();
}

bool SdkOutbox::Delivered(std::string_view id) {
  const std::string path = Path();
  // A changed data folder gives another path, which discards the old ids and reads the new file.
  if (path != m_idsPath) {
    m_idsPath = path;
    m_ids.clear();
    std::ifstream in(path, std::ios::binary);
    std::string line;
    // Only whole lines count: a line a kill cut short was not delivered.
    while (std::getline(in, line) && !in.eof()) {
      // A cheap filter before parsing. An "id" nested in "parameters" passes it, but only members
      // of the root are collected below.
      if (line.find("\"id\":") == std::string::npos) continue;
      try {
        const JsonDocument document(line);
        const JsonNode root = document.Root();
        for (std::size_t m = 0; m < root.MemberCount(); ++m)
          if (root.MemberName(m) == "id") m_ids.emplace(root.MemberValue(m).AsString());
      } catch (const JsonError&) {
        // not one of ours
      }
    }
  }
  return m_ids.count(std::string(id)) > 0;
}

bool SdkOutbox::AppendLocked(std::string_view line) {
  const std::string path = Path();
  if (path.empty()) {
    Log::Error(m_owner + ": no data folder; " + m_fileName + " not written");
    return false;
  }
  // This mode creates a missing file and allows the last byte to be read. In an empty file the
  // seek to one byte before the end fails, so no extra line feed is written.
  std::FILE* file = std::fopen(path.c_str(), "a+b");
  bool written = file != nullptr;
  if (file) {
    // A last line a kill cut short is ended first, so this one stays whole.
    const bool cutShort = std::fseek(file, -1, SEEK_END) == 0 && std::fgetc(file) != '\n';
    std::fseek(file, 0, SEEK_END); // from reading to writing
    if (cutShort) written = std::fputc('\n', file) != EOF;
    written = written && std::fwrite(line.data(), 1, line.size(), file) == line.size() && std::fputc('\n', file) != EOF;
    // Closing flushes buffered bytes, so its failure counts as a failed write; it comes first in
    // the expression so the file is closed either way.
    written = std::fclose(file) == 0 && written;
  }
  if (!written) Log::Error(m_owner + ": cannot write " + path);
  return written;
}

} // namespace Engine
