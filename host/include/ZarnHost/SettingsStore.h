#pragma once
// The user's settings as sections of keys in one JSON file, over a set of defaults.
//
// Every change is written at once and atomically (a temporary file beside it, then rename), so
// a crash leaves the old file or the new one, never half of one. A file that cannot be parsed is
// renamed aside (settings.json -> settings.json.corrupt, .corrupt.1, ...) and reported once; the
// defaults serve and the next change writes a fresh file. A file that exists but cannot be read
// is never written over: changes are then kept in memory only.
#include <mutex>
#include <string>

#include <json/value.h>

namespace Zarn::Host {

class SettingsStore {
public:
    enum class LoadResult { Loaded, Missing, KeptAside, Unreadable };

    SettingsStore(std::string path, Json::Value defaults);

    LoadResult Load();
    // What happened to the file at Load, for the one report; empty when it loaded or was missing.
    const std::string& Problem() const { return m_problem; }
    const std::string& Path() const { return m_path; }

    // The stored value, else the default, else null.
    Json::Value Get(const std::string& section, const std::string& key) const;
    // The defaults of the section with the stored keys over them; an empty object when neither.
    Json::Value Section(const std::string& section) const;
    bool Set(const std::string& section, const std::string& key, const Json::Value& value);
    bool SetSection(const std::string& section, const Json::Value& value);

private:
    bool SaveLocked();

    const std::string m_path;
    const Json::Value m_defaults;
    mutable std::mutex m_mutex;
    Json::Value m_user{Json::objectValue};
    std::string m_problem;
    bool m_writable = true;
};

} // namespace Zarn::Host
