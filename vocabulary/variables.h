#pragma once
// The game's small enumerations and its two process-wide values.

#include <cstdint>
#include <string_view>

namespace Zorvik::Brikolt {

class Variables {
public:
    enum class SoundName : std::uint8_t { Complete = 0, CompleteIntro = 1, Fail = 2, Drop = 3 };
    enum class InfoName : std::uint8_t { None = 0, NoUndoPower = 1, NoUndoMove = 2 };
    enum class ObjectType : int { None = 0, SkipLevel = 1, Hint = 2 };
    enum class PowerReward : std::uint8_t { None = 0, Undo = 1, Hint = 2 };

    /// Number of distinct level resources ("Level/Level-1" .. "Level/Level-80").
    static inline int TotalLevel = 80;
    /// What the rewarded video being requested pays for.
    static inline ObjectType rewardType = ObjectType::None;

    /// The member name ("None", "SkipLevel", "Hint"), as the reward report spells it.
    [[nodiscard]] static std::string_view NameOf(ObjectType type) {
        switch (type) {
            case ObjectType::SkipLevel: return "SkipLevel";
            case ObjectType::Hint: return "Hint";
            case ObjectType::None: break;
        }
        return "None";
    }
};

}  // namespace Zorvik::Brikolt
