// Encoding and decoding of record files (layout in RecordFile.h), through a
// fixed buffer per frame so recording and replaying allocate nothing.
#include "Engine/Input/RecordFile.h"

#include "Engine/Platform/FileKind.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace Engine {

namespace {

// Turns a run's header and frames into bytes and back. The writer assembles the header fields and
// each frame in stack arrays and sends them out through one helper, which flushes and, on failure,
// closes the file. The reader fetches a frame in two steps, because the fixed part holds the touch
// count that gives the length of the rest. On both sides a null file pointer means finished:
// writing then returns false and reading returns End. Both sides must handle the fields in the
// same order, since the bytes carry no field names.
constexpr unsigned char kMagic[4] = {'V', 'X', 'R', 'C'};
constexpr unsigned char kFrameTag = 'F';
constexpr std::size_t kFixedFrameBytes = 1 + 8 + 4 + 4 + 1 + 1;
constexpr std::size_t kTouchBytes = 4 + 1 + 4 + 4;
constexpr std::size_t kKeyBytes = kKeySlots / 8;
// 19 fixed bytes + 10 touches of 13 + 16 key bytes = 165, the longest possible frame.
constexpr std::size_t kMaxFrameBytes = kFixedFrameBytes + InputFrame::kMaxTouches * kTouchBytes + kKeyBytes;

// Keeps no capacity: the caller's array must have room for everything put in.
class ByteWriter {
public:
  explicit ByteWriter(unsigned char* out) : m_out(out) {}
  void U8(std::uint8_t v) { m_out[m_size++] = v; }
  void U32(std::uint32_t v) {
    // Shifting fixes the byte order whatever the CPU's own: 0x01020304 goes out as 04 03 02 01.
    for (int i = 0; i < 4; ++i) U8(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void U64(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) U8(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void F32(float v) { U32(std::bit_cast<std::uint32_t>(v)); }
  void F64(double v) { U64(std::bit_cast<std::uint64_t>(v)); }
  std::size_t Size() const { return m_size; }

private:
  unsigned char* m_out;
  std::size_t m_size = 0;
};

class ByteReader {
public:
  explicit ByteReader(const unsigned char* in) : m_in(in) {}
  std::uint8_t U8() { return m_in[m_pos++]; }
  std::uint32_t U32() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(U8()) << (8 * i);
    return v;
  }
  std::uint64_t U64() {
    std::uint64_t v = 0;
    // The byte is widened before the shift; as a plain int it could not be shifted by up to 56
    // bits.
    for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(U8()) << (8 * i);
    return v;
  }
  float F32() { return std::bit_cast<float>(U32()); }
  double F64() { return std::bit_cast<double>(U64()); }

private:
  const unsigned char* m_in;
  std::size_t m_pos = 0;
};

// Reads exactly `size` bytes; the count read otherwise.
std::size_t ReadUpTo(std::FILE* file, unsigned char* out, std::size_t size) {
  return std::fread(out, 1, size, file);
}

} // namespace

RecordWriter::~RecordWriter() { Close(); }

bool RecordWriter::Put(const unsigned char* data, std::size_t size) {
  // An empty options text passes too: fwrite of 0 bytes returns 0, which equals `size`.
  if (std::fwrite(data, 1, size, m_file) == size && std::fflush(m_file) == 0) return true;
  // The message is built before Close, because fclose may change errno.
  m_error = std::string("write failed: ") + std::strerror(errno);
  Close();
  return false;
}

bool RecordWriter::Open(const std::filesystem::path& path, const RecordHeader& header) {
  Close();
  m_error.clear();
  // Checked before fopen, whose "wb" mode would already have emptied an existing file.
  if (header.startOptions.size() > RecordHeader::kMaxOptionsBytes) {
    m_error = "start options longer than 1 MiB";
    return false;
  }
  m_file = std::fopen(path.c_str(), "wb");
  if (!m_file) {
    m_error = std::string("cannot create the file: ") + std::strerror(errno);
    return false;
  }
  unsigned char fixed[4 + 4 + 8 + 8 + 4];
  ByteWriter w(fixed);
  for (unsigned char c : kMagic) w.U8(c);
  w.U32(RecordHeader::kVersion);
  w.U64(header.seed);
  w.U64(header.contentHash);
  w.U32(static_cast<std::uint32_t>(header.startOptions.size()));
  // The && matters: a failed first Put has closed the file, so the second must not run on a null
  // m_file.
  return Put(fixed, w.Size()) &&
         Put(reinterpret_cast<const unsigned char*>(header.startOptions.data()), header.startOptions.size());
}

bool RecordWriter::Write(double delta, const InputFrame& frame) {
  if (!m_file) return false;
  unsigned char buffer[kMaxFrameBytes];
  ByteWriter w(buffer);
  w.U8(kFrameTag);
  w.F64(delta);
  w.F32(frame.mousePosition.x);
  w.F32(frame.mousePosition.y);
  // Keeps the low three bits (mask 7); the reader rejects a frame with any higher bit set.
  w.U8(frame.mouseButtons & ((1u << InputFrame::kMouseButtons) - 1));
  int count = std::clamp(frame.touchCount, 0, InputFrame::kMaxTouches);
  w.U8(static_cast<std::uint8_t>(count));
  for (int i = 0; i < count; ++i) {
    const Touch& t = frame.touches[static_cast<std::size_t>(i)];
    w.U32(static_cast<std::uint32_t>(t.fingerId));
    w.U8(static_cast<std::uint8_t>(t.phase));
    w.F32(t.position.x);
    w.F32(t.position.y);
  }
  // The key with value 10 lands in byte 1, bit 2, so that byte gets the value 4.
  for (std::size_t byte = 0; byte < kKeyBytes; ++byte) {
    std::uint8_t bits = 0;
    for (std::size_t bit = 0; bit < 8; ++bit)
      if (frame.keys[byte * 8 + bit]) bits |= static_cast<std::uint8_t>(1u << bit);
    w.U8(bits);
  }
  return Put(buffer, w.Size());
}

void RecordWriter::Close() {
  if (m_file) std::fclose(m_file);
  m_file = nullptr;
}

RecordReader::~RecordReader() {
  if (m_file) std::fclose(m_file);
}

bool RecordReader::Open(const std::filesystem::path& path) {
  if (m_file) std::fclose(m_file);
  m_file = nullptr;
  m_header = {};
  m_frames = 0;
  m_error.clear();

  if (auto wrong = NotARegularFile(path.string())) {
    m_error = "the path " + *wrong;
    return false;
  }
  // Held in a local until the whole header has been accepted, so after a failed Open m_file stays
  // null and Next returns End.
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    m_error = std::string("cannot open the file: ") + std::strerror(errno);
    return false;
  }
  auto fail = [&](std::string why) {
    m_error = std::move(why);
    std::fclose(file);
    return false;
  };
  unsigned char fixed[4 + 4 + 8 + 8 + 4];
  std::size_t got = ReadUpTo(file, fixed, sizeof fixed);
  // Compares only the bytes present: an empty file or a bare "VX" passes here and is reported as
  // cut short instead.
  if (std::memcmp(fixed, kMagic, std::min(got, sizeof kMagic)) != 0) return fail("not a record file");
  // Magic and version take 8 bytes. The version is judged before the full length, so a short file
  // of another version is reported as such.
  if (got < 8) return fail("the header is cut short");
  ByteReader r(fixed + 4);
  m_header.version = r.U32();
  if (m_header.version != RecordHeader::kVersion)
    return fail("record format version " + std::to_string(m_header.version) + " (this build reads version " +
                std::to_string(RecordHeader::kVersion) + ")");
  if (got < sizeof fixed) return fail("the header is cut short");
  m_header.seed = r.U64();
  m_header.contentHash = r.U64();
  std::uint32_t optionsLength = r.U32();
  // Bounds the length before resize, so a damaged value cannot ask for up to 4 GiB.
  if (optionsLength > RecordHeader::kMaxOptionsBytes) return fail("the header's start options are longer than 1 MiB");
  m_header.startOptions.resize(optionsLength);
  if (std::fread(m_header.startOptions.data(), 1, optionsLength, file) != optionsLength)
    return fail("the header is cut short");
  m_file = file;
  return true;
}

RecordReader::Result RecordReader::Next(double& delta, InputFrame& frame) {
  if (!m_file) return Result::End;
  // m_frames counts the whole frames read so far, so after three good ones the message names frame
  // 3, counting from 0.
  auto damaged = [&](const char* why) {
    m_error = "frame " + std::to_string(m_frames) + " " + why;
    std::fclose(m_file);
    m_file = nullptr;
    return Result::Damaged;
  };

  unsigned char buffer[kMaxFrameBytes];
  std::size_t got = ReadUpTo(m_file, buffer, kFixedFrameBytes);
  // No bytes at a frame boundary is the normal end; 1 to 18 bytes is a cut frame.
  if (got == 0) {
    std::fclose(m_file);
    m_file = nullptr;
    return Result::End;
  }
  if (got < kFixedFrameBytes) return damaged("is cut short");
  ByteReader r(buffer);
  if (r.U8() != kFrameTag) return damaged("does not start with a frame tag");
  double dt = r.F64();
  float mx = r.F32(), my = r.F32();
  std::uint8_t buttons = r.U8();
  std::uint8_t count = r.U8();
  if (!std::isfinite(dt) || dt < 0) return damaged("has an impossible delta");
  if (!std::isfinite(mx) || !std::isfinite(my)) return damaged("has an impossible mouse position");
  if (buttons >> InputFrame::kMouseButtons) return damaged("has unknown mouse buttons");
  // This limit also keeps the second read within `buffer`: at most 10 * 13 + 16 = 146 bytes.
  if (count > InputFrame::kMaxTouches) return damaged("has too many touches");

  std::size_t rest = count * kTouchBytes + kKeyBytes;
  // Overwrites the fixed part, whose values are already in locals. Two touches make `rest` 42.
  if (ReadUpTo(m_file, buffer, rest) < rest) return damaged("is cut short");
  // Damage found before this point leaves `frame` untouched; a bad touch after it leaves the frame
  // partly filled. `delta` changes only when a whole frame is returned.
  frame.Clear();
  ByteReader t(buffer);
  for (int i = 0; i < count; ++i) {
    Touch touch;
    touch.fingerId = static_cast<std::int32_t>(t.U32());
    std::uint8_t phase = t.U8();
    touch.position.x = t.F32();
    touch.position.y = t.F32();
    if (phase > static_cast<std::uint8_t>(TouchPhase::Ended)) return damaged("has an unknown touch phase");
    if (!std::isfinite(touch.position.x) || !std::isfinite(touch.position.y))
      return damaged("has an impossible touch position");
    touch.phase = static_cast<TouchPhase>(phase);
    frame.AddTouch(touch);
  }
  for (std::size_t byte = 0; byte < kKeyBytes; ++byte) {
    std::uint8_t bits = t.U8();
    for (std::size_t bit = 0; bit < 8; ++bit) frame.keys[byte * 8 + bit] = (bits >> bit) & 1u;
  }
  frame.mousePosition = {mx, my};
  frame.mouseButtons = buttons;
  delta = dt;
  ++m_frames;
  return Result::Frame;
}

} // namespace Engine
