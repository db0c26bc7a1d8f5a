#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>

namespace noughts::engine {

struct Utils;

// The platform's random generator: one process-wide stream. `--seed N` makes a run repeatable;
// tests queue exact values with RandomScript.
class Random {
public:
    // A uniform integer in [min, max); min when max <= min.
    static int Range(int min, int max);
    // A uniform float in [0, 1].
    static float Value();
    // Restarts both process-wide generators (this one and Utils') from `seed`.
    static void Seed(uint64_t seed);
};

// Replaces the next draws with given values while it lives: Range answers from `ranges`, Value
// from `values`, GetRandomInt from `utilsInts`, each in order; once a queue is empty its generator
// draws normally again. A scripted integer outside the asked range is a test error and asserts.
class RandomScript {
public:
    RandomScript(std::initializer_list<int> ranges, std::initializer_list<float> values = {},
                 std::initializer_list<int> utilsInts = {});
    ~RandomScript();
    RandomScript(const RandomScript&) = delete;
    RandomScript& operator=(const RandomScript&) = delete;

    void PushRange(int v) { ranges_.push_back(v); }
    void PushUtilsInt(int v) { utilsInts_.push_back(v); }
    // Scripted values not consumed yet (a test can check that every planned draw happened).
    std::size_t Pending() const { return ranges_.size() + values_.size() + utilsInts_.size(); }

private:
    friend class Random;
    friend struct Utils;
    std::deque<int> ranges_;
    std::deque<float> values_;
    std::deque<int> utilsInts_;
    RandomScript* previous_;
};

}  // namespace noughts::engine
