// Named file mappings over POSIX shared memory ("/zarn.<name>"). A mapping stays while a
// handle or a view of it is open in this process; the process that created the name removes
// it when its last handle and view are gone, as the named object vanishes on Windows.
#include "KernelObjects.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <string>

using namespace Zarn::Platform::Detail;

namespace {

constexpr DWORD kErrorFileNotFound = 2;
constexpr DWORD kErrorAccessDenied = 5;
constexpr DWORD kErrorInvalidHandle = 6;
constexpr DWORD kErrorNotEnoughMemory = 8;
constexpr DWORD kErrorInvalidParameter = 87;
constexpr DWORD kErrorAlreadyExists = 183;

// Owns the descriptor and, when `created`, the name. It is shared by its handle and its views, so
// the destructor runs only after both are gone.
struct Mapping : KernelObject {
    int fd = -1;
    std::size_t size = 0;
    std::string shmName; // empty for an unnamed mapping
    bool created = false;
    bool writable = true;
    ~Mapping() override
    {
        if (fd >= 0)
            close(fd);
        // Removes the name only; processes that already opened the memory keep it. Unnamed
        // mappings are also marked `created`, hence the test for an empty name.
        if (created && !shmName.empty())
            shm_unlink(shmName.c_str());
    }
};

// `length` is what munmap needs later; `mapping` keeps the object and its name alive after
// CloseHandle while the view is still mapped.
struct View {
    std::size_t length = 0;
    std::shared_ptr<Mapping> mapping;
};

std::mutex g_viewsMutex;
std::map<const void*, View>& Views()
{
    static auto* views = new std::map<const void*, View>();
    return *views;
}

// Letters, digits, '.', '-' and '_' pass; everything else (a '/' or '\' above all) becomes '_',
// so a name never reaches outside the shared-memory namespace.
std::string ShmName(const char* name)
{
    std::string out = "/zarn.";
    // The limit counts the six characters of the prefix, so at most 244 come from `name`.
    // Different names can meet in one object: "a/b" and "a_b" both give "/zarn.a_b".
    for (const char* p = name; *p && out.size() < 250; ++p) {
        char c = *p;
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
            c == '-' || c == '_';
        out += plain ? c : '_';
    }
    return out;
}

// A failed fstat counts as size 0, which makes MapViewOfFile refuse every view of the mapping.
std::size_t SizeOf(int fd)
{
    struct stat st {};
    return fstat(fd, &st) == 0 ? static_cast<std::size_t>(st.st_size) : 0;
}

} // namespace

HANDLE CreateFileMapping(HANDLE file, LPSECURITY_ATTRIBUTES, DWORD protect, DWORD maximumSizeHigh,
    DWORD maximumSizeLow, LPCSTR name)
{
    if (file != INVALID_HANDLE_VALUE) {
        SetLastError(kErrorInvalidHandle); // only memory-backed mappings exist here
        return nullptr;
    }
    // Joins the two halves: high 1 and low 0x1000 give 0x100001000, which is 4 GiB plus 4096
    // bytes.
    std::size_t size = (static_cast<std::size_t>(maximumSizeHigh) << 32) | maximumSizeLow;
    auto mapping = std::make_shared<Mapping>();
    mapping->writable = protect != PAGE_READONLY;
    DWORD lastError = 0;
    if (name && *name) {
        mapping->shmName = ShmName(name);
        // O_EXCL makes creation atomic: of several processes racing for a name one succeeds and
        // becomes responsible for unlinking it. The others get EEXIST and open the existing
        // object.
        int fd = shm_open(mapping->shmName.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
        if (fd >= 0) {
            mapping->created = true;
        } else if (errno == EEXIST) {
            fd = shm_open(mapping->shmName.c_str(), O_RDWR, 0600);
            lastError = kErrorAlreadyExists;
        }
        if (fd < 0) {
            SetLastError(kErrorAccessDenied);
            return nullptr;
        }
        mapping->fd = fd;
    } else {
        mapping->fd = memfd_create("zarn-mapping", 0);
        if (mapping->fd < 0) {
            SetLastError(kErrorNotEnoughMemory);
            return nullptr;
        }
        mapping->created = true;
    }
    // An existing object keeps its size and the requested one is ignored, even when it is 0. Only
    // a new object, which starts empty, is sized here.
    if (lastError == kErrorAlreadyExists) {
        mapping->size = SizeOf(mapping->fd);
    } else {
        if (size == 0 || ftruncate(mapping->fd, static_cast<off_t>(size)) != 0) {
            SetLastError(kErrorInvalidParameter);
            // Leaving here destroys `mapping`, which closes the descriptor and unlinks a name
            // created just above.
            return nullptr;
        }
        mapping->size = size;
    }
    SetLastError(lastError);
    return RegisterHandle(mapping);
}

HANDLE OpenFileMapping(DWORD access, BOOL, LPCSTR name)
{
    if (!name || !*name) {
        SetLastError(kErrorInvalidParameter);
        return nullptr;
    }
    // `created` stays false, so closing an opened mapping never removes the name.
    auto mapping = std::make_shared<Mapping>();
    mapping->shmName = ShmName(name);
    mapping->writable = (access & FILE_MAP_WRITE) != 0 || access == FILE_MAP_ALL_ACCESS;
    mapping->fd = shm_open(mapping->shmName.c_str(), mapping->writable ? O_RDWR : O_RDONLY, 0600);
    if (mapping->fd < 0) {
        SetLastError(kErrorFileNotFound);
        return nullptr;
    }
    mapping->size = SizeOf(mapping->fd);
    return RegisterHandle(mapping);
}

LPVOID MapViewOfFile(HANDLE handle, DWORD access, DWORD offsetHigh, DWORD offsetLow, std::size_t bytes)
{
    auto mapping = LookupAs<Mapping>(handle);
    if (!mapping) {
        SetLastError(kErrorInvalidHandle);
        return nullptr;
    }
    std::size_t offset = (static_cast<std::size_t>(offsetHigh) << 32) | offsetLow;
    bool write = (access & FILE_MAP_WRITE) != 0 || access == FILE_MAP_ALL_ACCESS;
    // mmap accepts only offsets that are multiples of the page size: with 4096-byte pages 4096
    // passes and 100 is refused.
    if ((write && !mapping->writable) || offset > mapping->size ||
        offset % static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) != 0) {
        SetLastError(write && !mapping->writable ? kErrorAccessDenied : kErrorInvalidParameter);
        return nullptr;
    }
    // Zero bytes means everything from the offset to the end: size 10000 and offset 4096 give
    // 5904. An offset equal to the size passes the check above but leaves length 0 and is refused
    // here.
    std::size_t length = bytes ? bytes : mapping->size - offset;
    if (length == 0 || offset + length > mapping->size) {
        SetLastError(kErrorInvalidParameter);
        return nullptr;
    }
    void* view = mmap(nullptr, length, PROT_READ | (write ? PROT_WRITE : 0), MAP_SHARED, mapping->fd,
        static_cast<off_t>(offset));
    if (view == MAP_FAILED) {
        SetLastError(kErrorNotEnoughMemory);
        return nullptr;
    }
    std::lock_guard lock(g_viewsMutex);
    // Keyed by the start address, so UnmapViewOfFile accepts exactly the pointer returned here and
    // not one inside the view.
    Views()[view] = View{length, mapping};
    return view;
}

BOOL UnmapViewOfFile(LPCVOID view)
{
    // Lives outside the locked block so that a last reference to the mapping is dropped after
    // munmap and without `g_viewsMutex` held.
    View v;
    {
        std::lock_guard lock(g_viewsMutex);
        auto it = Views().find(view);
        if (it == Views().end()) {
            SetLastError(kErrorInvalidParameter);
            return FALSE;
        }
        v = std::move(it->second);
        // Erased before munmap: once the range is free, another thread's MapViewOfFile may receive
        // the same address and store its own entry under it.
        Views().erase(it);
    }
    munmap(const_cast<void*>(view), v.length);
    return TRUE;
}
