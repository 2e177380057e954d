// The fail panel says why, and the guilty pieces show through its dim: a piece in a pit, or the
// pieces a failed goal check would reject (all of them, not just the first). Real levels,
// played from boot through whole frames.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "app/boot_scene.h"
#include "app/level_run/game_setup.h"
#include "app/level_run/level_run.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime.h"
#include "engine/store/prefs.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "tests/support/temp_dir.h"
#include "ads/ads_caller.h"
#include "engine/physics/camera.h"
#include "ui/fail_explanation.h"

namespace {

using namespace Zorvik::Brikolt;
using Zorvik::Brikolt::App::TapAction;

struct Seen {
    std::string outcome;
    FailExplanation::Cause cause = FailExplanation::Cause::None;
    std::string reason;
    std::vector<std::string> guilty;
    int liftedCopies = 0;      // pictures of pieces drawn over the panel
    int liftedUnderCover = 0;  // pieces and targets still drawn over a panel opened above it
    int liftedAfterCover = 0;
    float cardCentreY = 0.0f;
    bool pictureOnCard = false;  // the guilty piece's copy drawn on the card, not where the piece is
};

Seen PlayToFail(int number, std::vector<std::pair<double, int>> taps,
                std::function<void(Engine::Runtime&, const FailExplanation&, Seen&)> more = {}) {
    Zorvik::Brikolt::Testing::TempDir data;
    std::string error;
    EXPECT_TRUE(Zorvik::Brikolt::App::SetUpGame(error)) << error;
    Zorvik::Brikolt::App::StartProgress({data.Path(), number});
    std::vector<TapAction> actions;
    for (auto [seconds, piece] : taps) {
        TapAction tap;
        tap.seconds = seconds;
        tap.kind = TapAction::Kind::TapPiece;
        tap.propIndex = piece;
        actions.push_back(tap);
    }
    Zorvik::Brikolt::App::LevelRunOptions options;
    options.scenes = Zorvik::Brikolt::App::GameScenes(data.Path());
    Seen seen;
    options.atEnd = [&] {
        Engine::Runtime& runtime = *Engine::Runtime::Current();
        auto found = runtime.FindComponents<FailExplanation>();
        if (found.empty()) return;
        const FailExplanation& why = *found.front();
        seen.cause = why.Reason();
        seen.reason = why.reasonText->text;
        for (const Engine::ObjectRef& piece : why.Guilty()) seen.guilty.push_back(piece->Name());
        for (const Engine::MeshRenderer* renderer : runtime.FindComponents<Engine::MeshRenderer>()) {
            if (renderer->overOverlays && renderer->Object().Name().ends_with("-Guilty")) ++seen.liftedCopies;
        }
        seen.cardCentreY = why.card->GetComponent<Engine::UiRect>()->CanvasPivot().y;
        // A panel over the fail panel covers what is lifted; closed, they show again.
        auto lifted = [&runtime] {
            int n = 0;
            for (const Engine::MeshRenderer* renderer : runtime.FindComponents<Engine::MeshRenderer>())
                n += renderer->overOverlays && renderer->Object().ActiveInHierarchy();
            return n;
        };
        const int before = lifted();
        Engine::GameObject* booster = runtime.FindObject("HintBoosterPanel").Get();
        booster->SetActive(true);
        runtime.RunFrame();
        seen.liftedUnderCover = lifted();
        booster->SetActive(false);
        runtime.RunFrame();
        seen.liftedAfterCover = lifted() - before;
        if (more) more(runtime, why, seen);
    };
    std::ostringstream messages;
    Engine::Log::Capture quiet;
    seen.outcome = Zorvik::Brikolt::App::RunLevel(options, actions, messages).outcome;
    Engine::Prefs::Use(nullptr);
    return seen;
}

}  // namespace

TEST(FailExplanation, SaysWhyAndLiftsTheGuiltyPiecesOverThePanel) {
    struct Case {
        const char* what;
        int level;
        std::vector<std::pair<double, int>> taps;
        FailExplanation::Cause cause;
        std::string_view reason;
        std::vector<std::string> guilty;
    };
    const Case cases[] = {
        // The plank woken and flung drops through the floor's gap.
        {"pit", 2, {{1.0, 0}, {2.0, 0}}, FailExplanation::Cause::Fell, FailExplanation::kFellText, {"Plank"}},
        // The ball let go before the wedge is there to turn it rolls off to the left ledge.
        {"target",
         4,
         {{1.0, 1}, {1.7, 0}},
         FailExplanation::Cause::NotInPlace,
         FailExplanation::kNotInPlaceText,
         {"Ball"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Seen seen = PlayToFail(c.level, c.taps);
        ASSERT_EQ(seen.outcome, "fail");
        EXPECT_EQ(seen.cause, c.cause);
        EXPECT_EQ(seen.reason, c.reason);
        EXPECT_EQ(seen.guilty, c.guilty);
        EXPECT_EQ(seen.liftedCopies, static_cast<int>(c.guilty.size()));
        EXPECT_EQ(seen.liftedUnderCover, 0) << "nothing of the level over a panel above the fail panel";
        EXPECT_EQ(seen.liftedAfterCover, 0) << "all of it back once the panel closes";
        // Both levels fail low in the play area: the card moves up, clear of them.
        EXPECT_LT(seen.cardCentreY, 400.0f);
    }
}

// Level 17's ball let go too soon rests in the pit at the foot of the play area, where the
// medium rectangle the panel shows would hide it: it is drawn small on the card instead.
TEST(FailExplanation, AGuiltyPieceUnderTheMediumRectangleIsShownOnTheCard) {
    const Seen seen = PlayToFail(17, {{1.0, 1}}, [](Engine::Runtime& runtime, const FailExplanation& why, Seen& s) {
        AdsCaller::Instance->ShowRectBanner();  // the first show only loaded it
        runtime.RunFrames(120);
        AdsCaller::Instance->ShowRectBanner();
        runtime.RunFrames(2);
        const Engine::Camera* camera = Engine::Camera::Main();
        Engine::GameObject* copy = runtime.FindObject(why.Guilty().front()->Name() + "-Guilty").Get();
        ASSERT_TRUE(camera && copy);
        const Engine::Vec2 drawn = camera->WorldToScreenPoint(copy->Position());
        const Engine::Vec2 piece = camera->WorldToScreenPoint(why.Guilty().front()->Position());
        const auto* card = why.card->GetComponent<Engine::UiRect>();
        const Engine::Vec2 centre = card->CanvasPivot();
        s.pictureOnCard = piece.y > 710 && std::fabs(drawn.x - centre.x) < card->sizeDelta.x / 2 &&
                          std::fabs(drawn.y - centre.y) < card->sizeDelta.y / 2;
    });
    ASSERT_EQ(seen.outcome, "fail");
    EXPECT_TRUE(seen.pictureOnCard);
}
