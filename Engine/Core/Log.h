// The engine's log: five kinds of line, an optional context object, a filter
// (the stored switch), the levels per category (Engine/Core/LogLevels.h) and
// any number of sinks. A line reaches the other sinks only when the log is
// enabled and both the filter and the levels let it pass; sinks marked as
// capturing see every line before that (tests read them). Timestamps, when
// on, start the lines of stderr and of log files: "2027-01-04T03:41:07.123Z ".
#pragma once
#include <cstddef>
#include <cstdint>
#include "Engine/Core/LogLevels.h"
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Object;

enum class LogType { Log, Warning, Error, Assert, Exception };

// Everything passes, or only warnings and above (the device setting).
enum class LogFilter { Everything, WarningsAndAbove };

const char* LogTypeName(LogType type);

struct LogLine {
  LogType type = LogType::Log;
  std::string text;
  std::string context; // name of the context object, empty when none
};

// Where log lines go: stderr, a file, the in-game history, a test's capture.
class LogSink {
public:
  virtual ~LogSink() = default;
  virtual void Write(const LogLine& line) = 0;
  // A capturing sink receives every line, whatever the filter says.
  virtual bool SeesFilteredLines() const { return false; }
};

// Writes "[Warning] text" lines to stderr.
class StderrSink final : public LogSink {
public:
  void Write(const LogLine& line) override;
};

// Appends lines to a file (opened once, flushed per line).
class FileSink final : public LogSink {
public:
  explicit FileSink(const std::string& path);
  ~FileSink() override;
  void Write(const LogLine& line) override;
  bool IsOpen() const { return m_file != nullptr; }

private:
  std::FILE* m_file = nullptr;
};

// Keeps the last `capacity` lines, for the in-game log viewer.
class RingBufferSink final : public LogSink {
public:
  explicit RingBufferSink(std::size_t capacity) : m_capacity(capacity) {}
  void Write(const LogLine& line) override;
  std::vector<LogLine> Lines() const;
  // Lines written since the sink was made (also those pushed out since).
  std::uint64_t Written() const;

private:
  std::size_t m_capacity;
  std::uint64_t m_written = 0;
  mutable std::mutex m_mutex;
  std::deque<LogLine> m_lines;
};

// Records every line with its level, before the filter. For tests.
class CaptureSink final : public LogSink {
public:
  void Write(const LogLine& line) override;
  bool SeesFilteredLines() const override { return true; }
  std::vector<LogLine> Lines() const;
  std::vector<std::string> Texts(LogType type) const;
  bool Contains(std::string_view text) const;             // any line equal to text
  bool ContainsSubstring(std::string_view part) const;    // any line containing part
  std::size_t Count(std::string_view text) const;
  void Clear();

private:
  mutable std::mutex m_mutex;
  std::vector<LogLine> m_lines;
};

namespace Log {
void Info(std::string_view text, const Object* context = nullptr);
void Warning(std::string_view text, const Object* context = nullptr);
void Error(std::string_view text, const Object* context = nullptr);
// Logs an assertion line when `condition` is false.
void Assert(bool condition, std::string_view text, const Object* context = nullptr);
void Exception(const std::exception& error, const Object* context = nullptr);
void Exception(std::string_view what, const Object* context = nullptr);
void Write(LogType type, std::string_view text, const Object* context = nullptr);

void SetFilter(LogFilter filter);
LogFilter GetFilter();
// Master switch (the platform's "log enabled"): off drops every line from the
// filtered sinks; capturing sinks still record.
void SetEnabled(bool enabled);
bool IsEnabled();
// The levels per category (everything passes until they are set).
void SetLevels(LogLevels levels);
LogLevels GetLevels();
// UTC time to the millisecond before each line of stderr and of log files.
void SetTimestamps(bool on);
bool Timestamps();
// "2027-01-04T03:41:07.123Z " for now.
std::string TimestampPrefix();

// The run's line history for the in-game log viewer: a ring of the last
// kHistoryLines lines that pass the filter, installed among the sinks on
// first use (and again if the sinks were cleared since).
inline constexpr std::size_t kHistoryLines = 2000;
std::shared_ptr<RingBufferSink> History();

void AddSink(std::shared_ptr<LogSink> sink);
void RemoveSink(const std::shared_ptr<LogSink>& sink);
// Removes every sink and installs stderr only, filter Everything, every level, no timestamps.
void ResetToDefault();
// Removes every sink.
void ClearSinks();
} // namespace Log

// Installs a CaptureSink for its lifetime and, optionally, silences stderr.
class ScopedLogCapture {
public:
  explicit ScopedLogCapture(bool silenceStderr = true);
  ~ScopedLogCapture();
  CaptureSink& Sink() { return *m_sink; }
  const CaptureSink* operator->() const { return m_sink.get(); }

private:
  std::shared_ptr<CaptureSink> m_sink;
  bool m_silenced;
};

} // namespace Engine
