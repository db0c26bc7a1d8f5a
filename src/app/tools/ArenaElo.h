#pragma once

#include <optional>

namespace noughts::app {

// The Elo difference that a score of wins, losses and draws shows, with the half-width of its
// 95 % interval (from the games' own spread of results). Nothing while every game went one way:
// the difference is then unbounded.
struct EloEstimate {
    double elo = 0;
    double margin = 0;
};
std::optional<EloEstimate> EstimateElo(int wins, int losses, int draws);

// A sequential probability ratio test between "the difference is elo0" and "it is elo1", with
// error rates of 5 % each way, by the normal approximation of the games' scores (the form
// engine testing frameworks use). Undecided until the log-likelihood ratio leaves its bounds,
// and before 30 games, which the approximation needs.
enum class SprtDecision { Undecided, AcceptH0, AcceptH1 };
struct SprtState {
    double llr = 0;
    double lower = 0;
    double upper = 0;
    SprtDecision decision = SprtDecision::Undecided;
};
SprtState Sprt(int wins, int losses, int draws, double elo0, double elo1);

}  // namespace noughts::app
