/*
 * Takes the analytics back end from a cold start to fetched remote values through a chain of
 * asynchronous steps: dependency check, initialisation, defaults, fetch and activation. OnFireBase
 * starts the chain, and each later step begins in the answer to the one before it, so the order
 * holds without blocking the game. The answers pass through OnMainThread, so the code that follows
 * them runs on the main thread. The ready flag goes up in the middle of the chain, so it says
 * nothing about whether the remote values have arrived.
 */
#include "analytics/firebase_manager.h"

#include <chrono>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/log.h"
#include "engine/main_thread_queue.h"
#include "engine/ref.h"
#include "services/service_registry.h"

namespace Services = Zorvik::Brikolt::Services;

namespace {

// The back end answers on its own threads. This hands an answer to the main thread, where it
// runs only if the component is still alive then.
template <class... Args>
std::function<void(Args...)> OnMainThread(Engine::Ref<FirebaseManager> owner,
                                          std::type_identity_t<std::function<void(FirebaseManager&, Args...)>> work) {
    // The component is looked up only when the queued job runs, so an answer that comes after it
    // is gone is dropped. The arguments are copied into the job, because the back end's own call
    // may have returned by then.
    return [owner, work = std::move(work)](Args... args) {
        Engine::MainThreadQueue::Post([owner, work, args...] {
            if (FirebaseManager* self = owner.Get()) work(*self, args...);
        });
    };
}

constexpr std::string_view kUserPropertySignUpMethod = "sign_up_method";

}  // namespace

void FirebaseManager::PrintStatus(std::string_view msg) const {
    if (showLogs) Engine::Log::Info(msg);
}

void FirebaseManager::OnFireBase() {
    Services::Backend().CheckAndFixDependencies(
        OnMainThread<Services::DependencyStatus>(this, [](FirebaseManager& self, Services::DependencyStatus status) {
            self._dependencyStatus = status;
            if (status == Services::DependencyStatus::Available) {
                // Only Available leads on. With any other status the chain ends here and the ready
                // flag is left as it was.
                self.InitializeFirebase();
            } else {
                Engine::Log::Write("Could not resolve all Firebase dependencies: " + Services::NameOf(status));
            }
        }));
}

void FirebaseManager::InitializeFirebase() {
    Services::Events().SetAnalyticsCollectionEnabled(true);
    Services::Events().SetUserProperty(kUserPropertySignUpMethod, "Google");
    // Raised before the defaults and the fetch are asked for, so a slow or failed fetch does not
    // hold back readiness.
    _firebaseInitialized = true;
    Services::Backend().SetLogLevel(showLogs ? Services::BackendLogLevel::Verbose : Services::BackendLogLevel::Error);
    // The set of defaults is empty because the game reads no remote value. The outcome is ignored,
    // so the fetch starts however this step ended.
    Services::Backend().SetDefaults(
        {}, OnMainThread<Services::TaskOutcome>(
                this, [](FirebaseManager& self, Services::TaskOutcome) { self.FetchDataAsync(); }));
}

void FirebaseManager::FetchDataAsync() {
    PrintStatus("Fetching data...");
    Services::Backend().Fetch(std::chrono::seconds(0), OnMainThread<Services::TaskOutcome>(
                                                           this, [](FirebaseManager& self, Services::TaskOutcome task) {
                                                               self.FetchComplete(task);
                                                           }));
}

void FirebaseManager::FetchComplete(Services::TaskOutcome task) {
    switch (task) {
        case Services::TaskOutcome::Canceled: PrintStatus("Fetch canceled."); break;
        case Services::TaskOutcome::Faulted: PrintStatus("Fetch encountered an error."); break;
        case Services::TaskOutcome::Completed: PrintStatus("Fetch completed successfully!"); break;
    }
    // The outcome in `task` is only logged; the fetch information read here decides whether
    // anything is activated.
    const Services::FetchInfo info = Services::Backend().Info();
    switch (info.lastFetchStatus) {
        case Services::LastFetchStatus::Success:
            // The fetch time is copied into the callback because `info` is a local that no longer
            // exists when activation answers.
            Services::Backend().Activate(OnMainThread<bool>(this, [fetchTime = info.fetchTime](FirebaseManager& self, bool) {
                self.PrintStatus("Remote data loaded and ready (last fetch time " + Services::DateTimeText(fetchTime) +
                            ").");
            }));
            break;
        case Services::LastFetchStatus::Failure:
            switch (info.lastFetchFailureReason) {
                case Services::FetchFailureReason::Throttled:
                    PrintStatus("Fetch throttled until " + Services::DateTimeText(info.throttledEndTime));
                    break;
                case Services::FetchFailureReason::Error: PrintStatus("Fetch failed for unknown reason"); break;
                case Services::FetchFailureReason::Invalid: break;
            }
            break;
        case Services::LastFetchStatus::Pending: PrintStatus("Latest Fetch call still pending."); break;
    }
}
