#pragma once

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace noughts::app {

// A program that speaks the brain protocol, started by the arena: the command line is run by
// the system shell, as a gomoku manager runs the engines it is given, with its standard input and
// output on pipes. Closing ends it: END is sent, and after a short wait the process group is
// killed.
class BrainProcess {
public:
    // The running program, or nothing with `error` set.
    static std::unique_ptr<BrainProcess> Start(const std::string& command, std::string& error);
    ~BrainProcess();
    BrainProcess(const BrainProcess&) = delete;
    BrainProcess& operator=(const BrainProcess&) = delete;

    // Writes one line; false once the program no longer reads.
    bool Send(std::string_view line);
    // The next line of the program's that is an answer (MESSAGE, DEBUG and SUGGEST lines are
    // passed over); nothing when `timeout` passes first or the program ends.
    std::optional<std::string> ReadAnswer(std::chrono::milliseconds timeout);

private:
    BrainProcess(pid_t pid, int toChild, int fromChild);
    // One line from the buffer or the pipe; nothing at the deadline or the end.
    std::optional<std::string> ReadLine(std::chrono::steady_clock::time_point deadline);

    pid_t pid_;
    int toChild_;
    int fromChild_;
    std::string buffer_;
    bool ended_ = false;
};

}  // namespace noughts::app
