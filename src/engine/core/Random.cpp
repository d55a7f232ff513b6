/*
 * The draws all go through NextUInt, so a seed fixes the results only for the same calls in the
 * same order. Under a global seed, new generators take their seeds from a separate 64-bit
 * sequence, which means creating one does not shift the numbers of the shared source.
 */
#include "engine/core/Random.h"

#include <chrono>
#include <optional>

namespace engine {

namespace {
struct SeedSource {
    std::optional<std::mt19937_64> sequence;
};
SeedSource& Seeds() {
    static SeedSource s;
    return s;
}
std::uint64_t Unpredictable() {
    std::random_device device;
    std::uint64_t a = device();
    std::uint64_t b = device();
    auto now = static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    // The clock is mixed in because random_device may be deterministic on some platforms.
    return (a << 32) ^ b ^ now;
}
}  // namespace

Random::Random(std::uint64_t seed) { Seed(seed); }

void Random::Seed(std::uint64_t seed) {
    // Both halves are fed in, so seeds that differ only in their upper 32 bits still give
    // different states.
    std::seed_seq seq{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32)};
    _engine.seed(seq);
}

Random& Random::Shared() {
    static Random shared(Unpredictable());
    return shared;
}

Random Random::NewUnpredictable() {
    auto& seeds = Seeds();
    if (seeds.sequence) return Random((*seeds.sequence)());
    return Random(Unpredictable());
}

void Random::SetGlobalSeed(std::uint64_t seed) {
    Shared().Seed(seed);
    Seeds().sequence.emplace(seed ^ 0x9E3779B97F4A7C15ull);
}

void Random::ClearGlobalSeed() {
    Seeds().sequence.reset();
    Shared().Seed(Unpredictable());
}

std::uint32_t Random::NextUInt() { return static_cast<std::uint32_t>(_engine()); }

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range returns without drawing, leaving the generator's state as it was.
    if (maxExclusive <= minInclusive) return minInclusive;
    // The subtraction is done in 64 bits because the span may not fit an int: the lowest to the
    // highest int spans 4294967295.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // A 64-bit draw keeps the bias of the modulo below negligible for spans of up to 32 bits.
    std::uint64_t wide = (static_cast<std::uint64_t>(NextUInt()) << 32) | NextUInt();
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(wide % span));
}

float Random::Value() {
    // 24 random bits over [0, 2^24], so both 0 and 1 can come out.
    std::uint32_t bits = NextUInt() % ((1u << 24) + 1u);
    // Both ends are exact in a float: 0 gives 0.0 and 16777216 gives 1.0.
    return static_cast<float>(bits) / static_cast<float>(1u << 24);
}

float Random::Range(float minInclusive, float maxInclusive) {
    float t = Value();
    float v = minInclusive + (maxInclusive - minInclusive) * t;
    // Keep rounding from stepping outside the bounds.
    float lo = minInclusive < maxInclusive ? minInclusive : maxInclusive;
    // With swapped bounds the formula above still works: Range(5, 1) at t = 0.25 gives 4, and lo
    // and hi become 1 and 5.
    float hi = minInclusive < maxInclusive ? maxInclusive : minInclusive;
    return v < lo ? lo : (v > hi ? hi : v);
}

int Random::NonNegative() { return static_cast<int>(NextUInt() & 0x7FFFFFFFu); }

}  // namespace engine
