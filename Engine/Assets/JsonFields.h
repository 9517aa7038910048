// Reading and writing the fields of JSON assets. Readers take an object and a
// key: an absent key gives the fallback, a present one of the wrong kind
// throws AssetError naming the field. Writers give floats their shortest
// decimal form, so 0.1f is written as 0.1.
#pragma once
#include "Engine/Math/Color.h"
#include "Engine/Math/Vector.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>

namespace Engine {

class AssetError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

namespace Json {

// Parses a JSON file (comments allowed). An unreadable or malformed file is
// one error line naming it, and empty.
std::optional<nlohmann::json> ReadFile(const std::string& path);

float ReadFloat(const nlohmann::json& object, const char* key, float fallback);
int ReadInt(const nlohmann::json& object, const char* key, int fallback);
bool ReadBool(const nlohmann::json& object, const char* key, bool fallback);
std::string ReadString(const nlohmann::json& object, const char* key, const std::string& fallback);
// An [x, y, z] array of numbers.
Vec3 ReadVec3(const nlohmann::json& object, const char* key, Vec3 fallback);
// [r, g, b] or [r, g, b, a], channels in [0, 1] (alpha 1 when left out).
Color ReadColor(const nlohmann::json& object, const char* key, Color fallback);

nlohmann::json Write(float value);
nlohmann::json Write(Vec3 value);
nlohmann::json Write(Color value);

} // namespace Json
} // namespace Engine
