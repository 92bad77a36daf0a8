// SDL's mouse, finger, key and window events as the engine's pointers and back key.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/input/EventSystem.h"
#include "engine/render/gl/SdlEventPump.h"
#include "engine/runtime/TestSupport.h"

namespace engine {
namespace {

// Feeds hand-made SDL events straight to the pump, with no window or SDL event queue involved.
// What a test sends goes into the engine's EventSystem, and pointers and the back key are read
// there after a stepped frame.
class PumpTest : public ::testing::Test {
protected:
    // A 100 x 50 point window on a display with two pixels per point.
    const SdlEventPump::Size size{100, 50, 200, 100};

    bool Send(const SDL_Event& e) { return pump.Handle(e, &events(), size); }
    EventSystem& events() { return *t.context().Get<EventSystem>(); }

    // SDL_Event is a union, so the coordinates must go into the member that belongs to the type:
    // motion for a move, button for a press or release. Writing the wrong one would put them at
    // another event's offsets.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.which = which;
        }
        return e;
    }
    // Finger coordinates are fractions of the window from its top left corner, not points as for
    // the mouse.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Simple(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    }

    test::TestEngine t;
    SdlEventPump pump;
};

void ExpectAt(const PointerEventData* p, Vector2 where) {
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->position.x, where.x);
    EXPECT_FLOAT_EQ(p->position.y, where.y);
}

TEST_F(PumpTest, MouseBecomesTheMousePointerInDrawablePixelsFromTheBottom) {
    // Point (10, 20) comes out at its centre, in pixels, with y turned over: x = 10.5 * 2 = 21 and
    // y = 100 - 20.5 * 2 = 59.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    t.StepFrames(1);
    ExpectAt(events().GetPointer(PointerEventData::kMousePointerId), {21.f, 59.f});
    Send(Mouse(SDL_MOUSEMOTION, 60, 0));
    t.StepFrames(1);
    ExpectAt(events().GetPointer(PointerEventData::kMousePointerId), {121.f, 99.f});
    Send(Mouse(SDL_MOUSEBUTTONUP, 60, 0));
    t.StepFrames(1);
    EXPECT_EQ(events().pressedPointerCount(), 0);
}

TEST_F(PumpTest, FingersAreTheirOwnPointersWithIdsReused) {
    // Fractions scale by the drawable size with no half-point shift: (0.25, 0.25) gives x = 0.25 *
    // 200 = 50 and y = 100 - 0.25 * 100 = 75.
    Send(Finger(SDL_FINGERDOWN, 1001, 0.25f, 0.25f));
    Send(Finger(SDL_FINGERDOWN, 1002, 0.5f, 1.f));
    t.StepFrames(1);
    EXPECT_EQ(events().pressedPointerCount(), 2);
    ExpectAt(events().GetPointer(0), {50.f, 75.f});
    ExpectAt(events().GetPointer(1), {100.f, 0.f});

    Send(Finger(SDL_FINGERMOTION, 1002, 0.75f, 0.5f));
    // The release and the next press arrive within one frame, so id 0 must be free again as soon
    // as the release is handled. Finger 1002 keeps id 1 throughout.
    Send(Finger(SDL_FINGERUP, 1001, 0.25f, 0.25f));
    Send(Finger(SDL_FINGERDOWN, 1003, 1.f, 0.f));
    t.StepFrames(1);
    ExpectAt(events().GetPointer(0), {200.f, 100.f});  // the lifted finger's id serves the new one
    ExpectAt(events().GetPointer(1), {150.f, 50.f});
    EXPECT_EQ(pump.fingersDown(), 2);

    Send(Finger(SDL_FINGERMOTION, 4242, 0.1f, 0.1f));  // a finger never seen down: ignored
    t.StepFrames(1);
    EXPECT_EQ(events().pressedPointerCount(), 2);
}

TEST_F(PumpTest, MouseEventsMadeFromTouchesAreNotASecondPointer) {
    Send(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    // SDL marks mouse events it makes from touches with SDL_TOUCH_MOUSEID. Taken at face value,
    // this press would count the same touch twice, at the same spot.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 50, 25, SDL_TOUCH_MOUSEID));
    t.StepFrames(1);
    EXPECT_EQ(events().pressedPointerCount(), 1);
    EXPECT_EQ(events().GetPointer(PointerEventData::kMousePointerId), nullptr);
}

TEST_F(PumpTest, LosingFocusCancelsEveryGesture) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
    Send(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    t.StepFrames(1);
    ASSERT_EQ(events().pressedPointerCount(), 2);
    // No button or finger release is sent here: the focus event alone has to end both gestures, in
    // the pump's own state as well as in the event system.
    SDL_Event focus = Simple(SDL_WINDOWEVENT);
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Send(focus);
    t.StepFrames(1);
    EXPECT_EQ(events().pressedPointerCount(), 0);
    EXPECT_EQ(pump.fingersDown(), 0);
    EXPECT_FALSE(pump.mouseDown());
}

TEST_F(PumpTest, EscapeAndTheDeviceBackKeyAreTheBackKeyAndQuitIsReported) {
    struct Case {
        SDL_Keycode key;
        bool repeat;
        bool back;
    };
    // The third case holds Escape down: a repeat must not count as another press. Coming right
    // after a true case, it also shows that the flag lasts a single frame.
    for (const Case& c : {Case{SDLK_ESCAPE, false, true}, Case{SDLK_AC_BACK, false, true},
                          Case{SDLK_ESCAPE, true, false}, Case{SDLK_SPACE, false, false}}) {
        SDL_Event e = Simple(SDL_KEYDOWN);
        e.key.keysym.sym = c.key;
        e.key.repeat = c.repeat ? 1 : 0;
        EXPECT_FALSE(Send(e));
        t.StepFrames(1);
        EXPECT_EQ(events().backKeyDown(), c.back) << "key " << c.key << " repeat " << c.repeat;
    }
    // Handle returns true for the quit event, while the key events above return false whether or
    // not they were the back key.
    EXPECT_TRUE(Send(Simple(SDL_QUIT)));
    EXPECT_FALSE(pump.Handle(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), nullptr, size))
        << "no event system: nothing fed";
}

}  // namespace
}  // namespace engine
