/*
 * Supplies random numbers from two separate engines, one behind Random and one behind
 * Utils::GetRandomInt. Each draw first looks at the innermost living RandomScript and takes the
 * front of the matching queue, and turns to its engine only when there is no script or that queue
 * is empty. A scripted draw therefore leaves the engine's sequence where it was.
 */
#include "engine/services/Random.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <random>

#include "engine/services/Utils.h"

namespace noughts::engine {

namespace {

std::mt19937_64& PlatformGenerator() {
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

std::mt19937_64& UtilsGenerator() {
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

RandomScript* gScript = nullptr;

// A uniform draw in [0, n) by rejection, the same on every standard library: the engines'
// distributions differ between libraries, so a seeded run would not replay elsewhere.
uint64_t UniformBelow(std::mt19937_64& generator, uint64_t n) {
    // For n = 10 the threshold is 6: dropping 0 to 5 leaves a count of values divisible by 10, so
    // each remainder is equally likely.
    const uint64_t threshold = (0 - n) % n;  // 2^64 mod n: the low values that would bias
    for (;;) {
        uint64_t r = generator();
        if (r >= threshold) {
            return r % n;
        }
    }
}

}  // namespace

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    if (gScript != nullptr && !gScript->ranges_.empty()) {
        int v = gScript->ranges_.front();
        gScript->ranges_.pop_front();
        assert(v >= min && v < max && "scripted Random::Range value outside [min, max)");
        return v;
    }
    // Widened before subtracting, because the span from INT_MIN to INT_MAX is 4294967295 and would
    // overflow an int.
    auto span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(UniformBelow(PlatformGenerator(), span)));
}

float Random::Value() {
    if (gScript != nullptr && !gScript->values_.empty()) {
        float v = gScript->values_.front();
        gScript->values_.pop_front();
        assert(v >= 0.0f && v <= 1.0f && "scripted Random::Value outside [0, 1]");
        return v;
    }
    // 24 random bits over 2^24 - 1 reach both ends of [0, 1] exactly.
    auto bits = static_cast<uint32_t>(PlatformGenerator()() >> 40);
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

void Random::Seed(uint64_t seed) {
    PlatformGenerator().seed(seed);
    // The second engine gets an altered seed, otherwise both would produce the same sequence.
    UtilsGenerator().seed(seed ^ 0x9E3779B97F4A7C15ull);
}

int Utils::GetRandomInt(int max) {
    if (max <= 0) {
        return 0;
    }
    if (gScript != nullptr && !gScript->utilsInts_.empty()) {
        int v = gScript->utilsInts_.front();
        gScript->utilsInts_.pop_front();
        assert(v >= 0 && v < max && "scripted Utils::GetRandomInt value outside [0, max)");
        return v;
    }
    return static_cast<int>(UniformBelow(UtilsGenerator(), static_cast<uint64_t>(max)));
}

// Scripts nest: the newest hides the older one completely, even after its own queues run dry.
RandomScript::RandomScript(std::initializer_list<int> ranges, std::initializer_list<float> values,
                           std::initializer_list<int> utilsInts)
    : ranges_(ranges), values_(values), utilsInts_(utilsInts), previous_(gScript) {
    gScript = this;
}

// Scripts must end in the reverse order of their creation, or gScript could be left pointing to
// one already destroyed.
RandomScript::~RandomScript() {
    gScript = previous_;
}

}  // namespace noughts::engine
