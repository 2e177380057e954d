/*
 * Ties the mixer and the voice pool to the game clock. Find returns the remembered runner, then
 * one found on a root object, and only then makes a new one. From there OnUpdate passes each
 * frame's time and pause state on.
 */
#include "engine/audio/audio_mixer_runner.h"

#include "engine/audio/audio_mixer.h"
#include "engine/audio/voice_pool.h"
#include "engine/game_object.h"
#include "engine/runtime.h"

namespace Engine {
namespace {

constexpr const char* kRunnerName = "AudioMixer";

// A handle, not a pointer: a runner of a runtime that is gone never resolves again.
Ref<AudioMixerRunner> g_runner;

// A runner whose object is being destroyed counts as missing, so Find does not hand out a clock
// about to stop.
bool Usable(const AudioMixerRunner* runner) { return runner && !runner->Object().IsDestroying(); }

}  // namespace

AudioMixerRunner* AudioMixerRunner::Find() {
    if (AudioMixerRunner* runner = g_runner.Get(); Usable(runner)) return runner;
    Runtime* runtime = Runtime::Current();
    if (!runtime) return nullptr;
    for (const ObjectRef& root : runtime->RootObjects()) {
        if (AudioMixerRunner* runner = root->GetComponent<AudioMixerRunner>(); Usable(runner)) {
            g_runner = runner;
            return runner;
        }
    }
    ObjectRef object = runtime->CreateObject(kRunnerName);
    // Keeps the object through scene changes, so a transition can run across one.
    runtime->DontDestroyOnLoad(*object.Get());
    AudioMixerRunner& runner = object->AddComponent<AudioMixerRunner>();
    g_runner = &runner;
    return &runner;
}

void AudioMixerRunner::OnUpdate() {
    const Clock& clock = Runtime::Current()->Time();
    AudioMixer::Instance().Advance(clock.FrameCount(), clock.DeltaTime());
    if (VoicePool* voices = VoicePool::Active()) voices->SetGamePaused(clock.IsFramePaused());
}

void AudioMixerRunner::OnDestroy() {
    AudioMixer::Instance().FinishTransition();
    // Voices held by a game pause would otherwise stay held, with no runner left to release them.
    if (VoicePool* voices = VoicePool::Active()) voices->SetGamePaused(false);
}

}  // namespace Engine
