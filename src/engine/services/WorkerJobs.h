#pragma once

#include <functional>
#include <optional>
#include <string>

namespace noughts::engine {

// Work for a second copy of this program in a Web Worker of the page: the browser build has no
// threads of its own, and a search longer than a frame's share would hold the frame. A job is a
// text for a handler registered under a kind; its answer is a text. The copy loads the page's
// own files (the browser has them already) but never runs main.
//
// Only the browser build has workers; elsewhere Running() is false and nothing is posted.
class WorkerJobs {
public:
    using Handler = std::function<std::string(const std::string&)>;

    // Every copy registers its handlers the same way (at start-up), so the worker's copy knows
    // each kind the page posts.
    static void Register(const std::string& kind, Handler handler);
    // The handler's answer to `input` (what the worker's copy runs for each job); empty when
    // no handler has that kind.
    static std::string Run(const std::string& kind, const std::string& input);

    // Whether queues may start workers: only a loop that returns to the browser between frames
    // (the page's own, WebLoop) ever hears their answers; a headless run in the page, which
    // runs its frames at once, does not. Off until that loop turns it on.
    static void UseWorkers(bool use);

    // Starts a worker for this queue; Running() says whether the page could give one (and
    // workers are in use).
    WorkerJobs();
    // Ends the worker at once, with whatever it was doing.
    ~WorkerJobs();
    WorkerJobs(const WorkerJobs&) = delete;
    WorkerJobs& operator=(const WorkerJobs&) = delete;

    bool Running() const { return id_ != 0; }
    // The worker stopped with an error (or could not load): answers not yet taken never come.
    bool Failed() const;
    // Queues a job; it starts once the worker has loaded and the jobs before it are done.
    void Post(const std::string& kind, const std::string& input);
    // The next answer, in the order of the jobs; nothing while it is not there.
    std::optional<std::string> Take();

private:
    int id_ = 0;
};

}  // namespace noughts::engine
