#pragma once
// What `brikolt prove --deep` found for every level (full tap-order counts, knife edges among
// many wrong orders), as it writes them beside the levels (levels/deep-counts.tsv). Each row carries the hash of
// the level file it was counted on, so a count never outlives a change to its level.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "app/prove/level_prover.h"

namespace Zorvik::Brikolt::App {

struct DeepCount {
    std::string fileHash;  ///< FileHash of the level file proven
    CommittedProof proof;
};

/// 64-bit FNV-1a over the file's bytes, as 16 hex digits; empty when it cannot be read.
[[nodiscard]] std::string FileHash(const std::filesystem::path& file);

/// The counts in `file` by level number. None (and `error` set, naming the line) when a row
/// is bad; a missing file holds no counts.
[[nodiscard]] std::optional<std::map<int, DeepCount>> ReadDeepCounts(const std::filesystem::path& file,
                                                                     std::string& error);

/// Writes the counts, level order, replacing the file whole (through a temporary beside it).
[[nodiscard]] bool WriteDeepCounts(const std::filesystem::path& file, const std::map<int, DeepCount>& counts,
                                   std::string& error);

}  // namespace Zorvik::Brikolt::App
