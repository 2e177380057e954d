#pragma once
// Brings up the analytics back end and fetches and activates the remote configuration once per
// run. It publishes one fact: whether the back end is ready. Every answer of the back end is
// moved to the main thread before this component acts on it.

#include <string_view>

#include "engine/component.h"
#include "services/analytics_backend.h"

class FirebaseManager : public Engine::Component {
public:
    /// Starts the dependency check; on Available the back end is initialised and fetched.
    void OnFireBase();
    /// Whether the back end is ready; false until initialisation has run, then true for the run.
    [[nodiscard]] static bool IsFirebaseInitialized() { return _firebaseInitialized; }
    /// Turns collection on, marks the back end ready, sets its log level and starts the fetch.
    void InitializeFirebase();
    /// Fetches the remote configuration, never from cache.
    void FetchDataAsync();
    /// Logs how the fetch ended and activates fetched values.
    void FetchComplete(Zorvik::Brikolt::Services::TaskOutcome task);
    /// The game reads no remote value.
    static void GetRemoteData() {}
    /// A status line, written while `showLogs` is on.
    void PrintStatus(std::string_view msg) const;

    /// Status lines and a verbose back end; set with the reporter's switch by whoever builds the
    /// pair (the two components do not reach for each other).
    bool showLogs = false;

    /// The last answer of the dependency check.
    [[nodiscard]] Zorvik::Brikolt::Services::DependencyStatus DependencyStatus() const { return _dependencyStatus; }

    /// Tests only: forget readiness, as a new process would.
    static void ResetForTesting() { _firebaseInitialized = false; }

private:
    Zorvik::Brikolt::Services::DependencyStatus _dependencyStatus =
        Zorvik::Brikolt::Services::DependencyStatus::UnavailableOther;
    static inline bool _firebaseInitialized = false;
};
