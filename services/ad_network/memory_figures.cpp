#include "services/ad_network/memory_figures.h"

#include <malloc.h>

#include <fstream>
#include <sstream>
#include <string>

namespace Zorvik::Brikolt::Services {

std::int64_t ReadProcKilobytes(const std::filesystem::path& file, const char* key) {
    std::ifstream in(file);
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(in, line)) {
        if (line.rfind(prefix, 0) != 0) continue;
        std::istringstream fields(line.substr(prefix.size()));
        std::int64_t kilobytes = -1;
        if (fields >> kilobytes) return kilobytes * 1024;
    }
    return -1;
}

ProcMemoryFigures::ProcMemoryFigures(MemorySettings settings, std::filesystem::path meminfo,
                                     std::filesystem::path status)
    : m_settings(settings), m_meminfo(std::move(meminfo)), m_status(std::move(status)) {}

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
    figures.totalRam = ReadProcKilobytes(m_meminfo, "MemTotal");
    figures.availableRam = ReadProcKilobytes(m_meminfo, "MemAvailable");
    figures.residentBytes = ReadProcKilobytes(m_status, "VmRSS");
    return figures;
}

}  // namespace Zorvik::Brikolt::Services
