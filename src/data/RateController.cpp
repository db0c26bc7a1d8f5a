/*
 * Decides from the stored play count whether to offer the rating prompt, and passes a good rating
 * on to the store page.
 */
#include "data/RateController.h"

#include "data/DataStats.h"
#include "engine/services/Device.h"
#include "engine/services/Log.h"

namespace noughts::inline data {

bool RateController::IsShowRate() {
    DataStats* stats = DataStats::Instance();
    bool show = false;
    // Where no store page opens (the browser) the prompt would ask for nothing.
    if (!stats->isRated() && engine::Device::OpensStorePages()) {
        const int32_t p = stats->playTimes();
        // Play counts 1, 3, 6 and 9 pass; 2, 4 and 5 do not.
        show = p == RATE_NOTICE_1 || p % RATE_NOTICE_2 == 0;
    }
    engine::Log::Info(
        engine::Str("RateController IsShowRate show = ", show, ", winTimes = ", stats->winTimes()));
    return show;
}

void RateController::Rate(int32_t star, const std::function<void()>& openStorePage) {
    if (IsRatePass(star)) {
        engine::Log::Info(engine::Str("RateController IsRatePass = ", true));
        // Calling an empty function would throw; without one the rating is still recorded.
        if (openStorePage) {
            openStorePage();
        }
    }
    engine::Log::Info(engine::Str("RateController Rate star = ", star));
    // Runs for 1 star as for 5; the saved flag then makes IsShowRate answer false.
    DataStats::Instance()->SetRated();
}

}  // namespace noughts::data
