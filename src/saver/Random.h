#pragma once
// The saver's one pseudo-random generator: the walk route draws its rows from it.
#include <cstdint>
#include <random>

namespace wipora {

class Random {
public:
    virtual ~Random() = default;

    // Starts the sequence anew from a time in seconds.
    virtual void Seed(std::int64_t seconds) = 0;
    // random(n): a whole number from 0 to n − 1, each as likely; 0 when n is 0 or less.
    virtual int Next(int n) = 0;
};

class MersenneRandom final : public Random {
public:
    void Seed(std::int64_t seconds) override;
    int Next(int n) override;

private:
    std::mt19937 engine_;
};

} // namespace wipora
