#include "app/JsonStateWriter.h"

#include <cmath>

namespace app {

namespace {

nlohmann::json Number(double v) {
    // JSON has no NaN or infinity; null says "no sensible value" plainly.
    // + 0.0 turns -0 into 0, which reads better and compares equal in any tool.
    return std::isfinite(v) ? nlohmann::json(v + 0.0) : nlohmann::json(nullptr);
}

}  // namespace

JsonStateWriter::JsonStateWriter(nlohmann::json& root) {
    if (!root.is_object()) root = nlohmann::json::object();
    stack_.push_back(&root);
}

nlohmann::json JsonStateWriter::Vector(const engine::Vector3& v) {
    return nlohmann::json::array({Number(v.x), Number(v.y), Number(v.z)});
}

void JsonStateWriter::Put(std::string_view name, nlohmann::json value) {
    nlohmann::json& top = *stack_.back();
    if (top.is_array())
        top.push_back(std::move(value));
    else
        top[std::string(name)] = std::move(value);
}

void JsonStateWriter::Field(std::string_view name, double value) {
    Put(name, Number(value));
}

void JsonStateWriter::Field(std::string_view name, std::string_view value) {
    // Bytes that are not UTF-8 are replaced when the dump is written out.
    Put(name, std::string(value));
}

void JsonStateWriter::Field(std::string_view name, const engine::Vector3& value) {
    Put(name, Vector(value));
}

void JsonStateWriter::Begin(std::string_view name, bool array) {
    Put(name, array ? nlohmann::json::array() : nlohmann::json::object());
    nlohmann::json& top = *stack_.back();
    stack_.push_back(top.is_array() ? &top.back() : &top[std::string(name)]);
}

void JsonStateWriter::End() {
    if (stack_.size() > 1) stack_.pop_back();
}

}  // namespace app
