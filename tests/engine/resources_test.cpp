/*
 * Checks that resources load through the loader registered for their folder, that a success is
 * cached and that a failure is reported and tried again. The fixture registers a loader for "Note"
 * that counts its calls, and the tests read that count to tell a cached answer from a fresh load.
 * The registry is static, so it is emptied before and after each test.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/resources.h"

using namespace Engine;

namespace {

struct Note {
    std::string text;
};

struct ResourcesTest : ::testing::Test {
    int loads = 0;
    void SetUp() override {
        Resources::UnregisterAll();
        Resources::RegisterLoader<Note>(
            "Note", [this](std::string_view path, std::string& error) -> std::shared_ptr<const Note> {
                ++loads;
                if (path == "Note/missing") {
                    error = "no such file";
                    return nullptr;
                }
                return std::make_shared<Note>(Note{std::string(path)});
            });
    }
    // The loader captures this fixture, so it must be gone before the fixture is destroyed.
    void TearDown() override { Resources::UnregisterAll(); }
};

}  // namespace

TEST_F(ResourcesTest, LoadsThroughTheFolderLoaderAndCaches) {
    auto a = Resources::Load<Note>("Note/one");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->text, "Note/one");
    // Compares pointers, so it proves the same object came back, not just equal text.
    EXPECT_EQ(Resources::Load<Note>("Note/one"), a);
    EXPECT_EQ(loads, 1);
}

TEST_F(ResourcesTest, FailuresAreLoggedWithPathAndReasonAndNotCached) {
    Log::Capture capture;
    EXPECT_EQ(Resources::Load<Note>("Note/missing"), nullptr);
    EXPECT_EQ(Resources::Load<Note>("Note/missing"), nullptr);
    EXPECT_EQ(loads, 2);
    EXPECT_TRUE(capture.Contains("Resource 'Note/missing' not loaded: no such file"));
    EXPECT_EQ(Resources::Load<Note>("Level/Level-1"), nullptr);
    EXPECT_EQ(Resources::LastError(), "no loader for 'Level'");
    EXPECT_EQ(Resources::Load<int>("Note/one"), nullptr) << "wrong kind";
}
