#include "tools/levelgen/scene.h"

#include <algorithm>
#include <map>

namespace Zorvik::Brikolt::LevelGen {

namespace {
// The second piece of a step taken together follows the first this long after it (seconds).
constexpr float kTogetherPause = 0.4f;
// Where the bolt tray's seats sit: above every piece, below the top of the view.
constexpr float kBoltSeatY = 4.55f;

// Names repeat across modules ("Ball"); numbered, a failure message names one thing.
template <typename Things>
void NumberRepeats(Things& things) {
    std::map<std::string, int> uses, seen;
    for (const auto& thing : things) ++uses[thing.name];
    for (auto& thing : things) {
        if (uses[thing.name] > 1) thing.name += "-" + std::to_string(++seen[thing.name]);
    }
}

// The tasks' plays taken in turns, `owners` naming whose turn each tap is.
Play MergeTurns(const std::vector<std::size_t>& owners, const std::vector<Play>& plays) {
    Play merged;
    std::vector<std::size_t> next(plays.size(), 0);
    for (std::size_t owner : owners) {
        const Play& own = plays[owner];
        if (next[owner] < own.size()) merged.push_back(own[next[owner]++]);
    }
    // A wrong play may be longer than the task's solution: its extra taps come last.
    for (std::size_t p = 0; p < plays.size(); ++p) {
        for (; next[p] < plays[p].size(); ++next[p]) merged.push_back(plays[p][next[p]]);
    }
    return merged;
}

// Pieces meant to go together become one step wherever the merge left them side by side.
void JoinTogether(std::vector<Level::AutoHintStepData>& steps, const std::vector<std::pair<int, int>>& together) {
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
        const int a = steps[i].progressList.front().propIndex, b = steps[i + 1].progressList.front().propIndex;
        if (steps[i].isToInteractWithMultipleProps ||
            std::find(together.begin(), together.end(), std::pair{a, b}) == together.end()) {
            continue;
        }
        steps[i].isToInteractWithMultipleProps = true;
        steps[i].progressList.push_back({b, kTogetherPause});
        steps.erase(steps.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    }
}

// One tray seat for every bolt, in a row under the top of the view.
void SeatBolts(Level::LevelData& level) {
    int bolts = 0;
    for (const auto& piece : level.pieces) bolts += static_cast<int>(piece.bolts.size());
    for (int i = 0; i < bolts; ++i) {
        level.boltSeats.push_back({(static_cast<float>(i) - static_cast<float>(bolts - 1) / 2) * 0.45f, kBoltSeatY, 0});
    }
}

}  // namespace

float FallHeight(Rng& rng, float low, float high, float most) { return std::min(rng.Range(low, high), most); }

int Scene::Add(const Strip& strip, Level::PieceData piece) {
    const float top = piece.pose.position.y + BoundsOf(piece).high.y;
    if (top > strip.ceiling + 1e-3f) Spoil(piece.name + " reaches above its part of the room");
    piece.propIndex = static_cast<int>(m_draft.level.pieces.size());
    m_draft.level.pieces.push_back(std::move(piece));
    return m_draft.level.pieces.back().propIndex;
}

int Scene::AddTarget(const Strip& strip, Level::PieceData piece, bool round) {
    int index = Add(strip, std::move(piece));
    m_draft.targets.push_back(index);
    if (round) m_draft.round.push_back(index);
    return index;
}

void Scene::AddGround(const Strip& strip, float x0, float x1, float top) {
    if (x1 - x0 < 0.01f) return;
    if (strip.OnRoomFloor()) {
        m_floor.push_back({x0, x1, top});
        return;
    }
    const float bottom = std::min(top, strip.base) - kShelfThickness;
    AddStatic(Block("Deck-" + std::to_string(++m_decks), {(x0 + x1) / 2, (top + bottom) / 2}, {x1 - x0, top - bottom},
                    "Ground"));
}

void Scene::AddHole(const Strip& strip, float x0, float x1) {
    if (strip.OnRoomFloor()) return;
    const float top = strip.base - kShelfThickness - 0.25f;
    m_draft.level.failZones.push_back(Zone("Hole-" + std::to_string(m_draft.level.failZones.size() + 1),
                                           {(x0 + x1) / 2, top - 0.15f}, {x1 - x0, 0.3f}));
}

Draft Scene::Finish(std::string archetype, const std::vector<Task>& tasks, Rng& rng) {
    Draft draft = std::move(m_draft);
    draft.archetype = std::move(archetype);
    for (const Task& task : tasks) draft.makeup += (draft.makeup.empty() ? "" : " ") + task.name;
    AddRoom(draft.level, m_floor);
    NumberRepeats(draft.level.pieces);
    NumberRepeats(draft.level.staticParts);
    // Which task each tap of the solution belongs to; a shuffle of the tasks' turns.
    std::vector<std::size_t> owners;
    for (std::size_t p = 0; p < tasks.size(); ++p) owners.insert(owners.end(), tasks[p].play.size(), p);
    rng.Shuffle(owners);
    std::vector<Play> own;
    for (const Task& task : tasks) own.push_back(task.play);
    SetSolution(draft.level, MergeTurns(owners, own));
    JoinTogether(draft.level.solution, m_together);
    SeatBolts(draft.level);
    for (std::size_t p = 0; p < tasks.size(); ++p) {
        for (const Play& wrong : tasks[p].wrongPlays) {
            std::vector<Play> plays = own;
            plays[p] = wrong;
            draft.wrongPlays.push_back(MergeTurns(owners, plays));
        }
    }
    return draft;
}

}  // namespace Zorvik::Brikolt::LevelGen
