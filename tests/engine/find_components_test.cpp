/*
 * Checks that the runtime's search for components by type gives the same result, in the same
 * order, as a plain walk of the scene. Found asks the runtime, Walked goes through the roots and
 * their children, and the test compares the two after each of a series of scene changes. The
 * components carry a short tag, so that a result reads as a list of strings.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/runtime.h"
#include "engine/template.h"

using namespace Engine;

namespace {

struct Tagged : Component {
    explicit Tagged(std::string t) : tag(std::move(t)) {}
    std::string tag;
};
// Adds nothing but a type of its own: a search for Tagged must also return these, and a search for
// Special just these.
struct Special : Tagged {
    using Tagged::Tagged;
};
// Unrelated to Tagged, so adding one must leave both searches unchanged.
struct Other : Component {};

// Searches from inside the destruction of its own subtree, where the search and a walk must
// agree too.
struct Searcher : Tagged {
    using Tagged::Tagged;
    // Both pointers stay null until a test sets them, and they are set together, since the hook
    // checks this one alone.
    std::vector<std::string>* found = nullptr;
    std::vector<std::string>* walked = nullptr;
    // Defined further down, as it needs Found and Walked.
    void OnDisable() override;
};

// What a search must return: a depth-first walk from the roots, own components first.
template <class T>
std::vector<std::string> Walked(const Runtime& runtime) {
    std::vector<std::string> tags;
    for (const ObjectRef& root : runtime.RootObjects()) {
        for (T* t : root->GetComponentsInChildren<T>()) {
            // The search leaves out components that are disabled or sit under an inactive object,
            // so the walk has to drop them as well.
            if (t->IsActiveAndEnabled()) tags.push_back(t->tag);
        }
    }
    return tags;
}

template <class T>
std::vector<std::string> Found(const Runtime& runtime) {
    std::vector<std::string> tags;
    for (T* t : runtime.FindComponents<T>()) tags.push_back(t->tag);
    return tags;
}

void Searcher::OnDisable() {
    if (!found) return;
    *found = Found<Tagged>(*Runtime::Current());
    *walked = Walked<Tagged>(*Runtime::Current());
}

}  // namespace

// The search is kept in an index; every way the scene changes must leave it agreeing with a
// fresh walk, in the same order.
TEST(FindComponents, AgreesWithAWalkOfTheSceneThroughEveryKindOfChange) {
    Runtime runtime;
    ObjectRef a = runtime.CreateObject("a");
    a->AddComponent<Tagged>("a1");
    ObjectRef b = runtime.CreateObject("b");
    b->AddComponent<Special>("b1");
    ObjectRef child = runtime.CreateObject("child", a);
    child->AddComponent<Tagged>("c1");
    a->AddComponent<Tagged>("a2");  // added later, still before the child's
    // Besides checking the start, this makes a first search before the changes, so the steps below
    // act on an index that is already in use.
    ASSERT_EQ(Found<Tagged>(runtime), (std::vector<std::string>{"a1", "a2", "c1", "b1"}));
    EXPECT_EQ(Found<Special>(runtime), std::vector<std::string>{"b1"});

    // The steps share one scene and build on each other, so their order matters: moving one
    // changes the expected lists further down.
    const std::vector<std::pair<const char*, std::function<void()>>> steps{
        {"a component on an object made after the first search",
         [&] { runtime.CreateObject("d")->AddComponent<Special>("d1"); }},
        {"an object moved under another", [&] { b->SetParent(child); }},
        {"an object moved back to the roots", [&] { child->SetParent({}); }},
        {"a disabled component", [&] { a->GetComponent<Tagged>()->SetEnabled(false); }},
        {"an inactive subtree", [&] { child->SetActive(false); }},
        {"the subtree active again", [&] { child->SetActive(true); }},
        {"a destroyed component",
         [&] {
             child->AddComponent<Tagged>("c2");
             runtime.RunFrame();
             // Gets the first Tagged on the object, which is c1, so c2 stays.
             runtime.Destroy(*child->GetComponent<Tagged>());
             runtime.RunFrame();
         }},
        {"a destroyed object", [&] {
             runtime.Destroy(b);
             runtime.RunFrame();
         }},
        {"a template copy", [&] {
             // Builds a small tree with a component on two levels; the copy goes under a, ahead of
             // the roots that come after it.
             const Template tree([](Runtime& rt) {
                 ObjectRef t = rt.CreateObject("t");
                 t->AddComponent<Special>("t1");
                 rt.CreateObject("u", t)->AddComponent<Tagged>("u1");
                 return t;
             });
             runtime.Instantiate(tree, a);
         }},
        {"a component of another type", [&] { a->AddComponent<Other>(); }},
        {"a subtree destroyed while one of its hooks searches",
         [&] {
             // Must outlive the frame below, in which the hook writes to them.
             std::vector<std::string> found, walked;
             ObjectRef doomed = runtime.CreateObject("doomed", a);
             auto& searcher = doomed->AddComponent<Searcher>("s1");
             runtime.CreateObject("inner", doomed)->AddComponent<Tagged>("s2");
             searcher.found = &found;
             searcher.walked = &walked;
             // Takes effect in the next frame, where the hook runs and searches.
             runtime.Destroy(doomed);
             runtime.RunFrame();
             EXPECT_EQ(found, walked);
             // Neither s1 nor s2 appears: while the subtree is being destroyed, its components
             // already count as gone.
             EXPECT_EQ(found, (std::vector<std::string>{"a2", "t1", "u1", "d1", "c2"}));
         }},
    };
    for (const auto& [what, step] : steps) {
        // Names the step in a failure message, since the checks are the same for all of them.
        SCOPED_TRACE(what);
        step();
        EXPECT_EQ(Found<Tagged>(runtime), Walked<Tagged>(runtime));
        EXPECT_EQ(Found<Special>(runtime), Walked<Special>(runtime));
    }
    // a1 is disabled, c1 and b1 are destroyed. d1 comes before c2 because child went back to the
    // end of the roots after d had been made.
    EXPECT_EQ(Found<Tagged>(runtime), (std::vector<std::string>{"a2", "t1", "u1", "d1", "c2"}));
}
