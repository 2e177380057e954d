/*
 * Turns raw heap and RAM figures into one of three memory states. calculateForAndroid reads the
 * figures, derives the free shares and picks a state; SetState then tells the listeners if it
 * changed. The listeners are static, so they belong to no single advisor.
 */
#include "ads/providers/memory_advisor.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/runtime.h"
#include "services/ad_network/ad_platform.h"

void MemoryAdvisor::OnCreate() {
    if (MemoryAdvisor* other = sInstance.Get(); other && other != this) {
        Engine::Runtime::Current()->Destroy(ObjectHandle());
        return;
    }
    if (!isAwakeDone) {
        sInstance = this;
        isAwakeDone = true;
        Engine::Runtime::Current()->DontDestroyOnLoad(Object());
    }
}

void MemoryAdvisor::OnStart() { calculateForAndroid(); }

MemoryAdvisor::MemoryState MemoryAdvisor::GetMemoryState(bool recalculate) {
    if (recalculate) calculateForAndroid();
    return memoryState;
}

int MemoryAdvisor::AddOnMemoryStateChanged(MemoryStateChanged callback) {
    onMemoryStateChanged[s_nextListener] = std::move(callback);
    // Ids only count up from 1, so a removed listener's id is not handed out again.
    return s_nextListener++;
}

void MemoryAdvisor::RemoveOnMemoryStateChanged(int id) { onMemoryStateChanged.erase(id); }

bool MemoryAdvisor::isSDKMatched(int sdkVer) const {
    return std::find(_advisorSDKs.begin(), _advisorSDKs.end(), sdkVer) != _advisorSDKs.end();
}

void MemoryAdvisor::SetState(MemoryState state) {
    if (state != memoryState) {
        const auto listeners = onMemoryStateChanged;  // a listener may remove itself
        // Listeners run before memoryState is updated, so they must use the state passed to them.
        // The copied map also means a listener added during the round first hears the next change.
        for (const auto& [id, listener] : listeners)
            listener(state, state == MemoryState::OK && !m_handlesReady ? -1 : _avlRam);
    }
    memoryState = state;
}

void MemoryAdvisor::calculateForAndroid() {
    std::shared_ptr<Zorvik::Brikolt::Services::IMemoryFigures> source =
        figures ? figures : Zorvik::Brikolt::Services::CurrentAdPlatform().memory;
    if (!source) {
        SetState(MemoryState::OK);
        return;
    }
    const Zorvik::Brikolt::Services::MemoryFigures f = source->Read();
    // The OS level is read until it matches a listed one, then kept. On an unlisted level the
    // state stays OK without measuring.
    if (!m_handlesReady) {
        _sdkVer = f.apiLevel;
        m_handlesReady = isSDKMatched(_sdkVer);
    }
    if (!isSDKMatched(_sdkVer)) {
        SetState(MemoryState::OK);
        return;
    }
    _maxHeap = f.maxHeap;
    _totalMemory = f.totalHeap;
    _freeMemory = f.freeHeap;
    _usedMemory = _totalMemory - _freeMemory;
    // Measured against the largest heap allowed, not the current one: with a maximum of 512 MB, a
    // total of 300 and 100 free, 200 are used and about 0.61 is available.
    _availableHeapPercentage = 1.0 - static_cast<double>(_usedMemory) / static_cast<double>(_maxHeap);
    _maxRam = f.totalRam;
    _avlRam = f.availableRam;
    _avlRamMb = _avlRam / kMebibyte;
    _usedRamInBytes = _maxRam - _avlRam;
    _availableRamInPercentage = 1.0 - static_cast<double>(_usedRamInBytes) / static_cast<double>(_maxRam);

    MemoryState state = MemoryState::OK;
    // The last test asks whether the heap could outgrow the free RAM: with 450 MB of heap still to
    // grow and 420 MB of RAM available the state is Critical, though 420 is above the RAM limit.
    if (_avlRam < CRITICAL_RAM_MB * kMebibyte || _availableHeapPercentage < CRITICAL_HEAP ||
        _maxHeap - _usedMemory > _avlRam) {
        state = MemoryState::Critical;
    } else if (_avlRam < NEAR_CRITICAL_RAM_MB * kMebibyte || _availableHeapPercentage < NEAR_CRITICAL_HEAP) {
        state = MemoryState::ApproachingLimit;
    }
    SetState(state);
}

std::string_view NameOf(MemoryAdvisor::MemoryState state) {
    switch (state) {
        case MemoryAdvisor::MemoryState::OK: return "OK";
        case MemoryAdvisor::MemoryState::ApproachingLimit: return "ApproachingLimit";
        case MemoryAdvisor::MemoryState::Critical: return "Critical";
    }
    return "?";
}
