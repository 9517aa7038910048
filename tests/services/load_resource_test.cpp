// The two image loaders over a resource folder of generated images: PNG and
// JPEG textures, raw-bytes images, rows from the bottom, and the null results
// for empty, missing, unsafe and undecodable resources.
#include "Engine/Core/Log.h"
#include "Engine/Resources/PackedResources.h"
#include "Services/Data/BinaryLoadResource.h"
#include "Services/Data/EngineLoadResource.h"

#include "support/TestPaths.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using Engine::Color;
using Engine::PackedResources;

namespace {

// 1 x 2 pixels: red on top, blue below.
const unsigned char kRedOverBlue[] = {255, 0, 0, 255, 0, 0, 255, 255};

// Output callback for the stb writers, with the target string as its context. It appends rather
// than assigns because the JPEG writer hands over its output in several pieces.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::string*>(context);
  out->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// Each test gets a folder that holds a good and a broken image for both loaders, plus a JPEG for
// the engine loader alone.
class LoadResource : public ::testing::Test {
protected:
  void SetUp() override {
    m_root = VexaTest::MakeTempDir("resources");
    std::filesystem::create_directories(m_root + "/img");
    std::string png, jpg;
    // One pixel wide, two high, four channels; the last argument is the row stride, 1 x 4 = 4
    // bytes.
    stbi_write_png_to_func(AppendBytes, &png, 1, 2, 4, kRedOverBlue, 4);
    // A single flat gray, so JPEG compression can shift the pixel values only slightly.
    const std::vector<unsigned char> gray(8 * 8 * 3, 128);
    stbi_write_jpg_to_func(AppendBytes, &jpg, 8, 8, 3, gray.data(), 90);
    Write("img/flag.png", png);
    Write("img/photo.jpg", jpg);
    // The same PNG bytes under a second extension, which lets one resource path, img/flag, work
    // for both loaders.
    Write("img/flag.bytes", png);
    Write("img/broken.png", "not an image");
    // Keeps the start of a real PNG and cuts off the rest, while broken.png above never was an
    // image.
    Write("img/broken.bytes", png.substr(0, png.size() / 2));
    PackedResources::SetRoot(m_root);
  }
  void TearDown() override { PackedResources::SetRoot(""); }

  void Write(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are on disk before a
    // loader opens the file. The img folder must already exist, as a stream does not create
    // folders.
    std::ofstream(m_root + "/" + path, std::ios::binary) << bytes;
  }

  std::string m_root;
};

TEST_F(LoadResource, TexturesDecodeWithRowsFromTheBottom) {
  Vexa::EngineLoadResource engine;
  Vexa::BinaryLoadResource binary;
  for (Vexa::ILoadResourceService* loader : {static_cast<Vexa::ILoadResourceService*>(&engine),
                                             static_cast<Vexa::ILoadResourceService*>(&binary)}) {
    const auto texture = loader->LoadTexture2D("img/flag");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->name(), "flag");
    EXPECT_EQ(texture->width(), 1);
    EXPECT_EQ(texture->height(), 2);
    // The source lists red first, as the top row. Row 0 of the texture is the bottom one, so it
    // must be blue and row 1 red.
    EXPECT_EQ(texture->GetPixel(0, 0), Color(0, 0, 1, 1));
    EXPECT_EQ(texture->GetPixel(0, 1), Color(1, 0, 0, 1));
  }
  const auto photo = engine.LoadTexture2D("img/photo");
  ASSERT_TRUE(photo);
  EXPECT_EQ(photo->width(), 8);
  // JPEG is lossy, so the gray is compared with a margin: 0.02 is about 5 of 255 levels around
  // 128.
  EXPECT_NEAR(photo->GetPixel(3, 3).r, 128 / 255.f, 0.02f);
  // Each loader reads only its own kind of resource.
  EXPECT_FALSE(binary.LoadTexture2D("img/photo"));
}

TEST_F(LoadResource, EmptyMissingUnsafeAndBrokenResourcesGiveNull) {
  Vexa::EngineLoadResource engine;
  Vexa::BinaryLoadResource binary;
  Engine::ScopedLogCapture log;
  for (Vexa::ILoadResourceService* loader : {static_cast<Vexa::ILoadResourceService*>(&engine),
                                             static_cast<Vexa::ILoadResourceService*>(&binary)}) {
    // The list covers an empty path, a missing file, a folder, a climb out of the root, an
    // absolute path, an empty segment, a dot segment, and files that exist but do not decode.
    for (const char* path : {"", "img/missing", "img", "../resources-1/img/flag", "/etc/passwd", "img//flag",
                             "img/./flag", "img/broken"})
      EXPECT_FALSE(loader->LoadTexture2D(path)) << path;
  }
  EXPECT_TRUE(log->ContainsSubstring("Image \"broken\" cannot be decoded"));
  EXPECT_TRUE(log->ContainsSubstring("Resource path \"../resources-1/img/flag\" leaves the resource folder"));
}

} // namespace
