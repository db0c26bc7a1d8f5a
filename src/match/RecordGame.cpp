#include "match/RecordGame.h"

#include "engine/services/Log.h"
#include "match/Define.h"

namespace noughts::inline match {

namespace {

bool AgainstComputer(const DataLevel& level) {
    return level.GameMode == Define::GameMode::PtoAI;
}

}  // namespace

std::string OpponentName(const DataLevel& level) {
    return AgainstComputer(level)
               ? engine::Str("Computer (", Define::LevelGrade::ToString(level.Grade), ")")
               : std::string("Player X");
}

std::string ResultWord(const MatchRecord& record) {
    if (record.winSide != Define::Pieces::O && record.winSide != Define::Pieces::X) {
        return "Draw";
    }
    const bool oWon = record.winSide == Define::Pieces::O;
    if (AgainstComputer(record.level)) {
        return oWon ? "Won" : "Lost";
    }
    return oWon ? "O won" : "X won";
}

std::variant<SgfGame, std::string> GameOfRecord(const MatchRecord& record) {
    SgfGame game;
    game.size = record.level.RowNum;
    game.link = record.level.LinkNum;
    game.moves = record.moves;
    game.opener = record.opener;
    game.playerO = AgainstComputer(record.level) ? "You" : "Player O";
    game.playerX = OpponentName(record.level);
    game.finished = false;
    // Refereed as a record read from a file is: a kept match that is not a legal one (a store
    // edited by hand) gets a line saying why, and whether it is over comes from the moves.
    return ReadSgf(WriteSgf(game));
}

}  // namespace noughts::match
