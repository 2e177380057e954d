#pragma once
// Outboxes: one JSON-lines file per analytics service in <data folder>/analytics/. Each call
// is one line, appended and flushed at once, so a crash loses at most the line being written.
// Main thread only.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Zorvik::Brikolt::Services {

/// <dataDir>/analytics
[[nodiscard]] std::filesystem::path OutboxDir(const std::filesystem::path& dataDir);

/// The outboxes of one data folder. They share one sequence, so the lines of different
/// services can be put back in call order; numbering carries on from earlier runs.
class OutboxFolder {
public:
    /// Creates <dataDir>/analytics when missing; a folder that cannot be made is logged once.
    explicit OutboxFolder(const std::filesystem::path& dataDir);

    [[nodiscard]] const std::filesystem::path& Path() const { return m_path; }
    /// False once anything in the folder could not be written.
    [[nodiscard]] bool IsWritable() const { return !m_failed; }
    /// The number for the next line.
    [[nodiscard]] std::uint64_t NextSequence() { return ++m_lastSequence; }
    /// Numbering goes on after `sequence` (found in an outbox being opened).
    void Continue(std::uint64_t sequence);
    /// Logs one line naming the folder, the first time only; nothing more is written there.
    void ReportFailure(std::string_view reason);

private:
    std::filesystem::path m_path;
    std::uint64_t m_lastSequence = 0;
    bool m_failed = false;
};

class Outbox {
public:
    /// Opens <folder>/<service>.jsonl for appending. A torn last line left by a crash is ended
    /// first, so the next line starts whole.
    Outbox(std::shared_ptr<OutboxFolder> folder, std::string_view service);

    /// Appends {"seq": n, "kind": kind, ...arguments in order} as one line and flushes it.
    /// Texts that are not valid UTF-8 get U+FFFD in place of the bad bytes.
    void Append(std::string_view kind, const nlohmann::ordered_json& arguments = nlohmann::ordered_json::object());

    [[nodiscard]] const std::filesystem::path& FilePath() const { return m_file; }

private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::shared_ptr<OutboxFolder> m_folder;
    std::filesystem::path m_file;
    std::unique_ptr<std::FILE, Closer> m_stream;
};

}  // namespace Zorvik::Brikolt::Services
