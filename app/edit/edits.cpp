/*
 * Builds the editor's changes as closures over a level's JSON. A factory captures its arguments by
 * value and touches nothing; the selection is looked up when the closure runs, against the
 * document it is handed. A missing key or index throws there, and LevelDocument::Apply, which runs
 * edits on a copy, drops the half-made change. Pieces are tied to targets, solution taps and
 * tutorial steps by propIndex, while targetProps and targetPositions are tied to each other by
 * array index, so edits that add or delete must keep both links in step.
 */
#include "app/edit/edits.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/edit/palette.h"
#include "engine/json/pretty_json.h"

namespace Zorvik::Brikolt::App {

using Json = nlohmann::ordered_json;

namespace {

Json N(double value) { return Engine::JsonNumber(value); }

// A negative index turns into a huge one, so the range checks of `at` and `erase` reject it like
// one past the end.
std::size_t At(int index) { return static_cast<std::size_t>(index); }

// The object a selection names, for changing; throws (and so refuses the edit) when missing.
Json& Object(Json& level, Selection s) {
    // For the level itself the object is the whole document, and index and place are ignored.
    if (s.kind == EditableKind::Level) return level;
    if (s.kind == EditableKind::Target) return level.at("targetPositions").at(At(s.index)).at("positionList").at(At(s.place));
    return level.at(ListOf(s.kind)).at(At(s.index));
}

// The result lies in (-180, 180]. fmod leaves d between -360 and 360 with the sign of the input,
// so one correction is enough: 190 gives -170, -180 gives 180, and 540 gives 180.
double Wrapped(double degrees) {
    double d = std::fmod(degrees, 360.0);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

// Removes every element of `list` (an array, if there) that `drop` picks.
template <class Drop>
void RemoveIf(Json& level, const char* key, Drop drop) {
    // An absent key stays absent; without this test level[key] below would create it. A list that
    // loses its last element stays in the file as an empty array.
    if (!level.contains(key)) return;
    Json kept = Json::array();
    for (Json& item : level[key]) {
        if (!drop(item)) kept.push_back(std::move(item));
    }
    level[key] = std::move(kept);
}

// Entry i of targetProps owns entry i of targetPositions, so both are erased at the same index;
// dropping one alone would hand later targets to the wrong pieces.
void RemoveTarget(Json& level, int target) {
    level.at("targetProps").erase(At(target));
    level.at("targetPositions").erase(At(target));
}

// Everything that names the piece with `propIndex` goes with it.
void ForgetPiece(Json& level, int propIndex) {
    if (auto target = std::optional<int>{}; level.contains("targetProps")) {
        const Json& props = level["targetProps"];
        // The loop just notes the index, because `props` refers to the very array that
        // RemoveTarget shrinks.
        for (std::size_t t = 0; t < props.size(); ++t) {
            if (props[t] == propIndex) target = static_cast<int>(t);
        }
        if (target) RemoveTarget(level, *target);
    }
    if (level.contains("solution")) {
        for (Json& step : level["solution"]) {
            RemoveIf(step, "progressList", [&](const Json& tap) { return tap.value("propIndex", -1) == propIndex; });
        }
        // Runs after the taps are gone: a step whose last tap was this piece's is now empty and
        // goes too, while a step shared with other pieces stays.
        RemoveIf(level, "solution", [](const Json& step) { return step["progressList"].empty(); });
    }
    RemoveIf(level, "tutorial", [&](const Json& step) { return step.value("propIndex", -1) == propIndex; });
    // This list holds bare indexes, not objects, so the element itself is compared.
    RemoveIf(level, "tutorialAllProps", [&](const Json& index) { return index == propIndex; });
}

// One above the highest index in use, with gaps left alone: pieces 0 and 3 give 4, and no pieces
// give 0. A piece without the key counts as 0.
int FreshPropIndex(const Json& level) {
    int next = 0;
    for (const Json& piece : level.value("pieces", Json::array())) next = std::max(next, piece.value("propIndex", 0) + 1);
    return next;
}

}  // namespace

// The const_cast lets reading and editing share one lookup. It holds as long as Object uses `at`
// and never `[]`, which would insert missing keys into a const level. The pointer leads into
// `level`, so it lasts only until that document is changed.
const Json* Selected(const Json& level, Selection s) {
    try {
        return &Object(const_cast<Json&>(level), s);
    } catch (const nlohmann::json::exception&) {
        return nullptr;
    }
}

// `piece` is a position in the pieces array, not a propIndex; the piece's propIndex is read first
// and then searched for in targetProps. The first match wins.
std::optional<int> TargetOfPiece(const Json& level, int piece) {
    if (!level.contains("pieces") || At(piece) >= level["pieces"].size() || !level.contains("targetProps"))
        return std::nullopt;
    const Json& propIndex = level["pieces"][At(piece)]["propIndex"];
    const Json& props = level["targetProps"];
    for (std::size_t t = 0; t < props.size(); ++t) {
        if (props[t] == propIndex) return static_cast<int>(t);
    }
    return std::nullopt;
}

Edit PlaceEdit(int entry, int size, Engine::Vec2 at) {
    return [=](Json& level) { PlaceEntry(level, entry, size, at); };
}

Edit MoveEdit(Selection s, Engine::Vec2 to) {
    return [=](Json& level) {
        Json& position = Object(level, s).at("position");
        // Just x and y are written, so a third coordinate in the file keeps its value.
        position.at(0) = N(to.x);
        position.at(1) = N(to.y);
    };
}

Edit RotateEdit(Selection s, double degrees) {
    return [=](Json& level) {
        Json& object = Object(level, s);
        // `[]` adds a null rotation when the file has none, which the last branch reads as 0
        // degrees. In an array the third number is the turn about z. Either way the sum is
        // wrapped: 170 turned by 15 is written as -175.
        Json& rotation = object["rotation"];
        if (rotation.is_array()) {
            rotation.at(2) = N(Wrapped(rotation.at(2).get<double>() + degrees));
        } else {
            rotation = N(Wrapped((rotation.is_number() ? rotation.get<double>() : 0.0) + degrees));
        }
    };
}

Edit ScaleEdit(Selection s, double factor) {
    return [=](Json& level) {
        // Thrown when the edit runs, not when it is built; Apply shows this text to the author as
        // the reason.
        if (s.kind == EditableKind::Target) throw std::invalid_argument("a target has no scale of its own");
        Json& scale = Object(level, s)["scale"];
        if (scale.is_array()) {
            // Scales x and y at most and leaves a third number alone. A missing scale counts as 1
            // in the other branch, so a factor of 2 writes 2.
            for (std::size_t axis = 0; axis < scale.size() && axis < 2; ++axis)
                scale[axis] = N(scale[axis].get<double>() * factor);
        } else {
            scale = N((scale.is_number() ? scale.get<double>() : 1.0) * factor);
        }
    };
}

Edit DuplicateEdit(Selection s) {
    return [=](Json& level) {
        // A full copy, not a reference, since it is changed and then pushed into the list it came
        // from.
        Json copy = Object(level, s);
        Json& position = copy.at("position");
        position.at(0) = N(position.at(0).get<double>() + 0.5);
        position.at(1) = N(position.at(1).get<double>() + 0.5);
        if (s.kind == EditableKind::Target) {
            level.at("targetPositions").at(At(s.index)).at("positionList").push_back(std::move(copy));
            return;
        }
        if (copy.contains("name")) copy["name"] = copy["name"].get<std::string>() + "-copy";
        // A new index keeps the links of the original its own: the copy starts with no target,
        // solution taps or tutorial steps.
        if (s.kind == EditableKind::Piece) copy["propIndex"] = FreshPropIndex(level);
        level.at(ListOf(s.kind)).push_back(std::move(copy));
    };
}

Edit DeleteEdit(Selection s) {
    return [=](Json& level) {
        if (s.kind == EditableKind::Target) {
            Json& places = level.at("targetPositions").at(At(s.index)).at("positionList");
            places.erase(At(s.place));
            // A target with no allowed place left is removed whole, along with its entry in
            // targetProps. `places` is dangling after this call.
            if (places.empty()) RemoveTarget(level, s.index);
            return;
        }
        Json& list = level.at(ListOf(s.kind));
        // Copied before the erase because the propIndex is needed afterwards to clear what refers
        // to the piece.
        const Json object = list.at(At(s.index));
        list.erase(At(s.index));
        if (s.kind == EditableKind::Piece) ForgetPiece(level, object.value("propIndex", -1));
    };
}

Edit AddTargetEdit(int piece) {
    return [=](Json& level) {
        const Json object = level.at("pieces").at(At(piece));  // a copy: adding keys below moves the level's
        const Json& from = object.at("position");
        // The place keeps the piece's x, goes one lower in y and gets a fixed z: a piece at [1, 2]
        // gives [1, 1, -0.01].
        Json place{{"position", Json::array({from.at(0), N(from.at(1).get<double>() - 1), -0.01})}};
        if (std::optional<int> target = TargetOfPiece(level, piece)) {
            level["targetPositions"].at(At(*target)).at("positionList").push_back(std::move(place));
            return;
        }
        Json& props = level["targetProps"];
        if (!props.is_array()) props = Json::array();
        Json& positions = level["targetPositions"];
        if (!positions.is_array()) positions = Json::array();
        // The new entry goes to the index its propIndex will get from the push_back below. With 2
        // props and 3 positions it is inserted at 2, ahead of the unpaired entry, and the prop
        // lands at 2 as well.
        positions.insert(positions.begin() + static_cast<std::ptrdiff_t>(std::min(props.size(), positions.size())),
                         Json{{"positionList", Json::array({std::move(place)})}});
        props.push_back(object.at("propIndex"));
    };
}

Edit FieldEdit(Selection s, const std::string& path, Json value) {
    return [=](Json& level) {
        // Fields of a target sit on its targetPositions entry and hold for all its places, so
        // `place` is not used here, unlike in Object.
        Json& object = s.kind == EditableKind::Target ? level.at("targetPositions").at(At(s.index)) : Object(level, s);
        constexpr std::string_view kEvery = "/colliders/*/";
        if (path.starts_with(kEvery)) {
            const Json::json_pointer rest("/" + path.substr(kEvery.size()));
            for (Json& collider : object.at("colliders")) collider[rest] = value;
            return;
        }
        // Missing parents are created on the way, so "/body/mass" works on a piece that has no
        // body yet.
        object[Json::json_pointer(path)] = value;
    };
}

Edit BudgetEdit(int moves) {
    return [=](Json& level) { level["totalMoves"] = moves; };
}

Edit SolutionEdit(const std::vector<RecordedTap>& taps, int moves, double joinWithin) {
    return [=](Json& level) {
        const double offset = level.value("timeOffset", 0.1);
        Json steps = Json::array();
        for (std::size_t i = 0; i < taps.size(); ++i) {
            const double gap = i == 0 ? 0 : taps[i].seconds - taps[i - 1].seconds;
            // The gap is taken from the previous tap, not from the start of the step, so close
            // taps chain: with a limit of 0.1, taps at 0, 0.08 and 0.16 seconds form one step. The
            // later two are written with a delay of 0.1 if timeOffset is 0.1, since 0.08 is below
            // it.
            if (i > 0 && gap <= joinWithin) {
                Json& step = steps.back();
                step["isToInteractWithMultipleProps"] = true;
                step["progressList"].push_back(
                    Json{{"propIndex", taps[i].propIndex}, {"timeDelay", N(std::max(gap, offset))}});
                continue;
            }
            steps.push_back(Json{{"progressList", Json::array({Json{{"propIndex", taps[i].propIndex}}})}});
        }
        // A joined step keeps its keys in the order the shipped levels write them.
        for (Json& step : steps) {
            // Steps of a single tap carry no such flag and stay as they are.
            if (!step.contains("isToInteractWithMultipleProps")) continue;
            Json list = step["progressList"];
            step = Json{{"progressList", std::move(list)}, {"isToInteractWithMultipleProps", true}};
        }
        level["solution"] = std::move(steps);
        level["totalMoves"] = moves;
    };
}

Edit TutorialEdit(int step) {
    return [=](Json& level) {
        const int propIndex = level.at("solution").at(At(step)).at("progressList").at(0).at("propIndex").get<int>();
        Json& tutorial = level["tutorial"];
        if (!tutorial.is_array()) tutorial = Json::array();
        const std::size_t before = tutorial.size();
        // Works as a switch: the piece's steps are removed first, and if the size did not change
        // there were none, so the branch below adds one. `before` has to be read ahead of this
        // call.
        RemoveIf(level, "tutorial", [&](const Json& t) { return t.value("propIndex", -1) == propIndex; });
        if (level["tutorial"].size() == before) {
            // In solution order, so the pointer walks the solution.
            Json ordered = Json::array();
            for (const Json& s : level["solution"]) {
                const int p = s["progressList"][0]["propIndex"].get<int>();
                // Keeps the pieces already pointed at and lets in the new one. With solution
                // pieces 4, 7, 9 and a tutorial on 9, choosing the step of 4 gives 4, 9.
                const bool wanted = p == propIndex || std::any_of(level["tutorial"].begin(), level["tutorial"].end(),
                                                                  [&](const Json& t) { return t["propIndex"] == p; });
                if (wanted) ordered.push_back(Json{{"propIndex", p}, {"hintLocalPosition", Json::array({0, 0, 0})}});
            }
            level["tutorial"] = std::move(ordered);
        }
        // Locked until their step comes: only the pieces the tutorial points at. The tutorial
        // never frees a piece it has no step for, so locking one would leave it locked.
        Json locked = Json::array();
        for (const Json& t : level["tutorial"]) {
            // A piece that opens two solution steps can have two tutorial entries but is listed
            // here once.
            if (std::find(locked.begin(), locked.end(), t["propIndex"]) == locked.end()) locked.push_back(t["propIndex"]);
        }
        level["tutorialAllProps"] = std::move(locked);
    };
}

}  // namespace Zorvik::Brikolt::App
