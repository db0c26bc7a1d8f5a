/*
 * Hands the search an engine makes ahead of its move to the page's worker, as one line of text.
 * ThinkAhead posts the position, AnswerJob on the worker's side reads it, searches and gives the
 * cell back as text, MoveReady watches for that reply and Move takes it. The reply counts only if
 * Move is asked about the very job that was posted; otherwise, or when the reply is no legal cell,
 * the inner engine searches on the frame. One job at most is held at a time, and Stop drops it
 * before another is posted.
 */
#include "match/WorkerEngine.h"

#include <charconv>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

#include "ai/EngineRegistry.h"
#include "engine/services/Log.h"

#include "match/PageWorker.h"

#ifdef __EMSCRIPTEN__
#include "engine/services/WorkerJobs.h"
#endif

namespace noughts::inline match {

namespace {

// What Answer gives for a job the worker could not do: the frame thinks instead.
constexpr int kNoAnswer = -2;

// A job: "<name> <size> <link> <exact> <early> <budget ms> <max nodes> <to move> <cells>", the
// sides as their numbers, the cells one digit each row by row.
struct Job {
    std::string name;
    ai::EnginePosition position;
    ai::EngineLimits limits;
};

// The fields must stay in the order JobOf writes them. They are split at white space, so an
// engine's name may not contain any.
std::optional<Job> ReadJob(const std::string& text) {
    std::istringstream in(text);
    Job job;
    int exact = 0;
    int early = 0;
    int64_t budget = 0;
    int64_t nodes = 0;
    int toMove = 0;
    std::string cells;
    if (!(in >> job.name >> job.position.size >> job.position.link >> exact >> early >> budget >>
          nodes >> toMove >> cells)) {
        return std::nullopt;
    }
    // The size is bounded before it is squared and compared with the number of cells: a board of 3
    // needs exactly 9 digits. The node count must not be negative, as the cast to unsigned below
    // would turn -1 into an enormous budget.
    const int size = job.position.size;
    if (size < 3 || size > 9 || job.position.link < 3 || job.position.link > size || budget < 1 ||
        budget > 60000 || nodes < 0 || (toMove != 1 && toMove != 2) ||
        cells.size() != static_cast<size_t>(size * size)) {
        return std::nullopt;
    }
    for (char c : cells) {
        if (c < '0' || c > '2') {
            return std::nullopt;
        }
        job.position.cells.push_back(ai::SideOf(c - '0'));
    }
    job.position.exactLink = exact != 0;
    job.position.earlyDraw = early != 0;
    job.position.toMove = ai::SideOf(toMove);
    job.limits.budget = std::chrono::milliseconds(budget);
    job.limits.maxNodes = static_cast<uint64_t>(nodes);
    return job;
}

// The cell an answer names, if it is one (-1, no move, is one too); nothing for a worker's
// "!" and why.
std::optional<int> CellOf(const std::string& answer) {
    // The number must fill the whole text: "40" is cell 40, while "40 " or "4x" is no answer.
    int cell = -1;
    const char* end = answer.data() + answer.size();
    auto [at, error] = std::from_chars(answer.data(), end, cell);
    if (error != std::errc{} || at != end) {
        return std::nullopt;
    }
    return cell;
}

constexpr const char* kMoveKind = "engine.move";

#ifdef __EMSCRIPTEN__
// The worker's copy answers the page's engines with this.
[[maybe_unused]] const bool kMoveRegistered = [] {
    // Runs while the statics are initialised, so the handler is in place without a call from
    // elsewhere.
    engine::WorkerJobs::Register(kMoveKind, &WorkerEngine::AnswerJob);
    return true;
}();
#endif

}  // namespace

// The inner engine must not be null: the calls below go to it without asking.
WorkerEngine::WorkerEngine(std::string_view name, std::unique_ptr<ai::Engine> inner)
    : name_(name), inner_(std::move(inner)) {}

WorkerEngine::~WorkerEngine() {
    Stop();
}

// The text also serves as the job's identity: Move builds it again and compares. The limits are
// part of it, so the same position with another budget does not match.
std::string WorkerEngine::JobOf(std::string_view name, const ai::EnginePosition& position,
                                const ai::EngineLimits& limits) {
    std::string cells;
    cells.reserve(position.cells.size());
    for (ai::Side side : position.cells) {
        cells.push_back(static_cast<char>('0' + ai::PieceOf(side)));
    }
    return engine::Str(name, " ", position.size, " ", position.link, " ",
                       position.exactLink ? 1 : 0, " ", position.earlyDraw ? 1 : 0, " ",
                       limits.budget.count(), " ", limits.maxNodes, " ",
                       ai::PieceOf(position.toMove), " ", cells);
}

std::string WorkerEngine::AnswerJob(const std::string& text) {
    std::optional<Job> job = ReadJob(text);
    const ai::EngineEntry* entry = job ? ai::FindEngine(job->name) : nullptr;
    if (entry == nullptr) {
        return "!not a move job";
    }
    // The engine of the last job of the same kind thinks on: its tables are warm.
    static std::map<std::string, std::unique_ptr<ai::Engine>> kept;
    // The exact and early rules are not in the key; they come with the position of each job, so
    // one kept engine meets both settings.
    const std::string key =
        engine::Str(job->name, " ", job->position.size, " ", job->position.link);
    // The first job with this key finds a null pointer here and builds the engine into it. The map
    // has no lock, so calls must not overlap.
    std::unique_ptr<ai::Engine>& engine = kept[key];
    if (!engine) {
        engine = entry->factory(ai::EngineSetup{job->position.size, job->position.link});
    }
    return std::to_string(engine->Move(job->position, job->limits));
}

void WorkerEngine::ThinkAhead(const ai::EnginePosition& position, const ai::EngineLimits& limits) {
    Stop();
    // An empty board is not worth a job by this test and goes to the inner engine, as does each
    // position when the worker cannot be used.
    if (position.Stones() > 0 && PageWorker::Usable("WorkerEngine")) {
        std::string job = JobOf(name_, position, limits);
        const uint64_t id = PageWorker::Post(kMoveKind, job);
        asked_ = Asked{id, std::move(job)};
        return;
    }
    inner_->ThinkAhead(position, limits);
}

// Nothing means still waiting, or nothing asked. A reply that is not a number becomes kNoAnswer,
// which is a value, so MoveReady stops waiting and Move can fall back.
std::optional<int> WorkerEngine::Answer() const {
    if (asked_) {
        if (std::optional<std::string> answer = PageWorker::Answer(asked_->id)) {
            if (std::optional<int> cell = CellOf(*answer)) {
                return cell;
            }
            engine::Log::Warning(engine::Str("WorkerEngine: the worker gave no move: ",
                                             engine::OutsideText(*answer)));
            return kNoAnswer;
        }
    }
    return std::nullopt;
}

bool WorkerEngine::MoveReady() const {
    if (!asked_) {
        return inner_->MoveReady();
    }
    if (PageWorker::Failed()) {
        return true;  // no answer will come: Move thinks on the frame
    }
    return Answer().has_value();
}

int WorkerEngine::Move(const ai::EnginePosition& position, const ai::EngineLimits& limits) {
    // Compares the whole text, so a reply for a position the match has since left is not played.
    if (asked_ && asked_->job == JobOf(name_, position, limits)) {
        const std::optional<int> cell = Answer();
        // Comes after Answer, which needs the id that Stop forgets. If Move is called before the
        // reply has come, cell is empty and the job is given up.
        Stop();
        // The reply is outside text, so it must be on the board and empty before it is played; -1,
        // no move, fails here as well.
        const bool fits = cell && *cell >= 0 &&
                          static_cast<size_t>(*cell) < position.cells.size() &&
                          position.cells[static_cast<size_t>(*cell)] == ai::Side::None;
        if (fits) {
            engine::Log::Info(engine::Str("WorkerEngine move = ", *cell % position.size, ",",
                                          *cell / position.size, ", thought in the worker"));
            return *cell;
        }
        // kNoAnswer is left out because Answer has already logged that reply.
        if (cell && *cell != kNoAnswer) {
            engine::Log::Warning(engine::Str("WorkerEngine: the worker's cell ", *cell,
                                             " is not an empty cell; the frame thinks instead"));
        }
    }
    Stop();
    return inner_->Move(position, limits);
}

// May be called again at no cost to the job: once asked_ is reset there is nothing left to drop.
void WorkerEngine::Stop() {
    if (asked_) {
        PageWorker::Drop(asked_->id);
    }
    asked_.reset();
    inner_->Stop();
}

}  // namespace noughts::match
