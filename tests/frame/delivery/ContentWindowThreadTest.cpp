// The context record is written and read from different threads: every read sees one whole
// record, and reading the text alone is as safe as reading the record.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <ZarnFrame/ContentWindow.h>

namespace {

using Zarn::Kernel::ContentWindow;
using Zarn::Utility::Handle;
using Zarn::Utility::MakeShared;

TEST(ContentWindowThreadTest, ReadersSeeWholeContextRecords)
{
    Handle<ContentWindow> window = MakeShared<ContentWindow>();
    // Two records whose parts all differ; a torn read would mix them.
    const Zarn::QuoteKey keys[2] = {{1, "rb2505", 11, 21}, {2, "IF2312-long-enough-to-be-on-the-heap", 12, 22}};
    Json::Value jsons[2];
    jsons[0]["63"] = "rb2505";
    jsons[1]["63"] = "IF2312";
    window->SetContextRecord(keys[0], keys[0].ZRCode, jsons[0]);

    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 0; i < 20000; ++i)
            window->SetContextRecord(keys[i % 2], keys[i % 2].ZRCode, jsons[i % 2]);
        done = true;
    });
    int torn = 0, reads = 0;
    while (!done || reads < 100) {
        Zarn::QuoteKey key;
        std::string text, only;
        Json::Value json;
        window->GetContextRecord(key, text, json);
        window->GetContextText(only);
        int which = key == keys[0] ? 0 : key == keys[1] ? 1 : -1;
        if (which < 0 || text != keys[which].ZRCode || json != jsons[which])
            ++torn;
        if (only != keys[0].ZRCode && only != keys[1].ZRCode)
            ++torn;
        ++reads;
    }
    writer.join();
    EXPECT_EQ(torn, 0);
}

} // namespace
