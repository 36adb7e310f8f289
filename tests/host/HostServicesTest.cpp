// The host as the add-in meets it: the kernel, the registry, the centres, data units and the
// services looked up by name.
#include <filesystem>

#include <gtest/gtest.h>

#include <ZarnHost/Host.h>
#include <ZarnHost/Paths.h>
#include <ZarnInterface/APIMgrI.h>
#include <ZarnInterface/ActivityMgrSvcI.h>
#include <ZarnInterface/ContentWindowSvcI.h>
#include <ZarnInterface/GlobalOptionSvcI.h>
#include <ZarnInterface/HPMsgCenterI.h>
#include <ZarnInterface/InstructSvcI.h>
#include <ZarnInterface/LogServiceI.h>
#include <ZarnInterface/MsgCenterI.h>
#include <ZarnInterface/QuoteSubscribeSvcI.h>
#include <ZarnInterface/ThemeSvcI.h>
#include <ZarnInterface/UIFrameI.h>
#include <ZarnInterface/ZRXConfigI.h>

#ifdef ZARN_HOST_HAS_PLATFORM
#include <ZarnPlatform/Windows.h>
#endif

#include "TempDir.h"

namespace {

using namespace Zarn::Interface;
using Zarn::Host::Host;
using Zarn::Host::HostOptions;
using Zarn::Host::MsgCentre;
using Zarn::Host::Testing::TempDir;
using Zarn::Utility::DynamicCast;
using Zarn::Utility::Handle;
using Zarn::Utility::MakeShared;
using Zarn::Utility::Shared;

// Each test gets its own host, with settings and log in a directory of its own, so nothing a test
// registers or stores is seen by the next one.
class HostFixture : public ::testing::Test {
protected:
    HostFixture()
    {
        HostOptions options;
        options.settingsPath = dir.Path("settings.json");
        options.logPath = dir.Path("host.log");
        options.delivery = MsgCentre::Delivery::Manual;
        options.trading = true;
        host = std::make_unique<Host>(options);
    }

    // The kernel hands objects out as plain Shared, and the cast turns this one into the registry.
    // Callers use the result unchecked, so the tests that look up a service depend on the registry
    // being found here.
    Handle<APIMgrI> Apis()
    {
        Handle<Shared> object;
        host->KernelHandle()->QueryObject(object, "Zarn.Platform.Service.APIMgr");
        return DynamicCast<APIMgrI>(object);
    }

    Handle<ServiceInterfaceI> Service(const std::string& id)
    {
        Handle<ServiceInterfaceI> service;
        Apis()->QueryService(service, id, 1);
        return service;
    }

    // Must stay declared before `host`. Members are destroyed in reverse order, so the host is
    // gone before the directory that holds its log and settings.
    TempDir dir;
    std::unique_ptr<Host> host;
};

// A cast to an interface the object lacks gives an empty handle. As a template of one fixed
// signature, each instance can be stored in a table as a plain function pointer.
template <class T>
bool Implements(const Handle<ServiceInterfaceI>& service)
{
    return DynamicCast<T>(service) != nullptr;
}

TEST_F(HostFixture, EveryServiceIsFoundUnderItsNameAndImplementsItsInterface)
{
    struct Case {
        const char* id;
        bool (*implements)(const Handle<ServiceInterfaceI>&);
    };
    const Case cases[] = {
        {"Zarn.Platform.Service.Log", Implements<LogServiceI>},
        {"Zarn.Platform.Service.ZRXConfig", Implements<ZRXConfigI>},
        {"Zarn.Platform.Service.ThemeSvc", Implements<ThemeSvcI>},
        {"Zarn.Platform.Service.InstructSvc", Implements<InstructSvcI>},
        {"Zarn.Platform.Service.ContentWindowSvc", Implements<ContentWindowSvcI>},
        {"Zarn.Platform.Service.UIFrame", Implements<UIFrameI>},
        {"Zarn.Platform.Service.ActivityMgrSvc", Implements<ActivityMgrSvcI>},
        {"Zarn.Platform.Service.QuoteSubscribeSvc", Implements<QuoteSubscribeSvcI>},
        {"Zarn.Platform.Service.GlobalOptionSvc", Implements<GlobalOptionSvcI>},
    };
    for (const Case& c : cases) {
        Handle<ServiceInterfaceI> service = Service(c.id);
        // A fatal check, because the next lines dereference the service. A missing one ends the
        // test, and the rows after it are not tried.
        ASSERT_NE(service.GetRaw(), nullptr) << c.id;
        EXPECT_EQ(service->GetName(), c.id);
        // The instance name is the full name with a number added, such as
        // "Zarn.Platform.Service.Log.1".
        EXPECT_EQ(service->GetInstanceName(), std::string(c.id) + ".1");
        EXPECT_TRUE(c.implements(service)) << c.id;
    }
}

TEST_F(HostFixture, AnAbsentServiceOrObjectIsAnEmptyHandle)
{
    // An unknown name, a known name without its prefix, an empty one, and one that differs from a
    // real name only in case: a lookup needs the full name, exactly as spelt.
    for (const char* id : {"Zarn.Platform.Service.Nothing", "ZRXConfig", "", "Zarn.Platform.Service.zrxconfig"})
        EXPECT_EQ(Service(id).GetRaw(), nullptr) << id;
    // The handle starts out holding an object on purpose. If it began empty, the check below would
    // pass even if QueryObject never touched it.
    Handle<Shared> object = MakeShared<Zarn::Host::Kernel>();
    host->KernelHandle()->QueryObject(object, "Zarn.Platform.Service.Nothing");
    EXPECT_EQ(object.GetRaw(), nullptr); // the out handle is emptied, not left as it was
    host->KernelHandle()->QueryMsgCenter(object, "Zarn.MsgCenter.Other");
    EXPECT_EQ(object.GetRaw(), nullptr);
}

TEST_F(HostFixture, BothCentresAreFoundAndAreDistinct)
{
    Handle<Shared> normal, fast;
    host->KernelHandle()->QueryMsgCenter(normal, "Zarn.MsgCenter.Normal");
    host->KernelHandle()->QueryMsgCenter(fast, "Zarn.MsgCenter.HighPerformance");
    ASSERT_NE(DynamicCast<MsgCenterI>(normal).GetRaw(), nullptr);
    ASSERT_NE(DynamicCast<HPMsgCenterI>(fast).GetRaw(), nullptr);
    // The casts alone would also succeed for a single object that implements both interfaces, so
    // the pointers are compared as well.
    EXPECT_NE(normal.GetRaw(), fast.GetRaw());
}

TEST_F(HostFixture, RegistrationFollowsTheObjectNotJustTheName)
{
    // Gives the base class the short name "Log" and so competes for "Zarn.Platform.Service.Log",
    // the name under which it is found once it is registered at the end of the test.
    class Impostor : public Zarn::Host::ServiceBase {
    public:
        Impostor() : ServiceBase("Log") {}
    };
    Handle<ServiceInterfaceI> impostor = MakeShared<Impostor>();
    EXPECT_FALSE(Apis()->RegisterService(impostor));   // name taken
    // Unregistering compares the object, not its name. Otherwise anything built with the name
    // "Log" could remove the host's log service.
    EXPECT_FALSE(Apis()->UnregisterService(impostor)); // not the registered object
    EXPECT_NE(Service("Zarn.Platform.Service.Log").GetRaw(), impostor.GetRaw());

    Handle<ServiceInterfaceI> log = Service("Zarn.Platform.Service.Log");
    // The registered object itself may be removed, and that frees the name: the registration that
    // was refused above is accepted two lines further on.
    EXPECT_TRUE(Apis()->UnregisterService(log));
    EXPECT_EQ(Service("Zarn.Platform.Service.Log").GetRaw(), nullptr);
    EXPECT_TRUE(Apis()->RegisterService(impostor));
    EXPECT_EQ(Service("Zarn.Platform.Service.Log").GetRaw(), impostor.GetRaw());
}

TEST_F(HostFixture, DataUnitsAreFoundUnderTheirIdentifierUntilUnregistered)
{
    const std::string id = Zarn::Host::NewGuidText();
    // GUID text without braces: 32 hexadecimal digits and 4 hyphens make 36 characters.
    ASSERT_EQ(id.size(), 36u);
    EXPECT_NE(id, Zarn::Host::NewGuidText());
    Handle<Shared> unit = MakeShared<Zarn::Host::Kernel>(); // any shared object stands for a unit
    auto kernel = host->KernelHandle();
    EXPECT_TRUE(kernel->RegisterDataUnit(id, unit));
    // An identifier in use is refused even when the same object is offered again, and an empty
    // identifier is refused outright.
    EXPECT_FALSE(kernel->RegisterDataUnit(id, unit));
    EXPECT_FALSE(kernel->RegisterDataUnit("", unit));
    Handle<Shared> found;
    kernel->QueryObject(found, id);
    EXPECT_EQ(found.GetRaw(), unit.GetRaw());
    found = nullptr;
    EXPECT_TRUE(kernel->UnregisterDataUnit(id));
    // The first call removed the entry, so the second finds nothing and says so.
    EXPECT_FALSE(kernel->UnregisterDataUnit(id));
    kernel->QueryObject(found, id);
    EXPECT_EQ(found.GetRaw(), nullptr);
    // Only `unit` may still refer to the object. `found` was emptied above, so a count of 2 would
    // mean that the kernel had kept its reference after unregistering.
    EXPECT_EQ(unit->GetRef(), 1);
}

TEST_F(HostFixture, CachingAnswerFollowsTheHostsSetting)
{
    EXPECT_TRUE(host->KernelHandle()->IsCachingAllowed());
    // Set through GetKernel and read through KernelHandle: both must reach the same kernel, and
    // the answer has to be read afresh at each call, not fixed when the host starts.
    host->GetKernel().SetCachingAllowed(false);
    EXPECT_FALSE(host->KernelHandle()->IsCachingAllowed());
}

TEST_F(HostFixture, CentreMessagesAreRecordedInTheTranscript)
{
    Json::Value body;
    body["Action"] = "Expand";
    host->Normal().Signal(58007015, body, 0);
    // The options ask for manual delivery, so the host is given the chance to finish its pending
    // work before the transcript is read.
    host->WaitIdle();
    // The events are searched, not indexed, since the host may record others of its own. All five
    // fields have to match within one event; matches spread over several do not count.
    bool seen = false;
    for (const Json::Value& event : host->GetTranscript().Events())
        if (event["kind"] == "centre" && event["id"] == 58007015 && event["op"] == "Signal" &&
            event["centre"] == "Normal" && event["data"] == body)
            seen = true;
    EXPECT_TRUE(seen);
}

TEST_F(HostFixture, HostInstructsAnswerAndUnknownOnesAreReported)
{
    Handle<InstructSvcI> instructs = DynamicCast<InstructSvcI>(Service("Zarn.Platform.Service.InstructSvc"));
    Json::Value result;
    Json::Value params;
    params["FrameCW"] = "CWDlgTradeMini";
    EXPECT_TRUE(instructs->Execute(result, "HideFrameCW", params, Json::Value()));
    EXPECT_EQ(result["Done"], true);
    // `result` still holds the answer of the instruct before. An unknown one must reset it to null
    // as well as return false, or a caller that reads only the result would take the old answer
    // for a new one.
    EXPECT_FALSE(instructs->Execute(result, "NoSuchInstruct", Json::Value(), Json::Value()));
    EXPECT_TRUE(result.isNull());
}

TEST_F(HostFixture, GlobalOptionsCarryTheDottedKeyAsOneMember)
{
    Handle<GlobalOptionSvcI> options = DynamicCast<GlobalOptionSvcI>(Service("Zarn.Platform.Service.GlobalOptionSvc"));
    Json::Value all;
    options->GetOptions(all, Json::Value());
    // The dots are part of the key. Below 行情配置 there is one member with this whole name, not three
    // nested objects, and JsonCpp's operator[] does not split a name at dots.
    EXPECT_EQ(all["行情配置"]["内容窗口.公共参数.合约计算涨跌方式"], 1);
}

TEST_F(HostFixture, LoggingInLeavesThePasswordOutOfLogAndTranscript)
{
    // The logins below need the trading side, which the fixture turns on with options.trading.
    ASSERT_NE(host->Trading(), nullptr);
    std::string text;
    // A mistyped password is no secret of the session: masking it would cut "0001" out of
    // every account identifier that holds it.
    EXPECT_NE(host->Login("880001", "0001", &text), 0);
    // Zero means logged in, any other value refused. The log line that follows must come after
    // this call, because the password is masked as a secret of the session only once the login has
    // succeeded.
    EXPECT_EQ(host->Login("880001", "888888", &text), 0) << text;
    // Holds the password once on its own and once as the start of a number one digit longer. Only
    // the first may be masked; the longer number is a different value and has to stay readable.
    host->Log().WriteLog(14, Json::Value(), "880001 retyped 888888; 8888889 is another value", "", "期货组件");
    host->WaitIdle();
    int logins = 0;
    for (const Json::Value& event : host->GetTranscript().Events()) {
        const std::string line = Zarn::Host::Transcript::ToLine(event);
        // The closing quote in the pattern matters. A search for the bare digits would also hit
        // the longer number logged above, which rightly remains in the transcript.
        EXPECT_EQ(line.find("888888\""), std::string::npos) << line;
        if (event["kind"] == "log" && event["code"] == 14) {
            EXPECT_EQ(event["text1"], "880001 retyped ******; 8888889 is another value");
        }
        if (event["kind"] == "login") {
            ++logins;
            // Holds for the refused login too: its password is masked in the login event even
            // though it never became a secret of the session.
            EXPECT_EQ(event["password"], Zarn::Host::Redactor::kMask) << line;
        }
    }
    // One refused and one accepted; both attempts are recorded.
    EXPECT_EQ(logins, 2);
    const std::string file = dir.Read("host.log");
    EXPECT_NE(file.find("880001 retyped ******; 8888889 is another value"), std::string::npos) << file;
}

TEST(HostStart, ACorruptSettingsFileIsReportedOnceAndKeptAside)
{
    TempDir dir;
    // The text breaks off after the colon, so it cannot be parsed as JSON.
    dir.Write("settings.json", "{\"快鼠配置\": ");
    HostOptions options;
    options.settingsPath = dir.Path("settings.json");
    options.logPath = dir.Path("host.log");
    options.delivery = MsgCentre::Delivery::Manual;
    {
        // The inner block ends this host before the second one starts on the same settings and log
        // files.
        Host host(options);
        ASSERT_EQ(host.Problems().size(), 1u);
        EXPECT_NE(host.Problems()[0].find("settings.json.corrupt"), std::string::npos) << host.Problems()[0];
        EXPECT_EQ(dir.Read("settings.json.corrupt"), "{\"快鼠配置\": ");
        bool closeTodayFirst = false;
        EXPECT_FALSE(host.Config().GetBool("快鼠配置", "平今优先", closeTodayFirst, 1)); // defaults serve
        // Storing a value writes a settings file that can be parsed again, which is why the next
        // start has no problem to report.
        EXPECT_TRUE(host.Config().SetValue("快鼠配置", "按钮量1", 2));
    }
    Host again(options);
    EXPECT_TRUE(again.Problems().empty());
    std::int32_t volume = 0;
    EXPECT_TRUE(again.Config().GetInt("快鼠配置", "按钮量1", volume, 1));
    EXPECT_EQ(volume, 2);
    // The second start must leave the copy as it was: it is the user's only record of the broken
    // settings.
    EXPECT_EQ(dir.Read("settings.json.corrupt"), "{\"快鼠配置\": ");
    const std::string log = dir.Read("host.log");
    EXPECT_NE(log.find("cannot be parsed"), std::string::npos);
}

TEST(HostStart, ADataFileNestedPastTheReadersLimitIsReportedNamingIt)
{
    // The brackets balance, so the text is well-formed JSON and fails on depth alone: 5000 arrays
    // inside one object, against a limit of 1000 levels.
    const std::string deep = "{\"a\": " + std::string(5000, '[') + std::string(5000, ']') + "}";
    // `trading` tells whether the trading side should still exist with that file unreadable. It
    // survives the loss of the default settings or the theme, but not of the contracts or the
    // accounts.
    struct Case { const char* file; bool trading; } cases[] = {
        {"settings-defaults.json", true}, {"theme/default.json", true}, {"contracts.json", false}, {"accounts.json", false}};
    for (const Case& c : cases) {
        TempDir dir;
        // Works on a full copy of the data directory, so the real data is not touched and exactly
        // one file is bad in each round.
        std::filesystem::copy(Zarn::Host::DataDir(), dir.Path("data"), std::filesystem::copy_options::recursive);
        dir.Write(std::string("data/") + c.file, deep);
        HostOptions options;
        options.dataDir = dir.Path("data");
        options.settingsPath = dir.Path("settings.json");
        options.logPath = "-";
        options.delivery = MsgCentre::Delivery::Manual;
        options.trading = true;
        Host host(options);
        // One matching problem is enough, and others may stand beside it. The file name comes
        // directly before the message in the pattern, so a report that leaves out the file does
        // not count.
        bool named = false;
        for (const std::string& problem : host.Problems())
            named = named || (problem.find(std::string(c.file) + " cannot be parsed: nested deeper than 1000 levels") !=
                              std::string::npos);
        EXPECT_TRUE(named) << c.file;
        EXPECT_EQ(host.Trading() != nullptr, c.trading) << c.file;
    }
}

#ifdef ZARN_HOST_HAS_PLATFORM
// The refusal is worded by the platform layer, not by the host. With logWindowSystem on, that text
// must arrive in the host's own log file.
TEST(HostStart, WhatTheWindowSystemCatchesReachesTheHostLog)
{
    TempDir dir;
    HostOptions options;
    options.settingsPath = dir.Path("settings.json");
    options.logPath = dir.Path("host.log");
    options.delivery = MsgCentre::Delivery::Manual;
    options.logWindowSystem = true;
    {
        Host host(options);
        ::ShellExecute(nullptr, "open", "file:///etc/passwd", nullptr, nullptr, SW_SHOW);
    }
    // Read after the block has destroyed the host, so even a line written during shutdown is in
    // the file.
    EXPECT_NE(dir.Read("host.log").find("window system: ShellExecute refused a non-web address: file:///etc/passwd"),
              std::string::npos)
        << dir.Read("host.log");
}
#endif

} // namespace
