#pragma once
// The process-wide file cache: a registry of open files by name that the modules of one process
// share. It is created when the library loads; the add-in reads and writes no entries itself.
//
// Its existence is published in the named shared section "FileCache" + decimal process id. The
// section holds a marker, the creator's process id and a random token of that process, and
// never an address: any process of the session can create a section of that name first, so an
// address read from it would steer a pointer. A section this process did not create is refused.
#include <fstream>
#include <map>
#include <string>

#include <ZarnUtility/RecursiveLock.h>

class CFileCacheInfo {
public:
    CFileCacheInfo() = default;
    CFileCacheInfo(const CFileCacheInfo&) = delete;
    CFileCacheInfo& operator=(const CFileCacheInfo&) = delete;
    // Closes and deletes each stream that is present.
    virtual ~CFileCacheInfo();

    std::ifstream* m_pInput = nullptr;  // owned
    std::ofstream* m_pOutput = nullptr; // owned
};

class CFileCache {
public:
    CFileCache() = default;
    CFileCache(const CFileCache&) = delete;
    CFileCache& operator=(const CFileCache&) = delete;
    virtual ~CFileCache();

    // A new entry with no streams, for the caller to fill and hand to the cache.
    virtual CFileCacheInfo* CreateInfo();

    // This process's cache, created and published at the first call (the library's load).
    static CFileCache* Instance();
    // "FileCache" followed by this process's id.
    static std::string SectionName();
    // Creates the section `name` for this process, or finds that this process made it; false
    // when the name is taken by a section of anyone else, or the section cannot be made.
    static bool Publish(const std::string& name);

private:
    Zarn::Utility::RecursiveLock m_entriesLock;
    Zarn::Utility::RecursiveLock m_secondLock;
    std::map<std::string, CFileCacheInfo*> m_entries; // owned
};
