/*
 * In the browser build, passes jobs to one shared worker and files its answers under the ids given
 * out at posting. The answers carry no id, so they are matched by order alone, and they are
 * collected only when an asker calls Answer. Other builds get stubs that report the worker as
 * failed and post nothing.
 */
#include "match/PageWorker.h"

#ifdef __EMSCRIPTEN__
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "engine/services/Log.h"
#include "engine/services/WorkerJobs.h"
#endif

namespace noughts::inline match {

#ifdef __EMSCRIPTEN__
namespace {

struct Shared {
    std::unique_ptr<engine::WorkerJobs> jobs;
    uint64_t nextId = 1;
    std::deque<uint64_t> posted;  // the worker answers in this order
    std::set<uint64_t> wanted;    // the jobs whose asker still waits for them
    std::map<uint64_t, std::string> answers;

    void Poll() {
        while (jobs && !posted.empty()) {
            std::optional<std::string> answer = jobs->Take();
            if (!answer) {
                break;
            }
            // A dropped job still takes its turn in the queue. With jobs 1 and 2 posted and 1
            // dropped, the first answer is discarded and the second still goes to 2.
            if (wanted.count(posted.front()) != 0) {
                answers[posted.front()] = std::move(*answer);
            }
            posted.pop_front();
        }
    }
};

Shared& State() {
    static Shared shared;
    return shared;
}

}  // namespace

bool PageWorker::Usable(const char* who) {
    Shared& s = State();
    if (!s.jobs) {
        // The object is kept even when it isn't running, so later calls neither make another nor
        // log again.
        s.jobs = std::make_unique<engine::WorkerJobs>();
        if (!s.jobs->Running()) {
            engine::Log::Info(
                engine::Str(who, ": the page gives no worker; ", "the searches run on the frame"));
        }
    }
    return s.jobs->Running() && !s.jobs->Failed();
}

bool PageWorker::Failed() {
    return State().jobs == nullptr || State().jobs->Failed();
}

uint64_t PageWorker::Post(const std::string& kind, const std::string& job) {
    Shared& s = State();
    // Needs an earlier call of Usable, which creates jobs.
    s.jobs->Post(kind, job);
    s.posted.push_back(s.nextId);
    s.wanted.insert(s.nextId);
    return s.nextId++;
}

std::optional<std::string> PageWorker::Answer(uint64_t id) {
    Shared& s = State();
    s.Poll();
    if (auto it = s.answers.find(id); it != s.answers.end()) {
        return it->second;
    }
    return std::nullopt;
}

void PageWorker::Drop(uint64_t id) {
    // Leaving wanted makes Poll discard an answer still to come; the next line frees one that has
    // already come.
    State().wanted.erase(id);
    State().answers.erase(id);
}

#else

bool PageWorker::Usable(const char*) {
    return false;
}

bool PageWorker::Failed() {
    return true;
}

uint64_t PageWorker::Post(const std::string&, const std::string&) {
    return 0;
}

std::optional<std::string> PageWorker::Answer(uint64_t) {
    return std::nullopt;
}

void PageWorker::Drop(uint64_t) {}

#endif

}  // namespace noughts::match
