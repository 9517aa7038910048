// Seeded random programs of lifetime operations, many issued from hooks, run
// against the model of the tree in tests/fuzz/LifetimeProgram.h (the fuzz
// target lifetime_program runs the same for longer). VEXA_LIFETIME_SEEDS
// ("first:count"), VEXA_LIFETIME_BYTES and VEXA_LIFETIME_SECONDS (seeds from
// the first one on until that much wall time has passed) run other seeds,
// longer programs and long runs.
#include "fuzz/LifetimeProgram.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <random>

namespace {

std::vector<std::uint8_t> RandomProgram(std::uint32_t seed, std::size_t bytes) {
  std::mt19937 random(seed);
  std::vector<std::uint8_t> program(bytes);
  for (auto& b : program) b = static_cast<std::uint8_t>(random());
  return program;
}

} // namespace

TEST(LifetimeProperty, RandomProgramsKeepTheWorldEqualToTheModel) {
  std::vector<std::uint32_t> seeds = {1, 2, 3, 4, 5, 6, 7, 8};
  std::size_t bytes = 12000;
  if (const char* from = std::getenv("VEXA_LIFETIME_SEEDS")) { // "first:count"
    const std::uint32_t first = static_cast<std::uint32_t>(std::strtoul(from, nullptr, 10));
    const char* colon = std::strchr(from, ':');
    const std::uint32_t count = colon ? static_cast<std::uint32_t>(std::strtoul(colon + 1, nullptr, 10)) : 1;
    seeds.clear();
    for (std::uint32_t s = 0; s < count; ++s) seeds.push_back(first + s);
  }
  if (const char* size = std::getenv("VEXA_LIFETIME_BYTES")) bytes = std::strtoul(size, nullptr, 10);
  double seconds = 0;
  if (const char* budget = std::getenv("VEXA_LIFETIME_SECONDS")) seconds = std::strtod(budget, nullptr);
  if (seconds > 0) seeds.resize(1);
  const auto start = std::chrono::steady_clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  std::size_t total = 0;
  for (std::size_t i = 0; i < seeds.size(); ++i) {
    const std::uint32_t seed = seeds[i];
    if (seconds > 0 && elapsed() < seconds) seeds.push_back(seed + 1);
    SCOPED_TRACE("seed " + std::to_string(seed));
    const auto program = RandomProgram(seed, bytes);
    std::string fault; // the first difference; the program stops at the frame's end
    total += VexaLifetime::Program(program.data(), program.size(), [&](const std::string& f) { fault = f; }).Run();
    EXPECT_EQ(fault, "");
  }
  std::printf("seeds %u to %u, %zu operations, %.0f s\n", seeds.front(), seeds.back(), total, elapsed());
}
