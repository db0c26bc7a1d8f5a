#include "engine/backend/ResetEngine.h"

#include "engine/backend/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"
#include "engine/services/Analytics.h"
#include "engine/services/Device.h"
#include "engine/store/Prefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Resources.h"
#include "engine/ui/SafeArea.h"

namespace noughts::engine {

void ResetEngine() {
    // The scene first: what its components do as they go (a service saving its state) still
    // reaches the singletons and the store, which go next.
    Scene::Reset();  // the frame clock and the input too
    ResetSingletons();
    Prefs::CloseDefault();
    Resources::Clear();
    EventSystem::Reset();
    Focus::Reset();
    SafeArea::Reset();
    Application::Reset();
    Device::Reset();
    Analytics::Reset();
}

}  // namespace noughts::engine
