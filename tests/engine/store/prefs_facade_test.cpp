/*
 * Exercises the process-wide Prefs calls while the store behind them is swapped. Values belong to
 * the store, not the facade: a swap hides them, and opening the same folder again brings them
 * back.
 */
#include <gtest/gtest.h>

#include "engine/store/prefs.h"
#include "tests/engine/store/test_files.h"

namespace Engine {
namespace {

// The facade is process-wide: every test starts and ends without a store.
class PrefsFacade : public testing::Test {
protected:
    void SetUp() override { Prefs::Use(nullptr); }
    void TearDown() override { Prefs::Use(nullptr); }
};

TEST_F(PrefsFacade, WorksInMemoryBeforeAnythingIsOpened) {
    EXPECT_EQ(Prefs::GetInt("k", 6), 6);
    Prefs::SetInt("k", 2);
    EXPECT_TRUE(Prefs::HasKey("k"));
    EXPECT_EQ(Prefs::GetInt("k", 6), 2);
    EXPECT_FALSE(Prefs::Store().IsPersistent());
}

TEST_F(PrefsFacade, OpenAndUseReplaceTheStore) {
    Testing::TempDir dir;
    Prefs::Open(dir.Path());
    EXPECT_TRUE(Prefs::Store().IsPersistent());
    Prefs::SetInt("k", 3);

    Prefs::Use(PrefsStore::InMemory());
    EXPECT_FALSE(Prefs::HasKey("k"));

    auto own = PrefsStore::InMemory();
    // The address is noted before the move, which leaves own empty.
    PrefsStore* ownPtr = own.get();
    Prefs::Use(std::move(own));
    EXPECT_EQ(&Prefs::Store(), ownPtr);

    Prefs::Open(dir.Path());
    // Read back from the folder, as two in-memory stores came in between.
    EXPECT_EQ(Prefs::GetInt("k"), 3);
}

}  // namespace
}  // namespace Engine
