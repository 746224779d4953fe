// IRandomSource: a source of uniformly distributed floats, injected where the game scatters things
// (chip landing spots, particles, lightning bolts) so that a test can seed it and replay a run.
// UniformRandom is the engine's implementation: a 32-bit Mersenne Twister mapped to floats by
// fixed arithmetic (no library distribution), so one seed gives the same numbers on every build.
//
// RandomSource::Shared() is the process-wide source the engine's components use unless they are
// given their own; SetShared replaces it (nullptr restores a fresh default-seeded one). Main thread
// only, like the components that draw from it.
#pragma once

#include <cstdint>
#include <memory>
#include <random>

namespace kavrik::platform {

class IRandomSource {
 public:
  virtual ~IRandomSource() = default;
  // A value in [min, max] (min when the two are equal; the ends may come in either order).
  virtual float Range(float min, float max) = 0;
};

class UniformRandom final : public IRandomSource {
 public:
  static constexpr std::uint32_t kDefaultSeed = 5489u;

  explicit UniformRandom(std::uint32_t seed = kDefaultSeed) : engine_(seed) {}

  void Seed(std::uint32_t seed) { engine_.seed(seed); }
  // In [0, 1), in steps of 2^-24.
  float Value01() { return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f); }
  float Range(float min, float max) override { return min + (max - min) * Value01(); }

 private:
  std::mt19937 engine_;
};

class RandomSource {
 public:
  static IRandomSource& Shared();
  static void SetShared(std::shared_ptr<IRandomSource> source);
};

}  // namespace kavrik::platform
