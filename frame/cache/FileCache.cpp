#include "ZarnFrame/FileCache.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <uuid/uuid.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

#include "ZarnFrame/TextFormat.h"

namespace {

struct Section {
    char magic[8];
    std::uint64_t processId;
    std::uint64_t token;
};

constexpr char kMagic[8] = {'Z', 'a', 'r', 'n', 'F', 'C', '1', '\0'};

// Drawn once per process and never written anywhere but into our own sections, so a section
// planted by another process cannot carry it.
std::uint64_t ProcessToken()
{
    static const std::uint64_t token = [] {
        uuid_t id;
        uuid_generate_random(id);
        std::uint64_t value;
        std::memcpy(&value, id, sizeof value);
        return value;
    }();
    return token;
}

// POSIX names outlive the process, unlike the system's named sections, so the names this
// process created are removed when it ends.
class OwnedSections {
public:
    ~OwnedSections()
    {
        for (const std::string& name : m_names)
            shm_unlink(name.c_str());
    }
    void Add(const std::string& name)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_names.push_back(name);
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_names;
};

OwnedSections& Owned()
{
    static OwnedSections owned;
    return owned;
}

std::string ShmName(const std::string& name)
{
    return "/" + name;
}

bool IsOurs(int fd)
{
    struct stat info {};
    if (fstat(fd, &info) != 0 || info.st_size < static_cast<off_t>(sizeof(Section)))
        return false;
    void* view = mmap(nullptr, sizeof(Section), PROT_READ, MAP_SHARED, fd, 0);
    if (view == MAP_FAILED)
        return false;
    Section section;
    std::memcpy(&section, view, sizeof section);
    munmap(view, sizeof(Section));
    return std::memcmp(section.magic, kMagic, sizeof kMagic) == 0
        && section.processId == static_cast<std::uint64_t>(getpid()) && section.token == ProcessToken();
}

} // namespace

CFileCacheInfo::~CFileCacheInfo()
{
    if (m_pInput != nullptr) {
        m_pInput->close();
        delete m_pInput;
    }
    if (m_pOutput != nullptr) {
        m_pOutput->close();
        delete m_pOutput;
    }
}

CFileCache::~CFileCache()
{
    Zarn::Utility::RecursiveLock::Guard guard(m_entriesLock);
    for (auto& entry : m_entries)
        delete entry.second;
    m_entries.clear();
}

CFileCacheInfo* CFileCache::CreateInfo()
{
    return new CFileCacheInfo;
}

std::string CFileCache::SectionName()
{
    return "FileCache" + IntToText(static_cast<int>(getpid()));
}

bool CFileCache::Publish(const std::string& name)
{
    const std::string shmName = ShmName(name);
    int fd = shm_open(shmName.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    if (fd < 0) {
        if (errno != EEXIST)
            return false;
        const int existing = shm_open(shmName.c_str(), O_RDONLY, 0);
        if (existing < 0)
            return false;
        const bool ours = IsOurs(existing);
        close(existing);
        if (ours || name != SectionName())
            return ours;
        // A section under this process's own name that it did not make was left by an earlier
        // process with the same id that ended without removing it (killed, or ended at once):
        // nothing in it is read, so it is replaced, and this process stays visible to others.
        if (shm_unlink(shmName.c_str()) != 0)
            return false;
        fd = shm_open(shmName.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
        if (fd < 0)
            return false;
    }
    Owned().Add(shmName);
    bool written = false;
    if (ftruncate(fd, sizeof(Section)) == 0) {
        void* view = mmap(nullptr, sizeof(Section), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (view != MAP_FAILED) {
            Section section{};
            std::memcpy(section.magic, kMagic, sizeof kMagic);
            section.processId = static_cast<std::uint64_t>(getpid());
            section.token = ProcessToken();
            std::memcpy(view, &section, sizeof section);
            munmap(view, sizeof(Section));
            written = true;
        }
    }
    close(fd);
    return written;
}

CFileCache* CFileCache::Instance()
{
    // One library per process holds the cache, so the instance lives here and the section only
    // tells that it exists. A refused section changes nothing but that others cannot see it.
    // An object, not a pointer kept for ever: the library may be unloaded and loaded again.
    static CFileCache cache;
    static const bool published = Publish(SectionName());
    (void)published;
    return &cache;
}

namespace {

// The cache exists from the library's load on, as the modules sharing it expect.
[[maybe_unused]] const CFileCache* const g_loaded = CFileCache::Instance();

} // namespace
