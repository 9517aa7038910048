// The image decoder on hostile input found by fuzzing (a 29-byte JPEG, an
// 82-byte PNG claiming a huge image, an empty IDAT): each is one error line
// and no texture; the size bound comes from the setting images.max_side.
#include "Engine/Core/Log.h"
#include "Engine/Platform/Settings.h"
#include "Engine/Resources/ImageDecoder.h"
#include "support/ScopedEnv.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace Engine;

namespace {

std::string BigEndian32(std::uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

std::uint32_t Crc32(const std::string& bytes) {
  std::uint32_t crc = 0xffffffffu;
  for (unsigned char b : bytes) {
    crc ^= b;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

std::string Chunk(const std::string& type, const std::string& data) {
  return BigEndian32(static_cast<std::uint32_t>(data.size())) + type + data + BigEndian32(Crc32(type + data));
}

// A PNG of RGBA8 pixels whose only image data is `idat`.
std::string Png(std::uint32_t width, std::uint32_t height, const std::string& idat) {
  return std::string("\x89PNG\r\n\x1a\n", 8) +
         Chunk("IHDR", BigEndian32(width) + BigEndian32(height) + std::string("\x08\x06\x00\x00\x00", 5)) +
         Chunk("IDAT", idat) + Chunk("IEND", "");
}

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

void Append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// The one error line of decoding `bytes`, which must give no texture.
std::string FailureOf(const std::string& bytes) {
  ScopedLogCapture capture;
  const auto bytesVector = Bytes(bytes);
  EXPECT_EQ(ImageDecoder::Decode("x", bytesVector), nullptr);
  const auto errors = capture->Texts(LogType::Error);
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(capture->Lines().size(), 1u);
  return errors.empty() ? "" : errors[0];
}

TEST(ImageDecoder, FuzzFoundInputsAreOneErrorLineEach) {
  const std::string hugeClaim = Png(32768, 16384, "\x78\x9c" + std::string(23, '\0'));
  ASSERT_EQ(hugeClaim.size(), 82u);
  EXPECT_EQ(FailureOf(hugeClaim),
            "Image \"x\" cannot be decoded: 32768x16384 is larger than the limit of 8192x8192 (setting images.max_side)");
  const std::string shortClaim = Png(8192, 8192, "\x78\x9c" + std::string(23, '\0'));
  EXPECT_EQ(FailureOf(shortClaim), "Image \"x\" cannot be decoded: the file is too short for 8192x8192 pixels");
  EXPECT_EQ(FailureOf(Png(1, 1, "")).rfind("Image \"x\" cannot be decoded: ", 0), 0u);

  // Start of image, a one-component frame header, a scan header and two
  // bytes of scan data: no quantisation or Huffman tables.
  const std::string jpeg = std::string("\xff\xd8", 2) + std::string("\xff\xc0\x00\x0b\x08\x00\x08\x00\x08\x01\x01\x11\x00", 13) +
                           std::string("\xff\xda\x00\x08\x01\x01\x00\x00\x3f\x00", 10) + std::string("\x00\x00\xff\xd9", 4);
  ASSERT_EQ(jpeg.size(), 29u);
  EXPECT_EQ(FailureOf(jpeg).rfind("Image \"x\" cannot be decoded: ", 0), 0u);

  EXPECT_EQ(FailureOf("GIF89a"), "Image \"x\" cannot be decoded: not a PNG or JPEG image");
  EXPECT_EQ(FailureOf(""), "Image \"x\" cannot be decoded: no data");
}

TEST(ImageDecoder, TheSizeBoundIsTheSetting) {
  std::string wide, photo;
  const std::vector<unsigned char> row(9000 * 4, 200);
  ASSERT_TRUE(stbi_write_png_to_func(Append, &wide, 9000, 1, 4, row.data(), 9000 * 4));
  const std::vector<unsigned char> grey(8 * 8 * 3, 128);
  ASSERT_TRUE(stbi_write_jpg_to_func(Append, &photo, 8, 8, 3, grey.data(), 90));
  EXPECT_EQ(FailureOf(wide),
            "Image \"x\" cannot be decoded: 9000x1 is larger than the limit of 8192x8192 (setting images.max_side)");
  ASSERT_NE(ImageDecoder::Decode("photo", Bytes(photo)), nullptr);

  {
    VexaTest::ScopedEnv bound("VEXA_IMAGES__MAX_SIDE", "4");
    Settings::Install(Settings::Load(Settings::Locate(std::nullopt)));
    EXPECT_EQ(ImageDecoder::MaxSide(), 4);
    EXPECT_EQ(FailureOf(photo), "Image \"x\" cannot be decoded: 8x8 is larger than the limit of 4x4 (setting images.max_side)");
  }
  Settings::Install(Settings::Load(Settings::Locate(std::nullopt)));
  EXPECT_EQ(ImageDecoder::MaxSide(), 8192);
}

} // namespace
