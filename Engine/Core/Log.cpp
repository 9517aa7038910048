// The log's dispatch to its sinks, the filter, and the built-in sinks.
#include "Engine/Core/Log.h"

#include "Engine/Core/Object.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace Engine {

// Log::Write builds one LogLine per call, copies the sink list and decides under the state lock
// whether the line passes, then hands it to the sinks with the lock released. The setters and
// getters share that one locked state, so a change counts from the next Write on. The ring and
// capture sinks guard their kept lines with a mutex of their own, and ScopedLogCapture swaps sinks
// through the same public functions.
const char* LogTypeName(LogType type) {
  switch (type) {
  case LogType::Log: return "Log";
  case LogType::Warning: return "Warning";
  case LogType::Error: return "Error";
  case LogType::Assert: return "Assert";
  case LogType::Exception: return "Exception";
  }
  return "Log";
}

namespace {
// The mutex guards every other field, so Write sees sinks, switch, filter and levels as they stood
// at one moment.
struct LogState {
  std::mutex mutex;
  std::vector<std::shared_ptr<LogSink>> sinks{std::make_shared<StderrSink>()};
  LogFilter filter = LogFilter::Everything;
  bool enabled = true;
  LogLevels levels;
  bool timestamps = false;
};

// Built on the first call, which C++ makes thread-safe, so logging already works from another
// file's static initialisers.
LogState& State() {
  static LogState* state = new LogState(); // never destroyed: logging may happen at exit
  return *state;
}

// The filter can drop LogType::Log lines only; Assert and Exception lines pass both settings.
bool Passes(LogType type, LogFilter filter) {
  return filter == LogFilter::Everything || type != LogType::Log;
}
} // namespace

void StderrSink::Write(const LogLine& line) {
  const std::string time = Log::Timestamps() ? Log::TimestampPrefix() : std::string();
  if (line.context.empty())
    std::fprintf(stderr, "%s[%s] %s\n", time.c_str(), LogTypeName(line.type), line.text.c_str());
  else
    std::fprintf(stderr, "%s[%s] %s (%s)\n", time.c_str(), LogTypeName(line.type), line.text.c_str(),
                 line.context.c_str());
}

// Mode "a" keeps what the file already holds. A failed open leaves m_file null, which the
// destructor and Write both test.
FileSink::FileSink(const std::string& path) : m_file(std::fopen(path.c_str(), "a")) {}
FileSink::~FileSink() {
  if (m_file) std::fclose(m_file);
}
void FileSink::Write(const LogLine& line) {
  if (!m_file) return;
  const std::string time = Log::Timestamps() ? Log::TimestampPrefix() : std::string();
  std::fprintf(m_file, "%s[%s] %s\n", time.c_str(), LogTypeName(line.type), line.text.c_str());
  std::fflush(m_file);
}

void RingBufferSink::Write(const LogLine& line) {
  std::lock_guard lock(m_mutex);
  m_lines.push_back(line);
  // Counted apart from the deque: with capacity 2, three writes leave two lines but Written()
  // gives 3. With capacity 0 the loop below drops the line just added.
  ++m_written;
  while (m_lines.size() > m_capacity) m_lines.pop_front();
}
std::uint64_t RingBufferSink::Written() const {
  std::lock_guard lock(m_mutex);
  return m_written;
}
std::vector<LogLine> RingBufferSink::Lines() const {
  std::lock_guard lock(m_mutex);
  return {m_lines.begin(), m_lines.end()};
}

void CaptureSink::Write(const LogLine& line) {
  std::lock_guard lock(m_mutex);
  m_lines.push_back(line);
}
std::vector<LogLine> CaptureSink::Lines() const {
  std::lock_guard lock(m_mutex);
  return m_lines;
}
std::vector<std::string> CaptureSink::Texts(LogType type) const {
  std::lock_guard lock(m_mutex);
  std::vector<std::string> out;
  for (const auto& l : m_lines)
    if (l.type == type) out.push_back(l.text);
  return out;
}
// Takes no lock here because Count locks m_mutex, and a std::mutex must not be locked twice by one
// thread.
bool CaptureSink::Contains(std::string_view text) const { return Count(text) > 0; }
bool CaptureSink::ContainsSubstring(std::string_view part) const {
  std::lock_guard lock(m_mutex);
  return std::any_of(m_lines.begin(), m_lines.end(),
                     [&](const LogLine& l) { return l.text.find(part) != std::string::npos; });
}
std::size_t CaptureSink::Count(std::string_view text) const {
  std::lock_guard lock(m_mutex);
  return static_cast<std::size_t>(
      std::count_if(m_lines.begin(), m_lines.end(), [&](const LogLine& l) { return l.text == text; }));
}
void CaptureSink::Clear() {
  std::lock_guard lock(m_mutex);
  m_lines.clear();
}

namespace Log {
void Write(LogType type, std::string_view text, const Object* context) {
  // The name is copied now, so a sink that stores the line never depends on the object still
  // existing.
  LogLine line{type, std::string(text), context ? context->GetName() : std::string()};
  auto& s = State();
  std::vector<std::shared_ptr<LogSink>> sinks;
  bool pass;
  {
    std::lock_guard lock(s.mutex);
    // The copied shared_ptrs keep each sink alive through this call even if another thread removes
    // it meanwhile; such a sink may still get this one line.
    sinks = s.sinks;
    // All three must agree: the warning "Http: slow" passes WarningsAndAbove but is still dropped
    // when the levels hold Http=error.
    pass = s.enabled && Passes(type, s.filter) && s.levels.Shows(type, LogCategoryOf(line.text));
  }
  // Must run without the state lock: the stderr and file sinks call Log::Timestamps, which takes
  // that same mutex.
  for (auto& sink : sinks)
    if (pass || sink->SeesFilteredLines()) sink->Write(line);
}

void Info(std::string_view text, const Object* context) { Write(LogType::Log, text, context); }
void Warning(std::string_view text, const Object* context) { Write(LogType::Warning, text, context); }
void Error(std::string_view text, const Object* context) { Write(LogType::Error, text, context); }
void Assert(bool condition, std::string_view text, const Object* context) {
  if (!condition) Write(LogType::Assert, text, context);
}
void Exception(const std::exception& error, const Object* context) {
  Write(LogType::Exception, error.what(), context);
}
void Exception(std::string_view what, const Object* context) { Write(LogType::Exception, what, context); }

void SetFilter(LogFilter filter) {
  std::lock_guard lock(State().mutex);
  State().filter = filter;
}
LogFilter GetFilter() {
  std::lock_guard lock(State().mutex);
  return State().filter;
}
void SetEnabled(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().enabled = enabled;
}
bool IsEnabled() {
  std::lock_guard lock(State().mutex);
  return State().enabled;
}
void SetLevels(LogLevels levels) {
  std::lock_guard lock(State().mutex);
  State().levels = std::move(levels);
}
LogLevels GetLevels() {
  std::lock_guard lock(State().mutex);
  return State().levels;
}
void SetTimestamps(bool on) {
  std::lock_guard lock(State().mutex);
  State().timestamps = on;
}
bool Timestamps() {
  std::lock_guard lock(State().mutex);
  return State().timestamps;
}
std::string TimestampPrefix() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  // Taken from the same clock reading as the seconds, so the two belong together; 1500 ms since
  // the epoch gives 500 here.
  const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[96]; // room for any int in each field, so the compiler sees no truncation
  // tm_year counts from 1900 and tm_mon from 0, so 127 and 0 print as 2027-01.
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
  return text;
}

std::shared_ptr<RingBufferSink> History() {
  // The static keeps its lines while it is out of the sink list, so adding it again brings back
  // the earlier ones; lines logged in between are missing.
  static const auto history = std::make_shared<RingBufferSink>(kHistoryLines);
  std::lock_guard lock(State().mutex);
  auto& sinks = State().sinks;
  // The search stops repeated calls from adding the ring twice, which would store each line twice.
  if (std::find(sinks.begin(), sinks.end(), history) == sinks.end()) sinks.push_back(history);
  return history;
}

void AddSink(std::shared_ptr<LogSink> sink) {
  std::lock_guard lock(State().mutex);
  State().sinks.push_back(std::move(sink));
}
void RemoveSink(const std::shared_ptr<LogSink>& sink) {
  std::lock_guard lock(State().mutex);
  auto& v = State().sinks;
  // Matches by pointer, so the caller must pass the very sink it added, not an equal one.
  v.erase(std::remove(v.begin(), v.end(), sink), v.end());
}
void ClearSinks() {
  std::lock_guard lock(State().mutex);
  State().sinks.clear();
}
void ResetToDefault() {
  std::lock_guard lock(State().mutex);
  State().sinks = {std::make_shared<StderrSink>()};
  State().filter = LogFilter::Everything;
  State().enabled = true;
  State().levels = LogLevels();
  State().timestamps = false;
}
} // namespace Log

ScopedLogCapture::ScopedLogCapture(bool silenceStderr)
    : m_sink(std::make_shared<CaptureSink>()), m_silenced(silenceStderr) {
  // Clearing has to come before AddSink, or the capture itself would be removed.
  if (m_silenced) Log::ClearSinks();
  Log::AddSink(m_sink);
}
ScopedLogCapture::~ScopedLogCapture() {
  Log::RemoveSink(m_sink);
  // Done only if the constructor cleared the list; otherwise a second stderr sink could print each
  // line twice.
  if (m_silenced) Log::AddSink(std::make_shared<StderrSink>());
}

} // namespace Engine
