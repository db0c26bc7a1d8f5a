#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace noughts::ai {

// What one engine plays on one bench position: the cell ("x,y", or "-" for no move) and the
// search nodes it counted for it (the engines that search by nodes count them; the others 0).
struct SignatureMove {
    std::string engine;
    std::string position;
    std::string cell;
    uint64_t nodes = 0;
};

// Every engine of the registry asked for its move on every bench position, each ask from the same
// seed; the master engine stops by nodes, never by the clock. So the answers are the same in any
// build on any machine, and any change of play shows.
std::vector<SignatureMove> PlaySignatureMoves();

// "<engine> <position> <cell> nodes <N>".
std::string MoveLine(const SignatureMove& move);
// "signature <16 hex digits> nodes <total>": the digits hash every move line, in order.
std::string SignatureLine(std::span<const SignatureMove> moves);

// `noughts_bench --signature [--verbose] [--check FILE | --update FILE]`: prints the signature
// line (and with --verbose every move line); --check compares it with FILE and names the moves
// that changed, --update writes FILE anew. Answers the exit status.
int SignatureMain(std::span<char* const> args);

}  // namespace noughts::ai
