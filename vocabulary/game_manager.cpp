/*
 * The first instance to be created claims the static reference and does the one-time setup; the
 * loading screen waits for the start step.
 */
#include "vocabulary/game_manager.h"

#include "vocabulary/prefs_handler.h"
#include "engine/game_object.h"
#include "engine/runtime.h"
#include "services/haptics/haptics_registry.h"

namespace Zorvik::Brikolt {

void GameManager::OnCreate() {
    // A later duplicate destroys its own object and returns here, leaving the reference and setup
    // untouched.
    if (Instance && Instance.Get() != this) {
        Engine::Runtime::Current()->Destroy(ObjectHandle());
        return;
    }
    Instance = this;
    PrefsHandler::DefaultValuesInitialize();
    Engine::Runtime::Current()->Time().SetTargetFrameRate(60);
    ::Zorvik::Brikolt::Services::Haptics::Instance().Initialize();
}

void GameManager::OnStart() {
    if (Engine::GameObject* loading = loadingObject.Get()) loading->SetActive(true);
}

}  // namespace Zorvik::Brikolt
