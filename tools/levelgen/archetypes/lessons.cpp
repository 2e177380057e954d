// The archetypes that are one idea on its own, the way a player first meets it.

#include <algorithm>

#include "tools/levelgen/archetypes/archetypes.h"
#include "tools/levelgen/modules/modules.h"

namespace Brikolt::LevelGen {

namespace {

const Strip kRoom{};

// `count` strips side by side across the room, the split points drawn a little off centre.
std::vector<Strip> Split(int count, Rng& rng) {
    std::vector<Strip> strips;
    const float width = kRoom.Width() / static_cast<float>(count);
    float x0 = kRoom.x0;
    for (int i = 0; i < count; ++i) {
        float x1 = i + 1 == count ? kRoom.x1 : kRoom.x0 + width * static_cast<float>(i + 1) + rng.Range(-0.2f, 0.2f);
        strips.push_back({x0, x1});
        x0 = x1;
    }
    return strips;
}

}  // namespace

Draft DesignDrop(const Recipe& recipe, Rng& rng) {
    Scene scene;
    std::vector<Task> tasks;
    const int count = std::clamp(recipe.size, 1, 3);
    for (const Strip& strip : Split(count, rng)) tasks.push_back(AddDrop(scene, strip, rng, count == 1));
    Draft draft = scene.Finish("drop", tasks, rng);
    draft.teaching = true;
    return draft;
}

Draft DesignPosts(const Recipe&, Rng& rng) {
    Scene scene;
    std::vector<Task> tasks{AddPosts(scene, kRoom, rng)};
    Draft draft = scene.Finish("posts", tasks, rng);
    draft.teaching = true;
    return draft;
}

Draft DesignTube(const Recipe& recipe, Rng& rng) {
    Scene scene;
    const int caps = recipe.difficulty >= 0.9f ? 2 : (recipe.difficulty >= 0.5f ? 1 : 0);
    std::vector<Task> tasks{AddTube(scene, kRoom, rng, std::clamp(recipe.size, 2, 5), caps, rng.Chance(0.5f))};
    return scene.Finish("tube", tasks, rng);
}

Draft DesignClear(const Recipe& recipe, Rng& rng) {
    Scene scene;
    std::vector<Task> tasks;
    const int count = std::clamp(recipe.size, 1, 2);
    int i = 0;
    for (const Strip& strip : Split(count, rng)) {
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
    Scene scene;
    std::vector<Crossing> pits(static_cast<std::size_t>(std::clamp(recipe.size, 1, 2)), Crossing::Keep);
    std::vector<Task> tasks{AddCourse(scene, kRoom, rng, pits, 1, rng.Chance(0.5f))};
    return scene.Finish("keep", tasks, rng);
}

Draft DesignBridge(const Recipe& recipe, Rng& rng) {
    Scene scene;
    std::vector<Crossing> pits(static_cast<std::size_t>(std::clamp(recipe.size, 1, 2)), Crossing::Drop);
    const int balls = recipe.difficulty >= 0.5f && pits.size() == 1 ? 2 : 1;
    std::vector<Task> tasks{AddCourse(scene, kRoom, rng, pits, balls, rng.Chance(0.5f))};
    return scene.Finish("bridge", tasks, rng);
}

Draft DesignCourse(const Recipe& recipe, Rng& rng) {
    Scene scene;
    // Two balls need the length of a second pit for their longer ramp and landing.
    const int balls = std::clamp(recipe.size, 1, 2);
    std::vector<Crossing> pits{Crossing::Drop, Crossing::Keep};
    rng.Shuffle(pits);
    if (balls == 2) pits.pop_back();
    std::vector<Task> tasks{AddCourse(scene, kRoom, rng, pits, balls, rng.Chance(0.5f))};
    return scene.Finish("course", tasks, rng);
}

Draft DesignShelf(const Recipe& recipe, Rng& rng) {
    Scene scene;
    std::vector<Task> tasks;
    for (const Strip& strip : Split(std::clamp(recipe.size, 1, 2), rng)) tasks.push_back(AddShelf(scene, strip, rng));
    return scene.Finish("shelf", tasks, rng);
}

}  // namespace Brikolt::LevelGen
