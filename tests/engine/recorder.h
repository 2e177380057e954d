#pragma once
// A component that writes every lifecycle call it gets into a shared journal.

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"

namespace EngineTest {

using Journal = std::vector<std::string>;

class Recorder : public Engine::Component {
public:
    Recorder(Journal& journal, std::string tag) : m_journal(journal), m_tag(std::move(tag)) {}
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnFixedStep() override { Note("fixed"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

private:
    void Note(const char* what) { m_journal.push_back(m_tag + ":" + what); }
    Journal& m_journal;
    std::string m_tag;
};

// Same, but runs before default-order components.
class EarlyRecorder : public Recorder {
public:
    static constexpr int kExecutionOrder = -10;
    using Recorder::Recorder;
};

}  // namespace EngineTest
