/*
 * Parses JSON text and reads JSON files under fixed limits on size and nesting, and reports a bad
 * file or bad text through the return value and a message. ReadJsonFile calls ReadJsonObjectFile,
 * which gets the bytes from ReadRegularFile and hands them to ParseJsonText. Results are built in
 * locals and moved to the caller's output only on success, so a failed call leaves that output as
 * it was.
 */
#include <ZarnHost/JsonFile.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <json/reader.h>

namespace Zarn::Host {

namespace {

// Only trailing spaces and newlines go: " a \n" becomes " a".
std::string Trimmed(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

// Closes the descriptor on whichever return path is taken. Copying is deleted because two owners
// would close the same number twice, by which time it could belong to another file.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

bool ParseJsonText(std::string_view text, Json::Value& value, std::string& error)
{
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    // Text after the first value is an error, so "{} x" is refused as a whole.
    builder["failIfExtra"] = true;
    builder["stackLimit"] = kJsonNestingLimit;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value parsed;
    std::string errors;
    try {
        if (!reader->parse(text.data(), text.data() + text.size(), &parsed, &errors)) {
            error = Trimmed(errors);
            // A failure always carries a message, even when the reader gave none.
            if (error.empty())
                error = "not JSON";
            return false;
        }
    } catch (const Json::Exception&) {
        // The reader throws instead of reporting when the nesting passes its limit.
        error = "nested deeper than " + std::to_string(kJsonNestingLimit) + " levels";
        return false;
    }
    value = std::move(parsed);
    return true;
}

FileReadError ReadRegularFile(const std::string& path, std::size_t limit, std::string& text, std::string& error)
{
    // Non-blocking, so a FIFO at the path cannot hold the opening up; the type is checked next.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.Get() < 0) {
        // Saved at once, because building the message may itself change errno and the return value
        // depends on it.
        const int code = errno;
        error = path + " cannot be read (" + std::strerror(code) + ")";
        return code == ENOENT ? FileReadError::Missing : FileReadError::Unreadable;
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) {
        error = path + " cannot be read (" + std::strerror(errno) + ")";
        return FileReadError::Unreadable;
    }
    if (!S_ISREG(info.st_mode)) {
        error = path + " is not a regular file";
        return FileReadError::NotRegular;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > limit) {
        error = path + " is larger than " + std::to_string(limit) + " bytes";
        return FileReadError::TooLarge;
    }
    std::string read;
    // One byte more than the reported size: a 10-byte file gets an 11-byte buffer, so the second
    // read can see the end of the file without growing it.
    read.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t used = 0;
    for (;;) {
        if (used == read.size()) {
            // The file grew while it was read: up to the limit, and not past it.
            if (read.size() > limit) {
                error = path + " is larger than " + std::to_string(limit) + " bytes";
                return FileReadError::TooLarge;
            }
            // Capped at one byte past the limit. With a limit of 100, a full 61-byte buffer grows
            // to 101, not 122; should all 101 fill up, the check above refuses the file.
            read.resize(std::min(limit + 1, read.size() * 2));
        }
        const ssize_t n = ::read(fd.Get(), read.data() + used, read.size() - used);
        // A signal interrupted the read before it took anything, so it is simply repeated.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = path + " cannot be read (" + std::strerror(errno) + ")";
            return FileReadError::Unreadable;
        }
        if (n == 0)
            break;
        used += static_cast<std::size_t>(n);
    }
    read.resize(used);
    text = std::move(read);
    return FileReadError::None;
}

bool ReadJsonObjectFile(const std::string& path, Json::Value& value, std::string& error)
{
    std::string text;
    if (ReadRegularFile(path, kJsonFileLimit, text, error) != FileReadError::None)
        return false;
    Json::Value parsed;
    std::string reason;
    if (!ParseJsonText(text, parsed, reason)) {
        error = path + " cannot be parsed: " + reason;
        return false;
    }
    if (!parsed.isObject()) {
        error = path + ": the top level is not an object";
        return false;
    }
    value = std::move(parsed);
    return true;
}

// Returns an empty object on failure, so `problem` is what tells a failure from a file holding
// "{}". It is not cleared on success; pass it in empty.
Json::Value ReadJsonFile(const std::string& path, std::string& problem)
{
    Json::Value value;
    if (!ReadJsonObjectFile(path, value, problem))
        return Json::Value(Json::objectValue);
    return value;
}

} // namespace Zarn::Host
