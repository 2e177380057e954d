/*
 * Reads, writes and lists raw files for the store tests, and runs SQL on a database without going
 * through the store. That lets a test prepare or inspect a file independently of the code it
 * checks.
 */
#include "tests/engine/store/test_files.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/store/sqlite_handle.h"

namespace Engine::Testing {

std::string ReadBytes(const std::filesystem::path& file) {
    // A file that cannot be opened gives an empty string, so HoldsBytes describes a missing file
    // as holding 0 bytes.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

testing::AssertionResult HoldsBytes(const std::filesystem::path& file, const std::string& expected) {
    const std::string actual = ReadBytes(file);
    if (actual == expected) return testing::AssertionSuccess();
    return testing::AssertionFailure() << file << " holds " << actual.size() << " bytes that differ from the "
                                       << expected.size() << " expected";
}

void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void ExecSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open(file.c_str(), &raw);
    // Takes the handle before the check: sqlite3_open usually hands one out even on failure, and
    // ASSERT_EQ returns from the function at once.
    SqliteDb db(raw);
    ASSERT_EQ(rc, SQLITE_OK) << file;
    char* error = nullptr;
    const int execRc = sqlite3_exec(raw, sql, nullptr, nullptr, &error);
    // Copied because the next line frees SQLite's text; the pointer stays null on success.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    ASSERT_EQ(execRc, SQLITE_OK) << sql << ": " << message;
}

std::vector<std::string> NamesStartingWith(const std::filesystem::path& dir, std::string_view prefix) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        if (name.starts_with(prefix)) names.push_back(std::move(name));
    }
    // Directory iteration has no fixed order, and callers index into the result.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace Engine::Testing
