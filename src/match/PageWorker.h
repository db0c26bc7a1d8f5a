#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace noughts::inline match {

// The page's one worker for a match's searches, the computer's replies and the hint: a copy of
// the game is megabytes, so they share one (engine::WorkerJobs). It is made on first use; each
// job's answer is kept until its asker takes it, or drops the job.
//
// Only the browser build has workers: elsewhere Usable() is false and nothing is posted.
class PageWorker {
public:
    // Whether jobs can go to the worker now: made on the first call (`who` names the asker in
    // the log line when the page gives none), and neither stopped nor failed since.
    static bool Usable(const char* who);
    // The worker was made but stopped: answers not yet come never will.
    static bool Failed();
    // Queues a job of a kind the worker's copy has registered; its id.
    static uint64_t Post(const std::string& kind, const std::string& job);
    // The answer to job `id` once it has come (it stays until Drop).
    static std::optional<std::string> Answer(uint64_t id);
    // The job's answer, come or still to come, is nobody's now.
    static void Drop(uint64_t id);
};

}  // namespace noughts::match
