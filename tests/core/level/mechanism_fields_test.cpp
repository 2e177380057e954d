// The level file's special-piece keys: what they read into, and the one-line refusals.

#include "level_test_support.h"

using namespace Zorvik::Brikolt;
using namespace Zorvik::Brikolt::Testing;

namespace {

// Pastes both arguments unescaped into a one-operation patch, so value has to be JSON text: "1"
// becomes the number 1, while a string needs its own quotes inside the argument. An add creates
// the last member of the path or replaces it, but its parent must exist. "/pieces/0/bolts" works
// because SmallLevel() has a piece 0; a path below a member that is absent makes the patch throw,
// and since the table below is built during static initialisation, that would end the program
// before a test runs.
std::string Add(std::string_view path, std::string_view value) {
    return Patched(std::string(R"([{"op": "add", "path": ")") + std::string(path) + R"(", "value": )" +
                   std::string(value) + "}]");
}

// A row spoils the valid SmallLevel() so that one rule is broken, and expects the JSON path of the
// offending value followed by the reason. In BoltShortVector the list [30] has one entry where two
// or three are needed, so the message points at bolts[0].xOpenRotation and counts "1 entry". Rows
// that need two objects or two names use Patched() directly with several operations. SmallLevel()
// names no piece, so events reach its pieces as "Piece-0" and "Piece-1", after their place in the
// list. Row names become test names: keep them unique, with letters, digits and underscores only.
const BadLevel kBadFields[] = {
    {"BoltWithoutPosition", Add("/pieces/0/bolts", R"([{}])"), "$.pieces[0].bolts[0].position: missing"},
    {"BoltUnknownEase", Add("/pieces/0/bolts", R"([{"position": [0, 0], "easeType": "OutQaud"}])"),
     "$.pieces[0].bolts[0].easeType: unknown ease \"OutQaud\" (write a name such as \"Linear\" or \"OutQuad\")"},
    {"BoltUnknownKey", Add("/pieces/0/bolts", R"([{"position": [0, 0], "zOpenMov": [0, 0, 1]}])"),
     "$.pieces[0].bolts[0].zOpenMov: unknown key (did you mean \"zOpenMove\"?)"},
    {"BoltShortVector", Add("/pieces/0/bolts", R"([{"position": [0, 0], "xOpenRotation": [30]}])"),
     "$.pieces[0].bolts[0].xOpenRotation: must be [x, y] or [x, y, z], not a list of 1 entry"},
    {"BoltsOnAStaticPart", Add("/staticParts", R"([{"position": [0, -4], "material": "Grey", "bolts": []}])"),
     "$.staticParts[0].bolts: unknown key"},
    {"SeatNotAVector", Add("/boltSeats", R"([[0, 4], "left"])"),
     "$.boltSeats[1]: must be [x, y] or [x, y, z], not \"left\""},
    {"RandomRangeUpsideDown", Add("/pieces/1/randomWeight", R"({"minRange": 3, "maxRange": 1})"),
     "$.pieces[1].randomWeight.maxRange: 1 is below minRange 3"},
    {"RandomMassOfZero", Add("/pieces/1/randomWeight", R"({"minRange": 0})"),
     "$.pieces[1].randomWeight.minRange: 0 is out of range (0.001 to 10000)"},
    {"EventNamesNoObject",
     Add("/pieces/0/forceReceiver", R"({"onForceReceive": [{"target": "Crate", "operation": "ApplyForce"}]})"),
     "$.pieces[0].forceReceiver.onForceReceive[0].target: no piece or static part is named \"Crate\""},
    {"EventUnknownOperation",
     Add("/pieces/0/forceReceiver", R"({"onForceReceive": [{"target": "Piece-1", "operation": "Explode"}]})"),
     "$.pieces[0].forceReceiver.onForceReceive[0].operation: must be \"ApplyForce\", \"SetRandomMass\" or "
     "\"SetPositionConstraint\", not \"Explode\""},
    {"EventTargetLacksTheComponent",
     Add("/pieces/0/forceReceiver", R"({"onForceReceive": [{"target": "Piece-1", "operation": "SetRandomMass"}]})"),
     "$.pieces[0].forceReceiver.onForceReceive[0].target: \"Piece-1\" has no randomWeight for SetRandomMass"},
    {"EventConstraintWithoutSwitch",
     Add("/pieces/0/forceReceiver",
         R"({"onForceReceive": [{"target": "Piece-0", "operation": "SetPositionConstraint"}]})"),
     "$.pieces[0].forceReceiver.onForceReceive[0].target: \"Piece-0\" has no positionConstraints for "
     "SetPositionConstraint"},
    {"PushedBodyIsAStaticPart",
     Patched(
         R"([{"op": "add", "path": "/staticParts", "value": [{"name": "Wall", "position": [3, 0], "material": "Grey"}]},
                 {"op": "add", "path": "/pieces/0/forceReceiver", "value": {"bodyToApplyForce": "Wall"}}])"),
     "$.pieces[0].forceReceiver.bodyToApplyForce: \"Wall\" is a static part, which has no body"},
    {"AmbiguousTarget",
     Patched(
         R"([{"op": "add", "path": "/pieces/1/name", "value": "Twin"}, {"op": "add", "path": "/pieces/0/name", "value": "Twin"},
                 {"op": "add", "path": "/pieces/0/forceReceiver", "value": {"bodyToApplyForce": "Twin"}}])"),
     "$.pieces[0].forceReceiver.bodyToApplyForce: 2 objects are named \"Twin\": the name must be unique"},
    {"StaticReceiverWithNothingToPush",
     Add("/staticParts", R"([{"position": [0, -4], "material": "Grey", "forceReceiver": {}}])"),
     "$.staticParts[0].forceReceiver: a static part has no body to push: name a piece in bodyToApplyForce"},
    {"StaticConstraintSwitch",
     Add("/staticParts", R"([{"position": [0, -4], "material": "Grey", "positionConstraints": {}}])"),
     "$.staticParts[0].positionConstraints: a static part has no body to free: put positionConstraints on a piece"},
    {"BeltSpeedNotANumber", Add("/pieces/0/gearBelt", R"({"moveSpeed": "fast"})"),
     "$.pieces[0].gearBelt.moveSpeed: must be a number, not \"fast\""},
    {"BeltUnknownKey", Add("/pieces/0/gearBelt", R"({"direction": [1, 0]})"),
     "$.pieces[0].gearBelt.direction: unknown key"},
    {"ScrollMaterialIndexNegative", Add("/pieces/0/textureAnimate", R"({"matIndex": -1})"),
     "$.pieces[0].textureAnimate.matIndex: -1 is out of range (0 to 15)"},
    {"ApplierNotABool", Add("/pieces/0/forceApplier", "1"), "$.pieces[0].forceApplier: must be true or false, not 1"},
    {"SeedNegative", Add("/randomSeed", "-1"), "$.randomSeed: -1 is out of range (0 to 1000000000)"},
};

}  // namespace

// Feeds the rows to the parameterised tests of BadLevelTest. The lambda ends each test's name with
// the row's name, so a failure reads as SeedNegative instead of a bare index. The prefix equals
// the suite name of the test below, so the filter MechanismFields* runs both.
INSTANTIATE_TEST_SUITE_P(MechanismFields, BadLevelTest, ::testing::ValuesIn(kBadFields),
                         [](const auto& info) { return std::string(info.param.name); });

// The accepting counterpart of the table: one level uses the special keys together, mostly leaving
// out members so that the defaults show. Both events target "Ball", the name the same patch gives
// to piece 1, and that piece has the randomWeight and positionConstraints which the two operations
// require. Without either one the loader would refuse the level, as the
// EventTargetLacksTheComponent and EventConstraintWithoutSwitch rows show.
TEST(MechanismFields, ReadWithTheirDefaultsAndBoundEventsByName) {
    // An empty object is not the same as an absent key: positionConstraints and gearBelt are given
    // as {} and must still be present after loading, filled with defaults.
    std::string text = Patched(R"([
      {"op": "add", "path": "/boltSeats", "value": [[-1, 4.2], [1, 4.2, 0.5]]},
      {"op": "add", "path": "/randomSeed", "value": 42},
      {"op": "add", "path": "/pieces/0/bolts", "value": [{"position": [0.3, 0.2]},
          {"position": [-0.3, 0.2], "easeType": "Linear", "isPropActiveByDefault": true, "zOpenMove": [0, 0, 2]}]},
      {"op": "add", "path": "/pieces/0/forceApplier", "value": true},
      {"op": "add", "path": "/pieces/1/name", "value": "Ball"},
      {"op": "add", "path": "/pieces/1/randomWeight", "value": {"maxRange": 2}},
      {"op": "add", "path": "/pieces/1/positionConstraints", "value": {}},
      {"op": "add", "path": "/pieces/1/forceReceiver", "value": {"forceAmountToReceive": 3, "forceReceiveDirection": [1, 0],
          "onForceReceive": [{"target": "Ball", "operation": "SetRandomMass"}, {"target": "Ball", "operation": "SetPositionConstraint"}]}},
      {"op": "add", "path": "/staticParts", "value": [{"name": "Belt", "position": [0, -4], "material": "Grey",
          "gearBelt": {}, "textureAnimate": {"speedX": 0.5}}]}
    ])");
    std::string error;
    auto level = ParseLevel(text, "level.json", TestContext(), error);
    ASSERT_TRUE(level) << error;
    // A seat with two entries gets z = 0, so [-1, 4.2] reads as (-1, 4.2, 0); the second seat
    // keeps its own z of 0.5.
    EXPECT_EQ(level->boltSeats, (std::vector<Engine::Vec3>{{-1, 4.2f, 0}, {1, 4.2f, 0.5f}}));
    EXPECT_EQ(level->randomSeed, 42);
    // An ASSERT, because the lines below index both bolts and a shorter list must end the test
    // first.
    ASSERT_EQ(level->pieces[0].bolts.size(), 2u);
    // This bolt gives only its position, so the three checks on it pin the default ease and
    // opening motion. Changing a default changes how such bolts open in level files that leave the
    // key out.
    const BoltData& plain = level->pieces[0].bolts[0];
    EXPECT_EQ(plain.easeType, Engine::kDefaultEase);
    EXPECT_EQ(plain.xOpenRotation, (Engine::Vec3{-30, 0, -360}));
    EXPECT_EQ(plain.zRotationMove, (Engine::Vec3{0, 0, 0.5f}));
    EXPECT_TRUE(level->pieces[0].bolts[1].isPropActiveByDefault);
    EXPECT_EQ(level->pieces[0].bolts[1].easeType, Engine::Ease::Linear);
    EXPECT_EQ(level->pieces[0].bolts[1].zOpenMove, (Engine::Vec3{0, 0, 2}));
    EXPECT_TRUE(level->pieces[0].mechanisms.forceApplier);
    const MechanismsData& ball = level->pieces[1].mechanisms;
    // These members may be empty, so the test has to stop here before the arrows below dereference
    // them.
    ASSERT_TRUE(ball.randomWeight && ball.positionConstraints && ball.forceReceiver);
    // The file sets only maxRange to 2. The minimum falls back to 0.3, which stays within the rule
    // that maxRange is not below minRange.
    EXPECT_FLOAT_EQ(ball.randomWeight->minRange, 0.3f);
    EXPECT_FLOAT_EQ(ball.randomWeight->maxRange, 2);
    EXPECT_EQ(ball.forceReceiver->onForceReceive.size(), 2u);
    // Events keep their order in the file: index 1 is the second entry of the list.
    EXPECT_EQ(ball.forceReceiver->onForceReceive[1].operation, EventOperation::SetPositionConstraint);
    // Static parts read these keys into the same MechanismsData type as pieces do, although the
    // table shows that some of them are refused there.
    const MechanismsData& belt = level->staticParts[0].mechanisms;
    ASSERT_TRUE(belt.gearBelt && belt.textureAnimate);
    // From an empty gearBelt: the default push is towards negative x at speed 0.3.
    EXPECT_EQ(belt.gearBelt->pushDirection, (Engine::Vec2{-1, 0}));
    EXPECT_FLOAT_EQ(belt.gearBelt->moveSpeed, 0.3f);
    // Defaults fill in member by member: speedX comes from the file, while the omitted speedY
    // still becomes 0.1.
    EXPECT_FLOAT_EQ(belt.textureAnimate->speedX, 0.5f);
    EXPECT_FLOAT_EQ(belt.textureAnimate->speedY, 0.1f);
}
