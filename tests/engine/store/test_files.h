#pragma once
// Scratch folders and raw file access for the store tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/temp_dir.h"

namespace Engine::Testing {

/// A fresh empty folder under the system temp folder, removed with everything in it.
using TempDir = Zorvik::Brikolt::Testing::TempDir;

/// The whole file as bytes.
[[nodiscard]] std::string ReadBytes(const std::filesystem::path& file);

/// Whether the file holds exactly `expected`; reports sizes only, never the bytes.
[[nodiscard]] testing::AssertionResult HoldsBytes(const std::filesystem::path& file, const std::string& expected);

/// Replaces the file with exactly `bytes`.
void WriteBytes(const std::filesystem::path& file, std::string_view bytes);

/// Runs `sql` on the database file with the plain SQLite API; fails the test on error.
void ExecSql(const std::filesystem::path& file, const char* sql);

/// Names in `dir` that start with `prefix`, sorted.
[[nodiscard]] std::vector<std::string> NamesStartingWith(const std::filesystem::path& dir, std::string_view prefix);

}  // namespace Engine::Testing
