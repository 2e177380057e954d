#include "core/target_shape.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "vocabulary/event_manager.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"

namespace Zorvik::Brikolt {

namespace {
float Now() { return static_cast<float>(Engine::Runtime::Current()->Time().Time()); }
}  // namespace

void TargetShape::OnEnable() {
    EventManager::OnMovesCompleted.Subscribe(this, &TargetShape::StartChecking);
    EventManager::OnAddCheckDelay.Subscribe(this, &TargetShape::AddCheckDelay);
    EventManager::OnLevelFail.Subscribe(this, &TargetShape::LevelFail);
}

void TargetShape::OnDisable() {
    EventManager::OnMovesCompleted.Unsubscribe(this, &TargetShape::StartChecking);
    EventManager::OnAddCheckDelay.Unsubscribe(this, &TargetShape::AddCheckDelay);
    EventManager::OnLevelFail.Unsubscribe(this, &TargetShape::LevelFail);
}

void TargetShape::AddCheckDelay(float delayToAdd) {
    float now = Now();
    if (!isDelayAddedOnRuntime || now - delayAddedTime > delayToAdd) delayAddedTime = now;
    delay = delayToAdd;
    isDelayAddedOnRuntime = true;
    isToAddCheckDelay = true;
}

void TargetShape::ScheduleCheck() {
    Invoke("CheckComplete", delay, [this] { CheckComplete(); });
}

void TargetShape::StartChecking() {
    if (!isToAddCheckDelay) {
        CheckComplete();
    } else if (!isDelayAddedOnRuntime) {
        ScheduleCheck();
    } else if (Now() - delayAddedTime <= delay) {
        ScheduleCheck();  // the whole delay again, not what is left of it
    } else {
        CheckComplete();
    }
}

void TargetShape::CheckComplete() {
    if (isAlreadyFail) return;
    if (CheckPlacements()) {
        EventManager::InvokeLevelComplete();
    } else {
        EventManager::InvokeLevelFail();
    }
}

float TargetShape::AngleBetween(Engine::Quat a, Engine::Quat b) {
    float d = std::min(std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w), 1.0f);
    if (d > 0.999999f) return 0.0f;
    return 2.0f * std::acos(d) * 57.29578f;
}

bool TargetShape::CheckPlacements() const {
    for (std::size_t i = 0; i < props.size(); ++i) {
        Engine::GameObject* piece = props[i].Get();
        auto [matched, t] = IsPositionMatched(static_cast<int>(i));
        if (!matched) {
            Engine::Log::Write("Failing Becuase: " + (piece ? piece->Name() : std::string("a missing piece")),
                               piece ? piece->Id() : Engine::ObjectId{});
            return false;
        }
        const PositionReference& reference = targetPositions[i];
        if (reference.isToNeglectRotation) continue;
        Engine::GameObject* target = reference.positionList[static_cast<std::size_t>(t)].Get();
        float angle = AngleBetween(piece->Rotation(), target->Rotation());
        if (angle > rotationTolerance) {
            std::ostringstream line;
            line << "Failing due: " << piece->Name() << " angle: " << angle;
            Engine::Log::Write(line.str(), piece->Id());
            return false;
        }
    }
    return true;
}

std::pair<bool, int> TargetShape::IsPositionMatched(int index) const {
    Engine::GameObject* piece = props[static_cast<std::size_t>(index)].Get();
    if (!piece || static_cast<std::size_t>(index) >= targetPositions.size()) return {false, -1};
    const auto& list = targetPositions[static_cast<std::size_t>(index)].positionList;
    for (std::size_t t = 0; t < list.size(); ++t) {
        Engine::GameObject* target = list[t].Get();
        if (!target) continue;
        if (Engine::Length(piece->Position() - target->Position()) <= positionTolerance) {
            return {true, static_cast<int>(t)};
        }
    }
    return {false, -1};
}

}  // namespace Zorvik::Brikolt
