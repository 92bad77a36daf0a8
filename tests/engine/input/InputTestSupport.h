// A headless scene for the input tests: a main camera at the origin looking along +z with the
// world's touch raycaster, touch areas in front of it, and handlers that write down what they hear.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/input/EventSystem.h"
#include "engine/input/TouchCollider.h"
#include "engine/input/TouchRaycaster.h"
#include "engine/render/Camera.h"
#include "engine/runtime/TestSupport.h"

namespace inputtest {

using Journal = std::vector<std::string>;

/// Every handler interface; writes "<object>.<event>" and keeps the latest event's data.
class AllHandlers : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler,
                    public engine::IPointerClickHandler,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler {
public:
    explicit AllHandlers(Journal& journal) : journal_(journal) {}

    void OnPointerDown(engine::PointerEventData& e) override { Note("Down", e); }
    void OnPointerUp(engine::PointerEventData& e) override { Note("Up", e); }
    void OnPointerClick(engine::PointerEventData& e) override { Note("Click", e); }
    void OnBeginDrag(engine::PointerEventData& e) override {
        Note("BeginDrag", e);
        if (onBeginDrag) onBeginDrag(e);
    }
    void OnDrag(engine::PointerEventData& e) override { Note("Drag", e); }
    void OnEndDrag(engine::PointerEventData& e) override { Note("EndDrag", e); }

    engine::PointerEventData last;
    std::function<void(engine::PointerEventData&)> onBeginDrag;

private:
    void Note(const char* what, engine::PointerEventData& e) {
        std::string line = gameObject().name;
        line += '.';
        line += what;
        journal_.push_back(line);
        last = e;
    }
    Journal& journal_;
};

/// Only a click handler.
class ClickOnly : public engine::Component, public engine::IPointerClickHandler {
public:
    void OnPointerClick(engine::PointerEventData&) override { ++clicks; }
    int clicks = 0;
};

class InputFixture {
public:
    static constexpr int kWidth = 800, kHeight = 600;

    InputFixture() : t(Options()) {
        engine::GameObject& cam = t.Create("Camera");
        cam.tag = engine::Camera::kMainCameraTag;
        camera = &cam.AddComponent<engine::Camera>();
        raycaster = &cam.AddComponent<engine::TouchRaycaster>();
        events().SetDragThreshold(10.f);
    }
    static engine::EngineOptions Options() {
        engine::EngineOptions o;
        o.screenWidth = kWidth;
        o.screenHeight = kHeight;
        return o;
    }

    engine::EventSystem& events() { return *t.context().Get<engine::EventSystem>(); }

    /// A touch area of `size` at world `position` (z is its depth in front of the camera).
    engine::GameObject& Area(const std::string& name, const engine::Vector3& position,
                             engine::Vector2 size = {1, 1}, engine::GameObject* parent = nullptr) {
        engine::GameObject& g = t.Create(name, parent);
        g.transform().SetPosition(position);
        g.AddComponent<engine::TouchCollider>().size = size;
        return g;
    }
    AllHandlers& Listen(engine::GameObject& g) { return g.AddComponent<AllHandlers>(journal); }

    engine::Vector2 ScreenOf(const engine::Vector3& world) const {
        const engine::Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    // Finger events, each delivered in the next frame.
    void Down(const engine::Vector2& at, int id = 0) { Send(id, engine::PointerPhase::Down, at); }
    void Move(const engine::Vector2& at, int id = 0) { Send(id, engine::PointerPhase::Move, at); }
    void Up(const engine::Vector2& at, int id = 0) { Send(id, engine::PointerPhase::Up, at); }
    void Send(int id, engine::PointerPhase phase, const engine::Vector2& at) {
        events().InjectPointer(id, phase, at);
        t.StepFrames(1);
    }
    Journal Take() { return std::exchange(journal, {}); }

    Journal journal;  // outlives the engine
    engine::test::TestEngine t;
    engine::Camera* camera = nullptr;
    engine::TouchRaycaster* raycaster = nullptr;
};

}  // namespace inputtest
