/*
 * Builds one snapshot of memory figures from three sources. Settings give the OS level and the
 * heap limit, the C allocator gives the heap's size and free part, and a /proc text file gives the
 * RAM. Read passes ReadProcKilobytes pointers into its own result, which are filled before it
 * returns.
 */
#include "services/ad_network/memory_figures.h"

#include <malloc.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace Zorvik::Brikolt::Services {

void ReadProcKilobytes(const std::filesystem::path& file, std::initializer_list<ProcField> fields) {
    // Here -1 also means "not found yet": the first readable figure for a key wins and later lines
    // with that key are skipped. A figure of 2048 kB is stored as 2097152 bytes.
    for (const ProcField& field : fields) *field.bytes = -1;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::string_view key(line.data(), colon);
        for (const ProcField& field : fields) {
            if (*field.bytes >= 0 || key != field.key) continue;
            std::istringstream figure(line.substr(colon + 1));
            std::int64_t kilobytes = -1;
            if (figure >> kilobytes) *field.bytes = kilobytes * 1024;
        }
    }
}

ProcMemoryFigures::ProcMemoryFigures(MemorySettings settings, std::filesystem::path meminfo)
    : m_settings(settings), m_meminfo(std::move(meminfo)) {}

MemoryFigures ProcMemoryFigures::Read() {
    MemoryFigures figures;
    figures.apiLevel = m_settings.apiLevel;
    figures.maxHeap = m_settings.heapLimitBytes;
#ifdef __EMSCRIPTEN__
    const struct mallinfo heap = mallinfo();  // the web's libc has only the older form
#else
    const struct mallinfo2 heap = mallinfo2();
#endif
    figures.totalHeap = static_cast<std::int64_t>(heap.arena + heap.hblkhd);
    figures.freeHeap = static_cast<std::int64_t>(heap.fordblks);
    ReadProcKilobytes(m_meminfo, {{"MemTotal", &figures.totalRam}, {"MemAvailable", &figures.availableRam}});
    return figures;
}

}  // namespace Zorvik::Brikolt::Services
