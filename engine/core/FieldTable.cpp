/*
 * Values read from a file are checked here against a field's kind and range before they reach a
 * component, and the dump fields are written out. Refusals come back as message text, and an empty
 * string means success.
 */
#include "engine/core/FieldTable.h"

#include <sstream>

namespace engine {

namespace {

// Each phrase completes the sentence "'name' takes ..." that Check builds.
const char* KindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool:
            return "true or false";
        case FieldKind::Int:
            return "a whole number";
        case FieldKind::Float:
            return "a number";
        case FieldKind::Vector3:
            return "three numbers [x, y, z]";
        case FieldKind::Text:
            return "a text";
        case FieldKind::Choice:
            return "one of the names";
    }
    return "?";
}

std::string Joined(const std::vector<std::string>& names) {
    std::string all;
    for (const std::string& n : names) all += (all.empty() ? "" : ", ") + n;
    return all;
}

std::string Number(double v) {
    std::ostringstream s;
    // Default stream formatting keeps messages short: 0.5 prints as "0.5", without trailing zeros.
    s << v;
    return s.str();
}

}  // namespace

const FieldInfo* FieldTable::Find(std::string_view name) const {
    for (const FieldInfo& f : fields_)
        if (f.name == name) return &f;
    // The pointer returned on a match points into fields_, so adding fields to the table may
    // invalidate it.
    return nullptr;
}

std::string FieldTable::SettableNames() const {
    std::string names;
    for (const FieldInfo& f : fields_) {
        if (!f.settable()) continue;
        if (!names.empty()) names += ", ";
        names += f.name;
    }
    return names.empty() ? "(none)" : names;
}

std::string FieldTable::Set(Component& component, const FieldInfo& field, const FieldValue& value) const {
    // Check may rewrite the value, so it works on a copy and the caller's value stays as it was.
    FieldValue checked = value;
    std::string error = Check(field, checked);
    if (error.empty()) field.store(component, checked);
    return error;
}

std::string FieldTable::Check(const FieldInfo& field, FieldValue& value) {
    // Comes first because fields that are not settable have no store function to call.
    if (!field.settable()) return "'" + field.name + "' is run-time state, not a setting";
    const auto wrongType = [&] { return "'" + field.name + "' takes " + KindName(field.kind); };
    switch (field.kind) {
        case FieldKind::Bool:
            if (!std::holds_alternative<bool>(value)) return wrongType();
            break;
        case FieldKind::Int:
        case FieldKind::Float: {
            if (!std::holds_alternative<double>(value)) return wrongType();
            const double v = std::get<double>(value);
            // NaN would slip through the range test below, since both of its comparisons are
            // false.
            if (!std::isfinite(v)) return wrongType();
            // Numbers arrive as doubles, so an Int field accepts 3.0 and refuses 3.5. Both bounds
            // are inclusive.
            if (field.kind == FieldKind::Int && v != std::floor(v)) return wrongType();
            if (v < field.min || v > field.max)
                return "'" + field.name + "' is " + Number(v) + ", outside " + Number(field.min) + " to " +
                       Number(field.max);
            break;
        }
        case FieldKind::Vector3:
            if (!std::holds_alternative<Vector3>(value)) return wrongType();
            break;
        case FieldKind::Text:
            if (!std::holds_alternative<std::string>(value)) return wrongType();
            break;
        case FieldKind::Choice: {
            if (!std::holds_alternative<std::string>(value))
                return wrongType() + ": " + Joined(field.choices);
            const std::string& name = std::get<std::string>(value);
            size_t index = 0;
            while (index < field.choices.size() && field.choices[index] != name) ++index;
            if (index == field.choices.size()) {
                return "'" + field.name + "' has no choice '" + name + "' (" + Joined(field.choices) + ")";
            }
            // With choices {"Low", "Mid", "High"}, "High" becomes 2.0, the double that the store
            // function expects. This assignment ends the string that `name` refers to, so `name`
            // must not be used after it.
            value = static_cast<double>(index);
            break;
        }
    }
    return {};
}

void FieldTable::Write(const Component& component, StateWriter& out) const {
    // Table order decides the dump's order. A field without a writer is skipped, as calling an
    // empty std::function throws.
    for (const FieldInfo& f : fields_)
        if (f.dumped() && f.write) f.write(component, out);
}

}  // namespace engine
