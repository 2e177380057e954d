#include "mechanisms/bolt_sounds.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/voice_pool.h"
#include "engine/game_object.h"
#include "vocabulary/prefs_handler.h"

namespace Zorvik::Brikolt {

void PlayBoltSound(Engine::GameObject& bolt, std::string_view clip) {
    if (!Engine::VoicePool::Active() || !PrefsHandler::GetBool(PrefsHandler::IsSound)) return;
    // One library for every bolt of the run: each file is read once.
    static Engine::ClipLibrary clips;
    Engine::AudioSource* source = bolt.GetComponent<Engine::AudioSource>();
    if (!source) source = &bolt.AddComponent<Engine::AudioSource>();
    source->PlayOneShot(clips.Get(clip));
}

}  // namespace Zorvik::Brikolt
