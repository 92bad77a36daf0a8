// A test engine with one object holding a float and an event log, for the tween tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/TestSupport.h"
#include "engine/tween/PropertyTweens.h"
#include "engine/tween/TweenManager.h"

namespace tweentest {

struct Holder : engine::Component {
    float value = 0.f;
};

class TweenFixture : public ::testing::Test {
protected:
    TweenFixture()
        : host(t.Create("Host").AddComponent<Holder>()), tweens(*t.context().Get<engine::TweenManager>()) {}

    /// A tween of the host's value.
    engine::Tween Value(float to, float duration) {
        return engine::tween::To(
            host, [this] { return host.value; }, [this](float v) { host.value = v; }, to, duration);
    }
    /// Callbacks that write their name to the log.
    auto Note(const std::string& what) {
        return [this, what] { log.push_back(what); };
    }
    int64_t frame() { return t.engine().clock().frameCount(); }

    engine::test::TestEngine t;
    Holder& host;
    engine::TweenManager& tweens;
    std::vector<std::string> log;
};

}  // namespace tweentest
