#pragma once
// The one seedable random generator. Game randomness comes from `Random::Global()`, which the app seeds
// from --seed, so a run can be repeated exactly.
//
// The sequence for a seed depends only on this class (a 64-bit Mersenne Twister and our own mapping of its
// output), never on the standard library's distributions, so it is the same on every platform.
#include <cstdint>
#include <random>

namespace fg {

class Random {
  public:
    static constexpr uint64_t kDefaultSeed = 5489;

    explicit Random(uint64_t seed = kDefaultSeed) : engine_(seed) {}

    // Restarts the sequence of `seed`.
    void Seed(uint64_t seed) { engine_.seed(seed); }

    // Uniform in [0, 1).
    float Value();
    // Uniform over min .. maxExclusive - 1; `min` when min >= maxExclusive.
    int Range(int min, int maxExclusive);
    // Uniform between `min` and `max` (either order; may return either bound).
    float Range(float min, float max);

    // The process-wide generator, seeded with kDefaultSeed until the app seeds it.
    static Random& Global();

  private:
    std::mt19937_64 engine_;
};

}  // namespace fg
