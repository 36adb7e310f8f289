/*
 * Drives the log functions against a fake log service and compares the lines it records. The
 * fixture registers a fresh fake for each test, so a call such as WriteLog ends as an entry in its
 * lines. The operation loggers are fed JSON items and must build one bar-separated text each. The
 * last test takes the service and then the kernel away and expects silence.
 */
#include "ZarnFrame/Log.h"

#include <gtest/gtest.h>

#include <memory>

#include "FakeHost.h"
#include "ParseJson.h"

using Zarn::Utility::Handle;

namespace {

class LogTest : public fake::HostTest {
protected:
    void SetUp() override
    {
        fake::HostTest::SetUp();
        log = Register(new fake::Log);
    }
    // Keeps the fake alive after a test clears the service list, so its lines can still be read.
    Handle<fake::Log> log;
};

TEST_F(LogTest, LinesReachTheServiceWithTheModuleDefaulted)
{
    const Json::Value account = ParseJson(R"({"EAccountID":"8001"})");
    WriteLog(3002, account, "x", "y", "");
    WriteLog(2506, account, "新增条件单", "{}", "快鼠下单板");
    WriteLog2(13, "交易布局切换|关闭下单板|", "", "");
    ASSERT_EQ(log->lines.size(), 3u);
    const auto& first = log->lines[0];
    EXPECT_TRUE(first.withContext);
    EXPECT_EQ(first.code, 3002);
    EXPECT_EQ(first.context, account);
    EXPECT_EQ(first.text1, "x");
    EXPECT_EQ(first.text2, "y");
    EXPECT_EQ(first.module, "期货组件");
    EXPECT_EQ(log->lines[1].module, "快鼠下单板");
    EXPECT_FALSE(log->lines[2].withContext);
    EXPECT_EQ(log->lines[2].code, 13);
    EXPECT_EQ(log->lines[2].text1, "交易布局切换|关闭下单板|");
    EXPECT_EQ(log->lines[2].module, "期货组件");
}

TEST_F(LogTest, OperationLines)
{
    struct Case {
        bool order; // LogOrderRequest, else LogPositionRequest
        const char* item;
        const char* prefix;
        const char* line;
    };
    // Every field, the prefix included, ends with a bar: seven for orders, six for positions.
    // Codes become words, so "119" gives 投机 for "1", 套利 for "2" and 保值 for "3", while "9" gives
    // nothing. Only string values count: "981":1 leaves an empty field where "981":"1" gives 1.
    const Case cases[] = {
        {true, R"({"63":"m2405-C-3000","54":"DCE","117":"1","119":"1","261":"1","230":"5"})", "行权",
            "行权|m2405-C-3000|DCE|5|平仓|投机|执行|"},
        {true, R"({"63":"cu2405C70000","54":"SHFE","119":"3","261":"2","230":"1"})", "放弃行权",
            "放弃行权|cu2405C70000|SHFE|1||保值|放弃|"},
        {true, "{}", "行权", "行权|||||||"},
        {false, R"({"63":"rb2405","54":"SHFE","130":"2","981":"1","119":"1"})", "自对冲",
            "自对冲|rb2405|SHFE|2|1|投机|"},
        {false, R"({"63":"rb2405","54":"SHFE","130":"2","981":1,"119":"2"})", "自对冲",
            "自对冲|rb2405|SHFE|2||套利|"},
        {false, R"({"63":7,"54":"SHFE","130":2,"119":"9"})", "自对冲", "自对冲||SHFE||||"},
        {false, "[1]", "自对冲", "自对冲||||||"},
    };
    const Json::Value account = ParseJson(R"({"EAccountID":"8001"})");
    for (const Case& c : cases) {
        // Leaves each case's line at index 0.
        log->lines.clear();
        if (c.order)
            LogOrderRequest(ParseJson(c.item), account, c.prefix);
        else
            LogPositionRequest(ParseJson(c.item), account, c.prefix);
        ASSERT_EQ(log->lines.size(), 1u) << c.item;
        EXPECT_EQ(log->lines[0].code, 3010);
        EXPECT_EQ(log->lines[0].text1, c.line) << c.item;
        EXPECT_EQ(log->lines[0].text2, "");
        EXPECT_EQ(log->lines[0].module, "期货组件");
        EXPECT_EQ(log->lines[0].context, account);
    }
}

TEST_F(LogTest, WithoutALogServiceNothingHappens)
{
    apis->services.clear();
    // Needed besides clearing the list, since a cached handle would still reach the service.
    ReleaseServiceCaches();
    WriteLog(10, Json::Value(), "x", "", "");
    WriteLog2(10, "x", "", "");
    LogOrderRequest(Json::Value(), Json::Value(), "行权");
    LogPositionRequest(Json::Value(), Json::Value(), "自对冲");
    EXPECT_TRUE(log->lines.empty());
    SetKernel(nullptr);
    WriteLog2(10, "x", "", "");
    EXPECT_TRUE(log->lines.empty());
}

} // namespace
