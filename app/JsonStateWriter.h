// A StateWriter that builds a JSON value: fields become members of the innermost open object,
// or items of the innermost open list.
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/StateWriter.h"

namespace app {

class JsonStateWriter : public engine::StateWriter {
public:
    /// Writes into `root`, which becomes an object if it is not one.
    explicit JsonStateWriter(nlohmann::json& root);

    void Field(std::string_view name, bool value) override { Put(name, value); }
    void Field(std::string_view name, int value) override { Put(name, value); }
    void Field(std::string_view name, double value) override;
    void Field(std::string_view name, std::string_view value) override;
    void Field(std::string_view name, const engine::Vector3& value) override;
    void Begin(std::string_view name, bool array = false) override;
    void End() override;
    using engine::StateWriter::Field;

    /// Lists and objects opened and not closed; End calls beyond the root are ignored.
    size_t depth() const { return stack_.size() - 1; }

    /// [x, y, z] with non-finite numbers as null, as the dump writes every vector.
    static nlohmann::json Vector(const engine::Vector3& v);

private:
    void Put(std::string_view name, nlohmann::json value);

    std::vector<nlohmann::json*> stack_;
};

}  // namespace app
