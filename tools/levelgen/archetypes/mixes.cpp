// The archetypes that put ideas together: side by side on the floor, or one above the other.

#include <algorithm>
#include <utility>

#include "tools/levelgen/archetypes/archetypes.h"
#include "tools/levelgen/modules/modules.h"

namespace Zorvik::Brikolt::LevelGen {

namespace {

enum class Small { Drop, Posts, ClearResting, ClearHanging, ClearFree, Shelf };

// The small puzzles a difficulty may draw from: the gentler ones drop out as it rises.
std::vector<Small> Pool(float difficulty) {
    if (difficulty < 0.35f) return {Small::Drop, Small::ClearResting, Small::Shelf, Small::Posts, Small::ClearHanging};
    if (difficulty < 0.7f)
        return {Small::ClearResting, Small::ClearHanging, Small::Shelf, Small::ClearFree, Small::Posts};
    return {Small::ClearHanging, Small::ClearFree, Small::Shelf, Small::ClearResting};
}

// `outward`: which side of the strip faces the room's wall, where a pit is safest.
Task AddSmall(Scene& scene, const Strip& strip, Rng& rng, Small kind, bool outwardRight) {
    switch (kind) {
        case Small::Drop: return AddDrop(scene, strip, rng);
        case Small::Posts: return AddPosts(scene, strip, rng);
        case Small::ClearResting: return AddClear(scene, strip, rng, Blocker::Resting, outwardRight);
        case Small::ClearHanging: return AddClear(scene, strip, rng, Blocker::Hanging, outwardRight);
        case Small::ClearFree: return AddClear(scene, strip, rng, Blocker::Free, outwardRight);
        case Small::Shelf: return AddShelf(scene, strip, rng);
    }
    return {};
}

Small Pick(const std::vector<Small>& pool, Rng& rng) {
    return pool[static_cast<std::size_t>(rng.Between(0, static_cast<int>(pool.size()) - 1))];
}

// Two small puzzles across `band`, split a little off centre.
void AddPair(Scene& scene, const Strip& band, Rng& rng, float difficulty, std::vector<Task>& tasks) {
    const auto pool = Pool(difficulty);
    const float split = band.Mid() + rng.Range(-0.2f, 0.2f);
    Strip left = band, right = band;
    left.x1 = split;
    right.x0 = split;
    Small a = Pick(pool, rng), b = Pick(pool, rng);
    if (a == Small::Posts && b == Small::Posts) b = Small::Shelf;
    tasks.push_back(AddSmall(scene, left, rng, a, false));
    tasks.push_back(AddSmall(scene, right, rng, b, true));
}

// The floor under a deck across the room with its top at `shelf`, and the deck.
std::pair<Strip, Strip> Decks(float shelf) {
    Strip lower{};
    lower.ceiling = shelf - kShelfThickness - 0.7f;
    Strip upper{};
    upper.base = shelf;
    return {lower, upper};
}

enum class Gadget { Belt, Push, Weigh, Unlock, Split };

Gadget GadgetNamed(const std::string& name) {
    if (name == "belt") return Gadget::Belt;
    if (name == "push") return Gadget::Push;
    if (name == "weigh") return Gadget::Weigh;
    if (name == "unlock") return Gadget::Unlock;
    return Gadget::Split;
}

// `towardRight`: the side of the strip its cup or slot goes to.
Task AddGadget(Scene& scene, const Strip& strip, Rng& rng, Gadget kind, bool towardRight) {
    switch (kind) {
        case Gadget::Belt: return AddBelt(scene, strip, rng, towardRight);
        case Gadget::Push: return AddHammer(scene, strip, rng, Hit::Push, towardRight);
        case Gadget::Weigh: return AddHammer(scene, strip, rng, Hit::Weigh, towardRight);
        case Gadget::Unlock: return AddHammer(scene, strip, rng, Hit::Unlock, towardRight);
        case Gadget::Split: return AddSplit(scene, strip, rng);
    }
    return {};
}

}  // namespace

Draft DesignGadget(const Recipe& recipe, Rng& rng) {
    Scene scene(recipe.level);
    std::vector<Task> tasks;
    // The mechanism takes the wider share; the wedge beside it gives the taps an order.
    const bool gadgetRight = rng.Chance(0.5f);
    const float split = (gadgetRight ? -1.0f : 1.0f) * rng.Range(0.1f, 0.3f);
    Strip gadget{}, rest{};
    (gadgetRight ? gadget.x0 : gadget.x1) = split;
    (gadgetRight ? rest.x1 : rest.x0) = split;
    tasks.push_back(AddGadget(scene, gadget, rng, GadgetNamed(recipe.archetype), gadgetRight));
    tasks.push_back(
        AddClear(scene, rest, rng, recipe.difficulty >= 0.5f ? Blocker::Hanging : Blocker::Resting, !gadgetRight));
    return scene.Finish(recipe.archetype, tasks, rng);
}

Draft DesignGadgets(const Recipe& recipe, Rng& rng) {
    Scene scene(recipe.level);
    std::vector<Task> tasks;
    const auto [lower, upper] = Decks(rng.Range(-1.3f, -0.8f));
    AddPair(scene, lower, rng, recipe.difficulty, tasks);
    const std::size_t below = tasks.size();
    // Two different mechanisms, each facing its own wall.
    std::vector<Gadget> kinds{Gadget::Belt, Gadget::Push, Gadget::Weigh, Gadget::Unlock, Gadget::Split};
    rng.Shuffle(kinds);
    const float split = rng.Range(-0.2f, 0.2f);
    Strip left = upper, right = upper;
    left.x1 = split;
    right.x0 = split;
    tasks.push_back(AddGadget(scene, left, rng, kinds[0], false));
    tasks.push_back(AddGadget(scene, right, rng, kinds[1], true));
    for (std::size_t i = below; i < tasks.size(); ++i) tasks[i].name = (i == below ? "/ " : "") + tasks[i].name;
    return scene.Finish("gadgets", tasks, rng);
}

Draft DesignTwin(const Recipe& recipe, Rng& rng) {
    Scene scene(recipe.level);
    std::vector<Task> tasks;
    AddPair(scene, Strip{}, rng, recipe.difficulty, tasks);
    return scene.Finish("twin", tasks, rng);
}

Draft DesignDecker(const Recipe& recipe, Rng& rng) {
    Scene scene(recipe.level);
    std::vector<Task> tasks;
    const auto [lower, upper] = Decks(rng.Range(-1.0f, -0.3f));
    const float d = recipe.difficulty;
    const bool right = rng.Chance(0.5f);

    // Below: a ball's course, or two small puzzles.
    if (rng.Chance(0.5f)) {
        std::vector<Crossing> pits{d < 0.5f ? Crossing::Keep : Crossing::Drop};
        if (d >= 0.4f && rng.Chance(0.6f)) pits.push_back(rng.Chance(0.5f) ? Crossing::Drop : Crossing::Keep);
        rng.Shuffle(pits);
        tasks.push_back(AddCourse(scene, lower, rng, pits, 1, right));
    } else {
        AddPair(scene, lower, rng, d, tasks);
    }
    // Above: whatever brings the level to about its size.
    const std::size_t below = tasks.size();
    const int left = recipe.size - static_cast<int>(scene.Level().pieces.size());
    const float roll = rng.Range(0.0f, 1.0f);
    if (left >= 3 && left <= 4 && roll < 0.4f) {
        const int caps = d >= 0.6f && left >= 4 ? 1 : 0;
        tasks.push_back(AddTube(scene, upper, rng, left - caps, caps, !right));
    } else if (left >= 5 || (left == 4 && roll < 0.7f)) {
        // A short tube against one wall, a small puzzle beside it.
        const bool tubeLeft = rng.Chance(0.5f);
        const float split = tubeLeft ? rng.Range(0.5f, 0.7f) : rng.Range(-0.7f, -0.5f);
        Strip tube = upper, rest = upper;
        (tubeLeft ? tube.x1 : tube.x0) = split;
        (tubeLeft ? rest.x0 : rest.x1) = split;
        tasks.push_back(AddTube(scene, tube, rng, 2, d >= 0.6f && left >= 5 ? 1 : 0, !tubeLeft));
        // The puzzle beside the tube takes what the level still needs: one piece or two.
        const auto pool = left - static_cast<int>(tasks.back().play.size()) <= 1 && d < 0.5f
                              ? std::vector<Small>{Small::Drop}
                              : Pool(d);
        tasks.push_back(AddSmall(scene, rest, rng, Pick(pool, rng), !tubeLeft));
    } else if (left >= 3) {
        AddPair(scene, upper, rng, d, tasks);
    } else {
        const auto pool = Pool(d);
        tasks.push_back(AddSmall(scene, upper, rng, Pick(pool, rng), rng.Chance(0.5f)));
    }
    for (std::size_t i = below; i < tasks.size(); ++i) tasks[i].name = (i == below ? "/ " : "") + tasks[i].name;
    return scene.Finish("decker", tasks, rng);
}

}  // namespace Zorvik::Brikolt::LevelGen
