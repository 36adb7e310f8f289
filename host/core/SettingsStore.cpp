/*
 * Keeps user settings in a JSON file and lays them over built-in defaults, by section and key.
 * Load fills m_user from disk and decides through m_writable whether later changes may be saved.
 * Get and Section read both layers, while Set and SetSection change m_user and write all of it out
 * through SaveLocked, without the defaults. One mutex guards the layers, the problem text and the
 * write.
 */
#include <ZarnHost/SettingsStore.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

#include <json/reader.h>
#include <json/writer.h>

namespace Zarn::Host {

namespace fs = std::filesystem;

SettingsStore::SettingsStore(std::string path, Json::Value defaults)
    : m_path(std::move(path)), m_defaults(defaults.isObject() ? std::move(defaults) : Json::Value(Json::objectValue))
{
}

SettingsStore::LoadResult SettingsStore::Load()
{
    std::lock_guard lock(m_mutex);
    m_user = Json::Value(Json::objectValue);
    m_problem.clear();
    m_writable = true;

    std::error_code error;
    if (!fs::exists(m_path, error))
        return LoadResult::Missing;
    std::ifstream in(m_path, std::ios::binary);
    // The file exists but its content is unknown, so saving is blocked to keep a later Set from
    // replacing it.
    if (!in) {
        m_writable = false;
        m_problem = "settings file " + m_path + " cannot be read (" + std::strerror(errno) +
                    "); defaults are used and changes are not saved";
        return LoadResult::Unreadable;
    }
    std::stringstream text;
    text << in.rdbuf();
    in.close();

    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    Json::Value parsed;
    std::string errors;
    const std::string content = text.str();
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    const bool ok = reader->parse(content.data(), content.data() + content.size(), &parsed, &errors);
    if (ok && parsed.isObject()) {
        m_user = std::move(parsed);
        return LoadResult::Loaded;
    }

    // Keep what the user had under a name no earlier mishap used.
    std::string aside = m_path + ".corrupt";
    for (int n = 1; fs::exists(aside, error); ++n)
        aside = m_path + ".corrupt." + std::to_string(n);
    std::string reason = ok ? std::string("the top level is not an object") : errors;
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' '))
        reason.pop_back();
    fs::rename(m_path, aside, error);
    if (error) {
        // The bad file is still in place, so a save would overwrite the only copy. After a
        // successful rename m_writable stays true and the next save starts a new file.
        m_writable = false;
        m_problem = "settings file " + m_path + " cannot be parsed (" + reason + ") and could not be moved aside (" +
                    error.message() + "); defaults are used and changes are not saved";
        return LoadResult::Unreadable;
    }
    m_problem = "settings file " + m_path + " cannot be parsed (" + reason + "); it was kept as " + aside +
                " and the defaults are used";
    return LoadResult::KeptAside;
}

Json::Value SettingsStore::Get(const std::string& section, const std::string& key) const
{
    std::lock_guard lock(m_mutex);
    const Json::Value& user = m_user[section];
    // A key the user has set wins even when its value is null, because isMember tests presence,
    // not content.
    if (user.isObject() && user.isMember(key))
        return user[key];
    const Json::Value& fallback = m_defaults[section];
    if (fallback.isObject() && fallback.isMember(key))
        return fallback[key];
    return Json::Value();
}

Json::Value SettingsStore::Section(const std::string& section) const
{
    std::lock_guard lock(m_mutex);
    Json::Value merged(Json::objectValue);
    if (const Json::Value& fallback = m_defaults[section]; fallback.isObject())
        merged = fallback;
    // Merging goes one level deep: a nested object from the user replaces the default's whole
    // object under that key.
    if (const Json::Value& user = m_user[section]; user.isObject())
        for (const std::string& key : user.getMemberNames())
            merged[key] = user[key];
    return merged;
}

bool SettingsStore::Set(const std::string& section, const std::string& key, const Json::Value& value)
{
    std::lock_guard lock(m_mutex);
    if (!m_user[section].isObject())
        m_user[section] = Json::Value(Json::objectValue);
    // The value holds in memory even if saving fails; the return value tells whether it was saved.
    m_user[section][key] = value;
    return SaveLocked();
}

bool SettingsStore::SetSection(const std::string& section, const Json::Value& value)
{
    if (!value.isObject())
        return false;
    std::lock_guard lock(m_mutex);
    m_user[section] = value;
    return SaveLocked();
}

// Writes m_user through a temporary file in the same directory, so the rename swaps the complete
// new file in at once and a failed write leaves the old settings intact. The caller holds m_mutex.
bool SettingsStore::SaveLocked()
{
    if (!m_writable)
        return false;
    std::error_code error;
    fs::create_directories(fs::path(m_path).parent_path(), error);
    const std::string temporary = m_path + ".tmp." + std::to_string(::getpid());
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "  ";
    writer["emitUTF8"] = true;
    // Fifteen digits write 0.1 as 0.1; seventeen would give 0.10000000000000001.
    writer["precision"] = 15;
    const std::string text = Json::writeString(writer, m_user) + "\n";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ::close(fd);
            ::unlink(temporary.c_str());
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    // The data must be on disk before the rename, or a crash could leave the final name with an
    // empty or partial file.
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced || std::rename(temporary.c_str(), m_path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace Zarn::Host
