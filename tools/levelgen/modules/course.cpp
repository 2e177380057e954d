#include <algorithm>

#include "tools/levelgen/modules/modules.h"

namespace Zorvik::Brikolt::LevelGen {

namespace {
constexpr float kStop = 0.15f;
constexpr float kLedge = 0.15f;
constexpr float kPlank = 0.5f;

// The strip a course is laid on, measured from its near end (where the ramp stands).
struct Course {
    Scene& scene;
    const Strip& strip;
    Rng& rng;
    bool towardRight;
    float floor;
    float r;  // the balls' radius
    std::vector<int> planks;  // dropped into the notches over the pits
    std::vector<int> keeps;   // bridges that must stay asleep

    [[nodiscard]] float X(float fromNear) const { return strip.At(fromNear, towardRight); }
    void Ground(float a, float b, float top) const {
        scene.AddGround(strip, std::min(X(a), X(b)), std::max(X(a), X(b)), top);
    }
};

// One pit whose near edge is `pitNear`: a plank to drop into its notches, or a bridge across it.
// Gives the pit's far edge.
float LayPit(Course& c, bool drop, float pitNear, float width) {
    const float ledge = drop ? kLedge : 0.0f;
    const float pitFar = pitNear + width;
    const float mid = c.X((pitNear + pitFar) / 2);
    c.scene.AddHole(c.strip, std::min(c.X(pitNear), c.X(pitFar)), std::max(c.X(pitNear), c.X(pitFar)));
    if (drop) {
        // Notches either side of the pit take the plank with its top level with the floor.
        c.Ground(pitNear - ledge, pitNear, c.floor - kPlank);
        c.Ground(pitFar, pitFar + ledge, c.floor - kPlank);
        const float length = width + 2 * ledge - 0.06f;
        const float y = c.floor - kPlank / 2 + FallHeight(c.rng, 1.7f, 2.6f, c.strip.ceiling - c.floor - 0.05f);
        Level::PieceData plank = Crate(0, "Plank", {mid, y}, {length, kPlank}, c.scene.NextColour());
        if (c.scene.Has(kBoltsFrom) && c.rng.Chance(0.5f)) AddBolts(plank, 2);
        c.planks.push_back(c.scene.AddTarget(c.strip, plank));
        c.scene.Expect(c.planks.back(), mid - 0.05f, mid + 0.05f, c.floor - kPlank / 2 - 0.05f,
                       c.floor - kPlank / 2 + 0.05f);
    } else {
        // Already spanning the pit, asleep: it holds the balls up only while nobody wakes it.
        c.keeps.push_back(c.scene.Add(
            c.strip, Crate(0, "Bridge", {mid, c.floor - kPlank / 2}, {width - 0.04f, kPlank}, c.scene.NextColour())));
    }
    return pitFar;
}

// The pits after the ramp, with the floor between them; what room is left over is spread over the
// gaps before each pit and before the landing.
void LayPits(Course& c, const std::vector<Crossing>& pits, float rampRun, int balls) {
    std::vector<float> widths;
    float needed = rampRun + 0.1f + static_cast<float>(balls) * 2 * c.r + 0.25f + kStop;
    for (Crossing kind : pits) {
        widths.push_back(c.rng.Range(0.55f, 0.7f));
        needed += widths.back() + (kind == Crossing::Drop ? 2 * kLedge : 0.0f) + 0.25f;
    }
    float slack = c.strip.Width() - needed;
    if (slack < 0) {
        c.scene.Spoil("the course does not fit its strip");
        slack = 0;
    }
    std::vector<float> share(pits.size() + 1);
    float total = 0;
    for (float& s : share) total += (s = c.rng.Range(0.5f, 1.5f));

    float at = rampRun + 0.1f;
    float solidFrom = 0;
    for (std::size_t i = 0; i < pits.size(); ++i) {
        at += slack * share[i] / total + (i > 0 ? 0.25f : 0.0f);
        const bool drop = pits[i] == Crossing::Drop;
        const float ledge = drop ? kLedge : 0.0f;
        const float pitNear = at + ledge;
        c.Ground(solidFrom, pitNear - ledge, c.floor);
        at = LayPit(c, drop, pitNear, widths[i]) + ledge;
        solidFrom = at;
    }
    c.Ground(solidFrom, c.strip.Width(), c.floor);
}

// The first ball to go hangs lowest down the ramp; the one behind it rolls underneath.
// The last ball has the whole floor to roll: the check waits for it to stop.
std::vector<int> AddBalls(Course& c, int balls, float rampRun, float rampRise) {
    c.scene.Level().isToAddCheckDelay = true;
    c.scene.Level().delay = std::max(c.scene.Level().delay, 1.0f);
    std::vector<int> ballPieces;
    for (int i = 0; i < balls; ++i) {
        const float r = c.r;
        // Two balls: the second one a ball's width and a little further up the ramp.
        const float along = balls == 1 ? std::max(r + 0.06f, rampRun * c.rng.Range(0.3f, 0.45f))
                                       : (i == 0 ? rampRun - r - c.rng.Range(0.05f, 0.12f) : r + c.rng.Range(0.05f, 0.1f));
        const float surface = c.floor + rampRise * (1 - along / rampRun);
        const float y = surface + 3 * r + FallHeight(c.rng, 0.3f, 0.8f, c.strip.ceiling - surface - 4 * r);
        Level::PieceData ball = Ball(0, "Ball", {c.X(along), y}, r, c.scene.NextColour());
        // Later on, waking a ball gives it time to roll the course before the check.
        if (c.scene.Has(kRuntimeDelayFrom) && c.rng.Chance(0.6f)) {
            ball.isToAddCheckDelayOnRuntime = true;
            ball.checkDelayToAdd = 0.8f;
        }
        ballPieces.push_back(c.scene.AddTarget(c.strip, ball, true));
        // The first against the stop, the next against it: in line on the landing.
        const float centre = c.strip.Width() - kStop - r - 2 * r * static_cast<float>(i);
        c.scene.Expect(ballPieces.back(), c.X(centre - 0.1f), c.X(centre + 0.1f), c.floor + r - 0.05f,
                       c.floor + r + 0.05f);
    }
    return ballPieces;
}

}  // namespace

Task AddCourse(Scene& scene, Strip strip, Rng& rng, const std::vector<Crossing>& pits, int balls, bool towardRight) {
    const float floor = strip.base;
    const float r = scene.BallRadius(rng, 0.3f, 0.33f);
    Course c{scene, strip, rng, towardRight, floor, r, {}, {}};
    // Steep enough that a ball crosses the floor to the stop well before the check.
    const float rampRun = balls > 1 ? rng.Range(1.5f, 1.7f) : rng.Range(0.8f, 1.0f);
    const float rampRise = balls > 1 ? rng.Range(1.1f, 1.4f) : rng.Range(0.8f, 1.1f);
    LayPits(c, pits, rampRun, balls);

    std::vector<Vec2> ramp{{c.X(0), floor}, {c.X(rampRun), floor}, {c.X(0), floor + rampRise}};
    if (!towardRight) std::swap(ramp[0], ramp[1]);
    scene.AddStatic(Slab("Ramp", ramp));
    const float stopHeight = 2 * r + 0.5f;
    scene.AddStatic(Stop("Stop", {c.X(strip.Width() - kStop / 2), floor + stopHeight / 2}, {kStop, stopHeight}));
    const std::vector<int> ballPieces = AddBalls(c, balls, rampRun, rampRise);

    Play play = c.planks;
    rng.Shuffle(play);
    play.insert(play.end(), ballPieces.begin(), ballPieces.end());
    std::vector<Play> wrong;
    for (int keep : c.keeps) {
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
