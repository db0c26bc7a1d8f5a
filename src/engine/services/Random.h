#pragma once

#include <string>
#include <string_view>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>

namespace noughts::engine {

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

// The game's own helpers: a generator separate from the platform one, and number parsing.
struct Utils {
    // 0 to max - 1; 0 for max <= 0.
    static int GetRandomInt(int max);
    // A decimal integer with an optional sign and white space around it, of any number of digits;
    // anything else (letters, an empty text, a value outside the 32-bit range) gives `defVal`.
    static int ParserInt(std::string_view text, int defVal);

    // The MD5 digest (RFC 1321) of the bytes of `text` as 32 lowercase hexadecimal digits; the
    // picture cache names its files by it (Md5.cpp).
    static std::string Md5Sum(std::string_view text);

    // Writes `content` to `filePath`, replacing any file there, after creating its folder (all
    // before the last "/") when missing. The bytes go to a temporary file beside it, which is
    // flushed to disk and then renamed into place, so the name never holds a partial file.
    // Answers whether the file is in place; a failure is logged (UtilsPlatform.cpp).
    static bool CreateFile(const std::string& filePath, std::string_view content);
    // Creates `folder` and its missing parents; answers whether it exists afterwards.
    static bool CreateFolder(const std::string& folder);
    // Whether a regular file exists at `path`.
    static bool isFileExists(const std::string& path);
    // Whether an application with exactly this package id is installed on the device.
    static bool IsPackageInstalled(std::string_view packageName);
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
