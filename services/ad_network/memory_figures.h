#pragma once
// The device's memory figures, as a phone's runtime gives them to an app: its OS level, the
// app heap's limit, size and free part, and the device's total and available RAM.

#include <cstdint>
#include <filesystem>

#include "services/ad_network/network_settings.h"

namespace Zorvik::Brikolt::Services {

struct MemoryFigures {
    int apiLevel = -1;               ///< -1: unknown
    std::int64_t maxHeap = 0;        ///< bytes the app heap may grow to
    std::int64_t totalHeap = 0;      ///< bytes the heap holds now
    std::int64_t freeHeap = 0;       ///< of which free
    std::int64_t totalRam = 0;       ///< device RAM, bytes
    std::int64_t availableRam = 0;   ///< RAM the device can still give, bytes
    std::int64_t residentBytes = 0;  ///< this process's resident set
};

class IMemoryFigures {
public:
    virtual ~IMemoryFigures() = default;
    [[nodiscard]] virtual MemoryFigures Read() = 0;
};

/// The desktop's figures: RAM from /proc/meminfo, the resident set from /proc/self/status, the
/// heap from the allocator; the OS level and the heap limit come from settings.
class ProcMemoryFigures final : public IMemoryFigures {
public:
    explicit ProcMemoryFigures(MemorySettings settings, std::filesystem::path meminfo = "/proc/meminfo",
                               std::filesystem::path status = "/proc/self/status");
    MemoryFigures Read() override;

private:
    MemorySettings m_settings;
    std::filesystem::path m_meminfo;
    std::filesystem::path m_status;
};

/// Reads "<key>: <n> kB" from a /proc text file, in bytes; -1 when absent.
[[nodiscard]] std::int64_t ReadProcKilobytes(const std::filesystem::path& file, const char* key);

}  // namespace Zorvik::Brikolt::Services
