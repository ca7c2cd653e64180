#pragma once
// The saver's one pseudo-random generator: the walk route draws its rows from it.
#include <cstdint>
#include <random>

namespace wipora {

class Random {
public:
    virtual ~Random() = default;

    // Starts the sequence anew from a seed (RunSeed's).
    virtual void Seed(std::int64_t seed) = 0;
    // random(n): a whole number from 0 to n − 1, each as likely; 0 when n is 0 or less.
    virtual int Next(int n) = 0;
};

// A seed of this run's own: the time in seconds mixed with the system's random source, so that
// instances started in the same second (a daemon starts one on each monitor at once) never
// walk the same rows in the same order.
std::int64_t RunSeed();

class MersenneRandom final : public Random {
public:
    void Seed(std::int64_t seed) override;
    int Next(int n) override;

private:
    std::mt19937 engine_;
};

} // namespace wipora
