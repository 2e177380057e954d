#include <algorithm>

#include "tools/levelgen/modules/modules.h"

namespace Zorvik::Brikolt::LevelGen {

namespace {
constexpr float kStop = 0.15f;
constexpr float kPlateWall = 0.06f;
constexpr float kPlateDepth = 0.16f;

// A latch held in the air over the slot (`over` is where it would rest on the ledge); the hit
// frees it. Gives its piece.
int AddLatch(Scene& scene, const Strip& strip, Rng& rng, const std::string& name, Vec2 over, Vec2 size,
             Level::ForceReceiverData& receiver) {
    const float y = over.y + rng.Range(0.5f, 1.3f);
    Level::PieceData latch = Crate(0, name, {over.x, y}, size, scene.NextColour());
    Wake(latch);
    latch.body.freezePositionX = latch.body.freezePositionY = latch.body.freezeRotation = true;
    latch.mechanisms.positionConstraints = Level::PositionConstraintsData{};
    const int target = scene.AddTarget(strip, latch);
    receiver.onForceReceive.push_back({name, Level::EventOperation::SetPositionConstraint, ""});
    return target;
}

// A parcel resting on the ledge at `at` that the hit shoves into the slot, first giving it a
// random weight when it weighs. Gives its piece.
int AddParcel(Scene& scene, const Strip& strip, Rng& rng, const std::string& name, Vec2 at, Vec2 size, Hit hit,
              Level::ForceReceiverData& receiver) {
    Level::PieceData parcel = Crate(0, name, at, size, scene.NextColour());
    Wake(parcel);
    if (hit == Hit::Weigh) {
        // Light enough that the hit lands it in its slot on every attempt's draw.
        parcel.mechanisms.randomWeight = Level::RandomWeightData{0.8f, 1.15f};
        receiver.onForceReceive.push_back({name, Level::EventOperation::SetRandomMass, ""});
    }
    const int target = scene.AddTarget(strip, parcel);
    // Enough to slide the heaviest off the ledge; the stop catches the lightest.
    receiver.forceAmountToReceive = hit == Hit::Weigh ? rng.Range(3.0f, 3.4f) : rng.Range(2.6f, 3.2f);
    return target;
}

}  // namespace

Task AddHammer(Scene& scene, Strip strip, Rng& rng, Hit hit, bool towardRight) {
    const float floor = strip.base;
    auto X = [&](float fromFar) { return strip.At(fromFar, !towardRight); };
    const float far = towardRight ? 1.0f : -1.0f;
    scene.AddGround(strip, strip.x0, strip.x1, floor);

    const Vec2 size{rng.Range(0.5f, 0.58f), rng.Range(0.5f, 0.62f)};
    const float slot = size.x + rng.Range(0.15f, 0.3f);
    const float ledgeFar = kStop + slot;
    const float ledgeNear = strip.Width() - 0.03f;
    const float ledgeTop = floor + rng.Range(0.45f, 0.8f);
    scene.AddStatic(Block(scene.Name("Ledge"), {X((ledgeFar + ledgeNear) / 2), (floor + ledgeTop) / 2},
                          {ledgeNear - ledgeFar, ledgeTop - floor}));
    // A shoved parcel flies over the slot: the stop is tall enough to catch it.
    const float stopTop = ledgeTop + size.y + 0.6f;
    scene.AddStatic(Stop(scene.Name("SlotStop"), {X(kStop / 2), (floor + stopTop) / 2}, {kStop, stopTop - floor}));

    const float r = rng.Range(0.25f, 0.29f);
    const float plateInner = 2 * r + 0.08f;
    const float plateOuter = plateInner + 2 * kPlateWall;
    // The parcel sits on the ledge next to the slot, the plate beyond it; a latch hangs over the
    // slot and leaves the ledge to the plate.
    const float parcelAt = ledgeFar + 0.06f + size.x / 2;
    const float plateFar = hit == Hit::Unlock ? ledgeFar + 0.1f : parcelAt + size.x / 2 + 0.06f;
    if (plateFar + plateOuter > ledgeNear + 1e-3f) scene.Spoil("the hammer's plate does not fit its strip");
    const float plateAt = plateFar + plateOuter / 2;

    Level::StaticPartData plate = Cup(scene.Name("Plate"), X(plateAt), ledgeTop, plateInner, kPlateDepth, kPlateWall);
    Level::ForceReceiverData receiver;
    std::string moved;
    Task task;
    int target = 0;
    if (hit == Hit::Unlock) {
        moved = scene.Name("Latch");
        target = AddLatch(scene, strip, rng, moved, {X(kStop + slot / 2), ledgeTop + size.y / 2}, size, receiver);
        task.name = "unlock";
    } else {
        moved = scene.Name("Parcel");
        target = AddParcel(scene, strip, rng, moved, {X(parcelAt), ledgeTop + size.y / 2}, size, hit, receiver);
        receiver.forceReceiveDirection = {far, 0.3f};
        task.name = hit == Hit::Weigh ? "weigh" : "push";
    }
    receiver.bodyToApplyForce = moved;
    plate.mechanisms.forceReceiver = receiver;
    scene.AddStatic(plate);
    scene.Expect(target, X(kStop), X(ledgeFar), floor, floor + std::max(size.x, size.y) / 2 + 0.1f);

    const float low = ledgeTop + kPlateDepth + r + 0.3f;
    const float hammerY = low + FallHeight(rng, 0.6f, 1.6f, strip.ceiling - low - r);
    Level::PieceData hammerPiece = Ball(0, scene.Name("Hammer"), {X(plateAt), hammerY}, r, scene.NextColour());
    hammerPiece.mechanisms.forceApplier = true;
    const int hammer = scene.Add(strip, hammerPiece);
    scene.Level().isToAddCheckDelay = true;
    scene.Level().delay = std::max(scene.Level().delay, 1.5f);
    task.play = {hammer};
    // Tapping what the hammer should move throws it away instead.
    task.wrongPlays = {{target}};
    return task;
}

}  // namespace Zorvik::Brikolt::LevelGen
