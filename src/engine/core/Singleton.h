#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/services/Log.h"

namespace noughts::engine {

// The unqualified name of a class, as the singleton log lines and holder objects show it
// ("DataBoard" for noughts::DataBoard).
template <typename T>
constexpr std::string_view TypeName() {
    std::string_view f = __PRETTY_FUNCTION__;
    std::string_view::size_type begin = f.find("T = ");
    if (begin == std::string_view::npos) {
        return f;
    }
    begin += 4;
    std::string_view::size_type end = f.find_first_of(";]", begin);
    std::string_view name = f.substr(begin, end - begin);
    std::string_view::size_type colons = name.rfind("::");
    return colons == std::string_view::npos ? name : name.substr(colons + 2);
}

namespace detail {
inline std::vector<std::function<void()>>& SingletonResets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace detail

// Forgets every singleton instance and the "destroyed" state, so that a test or the harness can
// start over after Scene::Reset(). Never called by the game itself.
inline void ResetSingletons() {
    for (const auto& reset : detail::SingletonResets()) {
        reset();
    }
}

// One instance of a long-lived service component T for the whole process, found in the scene
// or created on first use and kept across scene changes:
//
//     class DataStats : public engine::Singleton<DataStats> { ... };
//     DataStats::Instance()->StartGame(level);
//
// Once an instance has been destroyed (the process is shutting down), Instance answers null
// and says so each time instead of creating a new one. A service that overrides OnDestroy calls
// Singleton<T>::OnDestroy() from it.
template <typename T>
class Singleton : public Component {
public:
    static T* Instance() {
        if (applicationIsQuitting) {
            Log::Warning(Str("[Singleton] Instance '", TypeName<T>(),
                             "' already destroyed on application quit. Won't create again - "
                             "returning null."));
            return nullptr;
        }
        std::lock_guard lock(_lock);
        if (_instance == nullptr) {
            RegisterReset();
            std::vector<T*> found = Scene::FindObjectsOfType<T>();
            _instance = found.empty() ? nullptr : found.front();
            if (found.size() > 1) {
                Log::Error(
                    "[Singleton] Something went really wrong  - there should never be more than 1 "
                    "singleton! Reopenning the scene might fix it.");
                return _instance;
            }
            if (_instance == nullptr) {
                GameObject* holder =
                    GameObject::Create("(singleton) " + std::string(TypeName<T>()));
                _instance = holder->AddComponent<T>();
                Scene::KeepAcrossScenes(holder);
                Log::Info(Str("[Singleton] An instance of ", TypeName<T>(),
                              " is needed in the scene, so '", holder->name(),
                              "' was created with KeepAcrossScenes."));
            } else {
                Log::Info(Str("[Singleton] Using instance already created: ",
                              _instance->gameObject()->name()));
            }
        }
        return _instance;
    }

    void OnDestroy() override { applicationIsQuitting = true; }

private:
    static void RegisterReset() {
        static bool registered = false;
        if (!registered) {
            registered = true;
            detail::SingletonResets().push_back([] {
                std::lock_guard lock(_lock);
                _instance = nullptr;
                applicationIsQuitting = false;
            });
        }
    }

    static inline T* _instance = nullptr;
    // Recursive: a service's creation handler may itself ask for its own instance.
    static inline std::recursive_mutex _lock;
    static inline bool applicationIsQuitting = false;
};

}  // namespace noughts::engine
