// Field readers with one clear message per bad field, and float writers.
#include "Engine/Assets/JsonFields.h"

#include "Engine/Core/Log.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <limits>

namespace Engine::Json {

namespace {
// Reads typed fields from JSON objects and writes floats back as short decimals. Each reader looks
// its key up through Field and returns the fallback if it is absent; a value of the wrong type or
// range goes to Bad, which throws an AssetError naming the key. Since Bad never returns, the code
// after each check can rely on the value. ReadFile instead logs its failure and returns nothing.
[[noreturn]] void Bad(const char* key, const char* expected) {
  throw AssetError(std::string("field '") + key + "': expected " + expected);
}

// Null means absent, also when `object` isn't an object. A key holding an explicit JSON null
// counts as present, so the readers reject it instead of using the fallback.
const nlohmann::json* Field(const nlohmann::json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

float Number(const nlohmann::json& v, const char* key, const char* expected) {
  if (!v.is_number()) Bad(key, expected);
  const double d = v.get<double>();
  // Compared as a double before narrowing, because converting an out-of-range double to float is
  // undefined. 1e39 is rejected here, being above the float maximum of about 3.4e38.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) Bad(key, expected);
  return static_cast<float>(d);
}

// An array of `min`..`max` numbers into `out`; returns the count.
int Numbers(const nlohmann::json& v, const char* key, std::size_t min, std::size_t max, float* out,
            const char* expected) {
  // The size is checked before anything is written, so `out` needs room for `max` floats and no
  // more.
  if (!v.is_array() || v.size() < min || v.size() > max) Bad(key, expected);
  for (std::size_t i = 0; i < v.size(); ++i) out[i] = Number(v[i], key, expected);
  return static_cast<int>(v.size());
}
} // namespace

std::optional<nlohmann::json> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  // Catches a file that didn't open. An empty file gets past this and fails in the parser as
  // invalid JSON.
  if (!in || in.bad()) {
    Log::Error(path + ": cannot be read");
    return std::nullopt;
  }
  try {
    // The last two arguments make the parser throw on errors and skip comments in the file.
    return nlohmann::json::parse(text.str(), nullptr, true, true);
  } catch (const nlohmann::json::exception& e) {
    Log::Error(path + ": not valid JSON (" + e.what() + ")");
    return std::nullopt;
  }
}

float ReadFloat(const nlohmann::json& object, const char* key, float fallback) {
  const auto* v = Field(object, key);
  return v ? Number(*v, key, "a number") : fallback;
}

int ReadInt(const nlohmann::json& object, const char* key, int fallback) {
  const auto* v = Field(object, key);
  if (!v) return fallback;
  // A number written with a decimal point is refused even when whole: 3 is accepted, 3.0 is not.
  if (!v->is_number_integer()) Bad(key, "an integer");
  // Read as 64 bits first, so 3000000000 is seen at its real value and rejected instead of
  // wrapping into an int.
  const auto i = v->get<std::int64_t>();
  if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) Bad(key, "a 32-bit integer");
  return static_cast<int>(i);
}

bool ReadBool(const nlohmann::json& object, const char* key, bool fallback) {
  const auto* v = Field(object, key);
  if (!v) return fallback;
  if (!v->is_boolean()) Bad(key, "true or false");
  return v->get<bool>();
}

std::string ReadString(const nlohmann::json& object, const char* key, const std::string& fallback) {
  const auto* v = Field(object, key);
  if (!v) return fallback;
  if (!v->is_string()) Bad(key, "a string");
  return v->get<std::string>();
}

Vec3 ReadVec3(const nlohmann::json& object, const char* key, Vec3 fallback) {
  const auto* v = Field(object, key);
  if (!v) return fallback;
  float f[3];
  // Requires exactly three numbers, so the uninitialised array is completely filled before use.
  Numbers(*v, key, 3, 3, f, "[x, y, z]");
  return {f[0], f[1], f[2]};
}

Color ReadColor(const nlohmann::json& object, const char* key, Color fallback) {
  const auto* v = Field(object, key);
  if (!v) return fallback;
  constexpr const char* kExpected = "[r, g, b] or [r, g, b, a] with channels from 0 to 1";
  // Alpha starts at 1, so [1, 0, 0] gives an opaque red; a fourth number overwrites it.
  float f[4] = {0, 0, 0, 1};
  Numbers(*v, key, 3, 4, f, kExpected);
  // Out-of-range channels are rejected, not clamped: 255 for full red is an error.
  for (float c : f)
    if (c < 0.0f || c > 1.0f) Bad(key, kExpected);
  return {f[0], f[1], f[2], f[3]};
}

nlohmann::json Write(float value) {
  if (!std::isfinite(value) || value == 0.0f) return 0.0; // no NaN, no -0
  // The float's shortest decimal text, read back as the double closest to it.
  char buffer[32];
  // For 0.2f the text is "0.2", which is read back as the double 0.2; a plain cast would be saved
  // as 0.20000000298023224. The cast value remains as the result if the conversion to text fails.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  double d = static_cast<double>(value);
  if (ec == std::errc()) std::from_chars(buffer, end, d);
  return d;
}

nlohmann::json Write(Vec3 v) { return nlohmann::json::array({Write(v.x), Write(v.y), Write(v.z)}); }
nlohmann::json Write(Color c) { return nlohmann::json::array({Write(c.r), Write(c.g), Write(c.b), Write(c.a)}); }

} // namespace Engine::Json
