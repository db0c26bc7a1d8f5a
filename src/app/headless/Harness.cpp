/*
 * Runs the whole application under program control: the constructor prepares the process, picks
 * one driver (a window or the headless backend) and builds the scene, and the other methods press,
 * look at or step that scene through the driver. Paths are resolved against the live scene roots
 * on each call, so no view is remembered between calls. Actions that can fail answer false and
 * leave the reason in a shared last-error text. Teardown has a fixed order: the restart handler,
 * the engine, the backends, the directory lock, then the temporary directory.
 */
#include "app/headless/Harness.h"

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "app/scene/AppSetup.h"
#include "engine/backend/Application.h"
#include "engine/backend/ResetEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/services/Files.h"
#include "engine/ui/Text.h"

namespace noughts::app {
namespace {

// A cell view is empty when neither a descendant named "Opieces" nor one named "Xpieces" is
// active.
bool EmptyCell(engine::GameObject* cell) {
    for (const char* piece : {"Opieces", "Xpieces"}) {
        if (engine::GameObject* p = cell->FindDescendant(piece);
            p != nullptr && p->activeInHierarchy()) {
            return false;
        }
    }
    return true;
}

// Empty parts are dropped, so "/UIMenu//Levels/" gives "UIMenu" and "Levels", while "" and "/"
// give no parts at all. The parts are views into `path`, whose characters must outlive the result.
std::vector<std::string_view> Split(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        if (!part.empty()) {
            parts.push_back(part);
        }
        // Without a further slash the remainder becomes empty, which ends the loop; otherwise it
        // starts just past the slash.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return parts;
}

// Every object named `name` below `from` (or among the roots and below them), depth first.
void Named(engine::GameObject* from, std::string_view name, std::vector<engine::GameObject*>& out) {
    for (engine::GameObject* c : from->children()) {
        if (c->name() == name) {
            out.push_back(c);
        }
        // The search goes on below a match too, so an object nested in another of the same name is
        // also a candidate, after the outer one.
        Named(c, name, out);
    }
}

// The first object that fits the path and `accept`, trying every candidate for each step.
engine::GameObject* Resolve(engine::GameObject* from, const std::vector<std::string_view>& parts,
                            size_t i, bool activeOnly) {
    // `i` must be a valid index into `parts`, which is why the callers turn away an empty path
    // first. A null `from` means the search starts at the scene roots, and the roots themselves
    // can match.
    std::vector<engine::GameObject*> candidates;
    if (from == nullptr) {
        for (engine::GameObject* root : engine::Scene::Roots()) {
            if (root->name() == parts[i]) {
                candidates.push_back(root);
            }
            Named(root, parts[i], candidates);
        }
    } else {
        Named(from, parts[i], candidates);
    }
    // Activity is tested on the last step only; earlier steps just narrow down where to look.
    if (i + 1 == parts.size()) {
        for (engine::GameObject* c : candidates) {
            if (!activeOnly || c->activeInHierarchy()) {
                return c;
            }
        }
        return nullptr;
    }
    // A candidate that leads nowhere is given up for the next one. With two objects named "UIMenu"
    // of which only the second holds "Levels", "UIMenu/Levels" still resolves.
    for (engine::GameObject* c : candidates) {
        if (engine::GameObject* found = Resolve(c, parts, i + 1, activeOnly)) {
            return found;
        }
    }
    return nullptr;
}

std::filesystem::path MakeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "noughts-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable, null-terminated copy of
    // the pattern. It answers null on failure, which becomes an empty path here.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    char* made = mkdtemp(buf.data());
    return made != nullptr ? std::filesystem::path(made) : std::filesystem::path{};
}

}  // namespace

PlayOptions Harness::DefaultOptions() {
    PlayOptions o;
    o.headless = true;
    o.seed = 1;
    o.fast = true;
    return o;
}

Harness::Harness(PlayOptions options, HarnessSettings settings)
    : options_(std::move(options)), settings_(settings) {
    // Set whatever the caller passed, since options given explicitly need not come from
    // DefaultOptions.
    options_.headless = true;
    if (options_.dataDir.empty()) {
        options_.dataDir = MakeTempDir();
        // Only a directory made here is deleted in the destructor; one chosen by the caller is
        // left in place.
        ownsDataDir_ = true;
    }
    dataDir_ = options_.dataDir;
    engine::Log::SetStderr(settings_.logToStderr);
    if (auto warning = AppSetup::Prepare(options_)) {
        engine::Log::Warning(*warning);
    }
    if (settings_.lockDataDir) {
        if (auto error = engine::Files::LockDataDir()) {
            // From here on `driver_` stays null and no scene exists, so a caller that asks for the
            // lock has to look at LockError before driving anything.
            lockError_ = *error;
            return;  // another game uses the directory: nothing of this one starts
        }
    }
    if (settings_.window) {
        window_ = std::make_unique<engine::SdlBackend>();
        if (auto error = window_->Open("noughts", *settings_.window)) {
            openError_ = *error;
            engine::Log::Error(engine::Str("Harness: the window did not open: ", *error));
            // Dropping the window leaves `driver_` null, so the block below falls back to the
            // headless backend and the harness still runs; OpenError keeps the reason.
            window_.reset();
        } else {
            window_->SetFixedStep(!settings_.paced);
            driver_ = window_.get();
        }
    }
    if (driver_ == nullptr) {
        backend_ = std::make_unique<engine::HeadlessBackend>(settings_.headlessSize);
        backend_->SetPaced(settings_.paced);
        driver_ = backend_.get();
    }
    AppSetup::StartScene(options_, settings_.buildScene);
    engine::Application::SetRestartHandler([this] { Restart(); });
}

Harness::~Harness() {
    // The handler captures `this`, so it is taken away before any member is torn down.
    engine::Application::SetRestartHandler(nullptr);
    // Before the backend goes (graphics before their renderer) and before the data directory
    // does (the settings store is committed and closed first).
    engine::ResetEngine();
    backend_.reset();
    window_.reset();
    if (settings_.lockDataDir) {
        engine::Files::UnlockDataDir();
    }
    engine::Log::SetStderr(true);
    if (ownsDataDir_) {
        // The overload with an error code reports a failed removal there instead of throwing out
        // of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
}

engine::GameObject* Harness::Find(std::string_view path) const {
    auto parts = Split(path);
    return parts.empty() ? nullptr : Resolve(nullptr, parts, 0, false);
}

engine::GameObject* Harness::FindActive(std::string_view path) const {
    auto parts = Split(path);
    return parts.empty() ? nullptr : Resolve(nullptr, parts, 0, true);
}

bool Harness::Click(std::string_view path) {
    engine::GameObject* view = FindActive(path);
    if (view == nullptr) {
        lastError_ = engine::Str("no active view at ", path);
        return false;
    }
    if (auto error = driver_->Click(view)) {
        lastError_ = *error;
        return false;
    }
    lastError_.clear();
    return true;
}

bool Harness::PlayAny() {
    engine::GameObject* game = FindActive("UIGame");
    if (game == nullptr) {
        lastError_ = "no active UIGame";
        return false;
    }
    // Cells are numbered from 0 without gaps, and the first missing name ends the search: with
    // "Cell0" to "Cell8" present, the look-up of "Cell9" stops it.
    for (int i = 0;; ++i) {
        engine::GameObject* cell = game->FindDescendant("Cell" + std::to_string(i));
        if (cell == nullptr) {
            break;
        }
        // The order of the tests matters, because the last one performs the press. A cell whose
        // press is refused is passed over and the next one is tried.
        if (cell->activeInHierarchy() && EmptyCell(cell) && !driver_->Click(cell).has_value()) {
            lastError_.clear();
            return true;
        }
    }
    lastError_ = "no empty cell takes a press";
    return false;
}

void Harness::Back() {
    driver_->Back();
}
void Harness::PressKey(const engine::KeyPress& press) {
    driver_->PressKey(press);
}

bool Harness::Hover(std::string_view path) {
    engine::GameObject* view = FindActive(path);
    if (view == nullptr) {
        lastError_ = engine::Str("no active view at ", path);
        return false;
    }
    if (auto error = driver_->Hover(view)) {
        lastError_ = *error;
        return false;
    }
    lastError_.clear();
    return true;
}
void Harness::Advance(double seconds) {
    driver_->Advance(seconds);
}
void Harness::Frames(int n) {
    driver_->Frames(n);
}
void Harness::Pause(double seconds) {
    driver_->Pause(seconds);
}

bool Harness::IsActive(std::string_view path) const {
    return FindActive(path) != nullptr;
}

std::optional<std::string> Harness::Text(std::string_view path) const {
    engine::GameObject* view = FindActive(path);
    // An inactive view can be read as well, but only when no active one fits the path.
    if (view == nullptr) {
        view = Find(path);
    }
    if (view == nullptr) {
        return std::nullopt;
    }
    // A Text on the view itself wins over one further down, so a path may name a button and still
    // read its label.
    auto* text = view->GetComponent<engine::Text>();
    if (text == nullptr) {
        text = view->GetComponentInChildren<engine::Text>(true);
    }
    if (text == nullptr) {
        return std::nullopt;
    }
    return text->text;
}

bool Harness::LogContains(std::string_view text) const {
    return log_.Contains(text);
}

bool Harness::Screenshot(const std::filesystem::path& png) {
    // Unlike Click and Hover, success leaves the last error as it was.
    if (auto error = driver_->Screenshot(png)) {
        lastError_ = *error;
        return false;
    }
    return true;
}

void Harness::Restart() {
    engine::Log::Info("Harness: the application starts again");
    // The backend and driver stay the same objects and AppSetup::Prepare is not run again.
    // `options_` already holds the temporary directory, so the new scene finds the data of the old
    // one.
    AppSetup::StartScene(options_, settings_.buildScene);
}

bool Harness::QuitRequested() const {
    return engine::Application::quitRequested();
}

}  // namespace noughts::app
