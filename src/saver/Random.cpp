#include "saver/Random.h"

namespace wipora {

void MersenneRandom::Seed(std::int64_t seconds) { engine_.seed(static_cast<std::mt19937::result_type>(seconds)); }

int MersenneRandom::Next(int n)
{
    if (n <= 0) return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(engine_);
}

} // namespace wipora
