// The device path, with SDL's drivers chosen through its environment variable: a driver that
// does not exist stands for a machine without a sound card; the dummy driver plays to nowhere in
// real time, enough to see the callback pull from the mixer.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/sdl/SdlAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/runtime/TestSupport.h"
#include "tests/engine/audio/AudioTestSupport.h"

using namespace engine;

namespace {

class AudioDriver {
public:
    explicit AudioDriver(const char* name) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
        ::setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        if (old_.empty())
            ::unsetenv("SDL_AUDIODRIVER");
        else
            ::setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
    }

private:
    std::string old_;
};

TEST(AudioDeviceTest, WithoutADeviceTheGameGoesOnSilentlyAndSaysSoOnce) {
    AudioDriver driver("no-such-driver");
    ScopedLogCapture log;
    EngineOptions options;
    options.headless = false;
    test::TestEngine t(options);
    auto* audio = t.context().Get<AudioSystem>();
    EXPECT_FALSE(audio->hasDevice());
    EXPECT_STREQ(audio->backend().name(), "silent");
    EXPECT_FALSE(audio->OpenDevice());
    EXPECT_EQ(log.Count("no sound device", LogLevel::Warning), 1);

    auto& source = t.Create("Speaker").AddComponent<AudioSource>();
    source.SetClip(audiotest::Constant("Chime", 0.5));
    source.Play();
    t.StepSeconds(0.25);
    EXPECT_TRUE(source.isPlaying());
    t.StepSeconds(0.3);
    EXPECT_FALSE(source.isPlaying());
}

TEST(AudioDeviceTest, TheDeviceCallbackPullsFromTheMixer) {
    AudioDriver driver("dummy");
    std::string error;
    auto device = SdlAudioDevice::Open(&error);
    ASSERT_NE(device, nullptr) << error;
    EXPECT_GT(device->frequency(), 0);
    AudioVoice v;
    v.id = 1;
    v.clip = audiotest::Constant("Hum", 1.0);
    v.loop = true;
    device->Submit({v}, 1.f);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (device->callbacks() < 2 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GE(device->callbacks(), 2);
    device->Submit({}, 1.f);
    device.reset();  // closes while the callback may be running

    // The engine on a real run opens it, and closes it at shutdown.
    EngineOptions options;
    options.headless = false;
    ScopedLogCapture log;
    test::TestEngine t(options);
    auto* audio = t.context().Get<AudioSystem>();
    EXPECT_TRUE(audio->hasDevice());
    EXPECT_STREQ(audio->backend().name(), "sdl");
    t.Create("Ears").AddComponent<AudioListener>();
    auto& source = t.Create("Speaker").AddComponent<AudioSource>();
    source.SetClip(audiotest::Constant("Chime", 0.5));
    source.Play();
    t.StepFrames(5);
    audio->CloseDevice();
    EXPECT_STREQ(audio->backend().name(), "silent");
}

}  // namespace
