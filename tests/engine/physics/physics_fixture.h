#pragma once
// A fresh runtime with a game's five layers (all colliding) and default gravity, and small scene
// builders.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/contact_listener2d.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_world2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/runtime.h"

namespace PhysicsTest {

using namespace Engine;

/// The layers these tests move objects between, as the game names them.
inline const std::vector<std::string> kTestLayers{"Default", "Active", "Deactive", "TempLayer", "Ignore Raycast"};

inline void ResetPhysicsSettings() {
    PhysicsLayers::Configure(kTestLayers);
    Physics2D::SetGravity({0.0f, -9.81f});
    Physics2D::SetQueriesHitTriggers(true);
}

struct PhysicsFixture : ::testing::Test {
    PhysicsFixture() { ResetPhysicsSettings(); }
    ~PhysicsFixture() override { ResetPhysicsSettings(); }

    /// A static box collider, by centre and full size.
    ObjectRef Ground(Vec3 centre = {0.0f, -0.5f, 0.0f}, Vec2 size = {20.0f, 1.0f}, std::string name = "ground") {
        ObjectRef o = runtime.CreateObject(std::move(name));
        o->SetPosition(centre);
        o->AddComponent<BoxCollider2D>().SetSize(size);
        return o;
    }

    /// A box with a body of this type, by centre and full size.
    ObjectRef Box(Vec3 centre, BodyType2D type = BodyType2D::Dynamic, Vec2 size = {1.0f, 1.0f},
                  std::string name = "box", ObjectRef parent = {}) {
        ObjectRef o = runtime.CreateObject(std::move(name), parent);
        o->SetPosition(centre);
        o->AddComponent<Rigidbody2D>().SetBodyType(type);
        o->AddComponent<BoxCollider2D>().SetSize(size);
        return o;
    }

    static Rigidbody2D& Body(ObjectRef o) { return *o->GetComponent<Rigidbody2D>(); }

    Runtime runtime;
};

/// Writes every contact notification it hears as "<tag> <what> <other object>".
class ContactJournal : public Component, public ContactListener2D {
public:
    ContactJournal(std::vector<std::string>& lines, std::string tag) : m_lines(lines), m_tag(std::move(tag)) {}

    bool WantsStays() const override { return true; }
    void OnTriggerEnter2D(Collider2D& other) override { Note("trigger-enter", other); }
    void OnTriggerStay2D(Collider2D& other) override {
        ++triggerStays;
        (void)other;
    }
    void OnTriggerExit2D(Collider2D& other) override { Note("trigger-exit", other); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        lastEnter = c;
        Note("enter", *c.otherCollider.Get());
    }
    void OnCollisionStay2D(const Collision2D& c) override {
        ++stays;
        (void)c;
    }
    void OnCollisionExit2D(const Collision2D& c) override { Note("exit", *c.otherCollider.Get()); }

    std::function<void(Collider2D& other)> onTriggerEnter;
    std::function<void(const Collision2D&)> onCollisionEnter;
    Collision2D lastEnter;
    int stays = 0;
    int triggerStays = 0;

private:
    void Note(const char* what, Collider2D& other) {
        m_lines.push_back(m_tag + " " + what + " " + other.Object().Name());
        if (std::string(what) == "trigger-enter" && onTriggerEnter) onTriggerEnter(other);
        if (std::string(what) == "enter" && onCollisionEnter) onCollisionEnter(lastEnter);
    }
    std::vector<std::string>& m_lines;
    std::string m_tag;
};

}  // namespace PhysicsTest
