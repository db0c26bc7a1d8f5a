#pragma once

#include <string>
#include <variant>

#include "match/MatchRecord.h"
#include "match/Sgf.h"

namespace noughts::inline match {

// How a kept match reads to a player and in a game record.

// "Computer (Hard)" against the computer, "Player X" with two players.
std::string OpponentName(const DataLevel& level);
// The player's side of the result: "Won", "Lost" or "Draw" against the computer (the player is
// O), "O won", "X won" or "Draw" with two players.
std::string ResultWord(const MatchRecord& record);
// The match as a game record: the board and run, the moves from the first, the players' names
// as the result dialog shows them ("You" and "Computer (Easy)", or "Player O" and "Player X"),
// and the result once it is over; or, for a record whose moves are not a legal match, why not.
std::variant<SgfGame, std::string> GameOfRecord(const MatchRecord& record);

}  // namespace noughts::match
