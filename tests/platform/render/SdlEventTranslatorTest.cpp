/*
 * Builds SDL events by hand, runs them through SdlEventTranslator and checks the WindowEvents that
 * come out; two tests also pass WindowEvents on to PointerInput through feedInput. The translator
 * must be told the window and drawable sizes first, because positions and resize events depend on
 * them. Events the program has no use for, or that SDL duplicated from another device, come back
 * as an empty optional.
 */
#include "platform/render/SdlEventTranslator.h"

#include <string>

#include <gtest/gtest.h>

#include <SDL2/SDL_touch.h>

namespace pm::platform {
namespace {

using Type = WindowEvent::Type;

// SDL_Event is a union, so it is zeroed and then only the member that belongs to the type is
// filled in. A which of 0 stands for a real mouse; SDL_TOUCH_MOUSEID marks a mouse event that SDL
// made from a touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// SDL gives finger positions as fractions of the window from 0 to 1, with y pointing down. Device
// 1 stands for a real touch screen, while SDL_MOUSE_TOUCHID marks a touch made from the mouse. The
// finger id, 5 by default, is expected back as the pointer id.
SDL_Event finger(Uint32 type, float x, float y, SDL_TouchID device = 1, SDL_FingerID id = 5) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = device;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event key(Uint32 type, SDL_Keycode code) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = code;
    return event;
}

// The size fields of the event stay zero, so a translated resize has to take its size from
// somewhere else.
SDL_Event window(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

// The position is the expected one, in drawable pixels from the bottom-left corner. On a high
// density screen drawableSize is larger than windowSize.
struct PointerCase {
    std::string name;
    SDL_Event event;
    glm::ivec2 windowSize, drawableSize;
    Type type;
    PointerId pointer;
    glm::vec2 position;
};

TEST(SdlEventTranslatorTest, PointerEventsArriveInDrawablePixelsWithYUp) {
    // Mouse positions name a pixel, so the flip uses the last row: 960 - 1 - 20 = 939, and at
    // double density 1920 - 1 - 2 * 20 = 1879. Finger positions are continuous, so the flip has no
    // such offset: (1 - 0.25) * 960 = 720, and a finger at the very top gives 960.
    const PointerCase cases[] = {
        {"mouse down",
         mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20),
         {540, 960},
         {540, 960},
         Type::pointerDown,
         kMousePointer,
         {10, 939}},
        {"mouse up at the bottom-left pixel",
         mouseButton(SDL_MOUSEBUTTONUP, 0, 959),
         {540, 960},
         {540, 960},
         Type::pointerUp,
         kMousePointer,
         {0, 0}},
        {"mouse move, high density",
         mouseMotion(10, 20),
         {540, 960},
         {1080, 1920},
         Type::pointerMove,
         kMousePointer,
         {20, 1879}},
        {"finger down",
         finger(SDL_FINGERDOWN, 0.5f, 0.25f),
         {540, 960},
         {540, 960},
         Type::pointerDown,
         5,
         {270, 720}},
        {"finger motion, high density",
         finger(SDL_FINGERMOTION, 0.25f, 1.0f),
         {540, 960},
         {1080, 1920},
         Type::pointerMove,
         5,
         {270, 0}},
        {"finger up",
         finger(SDL_FINGERUP, 1.0f, 0.0f),
         {540, 960},
         {540, 960},
         Type::pointerUp,
         5,
         {540, 960}},
    };
    for (const PointerCase& pointerCase : cases) {
        SCOPED_TRACE(pointerCase.name);
        // A new translator for each case keeps the sizes and any state of one case out of the
        // next.
        SdlEventTranslator translator;
        translator.setSizes(pointerCase.windowSize, pointerCase.drawableSize);
        std::optional<WindowEvent> event = translator.translate(pointerCase.event);
        ASSERT_TRUE(event.has_value());
        EXPECT_EQ(event->type, pointerCase.type);
        EXPECT_EQ(event->pointer, pointerCase.pointer);
        EXPECT_FLOAT_EQ(event->position.x, pointerCase.position.x);
        EXPECT_FLOAT_EQ(event->position.y, pointerCase.position.y);
    }
}

TEST(SdlEventTranslatorTest, CopiesSynthesisedFromTheOtherDeviceAreDropped) {
    SdlEventTranslator translator;
    translator.setSizes({540, 960}, {540, 960});
    // The first six carry the id with which SDL marks a copy made from the other device. The last
    // comes from a real mouse and is dropped because of its button.
    const SDL_Event dropped[] = {
        mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID),
        mouseButton(SDL_MOUSEBUTTONUP, 1, 1, SDL_TOUCH_MOUSEID),
        mouseMotion(1, 1, SDL_TOUCH_MOUSEID),
        finger(SDL_FINGERDOWN, 0.5f, 0.5f, SDL_MOUSE_TOUCHID),
        finger(SDL_FINGERMOTION, 0.5f, 0.5f, SDL_MOUSE_TOUCHID),
        finger(SDL_FINGERUP, 0.5f, 0.5f, SDL_MOUSE_TOUCHID),
        mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, 0, SDL_BUTTON_RIGHT),
    };
    for (const SDL_Event& event : dropped) EXPECT_FALSE(translator.translate(event).has_value());
}

TEST(SdlEventTranslatorTest, OneTouchSeenTwiceCountsOnceInTheInput) {
    // What SDL delivers for one tap with both hints on: the finger and its mouse copy.
    SdlEventTranslator translator;
    translator.setSizes({540, 960}, {540, 960});
    PointerInput input;
    // Opens the one frame that the whole tap falls into.
    input.beginFrame();
    // The mouse copy sits at the same place as the finger, since half of 540 by 960 is 270 by 480.
    for (const SDL_Event& event : {finger(SDL_FINGERDOWN, 0.5f, 0.5f),
                                   mouseButton(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_TOUCH_MOUSEID)})
        if (auto translated = translator.translate(event)) feedInput(*translated, input);
    // The copy translates to nothing, so feedInput runs once. Counting both would leave two
    // touches down for one finger.
    EXPECT_EQ(input.touchCount(), 1);
    EXPECT_TRUE(input.held());

    for (const SDL_Event& event : {finger(SDL_FINGERUP, 0.5f, 0.5f),
                                   mouseButton(SDL_MOUSEBUTTONUP, 270, 480, SDL_TOUCH_MOUSEID)})
        if (auto translated = translator.translate(event)) feedInput(*translated, input);
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_FALSE(input.held());
    // No beginFrame came between the press and the release, so a tap shorter than a frame still
    // reports both.
    EXPECT_TRUE(input.pressedThisFrame());
    EXPECT_TRUE(input.releasedThisFrame());
}

TEST(SdlEventTranslatorTest, KeysAndWindowChanges) {
    SdlEventTranslator translator;
    // The two sizes differ so that the resize check below can tell pixels from window units.
    translator.setSizes({540, 960}, {1080, 1920});
    struct Case {
        SDL_Event event;
        Type type;
        Key key;
    };
    // A key without a value of its own is still reported, as Key::other. Window events carry the
    // same value because no key is involved.
    const Case cases[] = {
        {key(SDL_KEYDOWN, SDLK_SPACE), Type::keyDown, Key::space},
        {key(SDL_KEYUP, SDLK_ESCAPE), Type::keyUp, Key::escape},
        {key(SDL_KEYDOWN, SDLK_q), Type::keyDown, Key::other},
        {window(SDL_WINDOWEVENT_FOCUS_LOST), Type::focusLost, Key::other},
        {window(SDL_WINDOWEVENT_FOCUS_GAINED), Type::focusGained, Key::other},
        {window(SDL_WINDOWEVENT_MINIMIZED), Type::minimised, Key::other},
        {window(SDL_WINDOWEVENT_RESTORED), Type::restored, Key::other},
    };
    for (const Case& c : cases) {
        std::optional<WindowEvent> event = translator.translate(c.event);
        ASSERT_TRUE(event.has_value());
        EXPECT_EQ(event->type, c.type);
        EXPECT_EQ(event->key, c.key);
    }

    // The event itself holds no size, so 1080 by 1920 can only come from the drawable size given
    // to setSizes.
    std::optional<WindowEvent> resized = translator.translate(window(SDL_WINDOWEVENT_SIZE_CHANGED));
    ASSERT_TRUE(resized.has_value());
    EXPECT_EQ(resized->type, Type::resized);
    EXPECT_EQ(resized->size, glm::ivec2(1080, 1920)) << "the size in pixels, not window units";

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_TRUE(translator.translate(quit).has_value());
    EXPECT_EQ(translator.translate(quit)->type, Type::quit);
    // A window event without a counterpart, such as a move, gives an empty optional and not a
    // default event.
    EXPECT_FALSE(translator.translate(window(SDL_WINDOWEVENT_MOVED)).has_value());
}

TEST(SdlEventTranslatorTest, FeedingLostFocusAndResizesReachesTheInput) {
    PointerInput input;
    input.press(5, 5);
    WindowEvent resized;
    resized.type = Type::resized;
    resized.size = {720, 1280};
    feedInput(resized, input);
    EXPECT_EQ(input.screenWidth(), 720);
    EXPECT_EQ(input.screenHeight(), 1280);

    // Starts a new frame after the press, so the release seen below belongs to the loss of focus.
    // The pointer has to be let go here because the real button-up may never reach a window
    // without focus.
    input.beginFrame();
    WindowEvent lost;
    lost.type = Type::focusLost;
    feedInput(lost, input);
    EXPECT_FALSE(input.held());
    EXPECT_TRUE(input.releasedThisFrame());
}

}  // namespace
}  // namespace pm::platform
