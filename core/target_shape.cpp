/*
 * Decides whether a level is won or lost by comparing the pieces with their targets. The
 * moves-completed event leads to StartChecking, which runs CheckComplete at once or after a delay;
 * CheckComplete then raises level complete or level fail from the result of CheckPlacements. A
 * delay event must come before the moves-completed one to affect that check, since the delay is
 * read when the check is scheduled. A level-fail event sets a flag that nothing here clears, and
 * CheckComplete then raises nothing.
 */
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

// Tolerances are inclusive: a value written as exactly the tolerance must pass although the
// float pose is a hair off it.
constexpr double kAngleSlackDegrees = 1e-4;
constexpr double kDistanceSlack = 1e-6;
}  // namespace

void TargetShape::OnEnable() {
    EventManager::OnMovesCompleted.Subscribe<&TargetShape::StartChecking>(this);
    EventManager::OnAddCheckDelay.Subscribe<&TargetShape::AddCheckDelay>(this);
    EventManager::OnLevelFail.Subscribe<&TargetShape::LevelFail>(this);
}

void TargetShape::OnDisable() {
    EventManager::OnMovesCompleted.Unsubscribe<&TargetShape::StartChecking>(this);
    EventManager::OnAddCheckDelay.Unsubscribe<&TargetShape::AddCheckDelay>(this);
    EventManager::OnLevelFail.Unsubscribe<&TargetShape::LevelFail>(this);
}

// The start time moves only for the first delay, or once more than the new delay has passed since
// it, so overlapping requests keep the earlier start. With 2 s asked at time 10 and 3 s at time
// 11, the start stays 10 and the delay becomes 3.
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
        // A delay set through the fields alone has no start time to compare, so the full wait
        // applies.
        ScheduleCheck();
    } else if (Now() - delayAddedTime <= delay) {
        ScheduleCheck();  // the whole delay again, not what is left of it
    } else {
        CheckComplete();
    }
}

void TargetShape::CheckComplete() {
    // Tested when the check runs, not when it is scheduled, so a failure during the delay still
    // suppresses the result.
    if (isAlreadyFail) return;
    if (CheckPlacements()) {
        EventManager::InvokeLevelComplete();
    } else {
        EventManager::InvokeLevelFail();
    }
}

double TargetShape::AngleBetween(Engine::Quat a, Engine::Quat b) {
    // The rotation from a to b, conj(a) * b, in double. Its angle from atan2 of the vector part
    // and w keeps small angles exact, where acos of the dot product loses them.
    const double ax = a.x, ay = a.y, az = a.z, aw = a.w, bx = b.x, by = b.y, bz = b.z, bw = b.w;
    const double w = aw * bw + ax * bx + ay * by + az * bz;
    const double x = aw * bx - ax * bw - ay * bz + az * by;
    const double y = aw * by + ax * bz - ay * bw - az * bx;
    const double z = aw * bz - ax * by + ay * bx - az * bw;
    const double vector = std::sqrt(x * x + y * y + z * z);
    const double length = std::sqrt(w * w + vector * vector);
    // A zero quaternion would divide by zero, and counts as no turn. Ratios above 0.999999, angles
    // under about 0.16 degrees, also read as 0.
    if (length == 0.0 || std::fabs(w) / length > 0.999999) return 0.0;
    return 2.0 * std::atan2(vector, std::fabs(w)) * (180.0 / 3.14159265358979323846);
}

bool TargetShape::CheckPlacements() const {
    for (std::size_t i = 0; i < props.size(); ++i) {
        Engine::GameObject* piece = props[i].Get();
        // A match guarantees that the piece and the target at t exist and that targetPositions has
        // an entry i; the unchecked accesses below rely on it.
        auto [matched, t] = IsPositionMatched(static_cast<int>(i));
        if (!matched) {
            // This line's text, spelling and all, is what level tools and tests search logs for.
            Engine::Log::Write("Failing Becuase: " + (piece ? piece->Name() : std::string("a missing piece")),
                               piece ? piece->Id() : Engine::ObjectId{});
            return false;
        }
        const PositionReference& reference = targetPositions[i];
        if (reference.isToNeglectRotation) continue;
        Engine::GameObject* target = reference.positionList[static_cast<std::size_t>(t)].Get();
        double angle = AngleBetween(piece->Rotation(), target->Rotation());
        if (angle > rotationTolerance + kAngleSlackDegrees) {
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
    // The first target in reach wins, so only its angle is judged later. With a tolerance of 0.1
    // and targets 2 and 0.05 away, the result is {true, 1}.
    for (std::size_t t = 0; t < list.size(); ++t) {
        Engine::GameObject* target = list[t].Get();
        if (!target) continue;
        const Engine::Vec3 p = piece->Position();
        const Engine::Vec3 q = target->Position();
        const double dx = double(p.x) - q.x, dy = double(p.y) - q.y, dz = double(p.z) - q.z;
        if (std::sqrt(dx * dx + dy * dy + dz * dz) <= positionTolerance + kDistanceSlack) {
            return {true, static_cast<int>(t)};
        }
    }
    return {false, -1};
}

}  // namespace Zorvik::Brikolt
