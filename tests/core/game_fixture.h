#pragma once
// A game scene without the boot: camera, GamePlayManager with the carrier template, input,
// and a level built from data made in the test.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/command_invoker.h"
#include "vocabulary/event_manager.h"
#include "core/game_play_manager.h"
#include "core/input_manager_2d.h"
#include "core/interaction_command.h"
#include "core/interactable_prop.h"
#include "core/level/level_data.h"
#include "core/level_builder.h"
#include "core/level_manager.h"
#include "core/target_shape.h"
#include "engine/carrier/carrier_template.h"
#include "engine/game_object.h"
#include "engine/input/pointer.h"
#include "engine/physics/camera.h"
#include "engine/physics/physics_layers.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime.h"
#include "engine/store/prefs.h"

namespace GameTest {

using namespace Zorvik::Brikolt;

/// A 1x1 box piece at (x, y).
inline PieceData BoxPiece(int propIndex, float x, float y, bool sleeping) {
    PieceData piece;
    piece.name = "Piece" + std::to_string(propIndex);
    piece.propIndex = propIndex;
    piece.pose.position = {x, y, 0};
    piece.isInSleepingState = sleeping;
    piece.isToSetDefaultLayer = true;
    piece.activeMaterial = "red";
    piece.disabledMaterial = "grey";
    piece.forceDirection = {0, 5, 0};
    piece.colliders.push_back({});
    return piece;
}

/// A wide static floor whose top is at y = -3.
inline StaticPartData Floor() {
    StaticPartData floor;
    floor.name = "Floor";
    floor.pose.position = {0, -3.5f, 0};
    ColliderData box;
    box.size = {20, 1};
    floor.colliders.push_back(box);
    floor.material = "ground";
    floor.isPropBase = false;
    return floor;
}

/// Two sleeping pieces over the floor, propIndex 1 on the left and 2 on the right.
inline LevelData TwoPieceLevel(int budget) {
    LevelData level;
    level.file = "levels/Level-T.json";
    level.totalMoves = budget;
    level.pieces.push_back(BoxPiece(1, -1.5f, 2, true));
    level.pieces.push_back(BoxPiece(2, 1.5f, 2, true));
    level.staticParts.push_back(Floor());
    return level;
}

/// A move on the piece as input makes it, without the pointer.
inline void Execute(int propIndex) {
    for (auto& ref : LevelManager::Instance->levelProps) {
        if (ref->propIndex == propIndex) {
            CommandInvoker::ExecuteCommand(
                std::make_unique<InteractionCommand>(ref, LevelManager::Instance->levelProps));
        }
    }
}

/// A wide fail zone across the bottom, at y = -3.
inline FailZoneData Pit() {
    FailZoneData zone;
    zone.name = "Pit";
    zone.pose.position = {0, -3, 0};
    zone.layer = "Trigger";
    ColliderData box;
    box.size = {10, 1};
    zone.colliders.push_back(box);
    return zone;
}

/// Records every game event it hears, as short strings.
class EventLog {
public:
    EventLog() {
        Watch(EventManager::OnRegisterMove, [this](bool b) { Add(b ? "move+" : "move-"); });
        Watch(EventManager::OnPropInteraction, [this](std::optional<bool> undo, int index) {
            Add(std::string(undo ? (*undo ? "undo" : "wake") : "fling") + std::to_string(index));
        });
        Watch(EventManager::OnMovesCompleted, [this] { Add("movesCompleted"); });
        Watch(EventManager::OnAddCheckDelay,
              [this](float d) { Add("delay" + std::to_string(static_cast<int>(d * 10))); });
        Watch(EventManager::OnLevelComplete, [this] { Add("complete"); });
        Watch(EventManager::OnLevelFail, [this] { Add("fail"); });
    }
    ~EventLog() {
        for (auto& u : m_unsubscribe) u();
    }
    std::vector<std::string> events;
    std::vector<double> times;
    [[nodiscard]] int Count(const std::string& e) const {
        return static_cast<int>(std::count(events.begin(), events.end(), e));
    }

private:
    void Add(std::string e) {
        events.push_back(std::move(e));
        times.push_back(Engine::Runtime::Current() ? Engine::Runtime::Current()->Time().Time() : 0.0);
    }
    template <class E, class F>
    void Watch(E& event, F f) {
        auto id = event.Subscribe(f);
        m_unsubscribe.push_back([&event, id] { event.Unsubscribe(id); });
    }
    std::vector<std::function<void()>> m_unsubscribe;
};

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Prefs::Use(Engine::PrefsStore::InMemory());
        // The game's layers, all colliding: these tests look at layer changes, not the matrix.
        Engine::PhysicsLayers::Configure({"Default", "Active", "Deactive", "TempLayer", "Ignore Raycast"});
        log = std::make_unique<EventLog>();
        CommandInvoker::EmptyStack();
        Engine::Pointer::Reset();
        runtime = std::make_unique<Engine::Runtime>();
        Engine::ObjectRef camera = runtime->CreateObject("Main Camera");
        camera->SetPosition({0, 0, -10});
        camera->AddComponent<Engine::Camera>();
        Engine::ObjectRef gameplay = runtime->CreateObject("GamePlayManager");
        auto& manager = gameplay->AddComponent<GamePlayManager>();
        manager.zOffset = -0.01f;
        manager.rigidbody3dObject = Engine::MakeCarrierTemplate();
        input = &runtime->CreateObject("Input")->AddComponent<InputManager2D>();
        runtime->RunFrame();
    }
    void TearDown() override {
        log.reset();
        runtime.reset();
        Engine::Prefs::Use(nullptr);
        CommandInvoker::EmptyStack();
    }

    /// Builds the level and runs one frame so that everything has had its first run.
    Engine::ObjectRef Spawn(LevelData level) {
        Engine::ObjectRef root =
            runtime->Instantiate(BuildLevelTemplate(std::make_shared<LevelData>(std::move(level))));
        runtime->RunFrame();
        return root;
    }
    InteractableProp& Piece(int propIndex) {
        for (auto& ref : LevelManager::Instance->levelProps) {
            if (ref->propIndex == propIndex) return *ref.Get();
        }
        throw std::runtime_error("no such piece");
    }
    /// A press on the piece's centre this frame and the release the next.
    void TapPiece(int propIndex) {
        Engine::Vec2 at = Engine::Camera::Main()->WorldToScreenPoint(Piece(propIndex).Object().Position());
        Engine::Pointer::Press(at);
        runtime->RunFrame();
        Engine::Pointer::Release(at);
        runtime->RunFrame();
    }
    void RunSeconds(double seconds) {
        double end = runtime->Time().Time() + seconds;
        while (runtime->Time().Time() < end - 1e-9) runtime->RunFrame();
    }
    [[nodiscard]] std::string LayerOf(InteractableProp& prop) {
        return Engine::PhysicsLayers::LayerToName(prop.Object().Layer());
    }

    std::unique_ptr<Engine::Runtime> runtime;
    std::unique_ptr<EventLog> log;
    InputManager2D* input = nullptr;
};

}  // namespace GameTest
