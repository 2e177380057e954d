/*
 * Plays sounds by holding voice ids, not channels or samples, and passing each request to the
 * active voice pool. An id whose sound has ended is ignored by the pool, so m_main and the
 * one-shot list may hold stale ids without harm. With no active pool, playing does nothing.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <utility>

namespace Engine {

AudioSource::~AudioSource() { Stop(); }

void AudioSource::OnDisable() { Stop(); }

void AudioSource::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    VoicePool* voices = VoicePool::Active();
    if (!voices) return;
    voices->SetVolume(m_main, m_volume);
    // Each one-shot keeps its own scale so it can be worked out anew: at volume 0.5 a scale of 0.4
    // gives 0.2.
    for (const Playing& p : m_oneShots) voices->SetVolume(p.voice, m_volume * p.scale);
}

void AudioSource::Play() {
    VoicePool* voices = VoicePool::Active();
    if (!voices || !IsActiveAndEnabled()) return;
    // Stopping first frees the old sound's channel, so a restart can succeed even when the other
    // channels are taken.
    voices->Stop(m_main);
    m_main = voices->Start(clip, loop, outputGroup, m_volume);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    VoicePool* voices = VoicePool::Active();
    if (!voices || !IsActiveAndEnabled() || !oneShot) return;
    Prune();
    const float scale = std::clamp(volumeScale, 0.0f, 1.0f);
    // Start gives 0 when the sound could not begin, for instance with every channel busy, and then
    // there is nothing to remember.
    if (VoiceId voice = voices->Start(std::move(oneShot), false, outputGroup, m_volume * scale)) {
        m_oneShots.push_back({voice, scale});
    }
}

void AudioSource::Stop() {
    if (VoicePool* voices = VoicePool::Active()) {
        voices->Stop(m_main);
        for (const Playing& p : m_oneShots) voices->Stop(p.voice);
    }
    // Forgotten even without a pool, as the ids will not be used again.
    m_main = 0;
    m_oneShots.clear();
}

void AudioSource::Pause() {
    VoicePool* voices = VoicePool::Active();
    if (!voices) return;
    voices->Pause(m_main);
    for (const Playing& p : m_oneShots) voices->Pause(p.voice);
}

void AudioSource::UnPause() {
    VoicePool* voices = VoicePool::Active();
    if (!voices) return;
    voices->Resume(m_main);
    for (const Playing& p : m_oneShots) voices->Resume(p.voice);
}

bool AudioSource::IsPlaying() const {
    const VoicePool* voices = VoicePool::Active();
    if (!voices) return false;
    return voices->IsPlaying(m_main) || std::any_of(m_oneShots.begin(), m_oneShots.end(),
                                                    [&](const Playing& p) { return voices->IsPlaying(p.voice); });
}

bool AudioSource::IsPaused() const {
    const VoicePool* voices = VoicePool::Active();
    if (!voices) return false;
    return voices->IsPaused(m_main) || std::any_of(m_oneShots.begin(), m_oneShots.end(),
                                                   [&](const Playing& p) { return voices->IsPaused(p.voice); });
}

// One-shots that have ended are dropped, so a source firing effects all game does not grow.
void AudioSource::Prune() {
    const VoicePool* voices = VoicePool::Active();
    std::erase_if(m_oneShots, [&](const Playing& p) {
        // Paused sounds are kept, or UnPause and Stop could no longer reach them.
        return !voices || !(voices->IsPlaying(p.voice) || voices->IsPaused(p.voice));
    });
}

}  // namespace Engine
