// The level editor apart from its window: the document a save writes, dragging on the grid,
// and a save that proves first and writes whole.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/edit/edit_session.h"
#include "app/edit/editor_drag.h"
#include "app/edit/editor_scene.h"
#include "app/edit/level_document.h"
#include "app/level_run/game_setup.h"
#include "engine/assets.h"
#include "engine/game_object.h"
#include "engine/input/pointer.h"
#include "engine/physics/camera.h"
#include "engine/runtime.h"
#include "tests/support/temp_dir.h"

using namespace Zorvik::Brikolt::App;

namespace {

// A one-crate level the editor's tests move about; their own copy, so the shipped levels may change.
const std::filesystem::path kCrateLevel = std::filesystem::path(__FILE__).parent_path() / "fixtures/Level-1.json";

// Binary mode keeps line endings as stored, which the byte comparisons below depend on. A file
// that cannot be opened reads as an empty string, not an error.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Editor : ::testing::Test {
    // GoogleTest builds a new fixture for each test, so the context is set up afresh each time. A
    // fatal failure here skips the test body, so no test runs with an unfilled context.
    void SetUp() override {
        std::string error;
        auto loaded = SetUpGame(error);
        ASSERT_TRUE(loaded) << error;
        context = *loaded;
    }
    // Throws because ASSERT_ macros cannot be used in a function that returns a value. GoogleTest
    // reports the exception as a failure of the calling test, with the loader's message.
    LevelDocument Open(const std::filesystem::path& file) {
        std::string error;
        auto document = LevelDocument::Load(file, context, error);
        if (!document) throw std::runtime_error(error);
        return std::move(*document);
    }
    Zorvik::Brikolt::LevelContext context;
};

}  // namespace

TEST_F(Editor, EveryShippedLevelSavesBackToItsOwnBytes) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(Engine::AssetPath("levels"))) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // Without a lower bound, an empty or wrong directory would let the loop below pass having
    // compared nothing.
    ASSERT_GE(files.size(), 80u);
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        // EXPECT rather than ASSERT, so one run lists each level that differs, and the trace names
        // it.
        EXPECT_EQ(Open(file).Text(), Read(file));
    }
}

TEST_F(Editor, AMoveChangesThatPositionAloneAndKeepsItsDepth) {
    Zorvik::Brikolt::Testing::TempDir dir;
    const auto file = dir.Path() / "Level-9.json";
    std::string text = Read(kCrateLevel);
    { std::ofstream(file, std::ios::binary) << text; }
    // The braces above have closed the stream, so the text is flushed to disk before this load.
    LevelDocument document = Open(file);
    // Index 5 is past the only crate and -1 is below the range. Both return false, and the text
    // comparison further down also shows that they changed nothing.
    EXPECT_FALSE(document.Move(EditableKind::Piece, 5, {0, 0}));
    EXPECT_FALSE(document.Move(EditableKind::StaticPart, -1, {0, 0}));
    ASSERT_TRUE(document.Move(EditableKind::Piece, 0, {0.25f, 1.75f}));
    // As a double this float sum is about 0.3000000119, yet the text must read 0.3. The y stays at
    // -4.3, so only x may differ in the file.
    ASSERT_TRUE(document.Move(EditableKind::StaticPart, 1, {0.1f + 0.2f, -4.3f}));
    EXPECT_FLOAT_EQ(document.Level().pieces[0].pose.position.y, 1.75f);
    std::string expected = text;
    // 18 and 21 are the lengths of the searched strings; keep them in step when editing either.
    // Only the first match is replaced, and a missing one makes replace throw.
    expected.replace(expected.find("\"position\": [0, 1]"), 18, "\"position\": [0.25, 1.75]");
    expected.replace(expected.find("\"position\": [0, -4.3]"), 21, "\"position\": [0.3, -4.3]");
    EXPECT_EQ(document.Text(), expected) << "one rounded number per moved axis, nothing else";

    // A position written with its z keeps it.
    LevelDocument deep = Open(std::filesystem::path(__FILE__).parent_path() / "../mechanisms/fixtures/bolts.json");
    ASSERT_TRUE(deep.Move(EditableKind::Piece, 0, {-1, 0.5f}));
    EXPECT_NE(deep.Text().find("\"position\": [-1, 0.5, 0]"), std::string::npos);
}

TEST_F(Editor, TheLevelNumberComesFromTheFileName) {
    struct Case {
        const char* file;
        int number;
    };
    // The directory is ignored, and the digits must fill the whole gap between "Level-" and the
    // extension. Zero, a trailing letter and a name of another shape all give 5.
    for (const Case& c : {Case{"levels/Level-12.json", 12}, Case{"Level-1.json", 1}, Case{"Level-0.json", 5},
                          Case{"Level-3b.json", 5}, Case{"mine.json", 5}}) {
        EXPECT_EQ(LevelNumberOf(c.file), c.number) << c.file;
    }
}

TEST_F(Editor, DraggedPiecesLandOnWholeCellsAndTakenCellsPutThemBack) {
    Zorvik::Brikolt::Testing::TempDir dir;
    const auto file = dir.Path() / "Level-1.json";
    std::filesystem::copy_file(kCrateLevel, file);
    LevelDocument document = Open(file);
    // Pointer state is static and outlives a test, so it is reset on entry as well as at the end.
    Engine::Pointer::Reset();
    Engine::Runtime runtime;
    std::vector<std::string> moves;
    std::vector<std::string> refusals;
    EditorHooks hooks;
    // The hooks only record what the editor reports. Nothing here calls document.Move, so the
    // checks are on the scene object and the reports.
    hooks.onMoved = [&](Selection s, Engine::Vec2 to) {
        moves.push_back((s.kind == EditableKind::Piece ? "piece " : "part ") + std::to_string(s.index) + " " +
                        std::to_string(to.x) + " " + std::to_string(to.y));
    };
    hooks.onRefused = [&](const std::string& why) { refusals.push_back(why); };
    BuildEditor(runtime, document.Level(), EditorModel{.title = "Level-1.json"}, hooks);
    runtime.RunFrame();
    Engine::GameObject& crate = *runtime.FindObject("Crate").Get();
    Engine::Camera& camera = *Engine::Camera::Main();
    // Plays a whole gesture with a frame after each pointer event, so press, four even moves and
    // release are each seen separately. World points go through the camera because the pointer
    // works in screen points.
    auto drag = [&](Engine::Vec3 from, Engine::Vec3 to) {
        Engine::Pointer::Press(camera.WorldToScreenPoint(from));
        runtime.RunFrame();
        for (int step = 1; step <= 4; ++step) {
            Engine::Pointer::Move(camera.WorldToScreenPoint(from + (to - from) * (step / 4.0f)));
            runtime.RunFrame();
        }
        Engine::Pointer::Release(camera.WorldToScreenPoint(to));
        runtime.RunFrame();
    };

    // Grabbed off its centre and let go a little off the lattice: two cells right, one up.
    drag({0.1f, 1.1f, 0}, {0.62f, 1.38f, 0});
    EXPECT_EQ(crate.Position(), (Engine::Vec3{0.5f, 1.25f, 0}));
    // One report for the whole drag, although the pointer moved four times.
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0], "piece 0 0.500000 1.250000");

    // Onto the cell the floor's centre holds, and off the grid: both put back.
    drag({0.5f, 1.25f, 0}, {0, -4.3f, 0});
    // Starts from the same spot as the drag before it, so it grabs the crate only if that refusal
    // really put it back.
    drag({0.5f, 1.25f, 0}, {3.4f, 1.25f, 0});
    EXPECT_EQ(crate.Position(), (Engine::Vec3{0.5f, 1.25f, 0}));
    EXPECT_EQ(refusals.size(), 2u);
    EXPECT_EQ(moves.size(), 1u);
    Engine::Pointer::Reset();
}

TEST_F(Editor, ASaveWritesOnlyAProvenLayoutAndOtherwiseSaysWhy) {
    Zorvik::Brikolt::Testing::TempDir dir;
    const auto file = dir.Path() / "Level-1.json";
    std::filesystem::copy_file(kCrateLevel, file);
    const std::string before = Read(file);

    LevelDocument bad = Open(file);
    // The move itself is accepted by the document; it is the save that turns the layout down.
    bad.Move(EditableKind::Piece, 0, {0, -3.25f});  // already in its cup
    SaveResult refused = SaveLevel(bad, 1, dir.Path() / "proof-a");
    EXPECT_FALSE(refused.saved);
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(refused.message.rfind("not saved: Level-1.json ", 0), 0u) << refused.message;
    EXPECT_NE(refused.message.find("piece Crate starts on its target"), std::string::npos) << refused.message;
    EXPECT_EQ(refused.problems.front(), "piece Crate starts on its target");
    // A refused save must leave the level on disk byte for byte as it was.
    EXPECT_EQ(Read(file), before);

    LevelDocument good = Open(file);
    good.Move(EditableKind::Piece, 0, {0, 2});
    SaveResult saved = SaveLevel(good, 1, dir.Path() / "proof-b");
    EXPECT_TRUE(saved.saved) << saved.message;
    EXPECT_EQ(Read(file), good.Text());
    EXPECT_EQ(Open(file).Text(), good.Text()) << "what was saved loads and saves to the same bytes";
}
