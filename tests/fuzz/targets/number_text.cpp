// The number-text parsers: integers of every width, floats and doubles. A
// parsed integer reads back from its text; a finite float or double reads
// back exactly from its text at full precision (9 and 17 digits).
#include "Engine/Text/NumberText.h"
#include "FuzzSupport.h"

#include <cmath>
#include <cstring>

namespace {
using namespace Engine::NumberText;

template <class T> void CheckInt(std::string_view text) {
  const auto value = ParseInt<T>(text);
  if (value && ParseInt<T>(std::to_string(*value)) != value) VexaFuzz::Fail("integer does not read back");
}

template <class T> bool SameBits(T a, T b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = VexaFuzz::AsText(data, size);
  CheckInt<std::int8_t>(text);
  CheckInt<std::uint8_t>(text);
  CheckInt<std::int32_t>(text);
  CheckInt<std::uint32_t>(text);
  CheckInt<std::int64_t>(text);
  CheckInt<std::uint64_t>(text);
  if (const auto f = ParseFloat(text); f && std::isfinite(*f)) {
    const auto back = ParseFloat(FormatGeneral(*f, 9));
    if (!back || !SameBits(*back == 0 ? 0.0f : *back, *f == 0 ? 0.0f : *f))
      VexaFuzz::Fail("float does not read back from " + FormatGeneral(*f, 9));
  }
  if (const auto d = ParseDouble(text); d && std::isfinite(*d)) {
    const auto back = ParseDouble(FormatGeneral(*d, 17));
    if (!back || !SameBits(*back == 0 ? 0.0 : *back, *d == 0 ? 0.0 : *d))
      VexaFuzz::Fail("double does not read back from " + FormatGeneral(*d, 17));
  }
  return 0;
}
