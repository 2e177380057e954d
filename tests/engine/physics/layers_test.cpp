/*
 * Checks the table of physics layers: its names and indices, which pairs collide, how it is loaded
 * from physics.json, and how it filters bodies in a running world. The table and gravity are
 * global, so the fixture configures five known layers before each test and again afterwards. Tests
 * of bad files write their own settings folder and point BRIKOLT_ASSETS_DIR at it. A refused table
 * or file must leave names and gravity as they were.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/log.h"
#include "physics_fixture.h"

using namespace PhysicsTest;

namespace {

struct LayersTest : PhysicsFixture {
    // Runs even when an assertion ends the test early, so a later Load in this process does not
    // look in the temporary folder.
    ~LayersTest() override { unsetenv("BRIKOLT_ASSETS_DIR"); }

    // A settings folder of our own holding this physics.json.
    std::filesystem::path Settings(const std::string& text) {
        // The process id keeps test processes running side by side out of each other's folder.
        std::filesystem::path root =
            std::filesystem::temp_directory_path() / ("brikolt-physics-" + std::to_string(getpid()));
        std::filesystem::create_directories(root / "settings");
        // The temporary stream closes at the end of this statement, so the text is on file before
        // Load reads it.
        std::ofstream(root / "settings" / "physics.json") << text;
        // The variable names the folder above "settings". The 1 lets each case overwrite the value
        // left by the one before.
        setenv("BRIKOLT_ASSETS_DIR", root.c_str(), 1);
        return root / "settings" / "physics.json";
    }
};

const std::vector<std::string>& kDefaultNames = kTestLayers;

}  // namespace

TEST_F(LayersTest, TheEngineBuildsInOnlyTheLayersItMeansItself) {
    // The fixture has already configured five layers, so the built-in state has to be brought back
    // first.
    PhysicsLayers::ResetToDefaults();
    EXPECT_EQ(PhysicsLayers::Names(), (std::vector<std::string>{"Default", "Ignore Raycast"}));
    EXPECT_TRUE(PhysicsLayers::Collide(0, 1));
}

TEST_F(LayersTest, ConfiguredLayersAllCollideUntilSettingsAreLoaded) {
    EXPECT_EQ(PhysicsLayers::Names(), kDefaultNames);
    // A layer's index is its place in the configured list, counted from 0.
    EXPECT_EQ(PhysicsLayers::NameToLayer("TempLayer"), 3);
    EXPECT_EQ(PhysicsLayers::NameToLayer("Nowhere"), -1);
    EXPECT_EQ(PhysicsLayers::LayerToName(4), "Ignore Raycast");
    EXPECT_EQ(PhysicsLayers::LayerToName(5), "");
    EXPECT_TRUE(PhysicsLayers::Collide(3, 1));
    // Five layers have indices 0 to 4, so 5 does not exist and collides with nothing.
    EXPECT_FALSE(PhysicsLayers::Collide(0, 5));
    // Active is index 1 and TempLayer index 3, so the mask is 2 + 8 = 10; the unknown name adds no
    // bit.
    EXPECT_EQ(PhysicsLayers::GetMask({"Active", "Nowhere", "TempLayer"}), 0b1010);
}

TEST_F(LayersTest, TheShippedSettingsGiveTheGamesMatrix) {
    std::string error;
    ASSERT_TRUE(PhysicsLayers::Load(error)) << error;
    // Indices depend on the order in the loaded file, so layers are looked up by name.
    auto layer = [](const char* name) { return PhysicsLayers::NameToLayer(name); };
    // Without this layer the lookups would give -1, and the "does not collide" checks below could
    // pass for the wrong reason.
    ASSERT_GE(layer("Trigger"), 0);
    EXPECT_FALSE(PhysicsLayers::Collide(layer("TempLayer"), layer("Active")))
        << "a flung piece passes through the others";
    EXPECT_FALSE(PhysicsLayers::Collide(layer("Deactive"), layer("TempLayer")));
    EXPECT_TRUE(PhysicsLayers::Collide(layer("TempLayer"), layer("Default")));
    EXPECT_TRUE(PhysicsLayers::Collide(layer("Active"), layer("Deactive")));
    for (const char* piece : {"Active", "Deactive", "TempLayer"})
        EXPECT_TRUE(PhysicsLayers::Collide(layer("Trigger"), layer(piece)));
    for (const char* other : {"Default", "Ignore Raycast", "Trigger"})
        EXPECT_FALSE(PhysicsLayers::Collide(layer("Trigger"), layer(other)));
    EXPECT_EQ(Physics2D::Gravity(), (Vec2{0.0f, -9.81f}));
}

TEST_F(LayersTest, LayerFilteringFollowsTheObjectsLayerFromTheNextStep) {
    ASSERT_TRUE(PhysicsLayers::Configure(kDefaultNames, {{"TempLayer", "Active"}}));
    Ground();
    // Lies where the flung box will land, so the two end up in the same place if filtering works.
    ObjectRef resting = Box({0.0f, 0.5f, 0.0f}, BodyType2D::Dynamic, {1, 1}, "resting");
    resting->SetLayer(PhysicsLayers::NameToLayer("Active"));
    ObjectRef flung = Box({0.0f, 3.0f, 0.0f}, BodyType2D::Dynamic, {1, 1}, "flung");
    flung->SetLayer(PhysicsLayers::NameToLayer("TempLayer"));
    std::vector<std::string> journal;
    flung->AddComponent<ContactJournal>(journal, "flung");

    runtime.RunFrames(120);
    EXPECT_NEAR(flung->Position().y, 0.5f, 0.02f) << "fell through the Active box onto the ground";
    EXPECT_EQ(journal, (std::vector<std::string>{"flung enter ground"}));

    // The boxes overlap at this moment; the changed layer must turn the overlap into a contact.
    flung->SetLayer(PhysicsLayers::NameToLayer("Active"));
    runtime.RunFrame();
    runtime.RunFrame();  // the second frame of 60 per second holds the first step after the change
    EXPECT_EQ(journal.back(), "flung enter resting");
    runtime.RunFrames(120);
    const Vec3 apart = flung->Position() - resting->Position();
    // Two upright unit boxes are clear of each other once their centres are 1 m apart on either
    // axis, so the larger of the two is taken; 0.9 allows some slack.
    EXPECT_GT(std::max(std::fabs(apart.x), std::fabs(apart.y)), 0.9f) << "now they push each other apart";
}

TEST_F(LayersTest, BadSettingsAreNamedAndChangeNothing) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Messages give the path to the bad value, counted from 0: ignoreCollisions[0][1] is the
    // second name of the first pair.
    const Case cases[] = {
        {R"({"layers": ["Default", "Active"], "ignoreCollisions": [["Active", "Ghost"]]})",
         "ignoreCollisions[0][1]: unknown layer 'Ghost'"},
        {R"({"layers": ["L0","L1","L2","L3","L4","L5","L6","L7","L8","L9","L10","L11","L12","L13","L14","L15","L16"]})",
         "layers: 17 layers; at most 16"},
        {R"({"layers": ["Default", "Active", "Default"]})", "layers[2]: layer 'Default' is named twice"},
        {R"({"layers": ["Default"], "ignoreCollisions": [["Default"]]})", "ignoreCollisions[0]: must be a pair"},
        {R"({"layers": ["Default"], "gravity": [0, "down"]})", "$.gravity[1]: must be a number"},
        {R"({"gravity": [0, -10]})", "$.layers: missing"},
        {R"({"layer": ["Default"]})", "$.layers: missing"},
        {R"({"layers": ["Default"], "gravty": [0, -10]})", "$.gravty: unknown key (did you mean \"gravity\"?)"},
        {R"({"layers": ["Default", )", "not JSON"},
    };
    for (const Case& c : cases) {
        const std::filesystem::path file = Settings(c.text);
        // This value is neither the default nor in any of the texts, so gravity written by a
        // refused file would show.
        Physics2D::SetGravity({0.0f, -5.0f});
        std::string error;
        EXPECT_FALSE(PhysicsLayers::Load(error)) << c.text;
        EXPECT_NE(error.find(file.string()), std::string::npos) << "names the file: " << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(PhysicsLayers::Names(), kDefaultNames) << "nothing changed";
        EXPECT_EQ(Physics2D::Gravity(), (Vec2{0.0f, -5.0f}));
    }
    // Going up twice from physics.json gives the temporary root. The variable still points there
    // after the removal, so the next Load meets a missing file.
    std::filesystem::remove_all(Settings("{}").parent_path().parent_path());
    std::string error;
    EXPECT_FALSE(PhysicsLayers::Load(error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}

TEST_F(LayersTest, ConfigureRefusesBadTablesWithALogLine) {
    Log::Capture log;
    // "C" is not among the two names given. The calls below pass no layers, then 17 where 16 is
    // the limit.
    EXPECT_FALSE(PhysicsLayers::Configure({"A", "B"}, {{"A", "C"}}));
    EXPECT_FALSE(PhysicsLayers::Configure({}));
    EXPECT_FALSE(PhysicsLayers::Configure(std::vector<std::string>(17, "L")));
    // One line for each refused call.
    EXPECT_EQ(log.Lines().size(), 3u);
    EXPECT_TRUE(log.Contains("unknown layer 'C'"));
    EXPECT_EQ(PhysicsLayers::Names(), kDefaultNames);
}

TEST_F(LayersTest, AnObjectOnALayerThatDoesNotExistCollidesAsDefault) {
    Log::Capture log;
    Ground();
    ObjectRef box = Box({0.0f, 2.0f, 0.0f});
    // Indices 0 to 4 exist here. The box must still land on the ground rather than drop through
    // it.
    box->SetLayer(12);
    runtime.RunFrames(120);
    EXPECT_NEAR(box->Position().y, 0.5f, 0.02f);
    // The box stays on that layer for 120 frames, so a warning given at each step would add up to
    // many lines.
    EXPECT_EQ(log.Lines().size(), 1u) << "said once";
    EXPECT_TRUE(log.Contains("layer 12 does not exist"));
}
