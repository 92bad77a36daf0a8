// Components that write their life-cycle calls to a shared journal.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace coretest {

using Journal = std::vector<std::string>;

// Entries have the form "label.Method", so several recorders can share one journal.
class Recorder : public engine::Component {
public:
    // Keeps a reference to the journal, which must outlive the component because OnDestroy writes
    // to it too.
    Recorder(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}

    // Optional hooks that let a test act from inside a callback; unset ones are skipped.
    std::function<void()> onAwake, onEnable, onStart, onUpdate, onDisable, onDestroy;

    void Awake() override { Log("Awake", onAwake); }
    void OnEnable() override { Log("OnEnable", onEnable); }
    void Start() override { Log("Start", onStart); }
    void Update() override { Log("Update", onUpdate); }
    void LateUpdate() override { journal_.push_back(label_ + ".LateUpdate"); }
    void OnDisable() override { Log("OnDisable", onDisable); }
    void OnDestroy() override { Log("OnDestroy", onDestroy); }

private:
    // Writes the entry before running the hook, so anything the hook triggers is listed after it.
    void Log(const char* what, const std::function<void()>& then) {
        journal_.push_back(label_ + "." + what);
        if (then) then();
    }
    Journal& journal_;
    std::string label_;
};

/// Has no per-frame hooks at all.
class Plain : public engine::Component {};

}  // namespace coretest
