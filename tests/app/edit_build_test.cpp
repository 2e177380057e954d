// Building a level in the editor apart from its window: every palette entry, every edit and the
// inspector's values judged by the loader; undo and redo; the solution a test-play's taps make;
// and what killed editors leave behind.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "app/edit/editor_scene.h"

#include "app/edit/editor_controller.h"
#include "app/edit/editor_scratch.h"
#include "app/edit/edits.h"
#include "app/edit/field_rows.h"
#include "app/edit/level_document.h"
#include "app/edit/palette.h"
#include "app/level_run/game_setup.h"
#include "app/prove/level_prover.h"
#include "tests/support/temp_dir.h"

using namespace Zorvik::Brikolt::App;
using Json = nlohmann::ordered_json;

namespace {

// Loads the game's context afresh for each test. A failed ASSERT in SetUp keeps the test body from
// running, so tests may use context without checking it.
struct Build : ::testing::Test {
    void SetUp() override {
        std::string error;
        auto loaded = SetUpGame(error);
        ASSERT_TRUE(loaded) << error;
        context = *loaded;
    }
    // A new level with a sleeping box at (0, 1) and a plank at (0, 2.5).
    LevelDocument TwoPieces() {
        LevelDocument document = LevelDocument::New("Level-2.json", context);
        std::string error;
        // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(document.Apply(PlaceEdit(0, 1, {0, 1}), error)) << error;
        EXPECT_TRUE(document.Apply(PlaceEdit(1, 0, {0, 2.5f}), error)) << error;
        return document;
    }
    Zorvik::Brikolt::LevelContext context;
};

}  // namespace

TEST_F(Build, EveryPaletteEntryInEverySizeIsALevelTheLoaderTakes) {
    for (std::size_t entry = 0; entry < Palette().size(); ++entry) {
        for (int size = 0; size < kPaletteSizes; ++size) {
            // Names the entry and size in any failure below, which the line number alone would not
            // tell inside two loops.
            SCOPED_TRACE(Palette()[entry].label + " size " + std::to_string(size));
            LevelDocument document = LevelDocument::New("Level-2.json", context);
            std::string error;
            // Twice, so names and propIndex values must come out unique.
            EXPECT_TRUE(document.Apply(PlaceEdit(static_cast<int>(entry), size, {-1, 1}), error)) << error;
            EXPECT_TRUE(document.Apply(PlaceEdit(static_cast<int>(entry), size, {1, 1}), error)) << error;
            // Every piece is a fingertip across, as the prover asks.
            std::vector<std::string> problems;
            // The loader does not stand in for this check: a level can load and still hold a piece
            // too small to tap, which the prover would report.
            CheckPieceSizes(document.Level(), problems);
            EXPECT_TRUE(problems.empty()) << problems.front();
        }
    }
    LevelDocument fresh = LevelDocument::New("Level-2.json", context);
    EXPECT_EQ(fresh.Level().staticParts.size(), 3u) << "ground and two walls";
    EXPECT_TRUE(fresh.Level().pieces.empty());
}

// Apply must be all or nothing: after a refusal the document's text is byte for byte what it was,
// and the error is a single line that fits the editor's message.
TEST_F(Build, ARefusedEditKeepsTheLevelAndGivesTheLoadersLine) {
    LevelDocument document = TwoPieces();
    const std::string before = document.Text();
    const Selection box{EditableKind::Piece, 0};
    struct Case {
        Edit edit;
        const char* says;
    };
    // Each row pairs an edit with words its refusal must contain. The indices in the paths count
    // from 0, and the last row asks for piece 7 of a level with two.
    const Case cases[] = {
        {FieldEdit(box, "/body/mass", 0), "$.pieces[0].body.mass"},
        {FieldEdit(box, "/colliders/*/bounciness", 2), "$.pieces[0].colliders[0].bounciness"},
        {FieldEdit(box, "/layer", "Nowhere"), "$.pieces[0].layer"},
        {ScaleEdit({EditableKind::Target, 0}, 2), ""},  // no target yet
        {ScaleEdit(box, 1e-3), "scale"},
        {MoveEdit({EditableKind::Piece, 7}, {0, 0}), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        std::string error;
        EXPECT_FALSE(document.Apply(c.edit, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
        EXPECT_EQ(document.Text(), before);
    }
}

TEST_F(Build, EditsTurnScaleCopyAndSetFieldsAsFilesWriteThem) {
    LevelDocument document = TwoPieces();
    const Selection box{EditableKind::Piece, 0};
    std::string error;
    for (int i = 0; i < 13; ++i) ASSERT_TRUE(document.Apply(RotateEdit(box, 15), error)) << error;
    // 13 turns of 15 degrees make 195, and 195 - 360 = -165.
    EXPECT_EQ(document.Document()["pieces"][0]["rotation"], -165) << "195 degrees, written within -180..180";
    ASSERT_TRUE(document.Apply(ScaleEdit(box, 1.25), error)) << error;
    ASSERT_TRUE(document.Apply(ScaleEdit(box, 1.25), error)) << error;
    // Scales multiply up, 1.25 * 1.25 = 1.5625. These values are exact in binary, so a plain
    // comparison will do.
    EXPECT_EQ(document.Document()["pieces"][0]["scale"], 1.5625);
    // The * in the path stands for every collider of the piece, so one edit sets them all.
    ASSERT_TRUE(document.Apply(FieldEdit(box, "/colliders/*/friction", 0.9), error)) << error;
    EXPECT_FLOAT_EQ(document.Level().pieces[0].colliders[0].friction, 0.9f);
    ASSERT_TRUE(document.Apply(DuplicateEdit(box), error)) << error;
    // A copy goes to the end of the list and takes the next free propIndex, here 2 after 0 and 1.
    // It is set off by half a metre each way, (0, 1) to (0.5, 1.5), so that it does not hide the
    // original.
    const Json& copy = document.Document()["pieces"][2];
    EXPECT_EQ(copy["name"], "Box-1-copy");
    EXPECT_EQ(copy["propIndex"], 2);
    EXPECT_EQ(copy["position"], Json::parse("[0.5, 1.5]"));

    // The inspector's rows: a click cycles a colour (both materials), typing sets a number.
    const std::vector<InspectorRow> rows = InspectorRows(document.Document(), box);
    // Looks in rows, a snapshot from before the edits below: they do not refresh it, so a row
    // still shows its old value. That does no harm here, as an edit is aimed by the row's path.
    // The throw ends the test as a failure.
    auto row = [&](const std::string& path) {
        for (const InspectorRow& r : rows)
            if (r.path == path) return r;
        throw std::runtime_error("no row " + path);
    };
    const InspectorRow colour = row("/activeMaterial");
    EXPECT_EQ(RowText(colour), "colour  Coral");
    ASSERT_TRUE(document.Apply(RowEdit(box, colour, *NextValue(colour, context)), error)) << error;
    const std::string active = document.Level().pieces[0].activeMaterial;
    EXPECT_NE(active, "CoralActive");
    // The last 6 characters are "Active"; what is left is the colour's name, which the disabled
    // material must share.
    EXPECT_EQ(document.Level().pieces[0].disabledMaterial, active.substr(0, active.size() - 6) + "Disabled");
    auto mass = TypedValue(row("/body/mass"), "2.5", error);
    ASSERT_TRUE(mass);
    ASSERT_TRUE(document.Apply(RowEdit(box, row("/body/mass"), *mass), error)) << error;
    EXPECT_FLOAT_EQ(document.Level().pieces[0].body.mass, 2.5f);
    // A position typed in sits between the grid's cells: a piece rests on the ground exactly.
    ASSERT_TRUE(document.Apply(RowEdit(box, row("/position"), *TypedValue(row("/position"), "0,-3.48", error)), error)) << error;
    EXPECT_FLOAT_EQ(document.Level().pieces[0].pose.position.y, -3.48f);
    // Text has to match the row's shape: "2,5" is two numbers for a mass that takes one, and "1"
    // is one number for a direction that takes two.
    EXPECT_FALSE(TypedValue(row("/body/mass"), "2,5", error));
    EXPECT_FALSE(TypedValue(row("/forceDirection"), "1", error));
    EXPECT_EQ(TypedValue(row("/forceDirection"), "1,-0.5", error), Json::parse("[1, -0.5]"));

    // The level's own keys: the target check waits for pieces still moving.
    const Selection level{EditableKind::Level};
    const std::vector<InspectorRow> levelRows = InspectorRows(document.Document(), level);
    ASSERT_GE(levelRows.size(), 2u);
    EXPECT_EQ(RowText(levelRows[0]), "check later  false");
    ASSERT_EQ(levelRows[1].path, "/delay");
    // Typing only turns text into a value; the range is the loader's to judge. So -1 gets as far
    // as Apply and is refused there under its path.
    EXPECT_FALSE(document.Apply(RowEdit(level, levelRows[1], -1), error));
    EXPECT_NE(error.find("$.delay"), std::string::npos) << error;
    ASSERT_TRUE(document.Apply(RowEdit(level, levelRows[0], true), error)) << error;
    ASSERT_TRUE(document.Apply(RowEdit(level, levelRows[1], 3), error)) << error;
    EXPECT_TRUE(document.Level().isToAddCheckDelay);
    EXPECT_FLOAT_EQ(document.Level().delay, 3);
}

TEST_F(Build, TargetsHaveSeveralPlacesAndGoWithTheirPiece) {
    LevelDocument document = TwoPieces();
    std::string error;
    // The argument is the piece's propIndex. A second call for the same piece adds a place to its
    // target instead of a second target, which is why targetProps ends as {1, 0} with two places
    // under the first.
    ASSERT_TRUE(document.Apply(AddTargetEdit(1), error)) << error;
    ASSERT_TRUE(document.Apply(AddTargetEdit(1), error)) << error;  // another place
    ASSERT_TRUE(document.Apply(AddTargetEdit(0), error)) << error;
    EXPECT_EQ(document.Level().targetProps, (std::vector<int>{1, 0}));
    ASSERT_EQ(document.Level().targetPositions[0].positionList.size(), 2u);
    // The plank was put at y = 2.5, so its first place is at 1.5.
    EXPECT_FLOAT_EQ(document.Level().targetPositions[0].positionList[0].position.y, 1.5f) << "a metre below";
    // The second number picks the target and the third one of its places: this is the other place
    // of the plank's target.
    const Selection place{EditableKind::Target, 0, 1};
    ASSERT_TRUE(document.Apply(MoveEdit(place, {0.5f, -2}), error)) << error;
    ASSERT_TRUE(document.Apply(RotateEdit(place, -15), error)) << error;
    ASSERT_TRUE(document.Apply(FieldEdit(place, "/isToNeglectRotation", true), error)) << error;
    // The flag belongs to the target as a whole, though the edit was aimed at one of its places.
    EXPECT_TRUE(document.Level().targetPositions[0].isToNeglectRotation);
    // The two taps are a second apart, so they make two steps; deleting the plank below must take
    // away exactly one of them.
    ASSERT_TRUE(document.Apply(SolutionEdit({{0, 0}, {1, 1}}, 2), error)) << error;
    ASSERT_TRUE(document.Apply(TutorialEdit(1), error)) << error;
    EXPECT_EQ(document.Level().tutorialAllProps, (std::vector<int>{1}));

    // The plank goes, and with it its target, its solution step and its tutorial step.
    ASSERT_TRUE(document.Apply(DeleteEdit({EditableKind::Piece, 1}), error)) << error;
    EXPECT_EQ(document.Level().targetProps, (std::vector<int>{0}));
    EXPECT_EQ(document.Level().solution.size(), 1u);
    EXPECT_TRUE(document.Level().tutorial.empty());
    // A target's last place takes the target with it.
    ASSERT_TRUE(document.Apply(DeleteEdit({EditableKind::Target, 0, 0}), error)) << error;
    EXPECT_TRUE(document.Level().targetProps.empty());
    EXPECT_TRUE(document.Level().targetPositions.empty());
}

TEST_F(Build, TapsWithinATenthOfASecondJoinAStepAndTheBudgetIsTheMovesUsed) {
    LevelDocument document = TwoPieces();
    std::string error;
    // A third piece, so that the taps on propIndex 2 below have something to refer to.
    ASSERT_TRUE(document.Apply(PlaceEdit(0, 0, {1.5f, 1}), error)) << error;
    // 0 alone; 1 and 2 together (0.06 s apart, written as the loader's least, timeOffset); 1 alone.
    const std::vector<RecordedTap> taps{{0, 0}, {1, 1.5}, {2, 1.56}, {1, 3.0}};
    // Gaps of 1.5, 0.06 and 1.44 s split the four taps into {0}, {1, 2} and {1}. The 4 is the
    // number of moves used and is stored as given, not worked out from the three steps.
    ASSERT_TRUE(document.Apply(SolutionEdit(taps, 4), error)) << error;
    const auto& solution = document.Level().solution;
    ASSERT_EQ(solution.size(), 3u);
    EXPECT_FALSE(solution[0].isToInteractWithMultipleProps);
    ASSERT_EQ(solution[1].progressList.size(), 2u);
    EXPECT_TRUE(solution[1].isToInteractWithMultipleProps);
    EXPECT_FLOAT_EQ(solution[1].progressList[1].timeDelay, 0.1f);
    EXPECT_EQ(solution[2].progressList[0].propIndex, 1);
    EXPECT_EQ(document.Level().totalMoves, 4);
    // Exactly a tenth later still joins; a little more does not.
    ASSERT_TRUE(document.Apply(SolutionEdit({{0, 0}, {1, 0.1}, {2, 0.2001}}, 3), error)) << error;
    EXPECT_EQ(document.Level().solution.size(), 2u);
}

TEST_F(Build, UndoAndRedoGiveBackTheBytesOfEveryStep) {
    Zorvik::Brikolt::Testing::TempDir dir;
    std::ostringstream out;
    EditorController editor(LevelDocument::New(dir.Path() / "Level-2.json", context), 2, dir.Path(), context, out);
    // One text for each state: new, box placed, turned, one more move, box deleted. The undo loop
    // walks them backwards and the redo loop forwards.
    std::vector<std::string> states{editor.Document().Text()};
    editor.Palette(0);
    editor.EmptyClick({0, 1});
    states.push_back(editor.Document().Text());
    editor.Key("R", false, false);
    states.push_back(editor.Document().Text());
    editor.Action("moves+");
    states.push_back(editor.Document().Text());
    editor.Key("Delete", false, false);
    states.push_back(editor.Document().Text());
    EXPECT_TRUE(editor.Document().Level().pieces.empty());
    editor.Key("Z", true, false);  // an edit the loader refuses is none: nothing to undo for it
    // The undo above has already led back to the state before the deletion, so each round checks
    // first and undoes afterwards. The undo in the last round, at step 0, is one too many and
    // brings the "nothing to undo" message. Testing i before lowering it keeps the unsigned
    // counter from wrapping.
    for (std::size_t i = states.size() - 1; i-- > 0;) {
        EXPECT_EQ(editor.Document().Text(), states[i]) << "undo to step " << i;
        editor.Key("Z", true, false);
    }
    EXPECT_NE(out.str().find("nothing to undo"), std::string::npos);
    editor.Action("dismiss");
    for (std::size_t i = 1; i < states.size(); ++i) {
        editor.Key("Z", true, true);
        EXPECT_EQ(editor.Document().Text(), states[i]) << "redo to step " << i;
    }
    // A new edit after an undo drops what could have been redone.
    editor.Key("Z", true, false);
    // Once this edit is made, the state just undone can no longer be reached, so the redo must
    // find nothing.
    editor.Action("moves+");
    editor.Key("Z", true, true);
    EXPECT_NE(out.str().rfind("nothing to redo"), std::string::npos);
}

TEST_F(Build, EscapeLeavesTypingThenTheInspectorAndKeysDoNotEditWhileTyping) {
    Zorvik::Brikolt::Testing::TempDir dir;
    std::ostringstream out;
    EditorController editor(LevelDocument::New(dir.Path() / "Level-2.json", context), 2, dir.Path(), context, out);
    editor.Palette(0);
    editor.EmptyClick({0, 1});
    editor.Key("I", false, false);
    ASSERT_TRUE(editor.Model().inspector);
    // The row is found by its path, so the test does not depend on the order of the inspector's
    // rows.
    int massRow = -1;
    for (std::size_t i = 0; i < editor.Model().rows.size(); ++i)
        if (editor.Model().rows[i].path == "/body/mass") massRow = static_cast<int>(i);
    editor.Row(massRow);
    // While a row is being typed in, keys go to its text: D is not part of a number and is
    // dropped, and the rest reads 0.5. Outside typing, D would have copied the piece.
    for (const char* key : {"D", "0", "Keypad .", "5", "Return"}) editor.Key(key, false, false);
    EXPECT_FLOAT_EQ(editor.Document().Level().pieces[0].body.mass, 0.5f);
    EXPECT_EQ(editor.Document().Level().pieces.size(), 1u) << "D was typed, not a copy";
    editor.Row(massRow);
    // -1 is a well-formed number, so it is the loader that refuses it; the message names the path
    // and the mass stays at 0.5.
    for (const char* key : {"-", "1", "Return"}) editor.Key(key, false, false);
    EXPECT_NE(editor.Model().message.find("$.pieces[0].body.mass"), std::string::npos) << editor.Model().message;
    EXPECT_FLOAT_EQ(editor.Document().Level().pieces[0].body.mass, 0.5f);
    // Each Escape undoes one layer, the topmost first. Here it takes the message and leaves the
    // inspector open for the next click on the row.
    editor.Key("Escape", false, false);  // the message
    EXPECT_TRUE(editor.Model().message.empty());
    editor.Row(massRow);
    editor.Key("Escape", false, false);  // the typing
    EXPECT_TRUE(editor.Model().inspector);
    editor.Key("Escape", false, false);  // the inspector
    EXPECT_FALSE(editor.Model().inspector);
}

TEST(EditorMessage, WrapsAtSpacesWithinTheWidthAndKeepsItsLines) {
    const std::string text = "not saved: Level-2.json, the prover found 2 problems:\n- piece Box-1 starts on its "
                             "target\n- a-very-long-word-that-cannot-break here";
    const std::string wrapped = Wrap(text, 20);
    std::istringstream lines(wrapped);
    std::string words;
    for (std::string line; std::getline(lines, line);) {
        // Only a line with a space could have been broken further; a lone word longer than 20
        // stays whole and may stick out.
        if (line.find(' ') != std::string::npos) EXPECT_LE(line.size(), 20u) << line;
        words += line + ' ';
    }
    auto squeeze = [](std::string s) {
        std::replace(s.begin(), s.end(), '\n', ' ');
        return s;
    };
    // Reading back puts a space after every line, the last one too, hence the extra ' '. The sides
    // are equal only if wrapping swapped single spaces for line breaks and neither added nor
    // dropped a character.
    EXPECT_EQ(squeeze(words), squeeze(text) + ' ') << "no word lost or split";
    EXPECT_NE(wrapped.find("\n- piece"), std::string::npos) << "its own lines stay";
}

TEST_F(Build, LeftoversOfKilledEditorsAreClearedAndNothingElse) {
    Zorvik::Brikolt::Testing::TempDir dir;
    const auto temp = dir.Path() / "tmp";
    const auto levels = dir.Path() / "levels";
    std::filesystem::create_directories(temp);
    std::filesystem::create_directories(levels);
    // Sets the file times to 1000 s after the epoch, far older than any age limit. With
    // AT_SYMLINK_NOFOLLOW a link would itself be dated, not what it points to.
    auto old = [](const std::filesystem::path& path) {
        const struct timespec times[2] = {{1000, 0}, {1000, 0}};
        ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
    };
    auto file = [&](const std::filesystem::path& path, bool stale) {
        std::ofstream(path) << "x";
        if (stale) old(path);
    };
    // The folder is dated last, because creating things inside it would make its modification time
    // new again.
    auto folder = [&](const std::string& name) {
        std::filesystem::create_directories(temp / name / "proof");
        file(temp / name / "proof" / "candidate.json", true);
        old(temp / name);
    };
    folder("brikolt-edit-Ab12Cd");   // killed before it took its lock
    folder("brikolt-edit-Ab12C");    // not the pattern
    folder("brikolt-edit-Ab12Cde");  // not the pattern
    folder("brikolt-test-Ab12Cd");
    // The link's name fits the pattern but it leads to a folder that is not an editor's; neither
    // may be removed.
    std::filesystem::create_directory_symlink(temp / "brikolt-test-Ab12Cd", temp / "brikolt-edit-Zz99Zz");
    file(levels / ".Level-2.json.saving-q1W2e3", true);
    file(levels / ".Level-2.json.saving-R4t5Y6", false);  // another editor's save, maybe
    file(levels / ".Level-3.json.saving-q1W2e3", true);
    file(levels / "Level-2.json", true);
    file(levels / ".Level-2.json.saving-q1W2e3.keep", true);
    {
        // A running editor's folder, and one whose editor was killed after taking its lock.
        const char* previous = std::getenv("TMPDIR");
        ::setenv("TMPDIR", temp.c_str(), 1);
        // EditorScratch holds its lock while it lives, so this folder has to survive the clearing
        // even though its name fits.
        EditorScratch running;
        {
            EditorScratch killed;
            ASSERT_FALSE(killed.Path().empty());
            // The copy gets the files of a scratch folder but no process holds its lock, as after
            // a kill. The original is tidied up by its own destructor at the end of this block.
            std::filesystem::copy(killed.Path(), temp / "brikolt-edit-Kk11Kk");
        }
        if (previous) ::setenv("TMPDIR", previous, 1); else ::unsetenv("TMPDIR");
        ASSERT_FALSE(running.Path().empty());
        // The 3 are the unlocked folders Ab12Cd and Kk11Kk and the old saving file q1W2e3 of
        // Level-2.json. The fresh saving file, the one of Level-3.json and the .keep file do not
        // count.
        EXPECT_EQ(ClearEditorLeftovers(temp, levels / "Level-2.json"), 3);
        EXPECT_TRUE(std::filesystem::exists(running.Path()));
    }
    std::vector<std::string> left;
    for (const auto& dirPath : {temp, levels})
        for (const auto& entry : std::filesystem::directory_iterator(dirPath)) left.push_back(entry.path().filename());
    // Directory order is unspecified, so the names are sorted before comparing. The running
    // editor's folder is missing from the list because its destructor has removed it by now.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{".Level-2.json.saving-R4t5Y6", ".Level-2.json.saving-q1W2e3.keep",
                                              ".Level-3.json.saving-q1W2e3", "Level-2.json", "brikolt-edit-Ab12C",
                                              "brikolt-edit-Ab12Cde", "brikolt-edit-Zz99Zz", "brikolt-test-Ab12Cd"}));
    EXPECT_TRUE(std::filesystem::exists(temp / "brikolt-test-Ab12Cd" / "proof" / "candidate.json"))
        << "a link's target is left alone";
}

namespace {

// Finds entries by label, so the tests hold when the palette is reordered; a missing label throws
// and fails the test.
int EntryNamed(const std::string& label) {
    for (std::size_t i = 0; i < Palette().size(); ++i)
        if (Palette()[i].label == label) return static_cast<int>(i);
    throw std::runtime_error("no palette entry " + label);
}

// Clicks the inspector's row that names itself `label`; the file's text after.
std::string Click(EditorController& editor, const std::string& label) {
    const auto& rows = editor.Model().rows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A row's text is its label, two spaces and its value, as in "colour  Coral". A row with
        // no double space, such as "add call", is compared whole, because substr then runs to the
        // end.
        if (RowText(rows[i]).substr(0, RowText(rows[i]).find("  ")) == label) {
            // Returns straight after the click, since the edit may rebuild the rows that this loop
            // is walking.
            editor.Row(static_cast<int>(i));
            return editor.Document().Text();
        }
    }
    ADD_FAILURE() << "no row " << label;
    return editor.Document().Text();
}

// The click opens the row for typing, the characters go in one key at a time, and Return hands the
// text over as an edit.
void Type(EditorController& editor, const std::string& label, const std::string& text) {
    Click(editor, label);
    for (char c : text) editor.Key(std::string(1, c), false, false);
    editor.Key("Return", false, false);
}

// Expects the editor to stand at the last state, with exactly one undo step between neighbours: a
// state recorded for a click that changed nothing would put every later comparison out. It ends
// where it began, at the last state.
void UndoRedo(EditorController& editor, const std::vector<std::string>& states) {
    for (std::size_t i = states.size() - 1; i-- > 0;) {
        editor.Key("Z", true, false);
        EXPECT_EQ(editor.Document().Text(), states[i]) << "undo to step " << i;
    }
    for (std::size_t i = 1; i < states.size(); ++i) {
        editor.Key("Z", true, true);
        EXPECT_EQ(editor.Document().Text(), states[i]) << "redo to step " << i;
    }
}

}  // namespace

TEST_F(Build, AReceiversCallsAreAddedSteppedThroughFittingTargetsAndRemoved) {
    Zorvik::Brikolt::Testing::TempDir dir;
    std::ostringstream out;
    EditorController editor(LevelDocument::New(dir.Path() / "Level-2.json", context), 2, dir.Path(), context, out);
    for (const char* label : {"Switch", "Weight", "Plate", "Belt"}) {
        editor.Palette(EntryNamed(label));
        // x follows from the number of pieces so far: -1.5, -0.5, 0.5, then 1.5. The belt is
        // placed too but does not become a piece, so the count below is 3.
        editor.EmptyClick({static_cast<float>(editor.Document().Document()["pieces"].size()) - 1.5f, 1});
    }
    const Json& level = editor.Document().Document();
    ASSERT_EQ(level["pieces"].size(), 3u);
    const std::string latch = level["pieces"][0]["name"], weight = level["pieces"][1]["name"];
    const std::string plate = level["pieces"][2]["name"];
    editor.Picked({EditableKind::Piece, 2});
    editor.Key("I", false, false);
    // Returns a copy read afresh at each use, so it shows the calls as they are after the latest
    // click.
    auto call = [&] { return editor.Document().Document()["pieces"][2]["forceReceiver"]["onForceReceive"]; };

    std::vector<std::string> states{editor.Document().Text()};
    states.push_back(Click(editor, "add call"));  // the first object taking a call
    // The new call is complete from the start, with a target and an operation that fits it, so the
    // level loads at every step.
    EXPECT_EQ(call(), Json::parse(R"([{"target": ")" + latch + R"(", "operation": "SetPositionConstraint"}])"));
    // The target steps through the objects that take a call (the belt takes none), and the
    // operation follows it; a random weight's call gets a body, the weight until chosen.
    struct Step {
        const char* row;
        std::string target, operation, body;
    };
    const Step steps[] = {
        {"call 1 target", weight, "SetRandomMass", ""},
        {"call 1 body", weight, "SetRandomMass", plate},
        {"call 1 operation", weight, "SetRandomMass", plate},  // the only one it takes
        {"call 1 target", plate, "ApplyForce", ""},            // the body goes with the operation
        {"call 1 target", latch, "SetPositionConstraint", ""},  // round again
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.row) + " to " + s.target);
        // The third step changes nothing, as the weight takes a single operation, and so leaves no
        // undo step; recording it would break UndoRedo below.
        if (Click(editor, s.row) != states.back()) states.push_back(editor.Document().Text());
        EXPECT_EQ(call()[0]["target"], s.target);
        EXPECT_EQ(call()[0]["operation"], s.operation);
        EXPECT_EQ(call()[0].value("body", ""), s.body);
    }
    ASSERT_EQ(editor.Document().Level().pieces[2].mechanisms.forceReceiver->onForceReceive.size(), 1u);
    states.push_back(Click(editor, "add call"));
    // Calls are numbered by position: once the first is removed the second becomes call 1, so the
    // same label empties the list.
    states.push_back(Click(editor, "remove call 1"));
    EXPECT_EQ(call().size(), 1u);
    states.push_back(Click(editor, "remove call 1"));
    EXPECT_TRUE(call().empty());

    // What the rows cannot offer, the loader refuses with its line.
    std::string error;
    // A copy, so that trying the stray call touches neither the editor's level nor its undo
    // history.
    LevelDocument document = editor.Document();
    const InspectorRow stray{"/forceReceiver/onForceReceive", FieldType::Add,
                             Json{{"target", "Nowhere"}, {"operation", "ApplyForce"}}, "", {}};
    EXPECT_FALSE(document.Apply(RowEdit({EditableKind::Piece, 2}, stray, stray.value), error));
    EXPECT_NE(error.find("$.pieces[2].forceReceiver.onForceReceive[0].target"), std::string::npos) << error;
    UndoRedo(editor, states);
}

// The latch hangs where it is put until a call frees it; what holds it is the inspector's.
TEST_F(Build, ALatchHangsWhereItIsPutAndTheInspectorSaysWhatHoldsIt) {
    Zorvik::Brikolt::Testing::TempDir dir;
    std::ostringstream out;
    EditorController editor(LevelDocument::New(dir.Path() / "Level-2.json", context), 2, dir.Path(), context, out);
    editor.Palette(EntryNamed("Switch"));
    editor.EmptyClick({-1.5f, 1});
    editor.Picked({EditableKind::Piece, 0});
    editor.Key("I", false, false);
    // The palette's switch comes with its y position frozen; the click on the row flips that flag,
    // which lets the piece fall.
    EXPECT_TRUE(editor.Document().Level().pieces[0].body.freezePositionY);
    Click(editor, "held in y");
    EXPECT_FALSE(editor.Document().Level().pieces[0].body.freezePositionY);
}

TEST_F(Build, BoltFieldsAndTraySeatsAreSetUnderTheLoadersRules) {
    Zorvik::Brikolt::Testing::TempDir dir;
    std::ostringstream out;
    EditorController editor(LevelDocument::New(dir.Path() / "Level-2.json", context), 2, dir.Path(), context, out);
    editor.Palette(EntryNamed("Bolts"));
    editor.EmptyClick({0, 1});
    editor.Picked({EditableKind::Piece, 0});
    editor.Key("I", false, false);
    std::vector<std::string> states{editor.Document().Text()};
    states.push_back(Click(editor, "bolt 1 ease"));
    // A click on an ease row moves on to the next ease, and that counts as one undo step.
    EXPECT_EQ(editor.Document().Level().pieces[0].bolts[0].easeType, Engine::Ease::InOutQuad) << "after OutQuad";
    struct Typed {
        const char* row;
        const char* text;
        const char* refused;  ///< what the message names, or null when it is taken
    };
    // Rows count bolts from 1 and the level from 0, so "bolt 2 close turn" ends up in
    // bolts[1].xCloseRotation. A refusal can come from two places: 20000 is well typed but fails
    // in the loader, while a lone "1" fails as typing, since the row wants three numbers.
    const Typed cases[] = {
        {"bolt 1 open turn", "0,0,-720", nullptr},
        {"bolt 2 close turn", "10,0,90", nullptr},
        {"bolt 2 open move", "0,0,2", nullptr},
        {"bolt 1 turn move", "0,0,0.25", nullptr},
        {"bolt 1 open turn", "0,0,20000", "$.pieces[0].bolts[0].xOpenRotation"},  // past the loader's bound
        {"bolt 1 open move", "1", "bolt 1 open move: type numbers"},
        {"bolt 1 out at start", "", nullptr},  // a click flips it
    };
    for (const Typed& c : cases) {
        SCOPED_TRACE(c.row);
        // Clears the message of the case before, so that a refusal is judged by its own words.
        editor.Action("dismiss");
        const std::string before = editor.Document().Text();
        if (*c.text) Type(editor, c.row, c.text);
        else Click(editor, c.row);
        if (c.refused) {
            EXPECT_EQ(editor.Document().Text(), before);
            EXPECT_NE(editor.Model().message.find(c.refused), std::string::npos) << editor.Model().message;
        } else {
            EXPECT_NE(editor.Document().Text(), before) << editor.Model().message;
            // Only edits that were taken are recorded, to match the editor's undo steps one for
            // one.
            states.push_back(editor.Document().Text());
        }
    }
    const auto& bolts = editor.Document().Level().pieces[0].bolts;
    EXPECT_FLOAT_EQ(bolts[0].xOpenRotation.z, -720);
    EXPECT_FLOAT_EQ(bolts[1].xCloseRotation.x, 10);
    EXPECT_FLOAT_EQ(bolts[1].zOpenMove.z, 2);
    EXPECT_FLOAT_EQ(bolts[0].zRotationMove.z, 0.25f);
    EXPECT_TRUE(bolts[0].isPropActiveByDefault);
    UndoRedo(editor, states);
}

// The tray's seats are the level's: moved, added up to the loader's 64, and taken off.
TEST_F(Build, TheTraysSeatsAreMovedAddedUpToTheLoadersLimitAndTakenOff) {
    Zorvik::Brikolt::Testing::TempDir dir;
    std::ostringstream out;
    EditorController editor(LevelDocument::New(dir.Path() / "Level-2.json", context), 2, dir.Path(), context, out);
    editor.Palette(EntryNamed("Bolts"));
    editor.EmptyClick({0, 1});
    editor.Picked({EditableKind::Level});
    editor.Key("I", false, false);
    // Seats too are numbered from 1 in the rows, so this one is boltSeats[1].
    Type(editor, "seat 2", "1,4.1,0");
    const std::string moved = editor.Document().Text();
    EXPECT_FLOAT_EQ(editor.Document().Level().boltSeats[1].y, 4.1f);
    while (editor.Document().Level().boltSeats.size() < 64) Click(editor, "add seat");
    // Added seats are laid out in rows going down: the 64th lies seven rows of 0.45 below 4.55, at
    // 1.4.
    EXPECT_FLOAT_EQ(editor.Document().Level().boltSeats[63].y, 4.55f - 0.45f * 7);
    // A 65th is refused: the count stays at 64 and the message tells the limit.
    Click(editor, "add seat");
    EXPECT_EQ(editor.Document().Level().boltSeats.size(), 64u);
    EXPECT_NE(editor.Model().message.find("at most 64 seats"), std::string::npos) << editor.Model().message;
    editor.Action("dismiss");
    while (editor.Document().Level().boltSeats.size() > 2) Click(editor, "remove seat " + std::to_string(editor.Document().Level().boltSeats.size()));
    // Taking off the last seat each time must restore the exact text, with the moved seat 2 still
    // in its place.
    EXPECT_EQ(editor.Document().Text(), moved) << "the seats added, then taken off";
    Click(editor, "remove seat 2");
    EXPECT_EQ(editor.Document().Level().boltSeats.size(), 1u);
    // Removing a seat is an edit like any other, so one undo brings it back where it had been
    // moved to.
    editor.Key("Z", true, false);
    EXPECT_EQ(editor.Document().Text(), moved);
}
