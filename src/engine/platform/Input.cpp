/*
 * Collects pointer events and back presses between frames and turns them into flags for one frame.
 * BeginFrame applies the queue and sets the flags, the getters read them during the frame, and
 * EndFrame clears all but the held one. The two calls must be paired, since a down or up flag
 * would otherwise stay true into later frames.
 */
#include "engine/platform/Input.h"

#include "engine/core/Time.h"

namespace Ombrix::Engine {

namespace {
struct InputState {
    std::vector<PointerEvent> queued;
    int queuedBack = 0;
    bool down = false;
    bool up = false;
    bool held = false;
    bool back = false;
    Vector2 position;
    std::function<bool(Vector2)> overUi;
    std::function<void(const PointerEvent&, int64_t)> observer;
};

InputState& State() {
    static InputState state;
    return state;
}
}  // namespace

void Input::Inject(PointerEvent event) {
    State().queued.push_back(event);
}
void Input::InjectBack() {
    ++State().queuedBack;
}

bool Input::GetPointerDown() {
    return State().down;
}
bool Input::GetPointerUp() {
    return State().up;
}
bool Input::GetPointer() {
    return State().held;
}
Vector2 Input::PointerPosition() {
    return State().position;
}
bool Input::BackPressed() {
    return State().back;
}

void Input::SetPointerOverUiHook(std::function<bool(Vector2)> hook) {
    State().overUi = std::move(hook);
}
bool Input::IsPointerOverUI() {
    return IsPointOverUI(State().position);
}
bool Input::IsPointOverUI(Vector2 p) {
    return State().overUi && State().overUi(p);
}

void Input::SetObserver(std::function<void(const PointerEvent&, int64_t)> observer) {
    State().observer = std::move(observer);
}

void Input::BeginFrame() {
    auto& s = State();
    s.back = s.queuedBack > 0;
    // One press is used up per frame: two queued presses make BackPressed true in two successive
    // frames.
    if (s.queuedBack > 0) --s.queuedBack;
    std::vector<PointerEvent> events;
    // Swapped out before the loop, so an event injected by the observer waits for the next frame
    // instead of changing the list being walked.
    events.swap(s.queued);
    for (const auto& e : events) {
        if (s.observer) s.observer(e, Time::frameCount);
        s.position = e.position;
        switch (e.type) {
            case PointerEventType::Down:
                // A second Down while held is no new press. A Down and an Up in the same queue set
                // both flags and leave held false.
                if (!s.held) s.down = true;
                s.held = true;
                break;
            case PointerEventType::Up:
                if (s.held) s.up = true;
                s.held = false;
                break;
            case PointerEventType::Move:
                break;
        }
    }
}

void Input::EndFrame() {
    auto& s = State();
    s.down = s.up = s.back = false;
}

void Input::Reset() {
    auto& s = State();
    // The UI hook outlives a reset; the observer and the queued events do not.
    auto hook = s.overUi;
    s = InputState{};
    s.overUi = std::move(hook);
}

}  // namespace Ombrix::Engine
