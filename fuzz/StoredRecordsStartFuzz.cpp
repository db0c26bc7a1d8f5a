// The game starting from arbitrary stored records: the level catalogue, the statistics and the
// settings each read their own text (one input, split in three) from a fresh store. Whatever
// the texts, the campaign must offer a level to start, never start one whose board cannot be
// played, and the counts must not wrap.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/DataLevels.h"
#include "data/DataSetting.h"
#include "data/DataStats.h"
#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"
#include "engine/services/Files.h"
#include "engine/services/Log.h"
#include "engine/store/Prefs.h"

namespace {

namespace fs = std::filesystem;
using noughts::engine::Prefs;

fs::path gDir;

void EndRun() {
    noughts::engine::Scene::Reset();
    noughts::engine::ResetSingletons();
    Prefs::CloseDefault();
}

// Runs at exit, after the scene's own statics are gone: every input has already ended its run.
void RemoveDir() {
    std::error_code ec;
    fs::remove_all(gDir, ec);
}

void Setup() {
    // Every input starts from a fresh store, written at each save: memory-backed when possible.
    std::string base = fs::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string pattern = base + "/noughts-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    gDir = pattern;
    std::atexit(RemoveDir);
    noughts::engine::Files::SetDataDir(gDir);
    noughts::engine::Log::SetStderr(false);
}

void Require(bool held) {
    if (!held) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = (Setup(), true);
    (void)ready;
    FuzzedDataProvider input(data, size);
    Prefs& store = Prefs::Default();
    store.SetString(noughts::DataLevels::keyData, input.ConsumeRandomLengthString());
    store.SetString(noughts::DataStats::keyData, input.ConsumeRandomLengthString());
    store.SetString(noughts::DataSetting::SaveName, input.ConsumeRemainingBytesAsString());

    noughts::DataLevels* levels = noughts::DataLevels::Instance();
    const int32_t count = static_cast<int32_t>(levels->GetLevelList().size());
    Require(count > 0);
    bool someStarts = false;
    for (int32_t id = 0; id <= count + 1; ++id) {
        Require(levels->GetLevel(id) != nullptr);
        if (levels->CanStart(id)) {
            Require(levels->GetLevel(id)->IsPlayable());
            someStarts = true;
        }
    }
    Require(someStarts);

    noughts::DataStats* stats = noughts::DataStats::Instance();
    const int32_t plays = stats->playTimes();
    const int32_t wins = stats->winTimes();
    stats->StartGame(noughts::DataLevel());
    stats->WinGame();
    Require(stats->playTimes() >= plays && stats->winTimes() >= wins);
    noughts::DataSetting::Instance();

    EndRun();
    std::error_code ec;
    for (const char* name : {"prefs.sqlite3", "prefs.sqlite3-wal", "prefs.sqlite3-shm"}) {
        fs::remove(gDir / name, ec);
    }
    return 0;
}
