// The log writes to memory, the transcript and its file, and never lets a password through.
#include <memory>

#include <json/reader.h>
#include <gtest/gtest.h>

#include <ZarnHost/LogService.h>
#include <ZarnHost/Redactor.h>
#include <ZarnHost/Transcript.h>
#include <ZarnUtility/Handle.h>

#include "TempDir.h"

namespace {

using Zarn::Host::LogService;
using Zarn::Host::Redactor;
using Zarn::Host::Transcript;
using Zarn::Host::Testing::TempDir;
using Zarn::Utility::MakeShared;

// Meant for literals that are known to parse: a failure is neither returned nor described.
Json::Value Parse(const char* text)
{
    Json::Value value;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    const std::string source = text;
    reader->parse(source.data(), source.data() + source.size(), &value, nullptr);
    return value;
}

TEST(LogService, LinesReachMemoryTheFileAndTheTranscript)
{
    TempDir dir;
    // The transcript and the log share one redactor, so a secret added to it is masked in both.
    Redactor redactor;
    Transcript transcript(redactor);
    auto log = MakeShared<LogService>(redactor, &transcript);
    // Nothing here creates the "state" directory; OpenFile has to do that itself.
    ASSERT_TRUE(log->OpenFile(dir.Path("state/zarn-host.log")));
    log->WriteLog2(13, "交易布局切换|关闭下单板|", "", "期货组件");
    log->WriteLog(15, Parse(R"({"EAccountID": "8001"})"), "CDlgTradeNormal::OnBnClicked", "", "期货组件");
    ASSERT_EQ(log->Lines().size(), 2u);
    EXPECT_NE(log->Lines()[0].find("交易布局切换|关闭下单板|"), std::string::npos);
    const std::string file = dir.Read("state/zarn-host.log");
    EXPECT_NE(file.find("交易布局切换|关闭下单板|"), std::string::npos);
    EXPECT_NE(file.find("CDlgTradeNormal::OnBnClicked"), std::string::npos);
    ASSERT_EQ(transcript.Events().size(), 2u);
    EXPECT_EQ(transcript.Events()[1]["kind"], "log");
    EXPECT_EQ(transcript.Events()[1]["code"], 15);
}

TEST(LogService, ATradingPasswordNeverReachesALine)
{
    const std::string secret = "Tr4de#Secret";
    // The password under an English key at the top, nested, inside an array and under a Chinese
    // key. In the last row the key "note" gives nothing away, so only the value itself can be
    // recognised.
    const char* contexts[] = {
        R"({"EAccountID": "8001", "Password": "Tr4de#Secret"})",
        R"({"EAccountID": {"TradePassword": "Tr4de#Secret", "67": "8"}})",
        R"({"accounts": [{"pwd": "Tr4de#Secret"}]})",
        R"({"交易密码": "Tr4de#Secret"})",
        R"({"note": "login with Tr4de#Secret failed"})",
    };
    for (const char* context : contexts) {
        TempDir dir;
        Redactor redactor;
        redactor.AddSecret(secret); // as the engine does at login
        Transcript transcript(redactor);
        ASSERT_TRUE(transcript.Open(dir.Path("transcript.jsonl")));
        auto log = MakeShared<LogService>(redactor, &transcript);
        ASSERT_TRUE(log->OpenFile(dir.Path("host.log")));
        // The password goes into the free texts as well as the context, once within a sentence and
        // once alone, so masking the JSON by its keys would not be enough.
        log->WriteLog(14, Parse(context), "password was " + secret, secret, "期货组件");
        log->WriteOperationLog(Parse(context), 40, 14, "快鼠下单", "登录", secret);
        for (const std::string& line : log->Lines())
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        EXPECT_EQ(dir.Read("host.log").find(secret), std::string::npos) << context;
        EXPECT_EQ(dir.Read("transcript.jsonl").find(secret), std::string::npos) << context;
        // The mask has to be there too. Without this check a log that wrote nothing would pass the
        // searches above.
        EXPECT_NE(dir.Read("host.log").find(Redactor::kMask), std::string::npos);
    }
}

TEST(Redactor, ASecretIsMaskedWhereItStandsWholeNeverInsideALongerValue)
{
    Redactor redactor;
    redactor.AddSecret("12");
    redactor.AddSecret("p@ss");
    // A secret counts only where no letter or digit touches it, and a Chinese character counts as
    // a letter: 中12 stays, while "12," and "(p@ss)" are masked up to the punctuation. This keeps a
    // short password from tearing holes in account numbers such as 880012.
    struct Case { const char* text; const char* masked; } cases[] = {
        {"12", "******"},
        {"880012", "880012"},
        {"1234 and 12a and 中12", "1234 and 12a and 中12"},
        {"pwd=12, again 12.", "pwd=******, again ******."},
        {"p@ss", "******"},
        {"xp@ss p@ss1 (p@ss)", "xp@ss p@ss1 (******)"},
    };
    for (const Case& t : cases) {
        Json::Value value(t.text);
        redactor.Mask(value);
        EXPECT_EQ(value.asString(), t.masked) << t.text;
    }
}

TEST(Redactor, SecretKeysAreRecognisedInsideLongerNamesAndAnyCase)
{
    struct Case {
        const char* key;
        bool secret;
    };
    // A key is secret when it contains one of the known words in any case: "fundPwd" does through
    // "pwd", but "Pass" is too short to match "password" or "passwd".
    const Case cases[] = {{"Password", true}, {"TRADEPASSWORD", true}, {"passwd", true}, {"fundPwd", true},
                          {"资金密码", true},   {"EAccountID", false},   {"Pass", false},  {"130", false}};
    for (const Case& c : cases)
        EXPECT_EQ(Redactor::IsSecretKey(c.key), c.secret) << c.key;
}

} // namespace
