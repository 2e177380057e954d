// The archetypes that are one idea on its own, the way a player first meets it.

#include <algorithm>

#include "tools/levelgen/archetypes/archetypes.h"
#include "tools/levelgen/modules/modules.h"

namespace Zorvik::Brikolt::LevelGen {

namespace {

const Strip kRoom{};

// The whole room, or now and then a deck across it higher up, so that levels of one idea
// differ in more than their sizes.
Strip Room(Rng& rng) {
    Strip room = kRoom;
    if (rng.Chance(0.6f)) room.base = rng.Range(-3.0f, -1.0f);
    return room;
}

// `count` strips side by side across the room, the split points drawn a little off centre.
std::vector<Strip> Split(int count, Rng& rng, Strip room = kRoom) {
    std::vector<Strip> strips;
    const float width = kRoom.Width() / static_cast<float>(count);
    float x0 = kRoom.x0;
    for (int i = 0; i < count; ++i) {
        float x1 = i + 1 == count ? kRoom.x1 : kRoom.x0 + width * static_cast<float>(i + 1) + rng.Range(-0.2f, 0.2f);
        Strip strip = room;
        strip.x0 = x0;
        strip.x1 = x1;
        strips.push_back(strip);
        x0 = x1;
    }
    return strips;
}

}  // namespace

Draft DesignDrop(const Recipe& recipe, Rng& rng) {
    Scene scene(recipe.level);
    std::vector<Task> tasks;
    const int count = std::clamp(recipe.size, 1, 3);
    for (const Strip& strip : Split(count, rng)) tasks.push_back(AddDrop(scene, strip, rng, count == 1));
    Draft draft = scene.Finish("drop", tasks, rng);
    draft.teaching = true;
    return draft;
}

Draft DesignPosts(const Recipe& recipe, Rng& rng) {
    Scene scene(recipe.level);
    std::vector<Task> tasks{AddPosts(scene, kRoom, rng)};
    Draft draft = scene.Finish("posts", tasks, rng);
    draft.teaching = true;
    return draft;
}

Draft DesignTube(const Recipe& recipe, Rng& rng) {
    Scene scene(recipe.level);
    const int caps = recipe.difficulty >= 0.9f ? 2 : (recipe.difficulty >= 0.5f ? 1 : 0);
    std::vector<Task> tasks{AddTube(scene, kRoom, rng, std::clamp(recipe.size, 2, 5), caps, rng.Chance(0.5f))};
    return scene.Finish("tube", tasks, rng);
}

Draft DesignClear(const Recipe& recipe, Rng& rng) {
    Scene scene(recipe.level);
    std::vector<Task> tasks;
    const int count = std::clamp(recipe.size, 1, 2);
    int i = 0;
    for (const Strip& strip : Split(count, rng, Room(rng))) {
        Blocker blocker = Blocker::Resting;
        if (recipe.difficulty >= 0.6f) {
            blocker = i == 0 ? Blocker::Free : Blocker::Hanging;
        } else if (recipe.difficulty >= 0.3f) {
            blocker = count == 1 || i == 1 ? Blocker::Hanging : Blocker::Resting;
        }
        // Side by side, the pits go to the outsides so neither ball can roll into its neighbour.
        const bool pitOnRight = count == 1 ? rng.Chance(0.5f) : i == 1;
        tasks.push_back(AddClear(scene, strip, rng, blocker, pitOnRight));
        ++i;
    }
    return scene.Finish("clear", tasks, rng);
}

Draft DesignKeep(const Recipe& recipe, Rng& rng) {
    Scene scene(recipe.level);
    const Strip room = Room(rng);
    std::vector<Crossing> pits(static_cast<std::size_t>(std::clamp(recipe.size, 1, 2)), Crossing::Keep);
    // Two balls, so the order they are woken in matters as well.
    std::vector<Task> tasks{AddCourse(scene, room, rng, pits, pits.size() == 1 ? 2 : 1, rng.Chance(0.5f))};
    return scene.Finish("keep", tasks, rng);
}

Draft DesignBridge(const Recipe& recipe, Rng& rng) {
    Scene scene(recipe.level);
    const Strip room = Room(rng);
    std::vector<Crossing> pits(static_cast<std::size_t>(std::clamp(recipe.size, 1, 2)), Crossing::Drop);
    const int balls = recipe.difficulty >= 0.5f && pits.size() == 1 ? 2 : 1;
    std::vector<Task> tasks{AddCourse(scene, room, rng, pits, balls, rng.Chance(0.5f))};
    return scene.Finish("bridge", tasks, rng);
}

Draft DesignCourse(const Recipe& recipe, Rng& rng) {
    Scene scene(recipe.level);
    const Strip room = Room(rng);
    // Two balls need the length of a second pit for their longer ramp and landing.
    const int balls = std::clamp(recipe.size, 1, 2);
    std::vector<Crossing> pits{Crossing::Drop, Crossing::Keep};
    rng.Shuffle(pits);
    if (balls == 2) pits.pop_back();
    std::vector<Task> tasks{AddCourse(scene, room, rng, pits, balls, rng.Chance(0.5f))};
    return scene.Finish("course", tasks, rng);
}

Draft DesignShelf(const Recipe& recipe, Rng& rng) {
    Scene scene(recipe.level);
    std::vector<Task> tasks;
    // A shelf is flung in any order, so a wedge to clear first stands beside it and asks for one.
    const std::vector<Strip> strips = Split(2, rng, Room(rng));
    const bool shelfLeft = rng.Chance(0.5f);
    tasks.push_back(AddShelf(scene, strips[shelfLeft ? 0 : 1], rng));
    const Blocker blocker = recipe.size >= 2 || recipe.difficulty >= 0.3f ? Blocker::Hanging : Blocker::Resting;
    tasks.push_back(AddClear(scene, strips[shelfLeft ? 1 : 0], rng, blocker, shelfLeft));
    return scene.Finish("shelf", tasks, rng);
}

}  // namespace Zorvik::Brikolt::LevelGen
