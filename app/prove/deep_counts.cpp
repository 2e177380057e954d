/*
 * Stores the prover's deep results as a tab-separated table and reads them back, with a hash that
 * ties each row to a level file's bytes. WriteDeepCounts and ReadDeepCounts must agree on the
 * columns and their order. Reading is strict: one bad row rejects the whole table. Comparing a
 * stored hash with a fresh FileHash is left to the caller.
 */
#include "app/prove/deep_counts.h"

#include <cstdio>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <sstream>

namespace Zorvik::Brikolt::App {

namespace {

// ReadDeepCounts knows this line by its leading "level" and tab, so the first column must keep its
// name.
constexpr const char* kHeader = "level\tfile_hash\twinning_orders\torders\tsampled\tknife_edges";

// Lower case only, as FileHash writes it.
bool IsHash(const std::string& text) {
    return text.size() == 16 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

}  // namespace

std::string FileHash(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (std::istreambuf_iterator<char> it(in), end; it != end; ++it) {
        // Without the cast, a byte of 0x80 or more could be sign-extended and flip the upper bits
        // of the hash on platforms where char is signed.
        hash ^= static_cast<unsigned char>(*it);
        hash *= 0x100000001b3ull;
    }
    std::ostringstream text;
    // Padding keeps small hashes at the 16 digits IsHash demands.
    text << std::hex << std::setw(16) << std::setfill('0') << hash;
    return text.str();
}

std::optional<std::map<int, DeepCount>> ReadDeepCounts(const std::filesystem::path& file, std::string& error) {
    std::map<int, DeepCount> counts;
    std::ifstream in(file);
    if (!in) return counts;
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        if (line.empty() || line[0] == '#' || line.rfind("level\t", 0) == 0) continue;
        std::istringstream fields(line);
        int level = 0, sampled = -1;
        DeepCount count;
        OrderCount& orders = count.proof.orders;
        const bool read = static_cast<bool>(fields >> level >> count.fileHash >> orders.won >> orders.tried >>
                                            sampled >> count.proof.knifeEdges);
        std::string extra;
        // A seventh field, a second row for a level, or more wins than tries, such as 5 of 4,
        // makes the row bad.
        if (!read || (fields >> extra) || level < 1 || !IsHash(count.fileHash) || orders.won < 0 ||
            orders.tried < orders.won || (sampled != 0 && sampled != 1) || count.proof.knifeEdges < 0 ||
            counts.count(level)) {
            error = file.string() + ":" + std::to_string(lineNumber) +
                    ": a row must be level, 16-digit file hash, winning orders, orders, sampled (0 or 1), "
                    "knife edges, one row a level";
            return std::nullopt;
        }
        orders.sampled = sampled == 1;
        counts.emplace(level, count);
    }
    return counts;
}

bool WriteDeepCounts(const std::filesystem::path& file, const std::map<int, DeepCount>& counts, std::string& error) {
    // Being in the same folder keeps the rename within one file system. A failed write returns
    // before the rename, so the old table survives it.
    const std::filesystem::path temporary = file.string() + ".new";
    {
        // The inner block closes the stream before the file is renamed.
        std::ofstream out(temporary);
        out << "# brikolt prove --deep: every level's full tap-order count and knife edges, by level file hash\n"
            << kHeader << '\n';
        for (const auto& [level, count] : counts) {
            const OrderCount& orders = count.proof.orders;
            out << level << '\t' << count.fileHash << '\t' << orders.won << '\t' << orders.tried << '\t'
                << (orders.sampled ? 1 : 0) << '\t' << count.proof.knifeEdges << '\n';
        }
        if (!out.flush()) {
            error = "cannot write " + temporary.string();
            return false;
        }
    }
    std::error_code failed;
    std::filesystem::rename(temporary, file, failed);
    if (failed) error = "cannot replace " + file.string() + ": " + failed.message();
    return !failed;
}

}  // namespace Zorvik::Brikolt::App
