/*
 * Runs an outside engine program as a child process and talks to it in lines over two pipes. Start
 * creates the pipes and the child, Send writes a command, and ReadAnswer waits for a reply while
 * skipping informational lines. Input is gathered in a buffer that outlives a single call, because
 * a read may bring part of a line or several at once. The object owns the child and its pipe ends,
 * and its destructor asks the program to end, kills it if needed and collects its exit status.
 */
#include "app/tools/BrainProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace noughts::app {

namespace {

// Compares prefixes with case taken into account, so "DEBUG depth 3" is skipped while "debug"
// would pass as an answer.
bool IsChatter(std::string_view line) {
    for (std::string_view prefix : {"MESSAGE", "DEBUG", "SUGGEST"}) {
        if (line.substr(0, prefix.size()) == prefix) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::unique_ptr<BrainProcess> BrainProcess::Start(const std::string& command, std::string& error) {
#ifdef __EMSCRIPTEN__
    (void)command;
    error = "the browser build starts no programs";
    return nullptr;
#else
    // A program that stops reading must not end the arena with SIGPIPE.
    signal(SIGPIPE, SIG_IGN);
    int toChild[2];
    int fromChild[2];
    if (pipe(toChild) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        return nullptr;
    }
    if (pipe(fromChild) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        close(toChild[0]);
        close(toChild[1]);
        return nullptr;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        error = std::string("fork: ") + std::strerror(errno);
        for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) {
            close(fd);
        }
        return nullptr;
    }
    if (pid == 0) {
        // Its own process group, so closing ends the shell and what it started together.
        setpgid(0, 0);
        dup2(toChild[0], STDIN_FILENO);
        dup2(fromChild[1], STDOUT_FILENO);
        // After dup2 the child needs none of the original descriptors. If it kept the write end of
        // its own input pipe, it would not see end of input when the parent closes its end.
        for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) {
            close(fd);
        }
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit skips the exit handlers and stream buffers copied
        // from the parent, which would otherwise run or be written twice.
        _exit(127);
    }
    // Parent and child both set the group, since either may run first. The group therefore exists
    // by the time the destructor signals it.
    setpgid(pid, pid);
    // The parent must drop its copy of the child's output end, or reading would not report the end
    // when the program exits.
    close(toChild[0]);
    close(fromChild[1]);
    // Programs started later must not inherit these ends. A copy of the write end held elsewhere
    // would keep this child's input open after the destructor closes it.
    fcntl(toChild[1], F_SETFD, FD_CLOEXEC);
    fcntl(fromChild[0], F_SETFD, FD_CLOEXEC);
    return std::unique_ptr<BrainProcess>(new BrainProcess(pid, toChild[1], fromChild[0]));
#endif
}

BrainProcess::BrainProcess(pid_t pid, int toChild, int fromChild)
    : pid_(pid), toChild_(toChild), fromChild_(fromChild) {}

BrainProcess::~BrainProcess() {
    // A failed send does not matter here, because closing the pipe and the wait below cover a
    // program that is already gone.
    Send("END");
    close(toChild_);
    close(fromChild_);
    // A well-behaved engine ends on END; one that does not is ended.
    for (int i = 0; i < 50; ++i) {
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A negative pid addresses the whole process group. The wait that follows collects the killed
    // child so that no zombie remains.
    kill(-pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
}

bool BrainProcess::Send(std::string_view line) {
    std::string text(line);
    text += "\r\n";
    size_t written = 0;
    while (written < text.size()) {
        // write may take only part of the text, so the loop goes on from what was accepted. With
        // SIGPIPE ignored, a program that has closed its input shows up as an error and makes this
        // return false.
        const ssize_t n = write(toChild_, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

std::optional<std::string> BrainProcess::ReadLine(std::chrono::steady_clock::time_point deadline) {
    while (true) {
        // Buffered lines come first, so a line that has already arrived is returned even when the
        // deadline has passed or the program has ended.
        const auto newline = buffer_.find('\n');
        if (newline != std::string::npos) {
            std::string line = buffer_.substr(0, newline);
            buffer_.erase(0, newline + 1);
            while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) {
                line.pop_back();
            }
            return line;
        }
        if (ended_) {
            return std::nullopt;
        }
        // The cast drops fractions, so less than a full millisecond counts as no time left.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return std::nullopt;
        }
        pollfd p{fromChild_, POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return std::nullopt;
        }
        char chunk[4096];
        const ssize_t n = read(fromChild_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // The loop then finds no newline in the buffer and returns nothing. Text the program
            // left without a line end is not handed out.
            ended_ = true;
            continue;
        }
        buffer_.append(chunk, static_cast<size_t>(n));
    }
}

std::optional<std::string> BrainProcess::ReadAnswer(std::chrono::milliseconds timeout) {
    // One deadline covers all the lines read here, so a program cannot gain time by sending
    // chatter. An empty result stands for a timeout as well as for a program that has ended.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (auto line = ReadLine(deadline)) {
        if (!line->empty() && !IsChatter(*line)) {
            return line;
        }
    }
    return std::nullopt;
}

}  // namespace noughts::app
