/*
 * Keeps the user's settings in memory on top of a set of defaults and writes all of them back to a
 * JSON file at each change. Load follows links, takes a lock file, then reads and parses; a file
 * that cannot be parsed is moved aside by the session owning the lock. Where that would be
 * unsuitable, m_writable turns false, and until the next Load changes stay in memory only. The
 * private helpers that touch this state rely on the calling method to hold m_mutex.
 */
#include <ZarnHost/SettingsStore.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <json/writer.h>

#include <ZarnHost/JsonFile.h>

namespace Zarn::Host {

namespace fs = std::filesystem;

namespace {

// Whether every number in `value` reads back as itself from 15 significant digits. The file
// keeps 15 where they do (0.1 stays "0.1"); any other number needs 17, or a save would change it.
bool NumbersKeepAt15(const Json::Value& value)
{
    // 0.1 prints as "0.1" and reads back equal. The sum 0.1 + 0.2 prints as "0.3", which reads
    // back as a different number, so it needs 17 digits.
    if (value.type() == Json::realValue) {
        char text[32];
        std::snprintf(text, sizeof text, "%.15g", value.asDouble());
        return std::strtod(text, nullptr) == value.asDouble();
    }
    for (const Json::Value& member : value)
        if (!NumbersKeepAt15(member))
            return false;
    return true;
}

// The path with every symbolic link on the way followed, also when the final file does not
// exist yet (a link to a file the first save makes).
std::string FollowLinks(const std::string& path)
{
    fs::path current = path;
    // The bound ends the walk when links point at each other in a circle.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(current, error)))
            break;
        const fs::path next = fs::read_symlink(current, error);
        if (error)
            break;
        // A relative link counts from the folder it lies in: /a/s.json pointing to t.json leads to
        // /a/t.json.
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    std::error_code error;
    // Only the folder is resolved, in a way that accepts missing parts; the file name is put back
    // as it is.
    const fs::path folder = fs::weakly_canonical(current.parent_path().empty() ? "." : current.parent_path(), error);
    return error ? current.string() : (folder / current.filename()).string();
}

// Signal 0 sends nothing and only checks that the process exists. A process of another user fails
// with a different error and counts as alive. Zero and negative numbers are ruled out because they
// address groups of processes.
bool ProcessIsGone(pid_t pid)
{
    return pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH;
}

std::string Trimmed(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

} // namespace

SettingsStore::SettingsStore(std::string path, Json::Value defaults)
    : m_path(std::move(path)), m_target(m_path),
      m_defaults(defaults.isObject() ? std::move(defaults) : Json::Value(Json::objectValue))
{
}

SettingsStore::~SettingsStore()
{
    if (m_lockFd >= 0) {
        // Removed while still held, so no other session can take a lock on it in between.
        ::unlink((m_target + ".lock").c_str());
        ::close(m_lockFd);
    }
}

bool SettingsStore::Saves() const
{
    std::lock_guard lock(m_mutex);
    return m_writable;
}

// Appends, so one Load can report several problems, such as a file in use that is also too large.
void SettingsStore::AddProblem(const std::string& text)
{
    m_problem += m_problem.empty() ? text : "; " + text;
}

// False means that another session holds the lock. When the lock file cannot be opened, the result
// is true but m_lockFd stays -1, and the next save tries again.
bool SettingsStore::LockFile()
{
    if (m_lockFd >= 0)
        return true;
    std::error_code error;
    fs::create_directories(fs::path(m_target).parent_path(), error);
    const std::string lockPath = m_target + ".lock";
    for (int attempt = 0; attempt < 8; ++attempt) {
        // Close-on-exec, since a program started from here would otherwise inherit the descriptor
        // and keep the lock after this session ends.
        const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0)
            return true; // a folder that cannot be written: the saves fail on their own
        // Does not wait: a second session is told at once that the file is in use.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            char holder[32] = {};
            // One byte less than the zeroed buffer is read, so the text stays terminated. The
            // number only serves the message.
            const ssize_t n = ::pread(fd, holder, sizeof holder - 1, 0);
            ::close(fd);
            const std::string pid = n > 0 ? Trimmed(holder) : "";
            AddProblem("settings file " + m_path + " is in use by another zarn-host session" +
                       (pid.empty() ? "" : " (process " + pid + ")") +
                       "; its settings are read but changes are not saved");
            return false;
        }
        // The owner removes the lock file as it ends; a lock taken on a file removed meanwhile
        // locks nothing, so take it again on the file now at the path.
        struct stat held {}, named {};
        // Compares the locked file with the one now at the path. If the owner removed the file
        // between our open and our lock, the two differ or the path is gone, and the next attempt
        // opens anew.
        if (::fstat(fd, &held) != 0 || ::stat(lockPath.c_str(), &named) != 0 || held.st_ino != named.st_ino ||
            held.st_dev != named.st_dev) {
            ::close(fd);
            continue;
        }
        const std::string mine = std::to_string(::getpid()) + "\n";
        // Emptied first: writing "99\n" over "12345\n" would otherwise leave "99\n45\n".
        if (::ftruncate(fd, 0) == 0)
            (void)!::pwrite(fd, mine.data(), mine.size(), 0);
        // Kept open from here on, because closing the descriptor gives up the lock.
        m_lockFd = fd;
        return true;
    }
    return true;
}

// Load calls this only as owner of the lock. For settings.json it considers names like
// settings.json.tmp.4321 and reads 4321 as the writer's process number.
void SettingsStore::RemoveStaleTemporaries() const
{
    const fs::path target(m_target);
    const std::string prefix = target.filename().string() + ".tmp.";
    std::error_code error;
    for (fs::directory_iterator it(target.parent_path(), error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0 || name.size() == prefix.size())
            continue;
        const std::string digits = name.substr(prefix.size());
        // Nine digits at most, so the conversion below cannot overflow.
        if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9)
            continue;
        const pid_t pid = static_cast<pid_t>(std::stol(digits));
        // Ours from an earlier process that had this number, or one whose writer died.
        if (pid == ::getpid() || ProcessIsGone(pid)) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

SettingsStore::LoadResult SettingsStore::KeepAside(const std::string& reason)
{
    // Keep what the user had under a name no earlier mishap used.
    std::error_code error;
    std::string aside = m_target + ".corrupt";
    // Tries .corrupt, then .corrupt.1, .corrupt.2 and so on. The link itself is examined, so a
    // link to a missing file also counts as taken.
    for (int n = 1; fs::exists(fs::symlink_status(aside, error)); ++n)
        aside = m_target + ".corrupt." + std::to_string(n);
    fs::rename(m_target, aside, error);
    // The unparsed file is still in place, so saving is switched off; a save would replace the
    // only copy. After a successful move saving stays on, and the next save makes a new file.
    if (error) {
        m_writable = false;
        AddProblem("settings file " + m_path + " cannot be parsed (" + reason + ") and could not be moved aside (" +
                   error.message() + "); defaults are used and changes are not saved");
        return LoadResult::Unreadable;
    }
    AddProblem("settings file " + m_path + " cannot be parsed (" + reason + "); it was kept as " + aside +
               " and the defaults are used");
    return LoadResult::KeptAside;
}

SettingsStore::LoadResult SettingsStore::Load()
{
    std::lock_guard lock(m_mutex);
    // Cleared before anything is read, so on each early return below the defaults apply alone.
    m_user = Json::Value(Json::objectValue);
    m_problem.clear();
    m_writable = true;
    // Must precede the locking: the names of the lock file and the temporaries are built from
    // m_target, so sessions reaching one file through different links share one lock.
    m_target = FollowLinks(m_path);

    const bool owned = LockFile();
    if (owned)
        RemoveStaleTemporaries();
    else
        m_writable = false;

    std::string text;
    std::string error;
    switch (ReadRegularFile(m_target, kSizeLimit, text, error)) {
    case FileReadError::None:
        break;
    // Not a problem: saving stays as it was set above, and for the owner the first save creates
    // the file.
    case FileReadError::Missing:
        return LoadResult::Missing;
    case FileReadError::TooLarge:
        if (owned)
            return KeepAside("larger than " + std::to_string(kSizeLimit) + " bytes");
        AddProblem("settings file " + m_path + " is larger than " + std::to_string(kSizeLimit) +
                   " bytes; defaults are used");
        return LoadResult::Unreadable;
    case FileReadError::NotRegular:
        // Saving is off because the rename in SaveLocked could put an ordinary file in the place
        // of, say, a FIFO.
        m_writable = false;
        AddProblem("settings file " + m_path + " is not a regular file; defaults are used and changes are not saved");
        return LoadResult::Unreadable;
    case FileReadError::Unreadable:
        m_writable = false;
        AddProblem("settings file " + error + "; defaults are used and changes are not saved");
        return LoadResult::Unreadable;
    }

    Json::Value parsed;
    std::string reason;
    const bool ok = ParseJsonText(text, parsed, reason);
    if (ok && parsed.isObject()) {
        m_user = std::move(parsed);
        return LoadResult::Loaded;
    }
    if (ok)
        reason = "the top level is not an object";
    // Another session's file is left as it is; that session keeps it aside if it must.
    if (!owned)
        return LoadResult::Unreadable;
    return KeepAside(reason);
}

Json::Value SettingsStore::Get(const std::string& section, const std::string& key) const
{
    std::lock_guard lock(m_mutex);
    // The store is const here, so looking up a missing section gives null and adds nothing. A
    // section that is not an object is passed over for the defaults.
    const Json::Value& user = m_user[section];
    if (user.isObject() && user.isMember(key))
        return user[key];
    const Json::Value& fallback = m_defaults[section];
    if (fallback.isObject() && fallback.isMember(key))
        return fallback[key];
    return Json::Value();
}

// Merges one level deep. Defaults {"a":1,"b":{"x":1,"y":2}} with user {"b":{"x":5}} give
// {"a":1,"b":{"x":5}}; the default y is gone.
Json::Value SettingsStore::Section(const std::string& section) const
{
    std::lock_guard lock(m_mutex);
    Json::Value merged(Json::objectValue);
    if (const Json::Value& fallback = m_defaults[section]; fallback.isObject())
        merged = fallback;
    if (const Json::Value& user = m_user[section]; user.isObject())
        for (const std::string& key : user.getMemberNames())
            merged[key] = user[key];
    return merged;
}

// The change stays in memory even when false is returned; the result only tells whether the file
// was written.
bool SettingsStore::Set(const std::string& section, const std::string& key, const Json::Value& value)
{
    std::lock_guard lock(m_mutex);
    // A file edited by hand may hold a number or text here, which cannot take members, so it is
    // replaced by an empty object.
    if (!m_user[section].isObject())
        m_user[section] = Json::Value(Json::objectValue);
    m_user[section][key] = value;
    return SaveLocked();
}

// Replaces all the user's values of the section. Keys left out fall back to their defaults in Get
// and Section.
bool SettingsStore::SetSection(const std::string& section, const Json::Value& value)
{
    if (!value.isObject())
        return false;
    std::lock_guard lock(m_mutex);
    m_user[section] = value;
    return SaveLocked();
}

// The caller holds m_mutex. The text goes to a temporary file that is then renamed over the
// target, so a reader sees the old file or the new one in full, and a failure before the rename
// leaves the old one untouched.
bool SettingsStore::SaveLocked()
{
    if (!m_writable)
        return false;
    std::error_code error;
    fs::create_directories(fs::path(m_target).parent_path(), error);
    // A store that was never loaded takes the lock at its first save.
    if (m_lockFd < 0 && !LockFile()) {
        m_writable = false;
        return false;
    }
    // Placed beside the target, since a rename cannot cross file systems. The process number lets
    // RemoveStaleTemporaries tell whether the writer still runs.
    const std::string temporary = m_target + ".tmp." + std::to_string(::getpid());
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "  ";
    writer["emitUTF8"] = true;
    // One setting for the whole file: a single number that needs 17 digits makes every other real
    // number be written with 17 as well.
    writer["precision"] = NumbersKeepAt15(m_user) ? 15 : 17;
    const std::string text = Json::writeString(writer, m_user) + "\n";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    std::size_t written = 0;
    // A write may take fewer bytes than offered, so the loop goes on from what was accepted.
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
    // Synced before the rename; otherwise a power failure could leave the new name on contents
    // that never reached the disk.
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    // Renamed onto the link's target, so the link itself stays.
    if (!synced || std::rename(temporary.c_str(), m_target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace Zarn::Host
