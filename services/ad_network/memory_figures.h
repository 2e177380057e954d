#pragma once
// The device's memory figures, as a phone's runtime gives them to an app: its OS level, the
// app heap's limit, size and free part, and the device's total and available RAM.

#include <cstdint>
#include <filesystem>
#include <initializer_list>

#include "services/ad_network/network_settings.h"

namespace Zorvik::Brikolt::Services {

struct MemoryFigures {
    int apiLevel = -1;              ///< -1: unknown
    std::int64_t maxHeap = 0;       ///< bytes the app heap may grow to
    std::int64_t totalHeap = 0;     ///< bytes the heap holds now
    std::int64_t freeHeap = 0;      ///< of which free
    std::int64_t totalRam = 0;      ///< device RAM, bytes
    std::int64_t availableRam = 0;  ///< RAM the device can still give, bytes
};

class IMemoryFigures {
public:
    virtual ~IMemoryFigures() = default;
    [[nodiscard]] virtual MemoryFigures Read() = 0;
};

/// The desktop's figures: RAM from /proc/meminfo, the heap from the allocator; the OS level and
/// the heap limit come from settings.
class ProcMemoryFigures final : public IMemoryFigures {
public:
    explicit ProcMemoryFigures(MemorySettings settings, std::filesystem::path meminfo = "/proc/meminfo");
    MemoryFigures Read() override;

private:
    MemorySettings m_settings;
    std::filesystem::path m_meminfo;
};

/// A "<key>: <n> kB" line to look for in a /proc text file, and where its figure goes, in bytes.
struct ProcField {
    const char* key;
    std::int64_t* bytes;
};

/// Reads the file once and fills every field it names; a field whose line is absent gets -1.
/// The kernel composes such a file anew on every read, so one read serves all the fields.
void ReadProcKilobytes(const std::filesystem::path& file, std::initializer_list<ProcField> fields);

}  // namespace Zorvik::Brikolt::Services
