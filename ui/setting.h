#pragma once
// The settings panel: the sound and haptics switches, the music and effects volumes, the
// reduce-motion switch, the privacy-policy link and the consent form's privacy options. The game is paused while it is open.

#include <string>
#include <string_view>

#include "vocabulary/prefs_handler.h"
#include "engine/component.h"
#include "ui/motion/reduce_motion.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace Engine {
class Animator;
class Slider;
class Text;
}  // namespace Engine

class Setting : public Engine::Component {
public:
    /// The name the open panel holds the game's pause under.
    static constexpr const char* kPauseHolder = "settings";

    Engine::ObjectRef _soundOn;
    Engine::ObjectRef _soundOff;
    Engine::ObjectRef hapticsOn;
    Engine::ObjectRef hapticsOff;
    Engine::Ref<Engine::Animator> soundAnim;
    Engine::Ref<Engine::Animator> HapticsAnim;
    /// The privacy-policy page; from the settings file, never written in code.
    std::string PrivacyLink;
    /// Says so, with the address to type in, when the privacy page could not be opened.
    Engine::Ref<Engine::Text> privacyNotice;
    /// The volumes: the mixer follows them as they move; they are stored when let go.
    Engine::Ref<Engine::Slider> musicSlider;
    Engine::Ref<Engine::Slider> effectsSlider;
    Engine::ObjectRef reduceMotionOn;
    Engine::ObjectRef reduceMotionOff;
    Engine::Ref<Engine::Animator> reduceMotionAnim;

    void OnEnable() override;
    void OnDisable() override;

    void SoundButtonClick();
    void HapticButtonClick();
    void OpenPrivacyPolicy();
    /// Shows the consent form again, to change the answer.
    void OpenPrivacyOptions();
    void ReduceMotionButtonClick();
    void MusicVolumeChanged(float value);
    void EffectsVolumeChanged(float value);
    /// Stores the values of the sliders the player moved (a write only for one that changed).
    void KeepVolumes(float = 0);

private:
    // One switch's visuals follow its stored value: an animator state, then 0.1 s later the
    // visual swap. A second press restarts the routine, so the visuals always end in agreement.
    struct Switch {
        std::string_view key;
        Engine::ObjectRef* on;
        Engine::ObjectRef* off;
        Engine::Ref<Engine::Animator>* animator;
        Engine::RoutineId running;
    };
    void Sync(Switch& which);
    void ShowVolumes();
    Engine::Routine SetSwitchUi(Switch& which);

    Switch m_sound{Zorvik::Brikolt::PrefsHandler::IsSound, &_soundOn, &_soundOff, &soundAnim, {}};
    Switch m_haptics{Zorvik::Brikolt::PrefsHandler::IsHaptics, &hapticsOn, &hapticsOff, &HapticsAnim, {}};
    bool m_musicMoved = false;
    bool m_effectsMoved = false;
    Switch m_reduceMotion{Zorvik::Brikolt::ReduceMotion::Key, &reduceMotionOn, &reduceMotionOff, &reduceMotionAnim, {}};
};
