// Writes compact JSON text (no white space) token by token. Floats and
// doubles get the shortest text that reads back to the same value; strings
// are escaped and invalid UTF-8 is replaced by U+FFFD.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

class JsonWriter {
public:
  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  // The member name of the value written next.
  void Key(std::string_view name);

  void Null();
  void Bool(bool value);
  void Int(int64_t value);
  void UInt(uint64_t value);
  // NaN and infinities, which JSON cannot hold as numbers, become the strings
  // "NaN", "Infinity" and "-Infinity".
  void Float(float value);
  void Double(double value);
  void String(std::string_view text);
  // A value already in compact JSON form (a stored object, say), as it is.
  void Raw(std::string_view json);

  const std::string& Text() const { return m_out; }
  std::string Take() { return std::move(m_out); }

private:
  void BeforeValue();
  template <class T> void Real(T value);

  std::string m_out;
  bool m_needComma = false;
};

} // namespace Engine
