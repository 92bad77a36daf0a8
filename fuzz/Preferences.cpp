// The stored preferences file, as the game finds it at start. Whatever it holds, loading never
// crashes; a file that loads is written back and reads the same.
#include "engine/platform/Preferences.h"

#include <map>
#include <variant>

#include "engine/core/StateWriter.h"
#include "fuzz/FuzzSupport.h"

namespace {

using Values = std::map<std::string, std::variant<int, std::string>, std::less<>>;

// Records the fields Preferences writes out, so that two states can be compared as maps. Integers
// and strings keep their values; the other kinds are stored as -1, so only their presence is
// compared. Begin and End are ignored, which puts nested fields into the same flat map.
class Collect : public engine::StateWriter {
public:
    Values values;
    void Field(std::string_view name, bool) override { values[std::string(name)] = -1; }
    void Field(std::string_view name, int value) override { values[std::string(name)] = value; }
    void Field(std::string_view name, double) override { values[std::string(name)] = -1; }
    void Field(std::string_view name, std::string_view value) override {
        values[std::string(name)] = std::string(value);
    }
    void Field(std::string_view name, const engine::Vector3&) override { values[std::string(name)] = -1; }
    void Begin(std::string_view, bool) override {}
    void End() override {}
};

Values ValuesOf(const engine::Preferences& prefs) {
    Collect out;
    prefs.WriteState(out);
    return out.values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string& folder = fuzz::ScratchFolder();
    const std::string file = folder + "/" + engine::Preferences::kFileName;
    fuzz::WriteFile(file, data, size);
    engine::Preferences prefs(folder);
    prefs.Load();
    // A file that was set aside ends the run. It is deleted so that such files do not pile up in
    // the scratch folder over many inputs.
    if (!prefs.setAsidePath().empty()) {
        ::unlink(prefs.setAsidePath().c_str());
        return 0;
    }
    // Taken before the extra key is added, so it holds only what the input gave.
    const Values loaded = ValuesOf(prefs);
    // A change makes the save write everything back.
    prefs.SetString("fuzz", "check");
    fuzz::Check(prefs.Save(), "a loaded file can be saved again");
    // A second object has to read the values from disk, not from the first one's memory.
    engine::Preferences again(folder);
    again.Load();
    fuzz::Check(again.setAsidePath().empty(), "a saved file is never set aside");
    again.DeleteKey("fuzz");
    // If the input had its own "fuzz" key, it was overwritten and then deleted, so the two states
    // could not match.
    if (!loaded.contains("fuzz")) fuzz::Check(ValuesOf(again) == loaded, "saved values read back the same");
    return 0;
}
