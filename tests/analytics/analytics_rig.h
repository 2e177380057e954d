#pragma once
// A boot scene's analytics object (back end, remote configuration, reporter) over outboxes in a
// scratch data folder, with helpers to wait for the back end's answers and to read what each
// outbox received.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "analytics/analytics_manager.h"
#include "analytics/firebase_manager.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/main_thread_queue.h"
#include "engine/runtime.h"
#include "engine/store/prefs.h"
#include "engine/template.h"
#include "services/desktop_backend.h"
#include "services/outbox_reader.h"
#include "services/outbox_services.h"
#include "tests/services/temp_dir.h"

namespace Zorvik::Brikolt::Testing {

/// Resets what outlives a test in this process: stored settings, the log switch, readiness and
/// answers still queued for the main thread.
struct CleanProcess : ::testing::Test {
    void SetUp() override {
        Engine::Prefs::Use(Engine::PrefsStore::InMemory());
        FirebaseManager::ResetForTesting();
    }
    void TearDown() override {
        Engine::MainThreadQueue::Drain();
        Engine::Log::SetEnabled(true);
        FirebaseManager::ResetForTesting();
        Engine::Prefs::Use(nullptr);
    }
};

class AnalyticsRig {
public:
    /// With no back end settings the back end is left out: it never answers, so it is never ready.
    explicit AnalyticsRig(bool showLogs, std::optional<Services::BackendSettings> backendSettings = std::nullopt) {
        Services::AnalyticsServices services = Services::MakeOutboxServices(m_dir.Path());
        if (backendSettings) {
            m_backend = std::make_shared<Services::DesktopAnalyticsBackend>(*backendSettings, m_dir.Path());
            services.backend = m_backend;
        }
        m_scope.emplace(std::move(services));
        m_runtime.emplace();
        Engine::ObjectRef object = m_runtime->Instantiate(Engine::Template([showLogs](Engine::Runtime& r) {
            Engine::ObjectRef o = r.CreateObject("AnalyticsManager");
            auto& firebase = o->AddComponent<FirebaseManager>();
            firebase.showLogs = showLogs;
            auto& reporter = o->AddComponent<AnalyticsManager>();
            reporter.showLogs = showLogs;
            reporter.firebaseManager = &firebase;
            return o;
        }));
        reporter = object->GetComponent<AnalyticsManager>();
        firebase = object->GetComponent<FirebaseManager>();
    }

    ~AnalyticsRig() {
        m_runtime.reset();  // components go before the services they talk to
        m_scope.reset();
    }

    [[nodiscard]] Engine::Runtime& Runtime() { return *m_runtime; }
    [[nodiscard]] Services::DesktopAnalyticsBackend& Backend() { return *m_backend; }
    [[nodiscard]] const std::filesystem::path& DataDir() const { return m_dir.Path(); }

    /// Runs frames (and waits real time for the back end's threads) until `done`; false on timeout.
    template <class Done>
    bool RunUntil(Done done) {
        for (int i = 0; i < 1000 && !done(); ++i) {
            m_runtime->RunFrame();
            if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    /// Runs frames for a while longer, giving late answers time to arrive.
    void Settle() {
        for (int i = 0; i < 25; ++i) {
            m_runtime->RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    /// Runs until the back end is ready and its one fetch has been asked for.
    bool BecomeReady() {
        return RunUntil([&] { return FirebaseManager::IsFirebaseInitialized() && m_backend->FetchCount() == 1; });
    }

    /// From now on, Received() reports only lines written after this call.
    void Mark() {
        for (const char* service : kServices) m_mark[service] = Services::ReadOutbox(File(service)).calls.size();
    }

    /// The calls the outbox received since Mark(), as JSON text without their sequence number.
    [[nodiscard]] std::vector<std::string> Received(const std::string& service) const {
        std::vector<std::string> lines;
        const Services::OutboxContents contents = Services::ReadOutbox(File(service));
        const auto it = m_mark.find(service);
        for (std::size_t i = it == m_mark.end() ? 0 : it->second; i < contents.calls.size(); ++i) {
            nlohmann::ordered_json call = contents.calls[i];
            call.erase("seq");
            lines.push_back(call.dump());
        }
        return lines;
    }

    [[nodiscard]] std::filesystem::path File(const std::string& service) const {
        return Services::OutboxDir(m_dir.Path()) / (service + ".jsonl");
    }

    static constexpr const char* kServices[] = {"progression", "events", "attribution", "revenue"};

    Engine::Ref<AnalyticsManager> reporter;
    Engine::Ref<FirebaseManager> firebase;

private:
    TempDir m_dir;
    std::shared_ptr<Services::DesktopAnalyticsBackend> m_backend;
    std::optional<Services::ServicesScope> m_scope;
    std::optional<Engine::Runtime> m_runtime;
    std::map<std::string, std::size_t> m_mark;
};

}  // namespace Zorvik::Brikolt::Testing
