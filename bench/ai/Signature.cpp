/*
 * Plays the registry's engines on the bench positions, writes each answer as a text line and folds
 * the lines into one 64-bit hash, so two builds can be compared by a single line. SignatureMain
 * reads the options, has PlaySignatureMoves collect the answers through Ask, then checks them
 * against a file, writes them to one or prints the result. MoveLine is the shared format: the
 * hash, the written file and the comparison all use it, so changing its text changes the
 * signature. The log's switches are global state that the asks change as they go.
 */
#include "bench/ai/Signature.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string_view>
#include <utility>

#include "ai/AIEngine.h"
#include "ai/EngineRegistry.h"
#include "ai/GameEngine.h"
#include "ai/HeuristicEngine.h"
#include "ai/minmax/MinMaxStrategy.h"
#include "bench/ai/BenchPosition.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"

namespace noughts::ai {
namespace {

// The seed of every ask, as the move benchmarks use it.
constexpr uint64_t kSeed = 7;
// The master engine's nodes per move: a few milliseconds of an optimised build, so the whole
// signature takes seconds in the sanitized test build too.
constexpr uint64_t kMasterNodes = 20000;

// Searched by nodes only: the clock never ends a move first, however slow the build.
EngineLimits SignatureLimits() {
    EngineLimits limits;
    limits.budget = std::chrono::hours(1);
    limits.maxNodes = kMasterNodes;
    return limits;
}

// The nodes of the engine's minimax searches, the one count the heuristic engines keep.
uint64_t SearchNodes(const AIEngine& ai) {
    // NodesSearched is a running total of its search. Ask builds a new engine for each position,
    // so the sum here belongs to a single move.
    uint64_t nodes = 0;
    for (const auto& strategy : ai.Strategies()) {
        const auto* minmax = dynamic_cast<const MinMaxStrategy*>(strategy.get());
        if (minmax != nullptr && minmax->Search() != nullptr) {
            nodes += static_cast<uint64_t>(minmax->Search()->NodesSearched());
        }
    }
    return nodes;
}

// The master engine names its nodes only in its move's log line ("..., nodes = N").
uint64_t LoggedNodes(const engine::LogCapture& capture) {
    constexpr std::string_view kMark = ", nodes = ";
    uint64_t nodes = 0;
    for (const engine::LogLine& line : capture.Lines()) {
        const size_t at = line.text.rfind(kMark);
        if (line.text.starts_with("MasterAi move = ") && at != std::string::npos) {
            // The number starts just past the last mark, and from_chars stops at the first
            // character that is not a digit. If nothing parses, count stays 0 and the line adds
            // nothing.
            const char* first = line.text.data() + at + kMark.size();
            uint64_t count = 0;
            std::from_chars(first, line.text.data() + line.text.size(), count);
            nodes += count;
        }
    }
    return nodes;
}

SignatureMove Ask(const EngineEntry& entry, const BenchPosition& setting) {
    // Seeding per ask, not once per run, keeps an engine's random draws independent of how many
    // the earlier asks used.
    engine::Random::Seed(kSeed);
    // The grid is declared before the engine that receives its address, so it is destroyed after
    // it.
    GameEngine grid;
    const int side = FillGrid(grid, setting);
    const int n = grid.Width();
    std::unique_ptr<Engine> ai = entry.factory(EngineSetup{n, setting.link, &grid});
    SignatureMove move{std::string(entry.name), PositionName(setting), "-", 0};
    // Only the master engine (the one that reads settings) is logged, for the node count its
    // move line gives: the others' lines would cost time and tell nothing here.
    engine::Log::SetEnabled(entry.readsSettings);
    engine::LogCapture capture;
    const int cell =
        ai->Move(PositionOfGrid(grid, setting.link, SideOfTile(side)), SignatureLimits());
    engine::Log::SetEnabled(false);
    // Cells are numbered row by row from the top left: on a 9x9 board cell 13 gives 13 % 9 = 4 and
    // 13 / 9 = 1, written "4,1". A negative cell leaves the "-" set above.
    if (cell >= 0) {
        move.cell = std::to_string(cell % n) + "," + std::to_string(cell / n);
    }
    const auto* heuristic = dynamic_cast<const HeuristicEngine*>(ai.get());
    move.nodes =
        (heuristic != nullptr ? SearchNodes(heuristic->Inner()) : 0) + LoggedNodes(capture);
    return move;
}

// FNV-1a, 64 bits: the same digits on every platform.
uint64_t Hash(std::string_view text, uint64_t hash) {
    for (const char c : text) {
        // Plain char may be signed, and a byte above 127 would then sign-extend into the upper
        // bits and give other digits on some platforms. The product wraps modulo 2^64, which
        // unsigned arithmetic defines.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

constexpr const char* kUpdate = "./run.sh bench --signature --update bench/signature.txt";

std::string FileText(const std::vector<SignatureMove>& moves) {
    std::string text =
        "# The behaviour signature (noughts_bench --signature): every engine of the\n"
        "# registry asked for its move on every bench position, from a fixed seed, the\n"
        "# master engine stopped by nodes. ctest checks the first line; the move lines\n"
        "# below it name what changed. A change of play is deliberate:\n# ";
    // The literal above ends in "# ", so the command lands on a comment line. Without that mark
    // CommittedLines would take it for the signature.
    text += kUpdate;
    text += '\n';
    text += SignatureLine(moves);
    text += '\n';
    for (const SignatureMove& move : moves) {
        text += MoveLine(move);
        text += '\n';
    }
    return text;
}

// The committed signature line and move lines of FILE (comments skipped); empty when unreadable.
std::vector<std::string> CommittedLines(const std::string& path) {
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line[0] != '#') {
            lines.push_back(line);
        }
    }
    return lines;
}

// The first word pair of a move line ("<engine> <position>") and the rest.
std::pair<std::string, std::string> SplitMoveLine(const std::string& line) {
    // "hard 9x9/5/mid3 4,4 nodes 12" splits into "hard 9x9/5/mid3" and "4,4 nodes 12". This relies
    // on engine and position names without spaces. A line with fewer than two spaces becomes the
    // key whole, with an empty rest.
    const size_t engineEnd = line.find(' ');
    const size_t positionEnd =
        engineEnd == std::string::npos ? std::string::npos : line.find(' ', engineEnd + 1);
    if (positionEnd == std::string::npos) {
        return {line, ""};
    }
    return {line.substr(0, positionEnd), line.substr(positionEnd + 1)};
}

int Check(const std::vector<SignatureMove>& moves, const std::string& path) {
    const std::string actual = SignatureLine(moves);
    const std::vector<std::string> committed = CommittedLines(path);
    if (committed.empty()) {
        std::printf("%s\nno signature could be read from %s\nwrite it with: %s\n", actual.c_str(),
                    path.c_str(), kUpdate);
        return 1;
    }
    // One string comparison covers both the hash and the node total; the move lines are looked at
    // only when it fails.
    if (committed.front() == actual) {
        std::printf("%s (as committed in %s)\n", actual.c_str(), path.c_str());
        return 0;
    }
    std::printf("The engines' play changed: %s holds\n  %s\nand this build gives\n  %s\n",
                path.c_str(), committed.front().c_str(), actual.c_str());
    std::map<std::string, std::string> before;
    // Entry 0 is the signature line, so the move lines start at 1.
    for (size_t i = 1; i < committed.size(); ++i) {
        before.insert(SplitMoveLine(committed[i]));
    }
    for (const SignatureMove& move : moves) {
        const auto [key, now] = SplitMoveLine(MoveLine(move));
        const auto was = before.find(key);
        if (was == before.end()) {
            std::printf("  %s: new, %s\n", key.c_str(), now.c_str());
        } else if (was->second != now) {
            std::printf("  %s: was %s, now %s\n", key.c_str(), was->second.c_str(), now.c_str());
        }
    }
    std::printf(
        "If the change of play is meant, update the committed value and commit it with the "
        "change:\n  %s\n",
        kUpdate);
    return 1;
}

int Update(const std::vector<SignatureMove>& moves, const std::string& path) {
    std::ofstream file(path, std::ios::trunc);
    file << FileText(moves);
    // Closing flushes the buffered text, so the test below also catches a write that fails only at
    // that point.
    file.close();
    if (!file) {
        std::fprintf(stderr, "could not write %s\n", path.c_str());
        return 1;
    }
    std::printf("%s written to %s\n", SignatureLine(moves).c_str(), path.c_str());
    return 0;
}

}  // namespace

std::vector<SignatureMove> PlaySignatureMoves() {
    // Ask leaves the log disabled, so the caller's setting is saved here and put back after the
    // last ask.
    const bool logOn = engine::Log::Enabled();
    engine::Log::SetStderr(false);
    std::vector<SignatureMove> moves;
    // The order of these loops is part of the signature: reordering the registry or the position
    // table changes the hash even when every move stays the same.
    for (const EngineEntry& entry : Engines()) {
        for (const BenchPosition& setting : BenchPositions()) {
            moves.push_back(Ask(entry, setting));
        }
    }
    engine::Log::SetStderr(true);
    engine::Log::SetEnabled(logOn);
    return moves;
}

std::string MoveLine(const SignatureMove& move) {
    return move.engine + " " + move.position + " " + move.cell + " nodes " +
           std::to_string(move.nodes);
}

std::string SignatureLine(std::span<const SignatureMove> moves) {
    // The running hash passes from line to line, so the result equals hashing all the lines as one
    // text. With no moves the start value itself is printed: "signature cbf29ce484222325 nodes 0".
    uint64_t hash = 0xcbf29ce484222325ULL;
    uint64_t nodes = 0;
    for (const SignatureMove& move : moves) {
        hash = Hash(MoveLine(move) + "\n", hash);
        nodes += move.nodes;
    }
    // Sixteen digits and the terminating null. The zero padding keeps the width fixed when the
    // hash has leading zeros.
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return "signature " + std::string(digits) + " nodes " + std::to_string(nodes);
}

int SignatureMain(std::span<char* const> args) {
    bool verbose = false;
    std::string check;
    std::string update;
    // All options are parsed before an engine plays, so a bad command line fails at once with
    // status 2, apart from the 1 of a failed check or write. Each file option requires the other
    // to be still unset, which makes --check and --update exclude each other, and ++i steps over
    // the file name.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--verbose") {
            verbose = true;
        } else if (arg == "--check" && hasValue && update.empty()) {
            check = args[++i];
        } else if (arg == "--update" && hasValue && check.empty()) {
            update = args[++i];
        } else {
            std::fprintf(stderr,
                         "usage: noughts_bench --signature [--verbose] [--check FILE | --update "
                         "FILE]\n");
            return 2;
        }
    }
    const std::vector<SignatureMove> moves = PlaySignatureMoves();
    if (verbose) {
        for (const SignatureMove& move : moves) {
            std::printf("%s\n", MoveLine(move).c_str());
        }
    }
    if (!check.empty()) {
        return Check(moves, check);
    }
    if (!update.empty()) {
        return Update(moves, update);
    }
    std::printf("%s\n", SignatureLine(moves).c_str());
    return 0;
}

}  // namespace noughts::ai
