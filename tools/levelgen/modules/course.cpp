#include <algorithm>

#include "tools/levelgen/modules/modules.h"

namespace Zorvik::Brikolt::LevelGen {

namespace {
constexpr float kStop = 0.15f;
constexpr float kLedge = 0.15f;
constexpr float kPlank = 0.5f;
}  // namespace

Task AddCourse(Scene& scene, Strip strip, Rng& rng, const std::vector<Crossing>& pits, int balls, bool towardRight) {
    const float floor = strip.base;
    const float r = scene.BallRadius(rng, 0.3f, 0.33f);
    auto X = [&](float fromNear) { return strip.At(fromNear, towardRight); };
    auto ground = [&](float a, float b, float top) {
        scene.AddGround(strip, std::min(X(a), X(b)), std::max(X(a), X(b)), top);
    };

    // Steep enough that a ball crosses the floor to the stop well before the check.
    const float rampRun = balls > 1 ? rng.Range(1.5f, 1.7f) : rng.Range(0.8f, 1.0f);
    const float rampRise = balls > 1 ? rng.Range(1.1f, 1.4f) : rng.Range(0.8f, 1.1f);
    std::vector<float> widths;
    float needed = rampRun + 0.1f + static_cast<float>(balls) * 2 * r + 0.25f + kStop;
    for (Crossing kind : pits) {
        widths.push_back(rng.Range(0.55f, 0.7f));
        needed += widths.back() + (kind == Crossing::Drop ? 2 * kLedge : 0.0f) + 0.25f;
    }
    // What is left is spread over the gaps before each pit and before the landing.
    float slack = strip.Width() - needed;
    if (slack < 0) {
        scene.Spoil("the course does not fit its strip");
        slack = 0;
    }
    std::vector<float> share(pits.size() + 1);
    float total = 0;
    for (float& s : share) total += (s = rng.Range(0.5f, 1.5f));

    std::vector<int> planks;
    std::vector<int> keeps;
    float at = rampRun + 0.1f;
    float solidFrom = 0;
    for (std::size_t i = 0; i < pits.size(); ++i) {
        at += slack * share[i] / total + (i > 0 ? 0.25f : 0.0f);
        const bool drop = pits[i] == Crossing::Drop;
        const float ledge = drop ? kLedge : 0.0f;
        const float pitNear = at + ledge, pitFar = pitNear + widths[i];
        ground(solidFrom, pitNear - ledge, floor);
        const float mid = X((pitNear + pitFar) / 2);
        scene.AddHole(strip, std::min(X(pitNear), X(pitFar)), std::max(X(pitNear), X(pitFar)));
        if (drop) {
            // Notches either side of the pit take the plank with its top level with the floor.
            ground(pitNear - ledge, pitNear, floor - kPlank);
            ground(pitFar, pitFar + ledge, floor - kPlank);
            const float length = widths[i] + 2 * ledge - 0.06f;
            const float y = floor - kPlank / 2 + FallHeight(rng, 1.7f, 2.6f, strip.ceiling - floor - 0.05f);
            Level::PieceData plank = Crate(0, "Plank", {mid, y}, {length, kPlank}, scene.NextColour());
            if (scene.Has(kBoltsFrom) && rng.Chance(0.5f)) AddBolts(plank, 2);
            planks.push_back(scene.AddTarget(strip, plank));
            scene.Expect(planks.back(), mid - 0.05f, mid + 0.05f, floor - kPlank / 2 - 0.05f,
                         floor - kPlank / 2 + 0.05f);
        } else {
            // Already spanning the pit, asleep: it holds the balls up only while nobody wakes it.
            keeps.push_back(scene.Add(
                strip, Crate(0, "Bridge", {mid, floor - kPlank / 2}, {widths[i] - 0.04f, kPlank}, scene.NextColour())));
        }
        at = pitFar + ledge;
        solidFrom = at;
    }
    ground(solidFrom, strip.Width(), floor);

    std::vector<Vec2> ramp{{X(0), floor}, {X(rampRun), floor}, {X(0), floor + rampRise}};
    if (!towardRight) std::swap(ramp[0], ramp[1]);
    scene.AddStatic(Slab("Ramp", ramp));
    const float stopHeight = 2 * r + 0.5f;
    scene.AddStatic(Stop("Stop", {X(strip.Width() - kStop / 2), floor + stopHeight / 2}, {kStop, stopHeight}));

    // The first ball to go hangs lowest down the ramp; the one behind it rolls underneath.
    // The last ball has the whole floor to roll: the check waits for it to stop.
    scene.Level().isToAddCheckDelay = true;
    scene.Level().delay = std::max(scene.Level().delay, 1.0f);
    std::vector<int> ballPieces;
    for (int i = 0; i < balls; ++i) {
        // Two balls: the second one a ball's width and a little further up the ramp.
        const float along = balls == 1 ? std::max(r + 0.06f, rampRun * rng.Range(0.3f, 0.45f))
                                       : (i == 0 ? rampRun - r - rng.Range(0.05f, 0.12f) : r + rng.Range(0.05f, 0.1f));
        const float surface = floor + rampRise * (1 - along / rampRun);
        const float y = surface + 3 * r + FallHeight(rng, 0.3f, 0.8f, strip.ceiling - surface - 4 * r);
        Level::PieceData ball = Ball(0, "Ball", {X(along), y}, r, scene.NextColour());
        // Later on, waking a ball gives it time to roll the course before the check.
        if (scene.Has(kRuntimeDelayFrom) && rng.Chance(0.6f)) {
            ball.isToAddCheckDelayOnRuntime = true;
            ball.checkDelayToAdd = 0.8f;
        }
        ballPieces.push_back(scene.AddTarget(strip, ball, true));
        // The first against the stop, the next against it: in line on the landing.
        const float centre = strip.Width() - kStop - r - 2 * r * static_cast<float>(i);
        scene.Expect(ballPieces.back(), X(centre - 0.1f), X(centre + 0.1f), floor + r - 0.05f, floor + r + 0.05f);
    }

    Play play = planks;
    rng.Shuffle(play);
    play.insert(play.end(), ballPieces.begin(), ballPieces.end());
    std::vector<Play> wrong;
    for (int keep : keeps) {
        Play woken = play;
        woken.insert(woken.begin(), keep);
        wrong.push_back(woken);
    }
    std::string name = "course:";
    for (Crossing kind : pits) name += kind == Crossing::Drop ? "D" : "K";
    if (balls > 1) name += "x" + std::to_string(balls);
    return {play, wrong, name};
}

}  // namespace Zorvik::Brikolt::LevelGen
