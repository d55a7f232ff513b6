#pragma once

#include <cstdint>
#include <random>

namespace engine {

// Random numbers as the game uses them: an integer range includes its lower bound and
// excludes its upper one; a float range includes both ends.
class Random {
public:
    explicit Random(std::uint64_t seed);

    // The program's shared source, used by everything but the new-game set-up.
    static Random& Shared();
    // A new generator with an unpredictable seed, unless a global seed is set, in which case
    // the seeds come from a fixed sequence derived from it.
    static Random NewUnpredictable();
    // Makes every source deterministic (--seed N): reseeds the shared source and the sequence
    // NewUnpredictable draws from.
    static void SetGlobalSeed(std::uint64_t seed);
    static void ClearGlobalSeed();

    void Seed(std::uint64_t seed);
    std::uint32_t NextUInt();
    // [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // [minInclusive, maxInclusive]; the bounds may come in either order.
    float Range(float minInclusive, float maxInclusive);
    // [0, 1] inclusive.
    float Value();
    // Any non-negative int.
    int NonNegative();

private:
    std::mt19937 _engine;
};

}  // namespace engine
