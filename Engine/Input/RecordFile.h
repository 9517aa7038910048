// Record files: a whole run's input, written frame by frame while playing
// and read back to replay it. Integers are little-endian, floats are their
// IEEE-754 bit patterns, little-endian.
//
//   header
//     4 bytes   magic "VXRC"
//     u32       format version (1)
//     u64       seed of the run
//     u64       content hash of the assets and settings (see ContentHash)
//     u32       length N of the start options text, at most 1 MiB
//     N bytes   start options text (UTF-8, the run's command-line options)
//   then, until the end of the file, one record per frame
//     u8        tag 'F'
//     f64       frame delta in seconds (finite, not negative)
//     f32, f32  mouse position x, y (pixels from the bottom-left corner)
//     u8        mouse buttons held (bit b = button b; bits 3-7 are zero)
//     u8        touch count T (at most 10)
//     T times   i32 finger id, u8 phase (0 Began, 1 Moved, 2 Stationary,
//               3 Ended), f32 x, f32 y
//     16 bytes  keys held: bit k%8 of byte k/8 = the key with value k
//
// A file that ends inside a frame replays up to its last whole frame.
#pragma once
#include "Engine/Input/InputFrame.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace Engine {

struct RecordHeader {
  static constexpr std::uint32_t kVersion = 1;
  static constexpr std::uint32_t kMaxOptionsBytes = 1u << 20;
  std::uint32_t version = kVersion; // as read; files are always written at kVersion
  std::uint64_t seed = 0;
  std::uint64_t contentHash = 0;
  std::string startOptions;
};

class RecordWriter {
public:
  RecordWriter() = default;
  ~RecordWriter();
  RecordWriter(const RecordWriter&) = delete;
  RecordWriter& operator=(const RecordWriter&) = delete;

  // Creates (or empties) the file and writes the header; false with Error() set.
  bool Open(const std::filesystem::path& path, const RecordHeader& header);
  // Appends a frame and flushes it, so a crash keeps every frame written.
  // False, with Error() set, once a write fails; the file is closed then.
  bool Write(double delta, const InputFrame& frame);
  void Close();
  bool IsOpen() const { return m_file != nullptr; }
  const std::string& Error() const { return m_error; }

private:
  bool Put(const unsigned char* data, std::size_t size);
  std::FILE* m_file = nullptr;
  std::string m_error;
};

class RecordReader {
public:
  enum class Result { Frame, End, Damaged };

  RecordReader() = default;
  ~RecordReader();
  RecordReader(const RecordReader&) = delete;
  RecordReader& operator=(const RecordReader&) = delete;

  // Opens the file and reads its header; false with Error() set when the
  // file is missing, not a record file, of another version or cut short.
  bool Open(const std::filesystem::path& path);
  const RecordHeader& Header() const { return m_header; }
  // Reads the next frame. End: the file ended after a whole frame. Damaged:
  // a frame is cut short or holds impossible values (Error() says which);
  // nothing more is read after End or Damaged.
  Result Next(double& delta, InputFrame& frame);
  std::int64_t FramesRead() const { return m_frames; }
  const std::string& Error() const { return m_error; }

private:
  std::FILE* m_file = nullptr;
  RecordHeader m_header;
  std::int64_t m_frames = 0;
  std::string m_error;
};

} // namespace Engine
