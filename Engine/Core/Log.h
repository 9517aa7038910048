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

// The kind of a line, shown as its "[Kind]" prefix.
enum class LogType {
  Log,       // information (Log::Info)
  Warning,   // something odd that the code got past
  Error,     // something refused or failed; the engine went on
  Assert,    // a Log::Assert condition that was false
  Exception, // a throw caught by a guarded call, or Log::Exception
};

// Everything passes, or only warnings and above (the device setting).
enum class LogFilter {
  Everything,       // every line (the default)
  WarningsAndAbove, // Info lines dropped
};

// "Log", "Warning", "Error", "Assert" or "Exception": the word in a line's prefix.
const char* LogTypeName(LogType type);

// One line as the sinks receive it.
struct LogLine {
  LogType type = LogType::Log; // its kind
  std::string text;            // the message, without prefix or context
  std::string context; // name of the context object, empty when none
};

// Where log lines go: stderr, a file, the in-game history, a test's capture.
// Sinks are shared: the log keeps a shared_ptr while the sink is added, and
// Write may be called from any thread (a sink guards its own state).
class LogSink {
public:
  virtual ~LogSink() = default;
  // Receives one line; must not log itself.
  virtual void Write(const LogLine& line) = 0;
  // A capturing sink receives every line, whatever the filter says.
  virtual bool SeesFilteredLines() const { return false; }
};

// Writes "[Warning] text" lines to stderr.
class StderrSink final : public LogSink {
public:
  // Writes "[Kind] text" or "[Kind] text (context)", after the timestamp when on.
  void Write(const LogLine& line) override;
};

// Appends lines to a file (opened once, flushed per line).
class FileSink final : public LogSink {
public:
  // Opens `path` for appending; when it cannot be opened the sink writes
  // nothing (IsOpen says so).
  explicit FileSink(const std::string& path);
  // Closes the file.
  ~FileSink() override;
  // Appends "[Kind] text" (after the timestamp when on) and flushes, so a
  // crash loses no line.
  void Write(const LogLine& line) override;
  // False when the file could not be opened.
  bool IsOpen() const { return m_file != nullptr; }

private:
  std::FILE* m_file = nullptr;
};

// Keeps the last `capacity` lines, for the in-game log viewer.
class RingBufferSink final : public LogSink {
public:
  // Keeps at most `capacity` lines (0 keeps none, but still counts them).
  explicit RingBufferSink(std::size_t capacity) : m_capacity(capacity) {}
  // Keeps the line, pushing out the oldest when full.
  void Write(const LogLine& line) override;
  // A copy of the kept lines, oldest first.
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
  // Records the line.
  void Write(const LogLine& line) override;
  // True: a capture sees every line, whatever the filter and levels say.
  bool SeesFilteredLines() const override { return true; }
  // A copy of every line recorded, in order.
  std::vector<LogLine> Lines() const;
  // The texts of the lines of kind `type`, in order.
  std::vector<std::string> Texts(LogType type) const;
  bool Contains(std::string_view text) const;             // any line equal to text
  bool ContainsSubstring(std::string_view part) const;    // any line containing part
  // The number of lines whose text equals `text`.
  std::size_t Count(std::string_view text) const;
  // Forgets every line recorded so far.
  void Clear();

private:
  mutable std::mutex m_mutex;
  std::vector<LogLine> m_lines;
};

// Every call of the log may be made from any thread. `context`, when given,
// is the object the line is about: its name is read at the call and shown
// after the text ("[Error] text (Door)"); it is not kept.
namespace Log {
// An information line ("[Log] text"). Start it with a category word
// ("DataController: ...") so --log-level can pick it out.
void Info(std::string_view text, const Object* context = nullptr);
// A warning line ("[Warning] text").
void Warning(std::string_view text, const Object* context = nullptr);
// An error line ("[Error] text").
void Error(std::string_view text, const Object* context = nullptr);
// Logs an assertion line when `condition` is false.
void Assert(bool condition, std::string_view text, const Object* context = nullptr);
// An exception line with the exception's what().
void Exception(const std::exception& error, const Object* context = nullptr);
// An exception line with the text `what`.
void Exception(std::string_view what, const Object* context = nullptr);
// A line of kind `type`; the calls above are this with their kind.
void Write(LogType type, std::string_view text, const Object* context = nullptr);

// Sets the filter (the stored log switch); applies to the next line.
void SetFilter(LogFilter filter);
// The filter in force (Everything until set).
LogFilter GetFilter();
// Master switch (the platform's "log enabled"): off drops every line from the
// filtered sinks; capturing sinks still record.
void SetEnabled(bool enabled);
// The master switch (on until set).
bool IsEnabled();
// The levels per category (everything passes until they are set).
void SetLevels(LogLevels levels);
// A copy of the levels in force.
LogLevels GetLevels();
// UTC time to the millisecond before each line of stderr and of log files.
void SetTimestamps(bool on);
// Whether timestamps are on (off until set).
bool Timestamps();
// "2027-01-04T03:41:07.123Z " for now.
std::string TimestampPrefix();

// The run's line history for the in-game log viewer: a ring of the last
// kHistoryLines lines that pass the filter, installed among the sinks on
// first use (and again if the sinks were cleared since).
inline constexpr std::size_t kHistoryLines = 2000;
// The history sink (one for the whole run, never destroyed).
std::shared_ptr<RingBufferSink> History();

// Adds a sink after the others; it receives lines from the next one on.
// Adding the same sink twice makes it receive each line twice.
void AddSink(std::shared_ptr<LogSink> sink);
// Takes the sink out (every time it was added); one not added is ignored.
void RemoveSink(const std::shared_ptr<LogSink>& sink);
// Removes every sink and installs stderr only, filter Everything, every level, no timestamps.
void ResetToDefault();
// Removes every sink.
void ClearSinks();
} // namespace Log

// Installs a CaptureSink for its lifetime and, optionally, silences stderr.
// For tests; not nested with another silencing capture (the end of each
// puts a stderr sink back).
class ScopedLogCapture {
public:
  // Adds the capture; `silenceStderr` first removes every other sink (the
  // history too, until History() is next called).
  explicit ScopedLogCapture(bool silenceStderr = true);
  // Removes the capture and, if it silenced, adds a stderr sink again.
  ~ScopedLogCapture();
  // The capture, to clear it or read its lines.
  CaptureSink& Sink() { return *m_sink; }
  // Reads the capture: `capture->Contains("...")`.
  const CaptureSink* operator->() const { return m_sink.get(); }

private:
  std::shared_ptr<CaptureSink> m_sink;
  bool m_silenced;
};

} // namespace Engine
