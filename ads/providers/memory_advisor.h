#pragma once
// Measures the device's free memory and the game's heap and classifies the device as OK,
// ApproachingLimit or Critical; listeners hear every change of state.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "services/ad_network/memory_figures.h"

class MemoryAdvisor : public Engine::Component {
public:
    enum class MemoryState : std::int32_t { OK = 0, ApproachingLimit = 1, Critical = 2 };
    /// The new state and the available RAM in bytes (-1 when not measured).
    using MemoryStateChanged = std::function<void(MemoryState, std::int64_t)>;

    static constexpr double CRITICAL_HEAP = 0.2;
    static constexpr std::int64_t CRITICAL_RAM_MB = 400;
    static constexpr double NEAR_CRITICAL_HEAP = 0.3;
    static constexpr std::int64_t NEAR_CRITICAL_RAM_MB = 500;
    static constexpr std::int64_t kMebibyte = 1048576;

    /// The OS levels on which memory is measured.
    std::vector<int> _advisorSDKs{33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22};
    static inline Engine::Ref<MemoryAdvisor> sInstance;
    MemoryState memoryState = MemoryState::OK;
    bool isAwakeDone = false;
    /// Where the figures come from; the platform's when left empty.
    std::shared_ptr<Zorvik::Brikolt::Services::IMemoryFigures> figures;

    int _sdkVer = -1;
    std::int64_t _maxHeap = 0, _totalMemory = 0, _freeMemory = 0, _usedMemory = 0;
    double _availableHeapPercentage = 0;
    std::int64_t _maxRam = 0, _avlRam = 0, _avlRamMb = 0, _usedRamInBytes = 0;
    double _availableRamInPercentage = 0;

    /// A second live advisor destroys its own object; the first stays across scene loads.
    void OnCreate() override;
    /// Measures once.
    void OnStart() override;

    [[nodiscard]] MemoryState GetMemoryState(bool recalculate);
    void CalculateMemoryState() { calculateForAndroid(); }
    void OnRemoteConfigLoad() { calculateForAndroid(); }
    /// Adds a listener; returns the id that removes it.
    static int AddOnMemoryStateChanged(MemoryStateChanged callback);
    static void RemoveOnMemoryStateChanged(int id);
    /// Reads the figures and classifies them (the phone runtime's measurement).
    void calculateForAndroid();
    [[nodiscard]] bool isSDKMatched(int sdkVer) const;

private:
    void SetState(MemoryState state);
    bool m_handlesReady = false;  // the runtime's figures are reachable on this OS level
    static inline std::map<int, MemoryStateChanged> onMemoryStateChanged;
    static inline int s_nextListener = 1;
};

[[nodiscard]] std::string_view NameOf(MemoryAdvisor::MemoryState state);
