#pragma once
// The screw's own sounds: "unscrew" as it backs out, "screw_in" as it seats, played on an
// audio source of the bolt's object.

#include <string_view>

namespace Engine {
class GameObject;
}

namespace Zorvik::Brikolt {

inline constexpr std::string_view kUnscrewSound = "unscrew";
inline constexpr std::string_view kScrewInSound = "screw_in";

/// Plays `clip` once on `bolt`'s audio source (added on first use) while sound is on and a
/// device is open; reads no file and adds nothing while the game is silent (headless).
void PlayBoltSound(Engine::GameObject& bolt, std::string_view clip);

}  // namespace Zorvik::Brikolt
