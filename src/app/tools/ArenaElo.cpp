/*
 * Turns counts of wins, losses and draws into an Elo estimate and into the state of a sequential
 * test. Both go through MomentsOf, which gives the mean and variance of one game's score, and both
 * convert between scores and Elo with the logistic formula. Nothing is kept between calls, so a
 * caller passes the totals so far each time.
 */
#include "app/tools/ArenaElo.h"

#include <algorithm>
#include <cmath>

namespace noughts::app {

namespace {

constexpr double kZ95 = 1.959963984540054;
constexpr double kAlpha = 0.05;
constexpr double kBeta = 0.05;
// The normal approximation needs a few games before the spread of their scores means much: a
// run of wins and a draw would otherwise decide in ten games.
constexpr int kSprtMinGames = 30;

double EloOfScore(double score) {
    return -400.0 * std::log10(1.0 / score - 1.0);
}

double ScoreOfElo(double elo) {
    return 1.0 / (1.0 + std::pow(10.0, -elo / 400.0));
}

struct Moments {
    double games = 0;
    double mean = 0;
    double variance = 0;  // of one game's score
};

Moments MomentsOf(int wins, int losses, int draws) {
    Moments m;
    m.games = wins + losses + draws;
    if (m.games == 0) {
        return m;
    }
    const double w = wins / m.games;
    const double d = draws / m.games;
    const double l = losses / m.games;
    m.mean = w + d / 2;
    // Three wins and a loss give a mean of 0.75 and a variance of 0.75 * 0.0625 + 0.25 * 0.5625 =
    // 0.1875.
    m.variance =
        w * (1 - m.mean) * (1 - m.mean) + d * (0.5 - m.mean) * (0.5 - m.mean) + l * m.mean * m.mean;
    return m;
}

}  // namespace

std::optional<EloEstimate> EstimateElo(int wins, int losses, int draws) {
    const Moments m = MomentsOf(wins, losses, draws);
    if (m.games == 0 || m.mean <= 0 || m.mean >= 1) {
        return std::nullopt;
    }
    const double spread = kZ95 * std::sqrt(m.variance / m.games);
    // With few games the interval can reach past 0 or 1, where EloOfScore has no finite value, so
    // both ends are held just inside.
    const double low = std::max(m.mean - spread, 1e-6);
    const double high = std::min(m.mean + spread, 1 - 1e-6);
    EloEstimate e;
    e.elo = EloOfScore(m.mean);
    e.margin = (EloOfScore(high) - EloOfScore(low)) / 2;
    return e;
}

SprtState Sprt(int wins, int losses, int draws, double elo0, double elo1) {
    SprtState s;
    // With both error rates at 0.05 the bounds are about -2.94 and 2.94.
    s.lower = std::log(kBeta / (1 - kAlpha));
    s.upper = std::log((1 - kBeta) / kAlpha);
    const Moments m = MomentsOf(wins, losses, draws);
    // Games that all ended alike have no variance, and the ratio below would divide by zero. The
    // test then stays undecided however many were played.
    if (m.games == 0 || m.variance <= 0) {
        return s;
    }
    const double s0 = ScoreOfElo(elo0);
    const double s1 = ScoreOfElo(elo1);
    // The sign depends on whether the mean score lies above or below the midpoint of s0 and s1,
    // and the size grows with the number of games.
    s.llr = m.games * (s1 - s0) * (2 * m.mean - s0 - s1) / (2 * m.variance);
    if (m.games < kSprtMinGames) {
        return s;
    }
    if (s.llr >= s.upper) {
        s.decision = SprtDecision::AcceptH1;
    } else if (s.llr <= s.lower) {
        s.decision = SprtDecision::AcceptH0;
    }
    return s;
}

}  // namespace noughts::app
