// Arbitrary stored texts read back as every record the game keeps: Load must answer a record or
// nothing, and never throw or crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data/DataSetting.h"
#include "data/DataStats.h"
#include "data/GameSaveData.h"
#include "engine/services/Files.h"
#include "engine/services/Log.h"
#include "engine/store/Prefs.h"
#include "match/DataLevel.h"

namespace {

char gDir[] = "/tmp/noughts-fuzz-XXXXXX";

void RemoveDir() {
    noughts::engine::Prefs::CloseDefault();
    std::error_code ec;
    std::filesystem::remove_all(gDir, ec);
}

noughts::GameSaveData* Setup() {
    // Nothing is committed, so the store never waits on the disk: Load reads the pending text.
    if (mkdtemp(gDir) == nullptr) {
        std::abort();
    }
    std::atexit(RemoveDir);
    noughts::engine::Files::SetDataDir(gDir);
    noughts::engine::Log::SetStderr(false);
    return noughts::GameSaveData::Instance();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static noughts::GameSaveData* save = Setup();
    const std::string text(reinterpret_cast<const char*>(data), size);
    noughts::engine::Prefs::Default().SetString("fuzz", text);

    if (auto levels = save->Load<std::vector<noughts::DataLevel>>("fuzz")) {
        // What was read writes back to a text that reads the same again.
        noughts::engine::Prefs::Default().SetString("fuzz", nlohmann::ordered_json(*levels).dump());
        if (save->Load<std::vector<noughts::DataLevel>>("fuzz") != levels) {
            std::abort();
        }
    }
    save->Load<noughts::DataLevel>("fuzz");
    save->Load<noughts::DataSettingSave>("fuzz");
    save->Load<noughts::DataStats::DataStatisticsSave>("fuzz");
    return 0;
}
