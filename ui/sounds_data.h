#pragma once
// One row of the sound-effect table.

#include <memory>

#include "vocabulary/variables.h"
#include "engine/audio/audio_clip.h"

struct SoundsData {
    std::shared_ptr<const Engine::AudioClip> AudioClip;
    Zorvik::Brikolt::Variables::SoundName SoundName = Zorvik::Brikolt::Variables::SoundName::Complete;
};
