// Stored preferences: int and string values by key, kept as one JSON object in
// "preferences.json" in the data folder. Changes are written at the end of the frame and at
// shutdown, always by atomic replacement. A damaged or unreadable file is set aside as
// "preferences.json.damaged-N" with a warning, and the game goes on with defaults.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class StateWriter;

class Preferences {
public:
    static constexpr const char* kFileName = "preferences.json";
    static constexpr size_t kMaxFileBytes = 4 << 20;

    /// Preferences kept in `folder`; an empty folder keeps them in memory only.
    explicit Preferences(std::string folder = {});

    /// Replaces the values with the file's (or with none when it is missing or damaged).
    void Load();

    int GetInt(std::string_view key, int defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    /// Sets the key, replacing a value of the other type.
    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes the values now if they changed since the last good write. True when the file
    /// holds them (or there is no folder); on failure the old file stays as it was.
    bool Save();
    /// The end-of-frame write: like Save, but after a failure it waits for the next change
    /// instead of retrying (and logging) every frame.
    void SaveIfChanged();

    bool dirty() const { return dirty_; }
    const std::string& folder() const { return folder_; }
    std::string path() const;
    /// Where the last damaged file was set aside, if any.
    const std::string& setAsidePath() const { return setAside_; }

    void WriteState(StateWriter& out) const;

private:
    using Value = std::variant<int, std::string>;
    void Changed();
    void SetAside(const std::string& reason);

    std::string folder_;
    std::map<std::string, Value, std::less<>> values_;
    std::string setAside_;
    bool dirty_ = false;
    bool failedSinceChange_ = false;
    bool failing_ = false;
};

}  // namespace engine
