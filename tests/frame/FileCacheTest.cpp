#include "ZarnFrame/FileCache.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Creates a section under `name` the way another process would, with any content.
void Plant(const std::string& name, const void* content, std::size_t size)
{
    // O_EXCL makes a leftover section of that name an error instead of reusing it. The leading
    // slash is the POSIX form; Publish takes the name without it.
    const int fd = shm_open(("/" + name).c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0) << name;
    // A new section has size zero and needs its length set.
    ASSERT_EQ(ftruncate(fd, static_cast<off_t>(size)), 0);
    if (size > 0) {
        ASSERT_EQ(write(fd, content, size), static_cast<ssize_t>(size));
    }
    close(fd);
}

std::string TestName(const char* what)
{
    // The process id keeps test runs going on at the same time from meeting in one name.
    return "FileCacheTest" + std::to_string(getpid()) + what;
}

class FileCacheTest : public testing::Test {
protected:
    void TearDown() override
    {
        // The result is ignored, since a name may be listed although its section was never
        // created.
        for (const std::string& name : planted)
            shm_unlink(("/" + name).c_str());
    }
    // Notes the name before anything is created, so cleanup also covers a Plant that fails
    // halfway. Returns a copy, which stays valid when the list grows.
    std::string PlantedName(const char* what)
    {
        planted.push_back(TestName(what));
        return planted.back();
    }
    std::vector<std::string> planted;
};

TEST_F(FileCacheTest, OneCachePerProcessPublishedUnderItsId)
{
    CFileCache* cache = CFileCache::Instance();
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(CFileCache::Instance(), cache);
    EXPECT_EQ(CFileCache::SectionName(), "FileCache" + std::to_string(getpid()));
    // The section made at load is found again as this process's own.
    EXPECT_TRUE(CFileCache::Publish(CFileCache::SectionName()));
}

// An earlier process with this process's id ended without removing its section: this one
// replaces it instead of going unpublished.
TEST_F(FileCacheTest, ASectionLeftUnderThisProcesssIdIsReplaced)
{
    struct Layout {
        char magic[8];
        std::uint64_t processId;
        std::uint64_t token;
    };
    const std::string own = CFileCache::SectionName();
    const Layout earlier{{'Z', 'a', 'r', 'n', 'F', 'C', '1', '\0'}, static_cast<std::uint64_t>(getpid()), 12345};
    for (const std::size_t size : {sizeof earlier, std::size_t{0}}) {
        ASSERT_EQ(shm_unlink(("/" + own).c_str()), 0);
        Plant(own, &earlier, size);
        EXPECT_TRUE(CFileCache::Publish(own)) << "left section of " << size << " bytes";
        const int fd = shm_open(("/" + own).c_str(), O_RDONLY, 0);
        ASSERT_GE(fd, 0);
        Layout now{};
        EXPECT_EQ(read(fd, &now, sizeof now), static_cast<ssize_t>(sizeof now));
        close(fd);
        EXPECT_EQ(now.processId, static_cast<std::uint64_t>(getpid()));
        EXPECT_NE(now.token, earlier.token) << "the earlier process's section was kept";
    }
}

TEST_F(FileCacheTest, PublishingIsFoundAgainByTheSameProcess)
{
    const std::string name = TestName("Fresh");
    // The first call makes the section; the second finds it and has to recognise it as its own.
    EXPECT_TRUE(CFileCache::Publish(name));
    EXPECT_TRUE(CFileCache::Publish(name));
}

// Sections someone else created first are refused, whatever they hold; in particular an
// address planted there is never taken for the cache.
TEST_F(FileCacheTest, SectionsOfOthersAreRefused)
{
    struct Layout {
        char magic[8];
        std::uint64_t processId;
        std::uint64_t token;
    };
    // Carries this process's real id, so the id alone must not be enough for Publish to accept it.
    Layout ourPidGuessedToken{{'Z', 'a', 'r', 'n', 'F', 'C', '1', '\0'}, static_cast<std::uint64_t>(getpid()), 12345};
    const auto address = reinterpret_cast<std::uintptr_t>(&ourPidGuessedToken);
    // Only four bytes, to give a section shorter than a full address.
    const std::uint32_t truncatedAddress = static_cast<std::uint32_t>(address);

    Plant(PlantedName("Address"), &address, sizeof address);
    Plant(PlantedName("Short"), &truncatedAddress, sizeof truncatedAddress);
    Plant(PlantedName("Guess"), &ourPidGuessedToken, sizeof ourPidGuessedToken);
    Plant(PlantedName("Empty"), nullptr, 0);
    for (const std::string& name : planted)
        EXPECT_FALSE(CFileCache::Publish(name)) << name;
    EXPECT_EQ(CFileCache::Instance(), CFileCache::Instance());
}

TEST_F(FileCacheTest, AnotherProcessesSectionIsRefused)
{
    // An expectation that fails in the child would not reach the parent's test result, so the
    // child reports its outcome as one byte.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child publishes under its own id and leaves without removing it.
        const char ok = CFileCache::Publish(CFileCache::SectionName()) ? '1' : '0';
        (void)!write(ready[1], &ok, 1);
        // Skips exit handlers and static destructors, so the section stays behind for the parent
        // to find.
        _exit(0);
    }
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    int status = 0;
    // The child is gone from here on, yet its section still exists.
    waitpid(child, &status, 0);
    close(ready[0]);
    close(ready[1]);
    const std::string childName = "FileCache" + std::to_string(child);
    planted.push_back(childName);
    EXPECT_EQ(ok, '1');
    EXPECT_NE(childName, CFileCache::SectionName());
    // Had the child used the inherited parent's name, childName would be a fresh name here and
    // Publish would return true.
    EXPECT_FALSE(CFileCache::Publish(childName));
}

TEST_F(FileCacheTest, EntriesOwnTheirStreams)
{
    CFileCacheInfo* empty = CFileCache::Instance()->CreateInfo();
    EXPECT_EQ(empty->m_pInput, nullptr);
    EXPECT_EQ(empty->m_pOutput, nullptr);
    delete empty;

    const std::string path = testing::TempDir() + TestName("Stream.txt");
    CFileCacheInfo* entry = CFileCache::Instance()->CreateInfo();
    // The entry takes over the stream, so it must come from new and must not be deleted
    // separately.
    entry->m_pOutput = new std::ofstream(path);
    *entry->m_pOutput << "行权";
    delete entry; // closes, so the text is on disk
    std::ifstream in(path);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "行权");
    std::remove(path.c_str());
}

} // namespace
