// Image decoding: the format by its signature, PNG through libpng's
// simplified reader and JPEG through the TurboJPEG interface, both writing
// rows from the bottom straight into the texture's pixels.
#include "Engine/Resources/ImageDecoder.h"

#include "Engine/Core/Log.h"
#include "Engine/Platform/Settings.h"

#include <png.h>
#include <turbojpeg.h>

#include <climits>
#include <cstring>
#include <optional>

namespace Engine {
namespace {

// Deflate expands at most about 1032 times; a file with less data than its
// pixels need at that rate (at one bit per pixel) cannot be whole.
constexpr std::uint64_t kDeflateMaxRatio = 1032;

struct Decoded {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// The decoded image, or the reason it cannot be given.
using Result = std::pair<std::optional<Decoded>, std::string>;

std::string SizeText(std::uint64_t width, std::uint64_t height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

std::string TooLarge(std::uint64_t width, std::uint64_t height, int maxSide) {
  return SizeText(width, height) + " is larger than the limit of " + SizeText(maxSide, maxSide) +
         " (setting images.max_side)";
}

bool IsPng(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  return bytes.size() >= sizeof signature && std::memcmp(bytes.data(), signature, sizeof signature) == 0;
}

bool IsJpeg(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff;
}

Result DecodePng(std::span<const std::uint8_t> bytes, int maxSide) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return {std::nullopt, image.message};
  const std::uint64_t width = image.width, height = image.height;
  std::string problem;
  if (width > static_cast<std::uint64_t>(maxSide) || height > static_cast<std::uint64_t>(maxSide))
    problem = TooLarge(width, height, maxSide);
  else if (bytes.size() * kDeflateMaxRatio < height * (1 + (width + 7) / 8))
    problem = "the file is too short for " + SizeText(width, height) + " pixels";
  if (!problem.empty()) {
    png_image_free(&image);
    return {std::nullopt, problem};
  }
  image.format = PNG_FORMAT_RGBA;
  Decoded out{static_cast<int>(width), static_cast<int>(height), std::vector<std::uint8_t>(PNG_IMAGE_SIZE(image))};
  // A negative stride writes the last row first: rows from the bottom.
  const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
  const bool finished = png_image_finish_read(&image, nullptr, out.rgba.data(), stride, nullptr) != 0;
  const std::string message = image.message;
  png_image_free(&image);
  if (!finished) return {std::nullopt, message};
  return {std::move(out), {}};
}

Result DecodeJpeg(std::span<const std::uint8_t> bytes, int maxSide) {
  tjhandle handle = tjInitDecompress();
  if (!handle) return {std::nullopt, "the JPEG decoder could not start"};
  const auto fail = [&](std::string why) {
    tjDestroy(handle);
    return Result{std::nullopt, std::move(why)};
  };
  if (bytes.size() > ULONG_MAX) return fail("too large");
  const auto size = static_cast<unsigned long>(bytes.size());
  int width = 0, height = 0, subsampling = 0, colorspace = 0;
  if (tjDecompressHeader3(handle, bytes.data(), size, &width, &height, &subsampling, &colorspace) != 0)
    return fail(tjGetErrorStr2(handle));
  if (width <= 0 || height <= 0) return fail("no pixels");
  if (width > maxSide || height > maxSide) return fail(TooLarge(width, height, maxSide));
  Decoded out{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
  // A warning (a damaged but readable stream) keeps the image; an error does not.
  if (tjDecompress2(handle, bytes.data(), size, out.rgba.data(), width, 0, height, TJPF_RGBA,
                    TJFLAG_BOTTOMUP | TJFLAG_LIMITSCANS) != 0 &&
      tjGetErrorCode(handle) != TJERR_WARNING)
    return fail(tjGetErrorStr2(handle));
  tjDestroy(handle);
  return {std::move(out), {}};
}
} // namespace

int ImageDecoder::MaxSide() {
  try {
    return Settings::Current().GetInt(SettingsKeys::ImageMaxSide);
  } catch (const SettingsError&) {
    return kDefaultMaxSide;
  }
}

std::shared_ptr<Texture> ImageDecoder::Decode(const std::string& name, std::span<const std::uint8_t> bytes) {
  const auto fail = [&](const std::string& why) {
    Log::Error("Image \"" + name + "\" cannot be decoded: " + why);
    return std::shared_ptr<Texture>();
  };
  if (bytes.empty()) return fail("no data");
  Result result;
  if (IsPng(bytes)) result = DecodePng(bytes, MaxSide());
  else if (IsJpeg(bytes)) result = DecodeJpeg(bytes, MaxSide());
  else return fail("not a PNG or JPEG image");
  if (!result.first) return fail(result.second);
  Decoded& image = *result.first;
  return std::make_shared<Texture>(name, image.width, image.height, std::move(image.rgba));
}

} // namespace Engine
