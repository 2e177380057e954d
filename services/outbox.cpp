/*
 * Writes analytics calls as numbered JSON lines, one file per service, all in one folder. The
 * outboxes share an OutboxFolder, which hands out the sequence numbers and holds the failure flag,
 * so a failure in one file stops writing in the others too. Opening an outbox first raises the
 * shared number to the last one in its file, then mends a cut-off end; Append numbers, serialises
 * and flushes each call.
 */
#include "services/outbox.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/log.h"
#include "engine/store/atomic_file.h"
#include "engine/store/data_dir.h"
#include "services/outbox_reader.h"

namespace Zorvik::Brikolt::Services {
namespace {

// Whether the file is missing, empty or ends with a newline.
bool EndsWhole(const std::filesystem::path& file) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return true;
    bool whole = true;
    // Seeking to one byte before the end fails on an empty file, which leaves `whole` true, so no
    // blank line is put at its start.
    if (std::fseek(f, -1, SEEK_END) == 0) whole = std::fgetc(f) == '\n';
    std::fclose(f);
    return whole;
}

}  // namespace

std::filesystem::path OutboxDir(const std::filesystem::path& dataDir) { return dataDir / "analytics"; }

OutboxFolder::OutboxFolder(const std::filesystem::path& dataDir) : m_path(OutboxDir(dataDir)) {
    // Start-up has said why (its lock could not be taken); nothing more to log.
    if (Engine::IsDataDirReadOnly()) {
        m_failed = true;
        return;
    }
    if (dataDir.empty()) {
        ReportFailure("no data folder");
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(m_path, ec);
    if (ec) ReportFailure(ec.message());
}

void OutboxFolder::Continue(std::uint64_t sequence) {
    // Keeps the highest number, whatever order the files are opened in: ends of 7, 12 and 9 leave
    // 12, and the next line gets 13.
    if (sequence > m_lastSequence) m_lastSequence = sequence;
}

void OutboxFolder::ReportFailure(std::string_view reason) {
    if (m_failed) return;
    m_failed = true;
    Engine::Log::Write("Analytics outboxes: cannot write to " + m_path.string() + " (" + std::string(reason) +
                       "); analytics calls are not recorded in this run");
}

Outbox::Outbox(std::shared_ptr<OutboxFolder> folder, std::string_view service)
    : m_folder(std::move(folder)), m_file(m_folder->Path() / (std::string(service) + ".jsonl")) {
    if (!m_folder->IsWritable()) return;
    std::error_code ec;
    // symlink_status looks at the link itself, where status would follow it and report the target.
    // A missing file passes the check below and is opened as new.
    const std::filesystem::file_status status = std::filesystem::symlink_status(m_file, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        // Opening a FIFO would block start-up until some reader came along; a symlink would
        // have us write wherever it points.
        m_folder->ReportFailure(m_file.filename().string() + ": not a regular file");
        return;
    }
    m_folder->Continue(LastSequence(m_file));
    const bool whole = EndsWhole(m_file);
    std::string error;
    m_stream.reset(Engine::OpenForAppend(m_file, error));
    if (!m_stream) {
        m_folder->ReportFailure(m_file.filename().string() + ": " + error);
        return;
    }
    if (!whole && (std::fputc('\n', m_stream.get()) == EOF || std::fflush(m_stream.get()) != 0)) {
        m_folder->ReportFailure(m_file.filename().string() + ": " + std::strerror(errno));
        m_stream.reset();
    }
}

void Outbox::Append(std::string_view kind, const nlohmann::ordered_json& arguments) {
    if (!m_stream || !m_folder->IsWritable()) return;
    nlohmann::ordered_json call = nlohmann::ordered_json::object();
    call["seq"] = m_folder->NextSequence();
    call["kind"] = kind;
    for (const auto& [name, value] : arguments.items()) call[name] = value;
    // Indent -1 keeps the call on one line, and line breaks inside texts are escaped, so the
    // newline added below is the only one. The replace handler keeps dump from throwing on bad
    // UTF-8.
    std::string line = call.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    line += '\n';
    if (std::fwrite(line.data(), 1, line.size(), m_stream.get()) != line.size() || std::fflush(m_stream.get()) != 0) {
        m_folder->ReportFailure(m_file.filename().string() + ": " + std::strerror(errno));
        m_stream.reset();
    }
}

}  // namespace Zorvik::Brikolt::Services
