#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace noughts::testing {

// A fresh directory of its own under the system's temporary directory, named after the test
// that makes it ("noughts-<Suite>.<Test>[-label]-XXXXXX"), removed with everything in it when it
// goes out of scope — unless the test has failed by then: then it stays and its path is printed,
// so that what the test left there (the log, the settings store, screenshots) can be looked at.
//
// Declare it before whatever writes into it (a harness, an open store), so that those are gone
// first.
class TempDir {
public:
    explicit TempDir(std::string_view label = {}) {
        std::string name = "noughts-" + TestName();
        if (!label.empty()) {
            name += "-";
            name += label;
        }
        std::string pattern =
            (std::filesystem::temp_directory_path() / (Clean(name) + "-XXXXXX")).string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (::mkdtemp(buf.data()) == nullptr) {
            throw std::system_error(errno, std::generic_category(),
                                    "cannot make a temporary directory " + pattern);
        }
        path_ = buf.data();
    }

    ~TempDir() {
        if (::testing::Test::HasFailure()) {
            std::cerr << "the test failed: its directory " << path_.string() << " is kept\n";
            return;
        }
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
        if (ec) {
            MakeRemovable();  // a test took away write or search permission somewhere inside
            std::filesystem::remove_all(path_, ec);
        }
    }

    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const {
        return path_ / name;
    }

private:
    // "Suite.Test" of the test running, or "test" outside one.
    static std::string TestName() {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        if (info == nullptr) {
            return "test";
        }
        return std::string(info->test_suite_name()) + "." + info->name();
    }

    // A file name: parameterised names have '/' in them; long ones are cut.
    static std::string Clean(std::string name) {
        for (char& c : name) {
            if (c == '/' || c == ' ') {
                c = '_';
            }
        }
        constexpr std::size_t kMaxLength = 120;
        if (name.size() > kMaxLength) {
            name.resize(kMaxLength);
        }
        return name;
    }

    void MakeRemovable() const {
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        // Each directory is seen before the walk enters it, so it can be opened up first.
        for (fs::recursive_directory_iterator it(path_, ec), end; !ec && it != end;
             it.increment(ec)) {
            std::error_code ignored;
            if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
            }
        }
    }

    std::filesystem::path path_;
};

}  // namespace noughts::testing
