// The named fields of a component type, declared once: the ones a scene file may set (with
// their kind and range) and the ones the state dump writes. The loader and the dump both read
// the same table, so a field's name exists in one place.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/StateWriter.h"

namespace engine {

class Component;

enum class FieldKind { Bool, Int, Float, Vector3, Text, Choice };

/// A value read from a file, before it is checked against its field.
using FieldValue = std::variant<bool, double, std::string, Vector3>;

/// What a field is for.
enum FieldUse : unsigned { kFileField = 1, kDumpField = 2, kFileAndDump = 3 };

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Bool;
    unsigned use = kFileAndDump;
    double min = 0.0, max = 0.0;       // Int and Float
    std::vector<std::string> choices;  // Choice: the names, by value
    /// Writes the field into the dump (dump fields only).
    std::function<void(const Component&, StateWriter&)> write;
    /// Stores an already checked value (file fields only).
    std::function<void(Component&, const FieldValue&)> store;

    bool settable() const { return (use & kFileField) != 0; }
    bool dumped() const { return (use & kDumpField) != 0; }
};

class FieldTable {
public:
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const FieldInfo* Find(std::string_view name) const;
    /// The names a file may set, for messages.
    std::string SettableNames() const;

    /// Checks `value` against the field; a choice's name becomes its number. Empty when it fits.
    static std::string Check(const FieldInfo& field, FieldValue& value);
    /// Checks `value` against the field and stores it; on refusal returns why and changes nothing.
    std::string Set(Component& component, const FieldInfo& field, const FieldValue& value) const;
    /// Writes every dump field of `component`, in the table's order.
    void Write(const Component& component, StateWriter& out) const;

protected:
    std::vector<FieldInfo> fields_;
};

/// The table of one component type, built with member pointers:
///   static const FieldTableOf<Door> table = FieldTableOf<Door>().Bool("IsDoorOpen", &Door::IsDoorOpen);
template <class T>
class FieldTableOf : public FieldTable {
public:
    FieldTableOf& Bool(std::string name, bool T::*member, unsigned use = kFileAndDump) {
        return Add(std::move(name), FieldKind::Bool, use, 0, 0, member,
                   [](const FieldValue& v) { return std::get<bool>(v); });
    }
    FieldTableOf& Int(std::string name, int T::*member, int min, int max, unsigned use = kFileAndDump) {
        return Add(std::move(name), FieldKind::Int, use, min, max, member,
                   [](const FieldValue& v) { return static_cast<int>(std::get<double>(v)); });
    }
    FieldTableOf& Float(std::string name, float T::*member, float min, float max,
                        unsigned use = kFileAndDump) {
        return Add(std::move(name), FieldKind::Float, use, min, max, member,
                   [](const FieldValue& v) { return static_cast<float>(std::get<double>(v)); });
    }
    FieldTableOf& Vector(std::string name, Vector3 T::*member, unsigned use = kFileAndDump) {
        return Add(std::move(name), FieldKind::Vector3, use, 0, 0, member,
                   [](const FieldValue& v) { return std::get<Vector3>(v); });
    }
    FieldTableOf& Text(std::string name, std::string T::*member, unsigned use = kFileAndDump) {
        return Add(std::move(name), FieldKind::Text, use, 0, 0, member,
                   [](const FieldValue& v) { return std::get<std::string>(v); });
    }
    /// An enumeration whose values are 0, 1, 2...: set by name, dumped as its number or, with
    /// `dumpName`, as its name.
    template <class E>
    FieldTableOf& Choice(std::string name, E T::*member, std::vector<std::string> names,
                         unsigned use = kFileAndDump, bool dumpName = false) {
        FieldInfo f;
        f.name = std::move(name);
        f.kind = FieldKind::Choice;
        f.use = use;
        f.choices = std::move(names);
        if (f.dumped()) {
            f.write = [member, key = f.name, names = f.choices, dumpName](const Component& c,
                                                                          StateWriter& out) {
                const int v = static_cast<int>(static_cast<const T&>(c).*member);
                if (dumpName && v >= 0 && v < static_cast<int>(names.size()))
                    out.Field(key, names[static_cast<size_t>(v)]);
                else
                    out.Field(key, v);
            };
        }
        if (f.settable())
            f.store = [member](Component& c, const FieldValue& v) {
                static_cast<T&>(c).*member = static_cast<E>(static_cast<int>(std::get<double>(v)));
            };
        fields_.push_back(std::move(f));
        return *this;
    }
    /// A dump-only field computed from the component (private state, other objects' names...).
    FieldTableOf& State(std::string name, std::function<void(const T&, StateWriter&)> write) {
        FieldInfo f;
        f.name = std::move(name);
        f.use = kDumpField;
        f.write = [write = std::move(write)](const Component& c, StateWriter& out) {
            write(static_cast<const T&>(c), out);
        };
        fields_.push_back(std::move(f));
        return *this;
    }

private:
    template <class M, class Convert>
    FieldTableOf& Add(std::string name, FieldKind kind, unsigned use, double min, double max, M T::*member,
                      Convert convert) {
        FieldInfo f;
        f.name = std::move(name);
        f.kind = kind;
        f.use = use;
        f.min = min;
        f.max = max;
        if (f.dumped())
            f.write = [member, key = f.name](const Component& c, StateWriter& out) {
                out.Field(key, static_cast<const T&>(c).*member);
            };
        if (f.settable())
            f.store = [member, convert](Component& c, const FieldValue& v) {
                static_cast<T&>(c).*member = convert(v);
            };
        fields_.push_back(std::move(f));
        return *this;
    }
};

}  // namespace engine
