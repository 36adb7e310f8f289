#pragma once
// The user's settings as sections of keys in one JSON file, over a set of defaults.
//
// Every change is written at once and atomically (a temporary file beside it, then rename), so
// a crash leaves the old file or the new one, never half of one; temporaries that a killed
// session left are removed at the next start. When the path is a symbolic link, the file it
// leads to is read and written, and the link stays. A file that cannot be parsed (text after
// the object counts, and so does a file past the size limit) is renamed aside
// (settings.json -> settings.json.corrupt, .corrupt.1, ...) and reported once; the defaults
// serve and the next change writes a fresh file. Anything that is not a regular file (a FIFO,
// a device, a folder), and a file that exists but cannot be read, is never touched: changes
// are then kept in memory only.
//
// One session owns the file at a time, through a lock file beside it held until the store is
// destroyed: a second session reads the settings but keeps its changes in memory, and says so.
#include <cstddef>
#include <mutex>
#include <string>

#include <json/value.h>

namespace Zarn::Host {

class SettingsStore {
public:
    enum class LoadResult { Loaded, Missing, KeptAside, Unreadable };

    // Larger files are not settings a person made.
    static constexpr std::size_t kSizeLimit = 4u << 20;

    SettingsStore(std::string path, Json::Value defaults);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    LoadResult Load();
    // What happened to the file at Load, for the one report; empty when it loaded or was missing.
    const std::string& Problem() const { return m_problem; }
    const std::string& Path() const { return m_path; }
    // Whether changes reach the file (false while another session owns it, or it is unusable).
    bool Saves() const;

    // The stored value, else the default, else null.
    Json::Value Get(const std::string& section, const std::string& key) const;
    // The defaults of the section with the stored keys over them; an empty object when neither.
    Json::Value Section(const std::string& section) const;
    bool Set(const std::string& section, const std::string& key, const Json::Value& value);
    bool SetSection(const std::string& section, const Json::Value& value);

private:
    bool SaveLocked();
    // Takes the session's lock on the file; false (with m_problem set) when another holds it.
    bool LockFile();
    void RemoveStaleTemporaries() const;
    LoadResult KeepAside(const std::string& reason);
    void AddProblem(const std::string& text);

    const std::string m_path;
    std::string m_target; // m_path with its links followed: the file read and written
    const Json::Value m_defaults;
    mutable std::mutex m_mutex;
    Json::Value m_user{Json::objectValue};
    std::string m_problem;
    bool m_writable = true;
    int m_lockFd = -1;
};

} // namespace Zarn::Host
