// Renderers as data: shared materials through instantiate, the plain white
// texture, texture and sprite checks, textures painted on first read,
// particle effects playing on game time.
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runner.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/ParticleEffect.h"
#include "Engine/Render/SpriteRenderer.h"

#include <gtest/gtest.h>

using namespace Engine;

// Exercises renderer components and the assets they point at, without drawing anything. Components
// are added to a template or a live object, and the tests then read back their state from copies
// made by Instantiate or after stepping a Runner. Textures and sprites are built directly, so
// their size checks, lazy pixels and fallback colours are tested without a scene. The particle
// test depends on call order, because each Play, Stop and time scale change sets up the next
// expectation.
TEST(Render, InstantiatedRenderersShareTheirMaterialAndSprite) {
  Runner runner;
  auto red = std::make_shared<Material>("Red", Color::Red());
  GameObject* tmpl = World::Current().CreateTemplate("pillar");
  tmpl->AddComponent<MeshRenderer>(PrimitiveType::Cylinder, red);
  auto sprite = Sprite::Create(Texture::WhiteTexture());
  auto* sr = tmpl->AddComponent<SpriteRenderer>(sprite);
  sr->SetColor({0.5f, 0.5f, 0.5f, 1});
  sr->SetSortingOrder(3);

  GameObject* copy = World::Current().Instantiate(*tmpl);
  auto* mr = copy->GetComponent<MeshRenderer>();
  ASSERT_NE(mr, nullptr);
  EXPECT_EQ(mr->mesh(), PrimitiveType::Cylinder);
  EXPECT_EQ(mr->material(), red);
  red->SetColor(Color::Blue()); // one asset colours every copy
  EXPECT_EQ(mr->material()->color(), Color::Blue());
  auto* srCopy = copy->GetComponent<SpriteRenderer>();
  EXPECT_EQ(srCopy->sprite(), sprite);
  EXPECT_EQ(srCopy->color(), (Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(srCopy->sortingOrder(), 3);
}

TEST(Render, APaintedTextureIsPaintedOnceByItsFirstRead) {
  int paints = 0;
  Texture painted("painted", 1, 1, Texture::Painter([&] {
                    ++paints;
                    return std::vector<std::uint8_t>{0, 255, 0, 255};
                  }));
  // Pixels are reported as available before the painter has run, so asking must not trigger the
  // paint; GetPixel below is the first read.
  EXPECT_TRUE(painted.HasPixels());
  EXPECT_EQ(paints, 0);
  EXPECT_EQ(painted.GetPixel(0, 0), Color::Green());
  EXPECT_EQ(painted.pixels().size(), 4u);
  EXPECT_EQ(paints, 1);

  // A 2x2 texture needs 2 * 2 * 4 = 16 bytes and this painter returns 3. The first read throws,
  // and after that the texture counts as having no pixels and reads as white.
  Texture wrong("wrong", 2, 2, Texture::Painter([] { return std::vector<std::uint8_t>{1, 2, 3}; }));
  EXPECT_THROW(wrong.pixels(), std::invalid_argument);
  EXPECT_FALSE(wrong.HasPixels());
  EXPECT_EQ(wrong.GetPixel(1, 1), Color::White());
}

TEST(Render, WhiteTextureAndAssetChecks) {
  const auto& white = Texture::WhiteTexture();
  EXPECT_EQ(white, Texture::WhiteTexture());
  EXPECT_EQ(white->width(), 4);
  EXPECT_EQ(white->height(), 4);
  EXPECT_EQ(white->GetPixel(3, 3), Color::White());
  // Columns run 0 to 3, so x = 4 is just outside: such a read gives clear rather than throwing.
  EXPECT_EQ(white->GetPixel(4, 0), Color::Clear());

  Texture two("two", 2, 1, {255, 0, 0, 255, 0, 0, 255, 128});
  // Pixel 1 is bytes 4 to 7 (0, 0, 255, 128), each divided by 255.
  EXPECT_EQ(two.GetPixel(1, 0), (Color{0, 0, 1, 128 / 255.0f}));
  EXPECT_THROW(Texture("bad", 0, 4), std::invalid_argument);
  EXPECT_THROW(Texture("short", 2, 2, {1, 2, 3}), std::invalid_argument);

  auto tex = std::make_shared<Texture>("atlas", 64, 32);
  // The rect ends at 32 + 32 = 64, exactly the texture's width, and 32 pixels at 32 per unit make
  // 1 world unit.
  auto sprite = Sprite::Create(tex, {32, 0, 32, 32}, {0, 0}, 32);
  EXPECT_EQ(sprite->worldSize(), (Vec2{1, 1}));
  EXPECT_EQ(sprite->name(), "atlas");
  // 40 + 32 = 72 runs past the width of 64.
  EXPECT_THROW(Sprite::Create(tex, {40, 0, 32, 32}), std::invalid_argument);
  EXPECT_THROW(Sprite::Create(nullptr, {0, 0, 1, 1}), std::invalid_argument);
  EXPECT_THROW(Sprite::Create(tex, {0, 0, 8, 8}, {}, 0), std::invalid_argument);
  EXPECT_EQ(ParsePrimitive("Capsule"), PrimitiveType::Capsule);
  EXPECT_EQ(ParsePrimitive("capsule"), std::nullopt);
}

TEST(Render, ParticleEffectsPlayOnGameTime) {
  Runner runner;
  ParticleEmission burst;
  burst.count = 40;
  burst.lifetime = 0.5f;
  burst.duration = 0.25f;
  // A burst plays for duration plus lifetime: 0.25 + 0.5 = 0.75 s.
  auto* fx = GameObject::Create("win")->AddComponent<ParticleEffect>(burst);
  fx->transform().SetLocalPosition({1.5f, -2, 10});
  EXPECT_FALSE(fx->IsPlaying());
  runner.Step();
  fx->Play();
  runner.StepFrames(14, 0.05); // 0.70 s: still playing until 0.75 s
  EXPECT_TRUE(fx->IsPlaying());
  EXPECT_NEAR(fx->time(), 0.70f, 1e-4f);
  runner.StepFrames(1, 0.05);
  EXPECT_FALSE(fx->IsPlaying());

  fx->Play(); // restarts from the beginning
  EXPECT_EQ(fx->time(), 0.0f);
  Time::SetTimeScale(0.0f);
  runner.StepFrames(100, 0.05);
  EXPECT_TRUE(fx->IsPlaying()); // paused game time holds it
  // Restored before the looping check, which would pass trivially with time stopped.
  Time::SetTimeScale(1.0f);
  fx->Stop();
  EXPECT_FALSE(fx->IsPlaying());

  ParticleEmission looping = burst;
  looping.loop = true;
  looping.lifetime = -3; // read as zero
  fx->SetEmission(looping);
  EXPECT_EQ(fx->emission().lifetime, 0.0f);
  fx->Play();
  // 5 s is far beyond the 0.25 s duration, so only looping keeps it playing.
  runner.StepFrames(100, 0.05);
  EXPECT_TRUE(fx->IsPlaying());

  GameObject* autoPlay = World::Current().CreateTemplate("auto");
  autoPlay->AddComponent<ParticleEffect>(burst)->SetPlayOnAwake(true);
  // No frame is stepped here: Instantiate alone must start the copy.
  EXPECT_TRUE(World::Current().Instantiate(*autoPlay)->GetComponent<ParticleEffect>()->IsPlaying());
}
