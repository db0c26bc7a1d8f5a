#include "app/scene/GameScene.h"

#include <memory>
#include <string>
#include <variant>

#include "app/scene/art/GameArt.h"
#include "app/scene/views/GameViews.h"
#include "app/scene/views/ScreenViews.h"
#include "data/DataTheme.h"
#include "data/GameFiles.h"
#include "engine/backend/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/services/Log.h"
#include "engine/ui/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRenderer.h"
#include "match/DataLevel.h"
#include "match/Define.h"
#include "promo/SelfAdDefine.h"
#include "ui/GameContrl.h"
#include "ui/UIMenu.h"
#include "ui/UIReview.h"
#include "ui/UISavedGames.h"

namespace noughts::app {

namespace {

// `--level ROW,LINK,GRADE,MODE` as the setup dialogs would build it; empty (and an error line)
// when the shape cannot be played.
std::shared_ptr<DataLevel> MakeLevel(const LevelOption& option) {
    return option.mode == Define::GameMode::PtoP
               ? std::make_shared<DataLevel>(option.row, option.link)
               : std::make_shared<DataLevel>(option.row, option.link, option.grade);
}

std::shared_ptr<DataLevel> AdHocLevel(const LevelOption& option) {
    std::shared_ptr<DataLevel> level = MakeLevel(option);
    if (!IsPlayable(option)) {
        engine::Log::Error(engine::Str(
            "--level ", option.row, ",", option.link, ",", option.grade, ",", option.mode,
            ": expected a side of 3 to 9, a run of 3 to 5 no longer than the side, a grade of 1 "
            "to 3 and a mode of 1 (two players) or 2 (against the computer); starting at the "
            "menu"));
        return nullptr;
    }
    return level;
}

// Starts the match given on the command line once the controller has opened the menu: the
// match then sits over the menu, as if a setup dialog had started it.
class LevelOnStart : public engine::Component {
public:
    explicit LevelOnStart(std::shared_ptr<DataLevel> level) : level_(std::move(level)) {}

    void Start() override {
        GameContrl* controller = GameContrl::gGameCtrl;
        controller->uiMenu->Close(false, false, nullptr);
        controller->StartFightGame(level_);
        engine::Scene::Destroy(this);
    }

private:
    std::shared_ptr<DataLevel> level_;
};

// Opens the game record given on the command line once the controller has opened the menu: the
// review then sits over the menu, which back returns to.
class ReviewOnStart : public engine::Component {
public:
    ReviewOnStart(SgfGame game, std::string info)
        : game_(std::move(game)), info_(std::move(info)) {}

    void Start() override {
        GameContrl* controller = GameContrl::gGameCtrl;
        controller->uiMenu->Close(false, false, nullptr);
        controller->uiReview->Open(game_, info_, controller->uiMenu);
        engine::Scene::Destroy(this);
    }

private:
    SgfGame game_;
    std::string info_;
};

// `--review FILE`: the record, or nothing (and an error line) when it cannot be reviewed; the
// command line has refused such a file already, so this is a file changed since.
void ReviewGivenRecord(const std::filesystem::path& file) {
    auto read = GameFiles::Read(file);
    if (const auto* why = std::get_if<std::string>(&read)) {
        engine::Log::Error(
            engine::Str("--review ", file.string(), ": ", *why, "; starting at the menu"));
        return;
    }
    engine::Log::Info(engine::Str("noughts: reviewing ", file.string()));
    engine::GameObject::Create("ReviewOnStart")
        ->AddComponent<ReviewOnStart>(
            std::get<SgfGame>(read),
            UISavedGames::RecordInfo(std::get<SgfGame>(read), file.filename().string()));
}

// An audio player that starts disabled: the controller switches it on by the stored setting,
// so music that is off never plays a note.
engine::AudioSource* Player(engine::GameObject* parent, const char* name, const char* clip,
                            bool loop) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->SetActive(false);
    auto* source = go->AddComponent<engine::AudioSource>(clip, loop, loop);
    source->SetEnabled(false);
    go->SetActive(true);
    return source;
}

}  // namespace

bool IsPlayable(const LevelOption& option) {
    bool twoPlayers = option.mode == Define::GameMode::PtoP;
    bool known = twoPlayers || (option.mode == Define::GameMode::PtoAI &&
                                option.grade >= Define::LevelGrade::easy &&
                                option.grade <= Define::LevelGrade::master);
    return known && MakeLevel(option)->IsPlayable();
}

void BuildGameScene(const PlayOptions& options) {
    SelfAdDefine::SetBaseUrl(options.promoUrl);
    // The menu asks before quitting; every other screen takes back as "close".
    engine::Application::quitOnBack = false;

    // Every picture and view is drawn in the theme the player chose.
    Palette::UseDark(DataTheme::Instance()->IsDark());
    engine::UiRenderer::focusRingColor =
        Palette::IsDark() ? Palette::kAccent : engine::UiRenderer::kFocusRingColor;
    RegisterGameResources();
    RegisterScreenResources();

    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();

    // Screens in drawing order: a later one lies over an earlier one.
    GameContrl::Setup setup;
    setup.canvas = canvas;
    setup.uiMenu = BuildMenu(canvas);
    setup.uiLevel = BuildLevel(canvas);
    setup.uiGame = BuildGame(canvas);
    setup.uiTipOnePlayer = BuildTipOnePlayer(canvas);
    setup.uiTipTowPlayer = BuildTipTowPlayer(canvas);
    setup.uiTipGameScore = BuildTipGameScore(canvas);
    setup.uiRecentMatches = BuildRecentMatches(canvas);
    setup.uiStatistics = BuildStatistics(canvas);
    setup.uiSavedGames = BuildSavedGames(canvas);
    setup.uiReview = BuildReview(canvas);
    setup.uiTipOptions = BuildTipOptions(canvas);
    setup.uiTipRate = BuildTipRate(canvas);
    setup.uiQuitWindow = BuildQuitWindow(canvas);
    setup.uiAdInterstitial = BuildAdInterstitial(canvas);
    setup.uiAdQuit = BuildAdQuitDialog(canvas);

    engine::GameObject* root = engine::GameObject::Create("GameContrl");
    setup.mAudioMusic = Player(root, "mAudioMusic", GameArt::kMusic, true);
    setup.mAudioMusic->volume = 0.35f;
    setup.mAudioSound = Player(root, "mAudioSound", GameArt::kSoundClick, false);
    root->AddComponent<GameContrl>(setup);

    if (options.level) {
        if (std::shared_ptr<DataLevel> level = AdHocLevel(*options.level)) {
            engine::GameObject::Create("LevelOnStart")->AddComponent<LevelOnStart>(level);
        }
    } else if (!options.review.empty()) {
        ReviewGivenRecord(options.review);
    }
}

}  // namespace noughts::app
