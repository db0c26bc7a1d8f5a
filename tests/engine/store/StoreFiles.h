#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/store/Prefs.h"

namespace noughts::testing {

inline std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteAll(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The stores moved aside in `dir`, without their journal files.
inline std::vector<std::filesystem::path> AsideFiles(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> out;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("prefs.sqlite3.bad-") && !name.ends_with("-wal") &&
            !name.ends_with("-shm")) {
            out.push_back(entry.path());
        }
    }
    return out;
}

// A store at `p` holding `key` = `value`, closed as a finished run leaves it.
inline void WriteStore(const std::filesystem::path& p, const std::string& key,
                       const std::string& value) {
    engine::Prefs prefs(p);
    prefs.SetString(key, value);
    prefs.Commit();
}

// Runs `body` in a forked child, for what would upset this process (resource limits, another
// user), and answers what it returned: empty when every check in it held, else what failed.
inline std::string InChild(const std::function<std::string()>& body) {
    int fds[2];
    if (pipe(fds) != 0) {
        return "cannot make a pipe";
    }
    std::fflush(nullptr);
    pid_t child = fork();
    if (child < 0) {
        return "cannot fork";
    }
    if (child == 0) {
        close(fds[0]);
        const std::string report = body();
        size_t done = 0;
        while (done < report.size()) {
            ssize_t n = write(fds[1], report.data() + done, report.size() - done);
            if (n <= 0) {
                _exit(3);
            }
            done += static_cast<size_t>(n);
        }
        _exit(0);
    }
    close(fds[1]);
    std::string report;
    char buf[4096];
    ssize_t n = 0;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) {
        report.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        report += "the child ended abnormally (wait status " + std::to_string(status) + ")";
    }
    return report;
}

}  // namespace noughts::testing
