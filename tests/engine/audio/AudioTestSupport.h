// Clips and a state recorder shared by the audio tests.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/StateWriter.h"

namespace audiotest {

/// A mono clip of `seconds` holding one value throughout (easy to follow through the mixer).
inline std::shared_ptr<const engine::AudioClip> Constant(std::string name, double seconds, float value = 0.5f,
                                                         int frequency = 1000) {
    std::vector<float> s(static_cast<size_t>(seconds * frequency), value);
    return engine::AudioClip::Create(std::move(name), std::move(s), 1, frequency);
}

/// Records the fields written to it by name (nested names joined with '.').
class FieldRecorder : public engine::StateWriter {
public:
    using Value = std::variant<bool, int, double, std::string>;
    std::map<std::string, Value> fields;

    void Field(std::string_view name, bool v) override { Put(name, v); }
    void Field(std::string_view name, int v) override { Put(name, v); }
    void Field(std::string_view name, double v) override { Put(name, v); }
    void Field(std::string_view name, std::string_view v) override { Put(name, std::string(v)); }
    void Field(std::string_view name, const engine::Vector3& v) override { Put(name, double(v.x)); }
    void Begin(std::string_view name, bool) override { prefix_.push_back(std::string(name)); }
    void End() override { prefix_.pop_back(); }
    using engine::StateWriter::Field;

private:
    void Put(std::string_view name, Value v) {
        std::string key;
        for (const auto& p : prefix_) key += p + ".";
        fields[key + std::string(name)] = std::move(v);
    }
    std::vector<std::string> prefix_;
};

}  // namespace audiotest
