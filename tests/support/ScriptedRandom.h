#pragma once
// A generator for tests: answers from a script (0 once it runs out) and records what it is
// asked.
#include "saver/Random.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace wipora::testing {

class ScriptedRandom final : public Random {
public:
    explicit ScriptedRandom(std::deque<int> script = {}) : answers(std::move(script)) {}

    void Seed(std::int64_t seed) override
    {
        seeds.push_back(seed);
        if (onSeed) onSeed();
    }
    int Next(int n) override
    {
        asked.push_back(n);
        if (answers.empty()) return 0;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::deque<int> answers;
    std::vector<int> asked;
    std::vector<std::int64_t> seeds;
    // Runs when the generator is seeded, to see what has happened by then.
    std::function<void()> onSeed;
};

} // namespace wipora::testing
