/*
 * Reduces SDL's mouse and finger events to one pointer stream of press, move and release. Handle
 * converts each event to a window point and passes it to Down, Moved or Up. Down records the owner
 * in m_source and m_finger, and Owns then admits only that owner's events until Up or Cancel
 * clears it. m_last keeps the held pointer's latest view position, which Cancel needs because it
 * has no event to read one from.
 */
#include "engine/window/pointer_feed.h"

#include "engine/input/pointer.h"

namespace Engine {

bool PointerFeed::Handle(const SDL_Event& event, const ViewMapping& mapping, Vec2 windowSize) {
    auto finger = [&](const SDL_TouchFingerEvent& f) { return Vec2{f.x * windowSize.x, f.y * windowSize.y}; };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports touches as a mouse; the finger events carry them already.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
            return Down(Source::Mouse, 0, {static_cast<float>(event.button.x), static_cast<float>(event.button.y)},
                        mapping);
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
            return Moved(Source::Mouse, 0, {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)},
                         mapping);
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
            return Up(Source::Mouse, 0, {static_cast<float>(event.button.x), static_cast<float>(event.button.y)},
                      mapping);
        case SDL_FINGERDOWN: return Down(Source::Finger, event.tfinger.fingerId, finger(event.tfinger), mapping);
        case SDL_FINGERMOTION: return Moved(Source::Finger, event.tfinger.fingerId, finger(event.tfinger), mapping);
        case SDL_FINGERUP: return Up(Source::Finger, event.tfinger.fingerId, finger(event.tfinger), mapping);
        default: return false;
    }
}

void PointerFeed::Cancel() {
    // With nothing held there is no press to end, so no release is sent.
    if (m_source == Source::None) return;
    m_source = Source::None;
    Pointer::Release(m_last);
}

bool PointerFeed::Owns(Source source, SDL_FingerID finger) const {
    // Fingers must match by id as well; the mouse is identified by its source alone.
    return m_source == source && (source != Source::Finger || m_finger == finger);
}

bool PointerFeed::Down(Source source, SDL_FingerID finger, Vec2 windowPoint, const ViewMapping& mapping) {
    // A second finger, or the mouse during a touch, cannot take over a held pointer.
    if (m_source != Source::None) return false;
    const std::optional<Vec2> view = mapping.ToView(windowPoint);
    // Ownership is not taken here, so dragging in from a bar never becomes a press.
    if (!view) return false;
    m_source = source;
    m_finger = finger;
    m_last = *view;
    Pointer::Press(m_last);
    return true;
}

bool PointerFeed::Moved(Source source, SDL_FingerID finger, Vec2 windowPoint, const ViewMapping& mapping) {
    if (Owns(source, finger)) {
        // Clamping keeps a drag alive beyond the view's edge.
        m_last = mapping.ToViewClamped(windowPoint);
        Pointer::Move(m_last);
        return true;
    }
    // A mouse that hovers (nothing held) still says where it is, while over the view.
    if (m_source != Source::None || source != Source::Mouse) return false;
    const std::optional<Vec2> view = mapping.ToView(windowPoint);
    if (!view) return false;
    // Hovering leaves m_last alone, since it matters only while a press is held.
    Pointer::Move(*view);
    return true;
}

bool PointerFeed::Up(Source source, SDL_FingerID finger, Vec2 windowPoint, const ViewMapping& mapping) {
    // Lifting a finger that was refused on the way down must not release the owner's press.
    if (!Owns(source, finger)) return false;
    m_source = Source::None;
    m_last = mapping.ToViewClamped(windowPoint);
    Pointer::Release(m_last);
    return true;
}

}  // namespace Engine
