/*
 * Pins down what the level parser accepts, the data it produces and the wording of its refusals.
 * Many inputs are a small valid level with a JSON patch applied, so that a case shows just the
 * part that matters. The refusals sit in a table that drives one parameterised test. The tests
 * after it compare a full level and a sparse one with expected data, then cover piece order,
 * polygon winding, loading by file and by resource path, and the limits on how much one level may
 * hold. The resource test uses a global registry, which it empties before and after.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/level/level_loader.h"
#include "engine/assets.h"
#include "engine/resources.h"
#include "level_test_support.h"

using namespace Zorvik::Brikolt;
using Testing::Patched;
using Testing::TestContext;

namespace {

using Testing::BadLevel;
using Testing::BadLevelTest;

// Swaps the first piece's first collider for a polygon. The points arrive as JSON text and are
// pasted in unchanged, so a case can hold a list the loader should refuse. The closing "}}]" ends
// the value, the patch operation and the patch list that the raw string leaves open.
std::string Points(std::string_view points) {
    return Patched(R"([{"op": "replace", "path": "/pieces/0/colliders/0", "value": {"kind": "Polygon", "points": )" +
                   std::string(points) + "}}]");
}

const BadLevel kBadLevels[] = {
    {"NotJson", R"({"totalMoves": 2,,})", "$: not JSON: syntax error at byte 17 (line 1, column 18)"},
    {"NotJsonOnALaterLine", "{\n  \"totalMoves\": tru\n}", "$: not JSON: syntax error at byte 21 (line 2, column 20)"},
    {"NumberBeyondDouble", R"({"pieces": [{"position": [0, -1e400]}]})",
     "$.pieces[0].position[1]: is out of range (not a finite number)"},
    {"RootNotAnObject", "[1, 2]", "$: must be an object, not a list"},
    {"DuplicateKey", R"({"totalMoves": 1, "pieces": [{"propIndex": 0, "propIndex": 1}]})",
     "$.pieces[0].propIndex: key appears twice in the same object"},
    {"MissingRequired", Patched(R"([{"op": "remove", "path": "/totalMoves"}])"), "$.totalMoves: missing"},
    {"MissingBecauseOfATypo", Patched(R"([{"op": "move", "from": "/totalMoves", "path": "/totalMove"}])"),
     "$.totalMoves: missing (is \"totalMove\" a typo of it?)"},
    {"UnknownKeyWithSuggestion", Patched(R"([{"op": "add", "path": "/pieces/0/isInSleepState", "value": true}])"),
     "$.pieces[0].isInSleepState: unknown key (did you mean \"isInSleepingState\"?)"},
    {"UnknownKey", Patched(R"([{"op": "add", "path": "/pieces/1/colour", "value": "red"}])"),
     "$.pieces[1].colour: unknown key"},
    {"UnknownOddKeyIsQuoted", Patched(R"([{"op": "add", "path": "/a b\n", "value": 1}])"),
     "$[\"a b\\n\"]: unknown key"},
    {"KeyOfAnotherShape", Patched(R"([{"op": "add", "path": "/pieces/0/colliders/0/radius", "value": 1}])"),
     "$.pieces[0].colliders[0].radius: unknown key"},
    {"StringForNumber", Patched(R"([{"op": "replace", "path": "/totalMoves", "value": "2"}])"),
     "$.totalMoves: must be a whole number, not \"2\""},
    {"FractionForWholeNumber", Patched(R"([{"op": "replace", "path": "/totalMoves", "value": 2.5}])"),
     "$.totalMoves: must be a whole number, not 2.5"},
    {"NumberForBool", Patched(R"([{"op": "add", "path": "/isToAddCheckDelay", "value": 1}])"),
     "$.isToAddCheckDelay: must be true or false, not 1"},
    {"ShortVector", Patched(R"([{"op": "replace", "path": "/pieces/0/position", "value": [1]}])"),
     "$.pieces[0].position: must be [x, y] or [x, y, z], not a list of 1 entry"},
    {"RotationOfTwoAngles", Patched(R"([{"op": "add", "path": "/pieces/0/rotation", "value": [0, 90]}])"),
     "$.pieces[0].rotation: must be degrees about z, or [x, y, z] in degrees, not a list of 2 entries"},
    {"BodyKindOnAPiece", Patched(R"([{"op": "add", "path": "/pieces/0/body", "value": {"kind": "Static"}}])"),
     "$.pieces[0].body.kind: cannot be set on a piece (asleep it is kinematic, awake dynamic)"},
    {"UnknownShapeKind", Patched(R"([{"op": "replace", "path": "/pieces/0/colliders/0/kind", "value": "Square"}])"),
     "$.pieces[0].colliders[0].kind: must be \"Box\", \"Circle\" or \"Polygon\", not \"Square\""},
    {"NumberTooLarge", Patched(R"([{"op": "replace", "path": "/pieces/0/position", "value": [20000, 0]}])"),
     "$.pieces[0].position[0]: 20000 is out of range (-10000 to 10000)"},
    {"NegativeMoves", Patched(R"([{"op": "replace", "path": "/totalMoves", "value": -1}])"),
     "$.totalMoves: -1 is out of range (0 to 10000)"},
    {"NegativePositionTolerance", Patched(R"([{"op": "add", "path": "/positionTolerance", "value": -0.1}])"),
     "$.positionTolerance: -0.1 is out of range (0 to 10000)"},
    {"NegativeRotationTolerance", Patched(R"([{"op": "add", "path": "/rotationTolerance", "value": -1}])"),
     "$.rotationTolerance: -1 is out of range (0 to 10000)"},
    {"NoPieces",
     Patched(R"([{"op": "replace", "path": "/pieces", "value": []}, {"op": "remove", "path": "/targetProps"}])"),
     "$.pieces: a level needs at least one piece"},
    {"PieceWithoutColliders", Patched(R"([{"op": "replace", "path": "/pieces/0/colliders", "value": []}])"),
     "$.pieces[0].colliders: a piece needs at least one collider"},
    {"DuplicatePropIndex", Patched(R"([{"op": "replace", "path": "/pieces/1/propIndex", "value": 0}])"),
     "$.pieces[1].propIndex: repeats propIndex 0 of pieces[0]"},
    {"UnknownMaterial", Patched(R"([{"op": "replace", "path": "/pieces/0/activeMaterial", "value": "Rde"}])"),
     "$.pieces[0].activeMaterial: unknown material \"Rde\" (did you mean \"Red\"?)"},
    {"UnknownLayer", Patched(R"([{"op": "add", "path": "/pieces/1/layer", "value": "Floor"}])"),
     "$.pieces[1].layer: unknown layer \"Floor\""},
    {"TargetNamesNoPiece", Patched(R"([{"op": "replace", "path": "/targetProps", "value": [5]}])"),
     "$.targetProps[0]: no piece has propIndex 5"},
    {"TooFewTargetPositions", Patched(R"([{"op": "replace", "path": "/targetProps", "value": [0, 1]}])"),
     "$.targetPositions: 1 entry for 2 pieces in targetProps"},
    {"TargetsWithoutPositions", Patched(R"([{"op": "remove", "path": "/targetPositions"}])"),
     "$.targetPositions: missing"},
    {"SolutionNamesNoPiece",
     Patched(R"([{"op": "add", "path": "/solution", "value": [{"progressList": [{"propIndex": 7}]}]}])"),
     "$.solution[0].progressList[0].propIndex: no piece has propIndex 7"},
    {"EmptySolutionStep", Patched(R"([{"op": "add", "path": "/solution", "value": [{"progressList": []}]}])"),
     "$.solution[0].progressList: a step needs at least one piece"},
    {"NegativeReplayPause",
     Patched(R"([{"op": "add", "path": "/solution", "value": [{"isToInteractWithMultipleProps": true,
                  "progressList": [{"propIndex": 0}, {"propIndex": 1, "timeDelay": 0.05}]}]}])"),
     "$.solution[0].progressList[1].timeDelay: 0.05 is shorter than timeOffset 0.1: the replay's pause before this "
     "piece would be negative"},
    {"TutorialNamesNoPiece", Patched(R"([{"op": "add", "path": "/tutorial", "value": [{"propIndex": 3}]}])"),
     "$.tutorial[0].propIndex: no piece has propIndex 3"},
    {"TutorialLocksNoPiece", Patched(R"([{"op": "add", "path": "/tutorialAllProps", "value": [0, 9]}])"),
     "$.tutorialAllProps[1]: no piece has propIndex 9"},
    {"FailZoneColliderNotATrigger",
     Patched(
         R"([{"op": "add", "path": "/failZones", "value": [{"position": [0, -5], "colliders": [{"kind": "Box", "isTrigger": false}]}]}])"),
     "$.failZones[0].colliders[0].isTrigger: must be true: a fail zone's colliders are always triggers"},

    // Shapes Box2D would refuse with an assertion.
    {"BoxTooThin", Patched(R"([{"op": "add", "path": "/pieces/0/colliders/0/size", "value": [0.005, 1]}])"),
     "$.pieces[0].colliders[0].size[0]: 0.005 is out of range (0.01 to 1000)"},
    {"CircleTooSmall", Patched(R"([{"op": "add", "path": "/pieces/1/colliders/0/radius", "value": 0.001}])"),
     "$.pieces[1].colliders[0].radius: 0.001 is out of range (0.005 to 1000)"},
    {"ScaleOfZero", Patched(R"([{"op": "add", "path": "/pieces/0/scale", "value": [1, 0]}])"),
     "$.pieces[0].scale[1]: 0 is too close to zero (at least 0.01 either way)"},
    {"BoxTooSmallOnceScaled", Patched(R"([{"op": "add", "path": "/pieces/0/scale", "value": 0.02},
                                          {"op": "add", "path": "/pieces/0/colliders/0/size", "value": [0.1, 0.1]}])"),
     "$.pieces[0].colliders[0]: is 0.002 x 0.002 after the object's scale; each side must be 0.01 to 1000"},
    {"SmallColliderFarFromItsPiece", Patched(R"([{"op": "replace", "path": "/pieces/1/colliders/0",
                                                  "value": {"kind": "Circle", "radius": 0.01, "offset": [50, 0]}}])"),
     "$.pieces[1].colliders[0]: is too far from the object's position for its size: its centre (50, 0) may be at most "
     "100 times "
     "its radius of gyration away"},
    // Balanced about the origin, but Box2D computes the mass after each fixture it adds.
    {"SmallCollidersFarApartEvenIfBalanced", Patched(R"([{"op": "replace", "path": "/pieces/0/colliders", "value": [
                                                          {"kind": "Circle", "radius": 0.005, "offset": [-10000, 0]},
                                                          {"kind": "Circle", "radius": 0.005, "offset": [10000, 0]}]}])"),
     "$.pieces[0].colliders[0]: is too far from the object's position for its size: its centre (-10000, 0) may be at "
     "most 100 "
     "times its radius of gyration away"},
    {"PolygonOfTwoPoints", Points("[[0, 0], [1, 0]]"),
     "$.pieces[0].colliders[0].points: has 2 points; a polygon needs 3 to 8"},
    {"PolygonOfNinePoints", Points("[[0,0],[1,0],[2,1],[3,3],[3,5],[2,7],[1,8],[0,8],[-1,4]]"),
     "$.pieces[0].colliders[0].points: has 9 points; a polygon needs 3 to 8"},
    {"PolygonRepeatsAPoint", Points("[[0, 0], [1, 0], [1, 0.005], [0, 1]]"),
     "$.pieces[0].colliders[0].points[2]: is within 0.01 of points[1]"},
    {"PolygonWithThreePointsInLine", Points("[[0, 0], [1, 0], [2, 0], [1, 1]]"),
     "$.pieces[0].colliders[0].points[1]: is in line with its neighbours (a polygon must be strictly convex)"},
    {"PolygonNotConvex", Points("[[0, 0], [2, 0], [1, 0.5], [1, 2]]"),
     "$.pieces[0].colliders[0].points[2]: bends the outline inward (a polygon must be convex)"},
    {"PolygonCrossingItself", Points("[[0, 1], [0.588, -0.809], [-0.951, 0.309], [0.951, 0.309], [-0.588, -0.809]]"),
     "$.pieces[0].colliders[0].points: outline crosses itself (a polygon must be convex)"},
    {"PolygonTooSmall", Points("[[0, 0], [0.012, 0], [0, 0.011]]"),
     "$.pieces[0].colliders[0].points: encloses an area of 6.6e-05 (at least 0.0001)"},
    {"PolygonTooSmallOnceScaled",
     Patched(R"([{"op": "replace", "path": "/pieces/0/colliders/0", "value": {"kind": "Polygon",
                                               "points": [[0, 0], [1, 0], [0, 1]]}}, {"op": "add", "path": "/pieces/0/scale", "value": 0.011}])"),
     "$.pieces[0].colliders[0].points: after the object's scale: encloses an area of 6.05e-05 (at least 0.0001)"},
};

}  // namespace

// The name passed to ParseLevel is only a label for messages; the text itself comes from the table
// and no file is opened.
TEST_P(BadLevelTest, IsRefusedWithOneLineNamingFilePathAndReason) {
    std::string error;
    EXPECT_FALSE(ParseLevel(GetParam().text, "level.json", TestContext(), error));
    // The whole string is compared, so extra text, a second line or a changed path fails the case.
    // Rewording a message in the loader means changing the table as well.
    EXPECT_EQ(error, "level.json: " + GetParam().expected);
}

// The entry's name becomes part of the test's name, so one refusal can be run by filter.
// GoogleTest wants these names unique and made of letters, digits and underscores, which a new
// entry has to respect.
INSTANTIATE_TEST_SUITE_P(Reasons, BadLevelTest, ::testing::ValuesIn(kBadLevels),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelLoader, ReadsEveryField) {
    const char* text = R"({
      "totalMoves": 3, "rigidbodyCount": 4,
      "positionTolerance": 0.2, "rotationTolerance": 5, "isToAddCheckDelay": true, "delay": 1.5, "timeOffset": 0.2,
      "pieces": [{
        "name": "Crate", "propIndex": 7, "propId": 2, "position": [1, 2, 3], "rotation": 30, "scale": [2, 3, 4],
        "layer": "Deactive", "isPropNotPartOfLevel": true, "isToCountMove": true, "isToCountMoveOnlyOnAwake": true,
        "isInSleepingState": true, "isToSetDefaultLayer": true, "isToAddCheckDelayOnRuntime": true, "checkDelayToAdd": 4,
        "forceAmount": 5, "activeMaterial": "Red", "disabledMaterial": "Grey", "forceDirection": [0, 1, -2],
        "isToAssignTempLayer": true, "tempDelay": 0.7,
        "body": {"mass": 2, "gravityScale": 0.5, "freezeRotation": true, "freezePositionX": true,
                 "freezePositionY": true, "linearDamping": 0.1, "angularDamping": 0.2},
        "colliders": [
          {"kind": "Box", "size": [2, 0.5], "offset": [0.1, 0.2], "isTrigger": true, "friction": 0.9, "bounciness": 0.3},
          {"kind": "Circle", "radius": 0.25},
          {"kind": "Polygon", "points": [[0, 0], [1, 0], [0, 1]]}
        ]
      }],
      "staticParts": [{"position": [0, -4], "rotation": [10, 20, 30], "layer": "Default", "material": "Grey", "isPropBase": false,
                       "colliders": [{"kind": "Box", "size": [5, 1]}]}],
      "failZones": [{"name": "Pit", "position": [0, -6], "colliders": [{"kind": "Box"}]}],
      "targetProps": [7],
      "targetPositions": [{"positionList": [{"position": [1, -3], "rotation": 90}, {"position": [2, -3]}], "isToNeglectRotation": true},
                          {"positionList": []}],
      "solution": [{"progressList": [{"propIndex": 7}]},
                   {"isToInteractWithMultipleProps": true, "progressList": [{"propIndex": 7, "timeDelay": 0}, {"propIndex": 7, "timeDelay": 0.5}]}],
      "tutorial": [{"propIndex": 7, "hintLocalPosition": [0, 0.5, 0]}],
      "tutorialAllProps": [7]
    })";
    std::string error;
    std::optional<LevelData> level = ParseLevel(text, "full.json", TestContext(), error);
    // Must be an ASSERT: the comparisons below dereference the optional, which is undefined when
    // it is empty.
    ASSERT_TRUE(level) << error;

    // Built by hand rather than by a second parse, so a mistake in the loader cannot appear on
    // both sides of the comparison.
    LevelData expected;
    expected.file = "full.json";
    expected.totalMoves = 3;
    // The file has a single piece, yet the count stays 4: a value that is written out is kept as
    // it stands.
    expected.rigidbodyCount = 4;
    expected.positionTolerance = 0.2f;
    expected.rotationTolerance = 5;
    expected.isToAddCheckDelay = true;
    expected.delay = 1.5f;
    expected.timeOffset = 0.2f;
    PieceData piece;
    // PieceData derives from PropData, so this assigns only the base part and leaves the piece's
    // own members for the lines below. Designated initialisers must follow the order of
    // declaration, which is why propId comes before propIndex although the file has them the other
    // way round.
    static_cast<PropData&>(piece) = {.propId = 2,
                                     .propIndex = 7,
                                     .isPropNotPartOfLevel = true,
                                     .isToCountMove = true,
                                     .isToCountMoveOnlyOnAwake = true,
                                     .isInSleepingState = true,
                                     .isToSetDefaultLayer = true,
                                     .isToAddCheckDelayOnRuntime = true,
                                     .checkDelayToAdd = 4,
                                     .forceAmount = 5,
                                     .activeMaterial = "Red",
                                     .disabledMaterial = "Grey",
                                     .forceDirection = {0, 1, -2},
                                     .isToAssignTempLayer = true,
                                     .tempDelay = 0.7f};
    piece.name = "Crate";
    // A single number for rotation means degrees about z. A list of three is read as x, y and z
    // angles, as the static part below shows, and a list of two is refused.
    piece.pose = {{1, 2, 3}, Engine::Quat::FromZDegrees(30), {2, 3, 4}};
    piece.layer = "Deactive";
    // The file gives no body kind, and a piece may not set one, so Dynamic is what the loader
    // fills in. The values are positional: the three flags are freezeRotation, freezePositionX and
    // freezePositionY, and inserting a field in the struct would shift them.
    piece.body = {Engine::BodyType2D::Dynamic, 2, 0.5f, true, true, true, 0.1f, 0.2f};
    // The 0.5 after the size is the radius and the empty braces are the points. A box uses neither
    // in the file, so both are expected at their defaults.
    piece.colliders.push_back({ShapeKind::Box, {2, 0.5f}, 0.5f, {}, {0.1f, 0.2f}, true, 0.9f, 0.3f});
    // Members that are not named keep their defaults here, which matches a file entry that leaves
    // those keys out.
    piece.colliders.push_back({.kind = ShapeKind::Circle, .radius = 0.25f});
    piece.colliders.push_back({.kind = ShapeKind::Polygon, .points = {{0, 0}, {1, 0}, {0, 1}}});
    expected.pieces.push_back(piece);
    // This part has no name in the file, so it gets one from its place in the list,
    // "StaticPart-0". Its position has two numbers, which leaves z at 0, and the missing scale
    // becomes 1 on each axis.
    expected.staticParts.push_back({"StaticPart-0",
                                    {{0, -4, 0}, Engine::Quat::FromEulerDegrees({10, 20, 30}), {1, 1, 1}},
                                    "Default",
                                    "Grey",
                                    {{.kind = ShapeKind::Box, .size = {5, 1}}},
                                    false});
    // isTrigger is expected to be true although the file does not mention it, because a fail
    // zone's colliders are always triggers. Writing false there is refused, as the table above
    // shows. The layer is left out as well and becomes "Default".
    expected.failZones.push_back(
        {"Pit", {{0, -6, 0}, {}, {1, 1, 1}}, "Default", {{.kind = ShapeKind::Box, .isTrigger = true}}});
    expected.targetProps = {7};
    // There are two lists for a single target piece. Having more lists than targetProps is
    // accepted, while having fewer is refused, and a list may be empty. The second pose gives no
    // rotation, so it gets the identity.
    expected.targetPositions = {
        {{{{1, -3, 0}, Engine::Quat::FromZDegrees(90), {1, 1, 1}}, {{2, -3, 0}, {}, {1, 1, 1}}}, true}, {{}, false}};
    // The first step leaves out timeDelay, which reads as 0. In the second step the later piece
    // waits 0.5, which is not shorter than the timeOffset of 0.2, so the replay's pause before it
    // is not negative. The step's first piece may have a delay of 0.
    expected.solution = {{{{7, 0}}, false}, {{{7, 0}, {7, 0.5f}}, true}};
    expected.tutorial = {{7, {0, 0.5f, 0}}};
    expected.tutorialAllProps = {7};

    // The larger lists are compared one at a time first, so that a failure points to the list that
    // differs.
    EXPECT_EQ(level->pieces, expected.pieces);
    EXPECT_EQ(level->staticParts, expected.staticParts);
    EXPECT_EQ(level->failZones, expected.failZones);
    EXPECT_EQ(level->targetPositions, expected.targetPositions);
    EXPECT_EQ(level->solution, expected.solution);
    // Covers what the comparisons above leave out, such as the tolerances, targetProps and the
    // tutorial. Its message is accurate only when those comparisons have passed.
    EXPECT_TRUE(*level == expected) << "a top-level field differs";
}

// Parses the small level without a patch, so the values checked here are either the loader's
// defaults or what that level holds. Changing a default changes how existing level files that
// leave the key out will play.
TEST(LevelLoader, DefaultsFillWhatTheFileLeavesOut) {
    std::string error;
    std::optional<LevelData> level = ParseLevel(Testing::SmallLevel().dump(), "small.json", TestContext(), error);
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(level->rigidbodyCount, 2);
    EXPECT_FLOAT_EQ(level->positionTolerance, 0.1f);
    EXPECT_FLOAT_EQ(level->rotationTolerance, 10);
    EXPECT_FLOAT_EQ(level->timeOffset, 0.1f);
    const PieceData& piece = level->pieces[1];
    // A piece without a name gets one ending in a number. Here that number is 1, which is both its
    // place in the list and its propIndex, so this check does not tell the two apart.
    EXPECT_EQ(piece.name, "Piece-1");
    EXPECT_EQ(piece.layer, "Default");
    // Two coordinates in the file leave z at 0, and the missing rotation and scale become the
    // identity and 1 on each axis.
    EXPECT_EQ(piece.pose, (PoseData{{1, 1, 0}, {}, {1, 1, 1}}));
    EXPECT_EQ(piece.body, Engine::DefaultBodyDef());
    // Only the kind is named on the expected side, so the radius, offset, friction and the rest
    // have to equal the struct's own defaults.
    EXPECT_EQ(piece.colliders[0], ColliderData{.kind = ShapeKind::Circle});
    EXPECT_FLOAT_EQ(piece.tempDelay, 0.5f);
}

// The order of the pieces in the file is kept, and propIndex is just a label that other parts of
// the level refer to.
TEST(LevelLoader, KeepsPiecesInFileOrderWhateverTheirIndexes) {
    std::string error;
    auto level = ParseLevel(Patched(R"([{"op": "replace", "path": "/pieces/0/propIndex", "value": 5}])"), "order.json",
                            TestContext(), error);
    // Renumbering the piece alone leaves targetProps naming an index that no longer exists, so the
    // level is refused. The second patch changes both together.
    ASSERT_FALSE(level) << "target 0 now names no piece";
    level = ParseLevel(Patched(R"([{"op": "replace", "path": "/pieces/0/propIndex", "value": 5},
                                   {"op": "replace", "path": "/targetProps", "value": [5]}])"),
                       "order.json", TestContext(), error);
    ASSERT_TRUE(level) << error;
    // 5 comes before 1 here, so a loader that sorted by propIndex would fail these two checks.
    EXPECT_EQ(level->pieces[0].propIndex, 5);
    EXPECT_EQ(level->pieces[1].propIndex, 1);
}

TEST(LevelLoader, StoresPolygonsCounterClockwiseEitherWayTheyAreWritten) {
    // The second text below lists the same triangle clockwise, with a signed area of -0.5 instead
    // of +0.5. Reversing it gives exactly this list, starting point included, so the vectors can
    // be compared as they are.
    const std::vector<Engine::Vec2> ccw{{0, 0}, {1, 0}, {0, 1}};
    for (const char* points : {"[[0, 0], [1, 0], [0, 1]]", "[[0, 1], [1, 0], [0, 0]]"}) {
        std::string error;
        auto level = ParseLevel(Patched(R"([{"op": "replace", "path": "/pieces/0/colliders/0",
                                            "value": {"kind": "Polygon", "points": )" +
                                        std::string(points) + "}}]"),
                                "polygon.json", TestContext(), error);
        ASSERT_TRUE(level) << error;
        // The comparison covers the starting point as well as the direction, so rotating the list
        // while normalising it would fail even though the shape is the same.
        EXPECT_EQ(level->pieces[0].colliders[0].points, ccw) << points;
    }
}

TEST(LevelLoader, MissingFileIsOneLineToo) {
    std::string error;
    EXPECT_FALSE(LoadLevelFile("/nonexistent/Level-1.json", TestContext(), error));
    // The path as passed in stands in front, and "$" means the document as a whole, since there is
    // no key to point to. A missing file thus reads like a parse error.
    EXPECT_EQ(error, "/nonexistent/Level-1.json: $: cannot be read");
}

TEST(LevelLoader, ResourcePathReachesTheLevelsFolder) {
    // The registry is shared by the whole process. Clearing it first means that only the loader
    // registered on the next line can answer.
    Engine::Resources::UnregisterAll();
    // Real level files are read here, so they need the game's own context instead of the small
    // test one used elsewhere in these tests.
    RegisterLevelLoader(Testing::GameContext());

    auto level = Engine::Resources::Load<LevelData>("Level/Level-2");
    ASSERT_TRUE(level) << Engine::Resources::LastError();
    // The level remembers the full path it was read from, while ParseLevel stores whatever name
    // its caller passes.
    EXPECT_EQ(level->file, Engine::AssetPath("levels/Level-2.json").string());
    EXPECT_EQ(level->pieces.size(), 2u);

    // This name has the right form, so it is turned into a path under levels and fails only when
    // the file is read.
    EXPECT_FALSE(Engine::Resources::Load<LevelData>("Level/Level-999"));
    EXPECT_EQ(Engine::Resources::LastError(),
              Engine::AssetPath("levels/Level-999.json").string() + ": $: cannot be read");
    // A name that climbs out of the levels folder is turned down for its form. The message differs
    // from the one for a missing file and quotes the resource path, not a path on disk.
    EXPECT_FALSE(Engine::Resources::Load<LevelData>("Level/../settings/materials"));
    EXPECT_EQ(Engine::Resources::LastError(),
              "'Level/../settings/materials' names no level file (expected Level/<name>)");
    Engine::Resources::UnregisterAll();
}

namespace {

// `count` one-box pieces of side `side`, `step` apart on a 20-wide grid (0: all in one place),
// over a floor.
std::string GridLevel(int count, double side, double step, int boxesEach = 1) {
    // Starts from the small valid level and replaces its targets, pieces and static parts, so
    // other required keys such as totalMoves stay in place.
    nlohmann::json level = Testing::SmallLevel();
    level["targetProps"] = nlohmann::json::array();
    level["targetPositions"] = nlohmann::json::array();
    level["pieces"] = nlohmann::json::array();
    nlohmann::json boxes = nlohmann::json::array();
    // The boxes of one piece are shifted 0.01 apart along x and so overlap heavily. All pieces
    // share this one list, which makes the level's total count * boxesEach plus the floor.
    for (int b = 0; b < boxesEach; ++b) boxes.push_back({{"kind", "Box"}, {"size", {side, side}}, {"offset", {0.01 * b, 0}}});
    for (int i = 0; i < count; ++i) {
        // The remainder picks the column and the whole division picks the row. With a step of
        // 0.185, piece 45 is in column 5 of row 2, at x = -2.3 + 0.925 = -1.375 and y = -3.5 +
        // 0.37 = -3.13.
        level["pieces"].push_back({{"propIndex", i},
                                   {"position", {-2.3 + step * (i % 20), -3.5 + step * (i / 20)}},
                                   {"activeMaterial", "Red"},
                                   {"disabledMaterial", "Grey"},
                                   {"colliders", boxes}});
    }
    // The extra braces make a list holding one object; pairs that start with a string are read as
    // an object's keys. The floor's top is at -4.3 + 0.5 = -3.8, below the lowest box even at side
    // 0.3, whose bottom is at -3.65, so the floor adds no overlaps.
    level["staticParts"] = {{{"position", {0, -4.3}}, {"material", "Grey"}, {"colliders", {{{"kind", "Box"}, {"size", {5.4, 1}}}}}}};
    return level.dump();
}

}  // namespace

// What a level may hold together: a dense pile at the collider limit loads; one collider more,
// or pieces that start inside each other, are refused with the usual one line.
TEST(LevelLoader, BoundsWhatOneLevelHolds) {
    struct Case {
        const char* name;
        std::string text;
        std::string expected;  // empty: accepted
    };
    // The floor counts too: 499 + 1 = 500 is accepted, 500 + 1 = 501 and 8 * 63 + 1 = 505 are not.
    // The dense pile leaves a gap of 0.185 - 0.18 = 0.005 between boxes. 120 boxes in one place
    // make 120 * 119 / 2 = 7140 pairs, above 6000. Four boxes on each of 40 pieces make 160, or
    // 12480 pairs between different pieces, and they all overlap because no two are shifted by as
    // much as 0.3.
    const std::vector<Case> cases{
        {"a dense pile at the limit", GridLevel(499, 0.18, 0.185), ""},
        {"one collider past the limit", GridLevel(500, 0.18, 0.22),
         "$: holds 501 colliders (pieces, static parts and fail zones); at most 500 can be stepped at 60 Hz on a phone"},
        {"the same past it in fewer pieces", GridLevel(8, 0.18, 0.5, 63),
         "$: holds 505 colliders (pieces, static parts and fail zones); at most 500 can be stepped at 60 Hz on a phone"},
        {"pieces inside each other", GridLevel(120, 0.3, 0),
         "starts inside other colliders: more than 6000 pairs of colliders overlap where the level starts, more than "
         "a phone can step; spread the pieces out"},
        {"pieces inside each other, a few boxes each", GridLevel(40, 0.3, 0.01, 4), "starts inside other colliders"},
    };
    for (const Case& c : cases) {
        // Adds the case's name to a failure, which would otherwise show only the shared line in
        // this loop.
        SCOPED_TRACE(c.name);
        std::string error;
        const bool loaded = ParseLevel(c.text, "level.json", TestContext(), error).has_value();
        if (c.expected.empty()) {
            EXPECT_TRUE(loaded) << error;
        } else {
            EXPECT_FALSE(loaded);
            // A partial match, because the path in front of the overlap message may name a
            // particular piece, and the last case gives only the start of the sentence.
            EXPECT_NE(error.find(c.expected), std::string::npos) << error;
            // The part the search above does not cover: the refusal still opens with the file's
            // name and a path from the root.
            EXPECT_TRUE(error.starts_with("level.json: $")) << error;
        }
    }
}
