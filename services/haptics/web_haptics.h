#pragma once
// Haptics in a phone's browser: a pop is navigator.vibrate. Browsers ignore it until the page
// has had a user gesture; the page marks the first touch-up, and pops before it do nothing.

#include "services/haptics/haptics.h"

namespace Zorvik::Brikolt::Services {

class WebHaptics final : public IHaptics {
public:
    static constexpr unsigned kPopMilliseconds = 30;

    void Initialize() override;
    void Pop() override;
};

}  // namespace Zorvik::Brikolt::Services
