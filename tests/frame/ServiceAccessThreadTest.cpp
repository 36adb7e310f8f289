#include "ZarnFrame/ServiceAccess.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "FakeHost.h"

using Zarn::Utility::Handle;

namespace {

using ServiceAccessThreadTest = fake::HostTest;

// Centre threads and the UI thread use the accessors at once while the host flips its caching
// answer and the caches are released: every reference taken is given back exactly once.
TEST_F(ServiceAccessThreadTest, RacingFillsAndReleasesKeepTheCountExact)
{
    Handle<fake::Log> log = Register(new fake::Log);
    const int alone = log->GetRef();
    std::atomic<bool> wrong{false};
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t)
        readers.emplace_back([&] {
            for (int i = 0; i < 2000; ++i)
                if (GetLogSvc() != log)
                    wrong = true;
        });
    std::thread flipper([&] {
        for (int i = 0; i < 500; ++i) {
            kernel->cachingAllowed = (i % 3) != 0;
            if (i % 7 == 0)
                ReleaseServiceCaches();
        }
    });
    for (auto& reader : readers)
        reader.join();
    flipper.join();
    EXPECT_FALSE(wrong);
    ReleaseServiceCaches();
    EXPECT_EQ(log->GetRef(), alone);
}

} // namespace
