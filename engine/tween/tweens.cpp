/*
 * Builds a track for each kind of tween and hands it to the one runner of the current runtime,
 * returning a handle made of the runner's id and the tween's id. Pose tweens go through StartOn,
 * which insists on a target, while values and delayed calls go straight to Start because their
 * owner is optional. The runner is cached between calls and is created when a tween first needs
 * it, but not by KillAll or ActiveCount.
 */
#include "engine/tween/tweens.h"

#include <memory>
#include <utility>

#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/tween/tween_runner.h"
#include "engine/tween/tween_tracks.h"

namespace Engine {
namespace {

// A label for the created object; the search below goes by component, not by this name.
constexpr const char* kRunnerName = "Tweens";

// A handle, not a pointer: a runner of a runtime that is gone never resolves again.
Ref<TweenRunner> g_runner;

// A runner whose object is being destroyed still resolves, but a tween added to it would be lost.
bool Usable(const TweenRunner* runner) { return runner && !runner->Object().IsDestroying(); }

// Tries the cached runner, then the runtime's root objects, and creates one last if `create` is
// set. Returns null without a runtime, or when none is found and `create` is false.
TweenRunner* FindRunner(bool create) {
    if (TweenRunner* runner = g_runner.Get(); Usable(runner)) return runner;
    Runtime* runtime = Runtime::Current();
    if (!runtime) return nullptr;
    // A runtime that is current again (an inner one ended) keeps the runner it already has.
    for (const ObjectRef& root : runtime->RootObjects()) {
        if (TweenRunner* runner = root->GetComponent<TweenRunner>(); Usable(runner)) {
            g_runner = runner;
            return runner;
        }
    }
    if (!create) return nullptr;
    ObjectRef object = runtime->CreateObject(kRunnerName);
    // The runner serves the whole runtime, so its object must outlast scene changes.
    runtime->DontDestroyOnLoad(*object.Get());
    TweenRunner& runner = object->AddComponent<TweenRunner>();
    g_runner = &runner;
    return &runner;
}

TweenHandle Start(std::unique_ptr<TweenTrack> track, float seconds) {
    // Checked before the runner is looked up, so a dead target neither creates a runner nor queues
    // a tween. The empty handle returned ignores later calls.
    if (!track->IsAlive()) return {};
    TweenRunner* runner = FindRunner(true);
    if (!runner) {
        Log::Write("Tween dropped: no runtime is running");
        return {};
    }
    return TweenHandle(runner->Id(), runner->Add(std::move(track), seconds));
}

// Pose tweens need a target; an empty one would be a free track that always runs.
TweenHandle StartOn(ObjectRef target, std::unique_ptr<TweenTrack> track, float seconds) {
    // Building the track beforehand does no harm, since its constructor just stores values and the
    // target is first read in Begin.
    if (target.Id().IsNone()) return {};
    return Start(std::move(track), seconds);
}

}  // namespace

TweenHandle Tweens::MoveWorld(ObjectRef target, Vec3 to, float seconds) {
    return StartOn(target, detail::MakeMoveTrack(target, to, detail::Space::World), seconds);
}

TweenHandle Tweens::MoveLocal(ObjectRef target, Vec3 to, float seconds) {
    return StartOn(target, detail::MakeMoveTrack(target, to, detail::Space::Local), seconds);
}

TweenHandle Tweens::RotateWorld(ObjectRef target, Quat to, float seconds) {
    return StartOn(target, detail::MakeRotateTrack(target, to, detail::Space::World), seconds);
}

TweenHandle Tweens::RotateLocal(ObjectRef target, Quat to, float seconds) {
    return StartOn(target, detail::MakeRotateTrack(target, to, detail::Space::Local), seconds);
}

TweenHandle Tweens::RotateLocalBy(ObjectRef target, Vec3 eulerDegrees, float seconds) {
    return StartOn(target, detail::MakeRotateByTrack(target, eulerDegrees), seconds);
}

TweenHandle Tweens::ScaleLocal(ObjectRef target, Vec3 to, float seconds) {
    return StartOn(target, detail::MakeScaleTrack(target, to), seconds);
}

TweenHandle Tweens::PunchScale(ObjectRef target, Vec3 punch, float seconds, int vibrato, float elasticity) {
    return StartOn(target, detail::MakePunchScaleTrack(target, punch, vibrato, elasticity), seconds);
}

TweenHandle Tweens::DelayedCall(float seconds, std::function<void()> call, ObjectRef owner) {
    return Start(detail::MakeCallTrack(std::move(call), owner), seconds);
}

TweenHandle Tweens::Value(float from, float to, float seconds, std::function<void(float)> setter, ObjectRef owner) {
    return Start(detail::MakeValueTrack(from, to, std::move(setter), owner), seconds);
}

// With no runner there are no tweens to stop, so none is created for this.
void Tweens::KillAll(ObjectRef target) {
    if (TweenRunner* runner = FindRunner(false)) runner->KillAll(target);
}

std::size_t Tweens::ActiveCount() {
    const TweenRunner* runner = FindRunner(false);
    return runner ? runner->ActiveCount() : 0;
}

}  // namespace Engine
