// A ghost's outline stands out from the world whatever the piece's colour: every shipped
// material on the shipped light background, on a mid grey and on a dark world.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/materials_file.h"
#include "ui/ghost_look.h"

using namespace Zorvik::Brikolt;

TEST(GhostLook, EveryPiecesOutlineReachesTheContrastOnEveryBackground) {
    std::string error;
    const auto materials = Engine::LoadMaterials(error);
    ASSERT_TRUE(materials) << error;
    constexpr float kOpacity = 0.4f;
    for (const Rgb background : {Rgb{236, 230, 218}, Rgb{128, 128, 128}, Rgb{40, 44, 60}}) {
        for (const Engine::Material& m : *materials) {
            SCOPED_TRACE(m.name + " on " + std::to_string(background[0]));
            const Rgb onScreen = Faded(GhostOutline(m.color, background, kOpacity), background, kOpacity);
            EXPECT_GE(Contrast(onScreen, background), 2.0);
        }
    }
}

TEST(GhostLook, TheOutlineKeepsThePiecesHueAndGoesNoFurtherThanNeeded) {
    const Rgb light{236, 230, 218};
    const Rgb sky{90, 160, 220};
    const Rgb outline = Faded(GhostOutline(sky, light, 0.4f), light, 0.4f);
    EXPECT_GT(outline[2], outline[0]) << "still blue";
    EXPECT_NE(GhostOutline(sky, light, 0.4f), (Rgb{0, 0, 0})) << "darkened only as far as needed";
    // On a dark world the outline is lighter than the piece.
    const Rgb night{30, 34, 48};
    const Rgb lit = Faded(GhostOutline(sky, night, 0.4f), night, 0.4f);
    EXPECT_GE(Contrast(lit, night), kGhostContrast);
    EXPECT_GT(lit[0] + lit[1] + lit[2], night[0] + night[1] + night[2]);
    EXPECT_NEAR(Contrast({0, 0, 0}, {255, 255, 255}), 21.0, 0.01);
}
