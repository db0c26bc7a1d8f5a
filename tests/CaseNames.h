#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace noughts::testing {

// The name of a parameterised case as ctest lists it ("Cases/Suite.Test/<name>"). GoogleTest
// takes letters, digits and '_' only, so each run of other characters becomes one '_' (none at
// either end); an empty text is "Empty".
inline std::string CaseName(std::string_view text) {
    std::string name;
    bool gap = false;
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
            if (gap && !name.empty()) {
                name += '_';
            }
            name += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    return name.empty() ? "Empty" : name;
}

// Names each case after its `name` member:
//     INSTANTIATE_TEST_SUITE_P(Runs, WinLineTest, ::testing::Values(...), testing::ByName{});
struct ByName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return CaseName(info.param.name);
    }
};

}  // namespace noughts::testing
