/*
 * Builds, combines and prints boards whose cells lie in one row-major block. The constructor gives
 * the cells their coordinates, and clearing keeps them, so a cell can be used away from its board.
 * Sums and differences share one cell-by-cell routine, and the two text forms walk the rows from
 * the top.
 */
#include "ai/eval/Board.h"

#include <cassert>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include "ai/Tile.h"

namespace noughts::ai {

namespace {

template <typename Op>
Board Combine(const Board& a, const Board& b, Op op) {
    if (a.W() != b.W() || a.H() != b.H()) {
        throw std::invalid_argument("The Boards have different sizes");
    }
    Board result(a.W(), a.H());
    for (int y = 0; y < a.H(); ++y) {
        for (int x = 0; x < a.W(); ++x) {
            // The whole cell is overwritten, so its coordinates and type are whatever op returns,
            // not what the constructor set.
            result(x, y) = op(a(x, y), b(x, y));
        }
    }
    return result;
}

// "{0:00.000}": at least two integer digits, exactly three decimals.
std::string FormatSum(float value) {
    char buf[64];
    const double v = value;
    // The sign is written apart because the width of 6 would count it: -1.5 must give "-01.500",
    // while a plain %06.3f gives "-1.500".
    if (v < 0) {
        std::snprintf(buf, sizeof buf, "-%06.3f", -v);
    } else {
        std::snprintf(buf, sizeof buf, "%06.3f", v);
    }
    return buf;
}

}  // namespace

Board::Board(int w, int h) : m_Width(w), m_Height(h) {
    assert(w >= 0 && h >= 0 && "a board cannot have a negative size");
    m_States.resize(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Position& p = m_States[Index(x, y)];
            p.x = x;
            p.y = y;
            p.type = Tile::TYPE_NONE;
        }
    }
}

void Board::SetStates(std::vector<Position> states) {
    // Coordinates are taken over from the caller along with the values; nothing here checks that
    // they match the cells' places.
    assert(states.size() == m_States.size() && "SetStates needs one position per cell");
    m_States = std::move(states);
}

void Board::Clear() {
    for (Position& p : m_States) {
        // A new position is built from the coordinates alone, so fields not named here fall back
        // to their defaults.
        const Position empty{p.x, p.y, Tile::TYPE_NONE};
        p = empty;
    }
}

Board operator+(const Board& a, const Board& b) {
    return Combine(a, b, [](const Position& l, const Position& r) { return l + r; });
}

Board operator-(const Board& a, const Board& b) {
    return Combine(a, b, [](const Position& l, const Position& r) { return l - r; });
}

std::string Board::Visualize(std::string_view before) const {
    std::string out;
    for (int y = 0; y < m_Height; ++y) {
        out += before;
        for (int x = 0; x < m_Width; ++x) {
            const int type = (*this)(x, y).type;
            out += type == Tile::TYPE_NONE ? '_' : type == Tile::TYPE_CROSS ? 'X' : 'O';
            if (x + 1 < m_Width) {
                out += '|';
            }
        }
        out += '\n';
    }
    return out;
}

std::string Board::VisualizeSums() const {
    std::string out;
    for (int y = 0; y < m_Height; ++y) {
        for (int x = 0; x < m_Width; ++x) {
            const Position& p = (*this)(x, y);
            if (p.type == Tile::TYPE_NONE) {
                out += FormatSum(p.sumExpandWaysAndCostSum);
            } else {
                // Six characters, as wide as a sum such as "03.142", so the columns stay aligned.
                out += p.type == Tile::TYPE_CROSS ? "__X___" : "__O___";
            }
            if (x + 1 < m_Width) {
                out += '|';
            }
        }
        out += '\n';
    }
    return out;
}

}  // namespace noughts::ai
