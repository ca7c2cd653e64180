/*
 * Supplies whole numbers from a Mersenne Twister engine, and the seed to start it with.
 */
#include "saver/Random.h"

#include <ctime>

namespace wipora {

std::int64_t RunSeed()
{
    const auto seconds = static_cast<std::uint64_t>(std::time(nullptr));
    return static_cast<std::int64_t>(seconds ^ std::random_device{}());
}

void MersenneRandom::Seed(std::int64_t seed) { engine_.seed(static_cast<std::mt19937::result_type>(seed)); }

int MersenneRandom::Next(int n)
{
    // The distribution needs its upper bound, n − 1, to be at least 0.
    if (n <= 0) return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(engine_);
}

} // namespace wipora
