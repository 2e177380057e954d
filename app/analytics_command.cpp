/*
 * Merges the outbox files into one listing in sequence order. PrintAnalytics reads each file
 * through ReadOutbox, tags every call with its service and sorts them all; CallText then turns
 * each call into one line. Notes about skipped files and lines are gathered while reading and
 * printed last, so they do not break up the listing.
 */
#include "app/analytics_command.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "services/outbox.h"
#include "services/outbox_reader.h"

namespace Zorvik::Brikolt::App {
namespace {

constexpr std::array<std::string_view, 4> kServices{"progression", "events", "attribution", "revenue"};

// The service view points into kServices, which lives as long as the program, so the sort can move
// calls about freely.
struct Call {
    std::uint64_t seq;
    std::string_view service;
    nlohmann::ordered_json body;
};

// Invalid UTF-8 is replaced rather than thrown on, so one odd string cannot stop the listing.
// Strings keep their quotes.
std::string ValueText(const nlohmann::ordered_json& value) {
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// "#12 events logEvent name="Level3Rev" (ad_platform="AppLovin", value=0.25)"
std::string CallText(const Call& call) {
    std::string text =
        "#" + std::to_string(call.seq) + " " + std::string(call.service) + " " + call.body["kind"].get<std::string>();
    for (const auto& [name, value] : call.body.items()) {
        if (name == "seq" || name == "kind") continue;
        if (name == "parameters" && value.is_array()) {
            std::string list;
            for (const auto& p : value) {
                if (!list.empty()) list += ", ";
                // A named entry without a value prints as name=null; an entry without a string
                // name prints as its raw JSON.
                list += p.is_object() && p.contains("name") && p["name"].is_string()
                            ? p["name"].get<std::string>() + "=" + ValueText(p.value("value", nlohmann::ordered_json()))
                            : ValueText(p);
            }
            text += " (" + list + ")";
        } else {
            text += " " + name + "=" + ValueText(value);
        }
    }
    return text;
}

}  // namespace

int PrintAnalytics(const std::filesystem::path& dataDir, std::ostream& out) {
    const std::filesystem::path folder = Services::OutboxDir(dataDir);
    std::vector<Call> calls;
    std::vector<std::string> notes;
    bool anyOutbox = false;
    for (std::string_view service : kServices) {
        const std::filesystem::path file = folder / (std::string(service) + ".jsonl");
        Services::OutboxContents contents = Services::ReadOutbox(file);
        // An outbox that exists but holds no calls still counts, so the message below means that
        // no outbox was found.
        anyOutbox = anyOutbox || contents.exists;
        if (contents.notRegular) notes.push_back("note: " + file.string() + " is not a regular file and was skipped");
        for (auto& body : contents.calls) calls.push_back({body["seq"].get<std::uint64_t>(), service, std::move(body)});
        for (std::size_t line : contents.skippedLines) {
            notes.push_back("note: " + file.string() + " line " + std::to_string(line) +
                            " is not a whole call (torn or damaged) and was skipped");
        }
    }
    if (!anyOutbox) {
        out << "no analytics recorded in " << folder.string() << '\n';
        return 0;
    }
    // Equal numbers keep the order of kServices, then file order, because the sort is stable.
    std::stable_sort(calls.begin(), calls.end(), [](const Call& a, const Call& b) { return a.seq < b.seq; });
    for (const Call& call : calls) out << CallText(call) << '\n';
    for (const std::string& note : notes) out << note << '\n';
    return 0;
}

}  // namespace Zorvik::Brikolt::App
