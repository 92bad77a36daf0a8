// How a component exports its named run-time fields for the state dump, without knowing the
// dump's format.
#pragma once

#include <string>
#include <string_view>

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

}  // namespace engine
