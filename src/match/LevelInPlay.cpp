/*
 * Keeps one callback for the whole program and calls it on each Get, so a level is never cached
 * here.
 */
#include "match/LevelInPlay.h"

#include "match/DataLevel.h"

namespace noughts::inline match {
namespace {
LevelInPlay::Source& Registered() {
    static LevelInPlay::Source source;
    return source;
}
}  // namespace

void LevelInPlay::Register(Source source) {
    Registered() = std::move(source);
}

std::shared_ptr<DataLevel> LevelInPlay::Get() {
    return Registered() ? Registered()() : nullptr;
}

}  // namespace noughts::match
