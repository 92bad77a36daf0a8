// How a component exports its named run-time fields for the state dump, without knowing the
// dump's format.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class StateWriter {
public:
    virtual ~StateWriter() = default;
    virtual void Field(std::string_view name, bool value) = 0;
    virtual void Field(std::string_view name, int value) = 0;
    virtual void Field(std::string_view name, double value) = 0;
    virtual void Field(std::string_view name, std::string_view value) = 0;
    virtual void Field(std::string_view name, const Vector3& value) = 0;
    /// Opens a nested object (or, with `array`, a list whose items are written with empty names).
    virtual void Begin(std::string_view name, bool array = false) = 0;
    virtual void End() = 0;

    void Field(std::string_view name, float value) { Field(name, static_cast<double>(value)); }
    void Field(std::string_view name, const char* value) { Field(name, std::string_view(value)); }
    void Field(std::string_view name, const std::string& value) { Field(name, std::string_view(value)); }
};

/// Game-wide sections of the state dump beside the objects (game state, popups, audio, stored
/// preferences...), by name. The automation runner provides one through the Context; code that
/// adds a section removes it again before the data it reads goes away.
class StateSections {
public:
    using Writer = std::function<void(StateWriter&)>;

    /// Adds a section written by `writer` into an object of its own; a section of the same name
    /// is replaced. The names frame, time, screen, scenes and objects belong to the dump itself.
    void Add(std::string name, Writer writer) {
        Remove(name);
        sections_.emplace_back(std::move(name), std::move(writer));
    }
    void Remove(std::string_view name) {
        std::erase_if(sections_, [&](const auto& s) { return s.first == name; });
    }
    bool Has(std::string_view name) const {
        for (const auto& s : sections_)
            if (s.first == name) return true;
        return false;
    }
    /// In the order they were added.
    const std::vector<std::pair<std::string, Writer>>& sections() const { return sections_; }

private:
    std::vector<std::pair<std::string, Writer>> sections_;
};

}  // namespace engine
