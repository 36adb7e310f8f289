// Settings kept in a JSON file: surviving a restart, atomic writes, and a corrupt file kept aside.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <ZarnHost/ConfigService.h>
#include <ZarnHost/SettingsStore.h>
#include <ZarnUtility/Handle.h>

#include "TempDir.h"

namespace {

using Zarn::Host::ConfigService;
using Zarn::Host::SettingsStore;
using Zarn::Host::Testing::TempDir;
using Zarn::Utility::Handle;
using Zarn::Utility::MakeShared;

// Fallback values for two sections. The tests store the opposite of some of them, so it can be
// told whether an answer came from the file or from here.
Json::Value Defaults()
{
    Json::Value defaults;
    defaults["快鼠配置"]["平今优先"] = true;
    defaults["期货下单设置"]["下单无需确认"] = false;
    return defaults;
}

// Loads the store before the service is built on it, so the first answer already reflects the
// file. The load result goes out through the pointer if the caller gave one, and the service
// shares ownership of the store.
Handle<ConfigService> OpenConfig(const std::string& path, SettingsStore::LoadResult* result = nullptr)
{
    auto store = std::make_shared<SettingsStore>(path, Defaults());
    const auto loaded = store->Load();
    if (result != nullptr)
        *result = loaded;
    return MakeShared<ConfigService>(store);
}

TEST(SettingsStore, ValuesSurviveARestart)
{
    TempDir dir;
    const std::string path = dir.Path("zarn-host/settings.json"); // the folder is created on write
    SettingsStore::LoadResult result;
    {
        auto config = OpenConfig(path, &result);
        EXPECT_EQ(result, SettingsStore::LoadResult::Missing);
        EXPECT_TRUE(config->SetValue("快鼠配置", "按钮量1", 7));
        EXPECT_TRUE(config->SetValue("快鼠配置", "平今优先", false));
        Json::Value section;
        section["下单无需确认"] = true;
        EXPECT_TRUE(config->SetSection("期货下单设置", section));
    }
    auto config = OpenConfig(path, &result);
    EXPECT_EQ(result, SettingsStore::LoadResult::Loaded);
    std::int32_t volume = 1;
    EXPECT_TRUE(config->GetInt("快鼠配置", "按钮量1", volume, 1));
    EXPECT_EQ(volume, 7);
    bool closeTodayFirst = true;
    EXPECT_TRUE(config->GetBool("快鼠配置", "平今优先", closeTodayFirst, 1));
    EXPECT_FALSE(closeTodayFirst);
    Json::Value section;
    config->GetSection("期货下单设置", section, 1);
    EXPECT_EQ(section["下单无需确认"], true);
    // Once the session ends nothing but the file itself is left in the folder: the temporary
    // file was renamed and the session's lock removed.
    config = Handle<ConfigService>();
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path("zarn-host")))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1);
}

// A number reads back as it was saved, however many digits it takes; those that fit 15 digits
// are written as short as before.
TEST(SettingsStore, NumbersReadBackAsTheyWereSaved)
{
    TempDir dir;
    const std::string path = dir.Path("settings.json");
    const double values[] = {0.1, 3520.5, 0.1 + 0.2, 1.0 / 3, 12345678901234567.0, 1.3333333333333333e52, -2.5e-300};
    {
        SettingsStore store(path, Defaults());
        store.Load();
        Json::Value section;
        for (int i = 0; i < static_cast<int>(std::size(values)); ++i)
            section[std::to_string(i)] = values[i];
        ASSERT_TRUE(store.SetSection("数值", section));
    }
    SettingsStore again(path, Defaults());
    ASSERT_EQ(again.Load(), SettingsStore::LoadResult::Loaded);
    for (int i = 0; i < static_cast<int>(std::size(values)); ++i)
        EXPECT_EQ(again.Get("数值", std::to_string(i)).asDouble(), values[i]) << i;

    SettingsStore plain(dir.Path("plain.json"), Defaults());
    plain.Load();
    ASSERT_TRUE(plain.Set("数值", "0", 0.1));
    std::ifstream in(dir.Path("plain.json"));
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("0.1\n"), std::string::npos) << text;
}

TEST(SettingsStore, MissingOrMistypedValuesLeaveThePresetAndDefaultsServe)
{
    TempDir dir;
    // One number stored as text, one stored as a number, and no entry for the key that has a
    // default.
    dir.Write("settings.json", R"({"快鼠配置": {"网格点击模式": "2", "按钮量2": 9}})");
    auto config = OpenConfig(dir.Path("settings.json"));
    std::int32_t mode = 1;
    EXPECT_FALSE(config->GetInt("快鼠配置", "网格点击模式", mode, 1)); // stored as text, not an int
    // A value of the wrong type is not converted: the getter returns false and the preset 1 stays,
    // although the text reads "2".
    EXPECT_EQ(mode, 1);
    std::int32_t absent = 4;
    EXPECT_FALSE(config->GetInt("快鼠配置", "按钮量4", absent, 1));
    EXPECT_EQ(absent, 4);
    bool fromDefaults = false;
    // A default counts as found. The file's section lacks this key, yet the call returns true and
    // writes the default over the preset false.
    EXPECT_TRUE(config->GetBool("快鼠配置", "平今优先", fromDefaults, 1));
    EXPECT_TRUE(fromDefaults);
    Json::Value section;
    // The section comes back merged: 9 is from the file and true from the defaults, under the same
    // section name.
    config->GetSection("快鼠配置", section, 1);
    EXPECT_EQ(section["按钮量2"], 9);
    EXPECT_EQ(section["平今优先"], true);
}

TEST(SettingsStore, AnUnparsableFileIsKeptAsideReportedAndNeverOverwritten)
{
    const char* contents[] = {"{\"快鼠配置\": {\"按钮量1\": 3", "[1, 2, 3]", "not json at all", ""};
    for (const char* content : contents) {
        TempDir dir;
        const std::string path = dir.Path("settings.json");
        dir.Write("settings.json", content);
        dir.Write("settings.json.corrupt", "an earlier mishap");
        auto store = std::make_shared<SettingsStore>(path, Defaults());
        EXPECT_EQ(store->Load(), SettingsStore::LoadResult::KeptAside) << content;
        EXPECT_NE(store->Problem().find("settings.json.corrupt.1"), std::string::npos) << store->Problem();
        EXPECT_EQ(dir.Read("settings.json.corrupt.1"), content);
        EXPECT_EQ(dir.Read("settings.json.corrupt"), "an earlier mishap");
        EXPECT_EQ(store->Get("快鼠配置", "平今优先"), true); // defaults serve

        EXPECT_TRUE(store->Set("快鼠配置", "按钮量1", 5));
        EXPECT_EQ(dir.Read("settings.json.corrupt.1"), content);
        store.reset(); // the session ends
        SettingsStore again(path, Defaults());
        EXPECT_EQ(again.Load(), SettingsStore::LoadResult::Loaded);
        EXPECT_EQ(again.Get("快鼠配置", "按钮量1"), 5);
        EXPECT_TRUE(again.Problem().empty());
    }
}

TEST(SettingsStore, AFileThatCannotBeReadIsNotWrittenOver)
{
    // The superuser can read a file whatever its permission bits say, so the failure this test
    // needs could not be produced.
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    TempDir dir;
    const std::string path = dir.Path("settings.json");
    dir.Write("settings.json", R"({"快鼠配置": {"按钮量1": 3}})");
    // The file exists but cannot be opened, which must not be confused with a missing one. If it
    // were, the next Set would create a new file over contents that nobody had read.
    std::filesystem::permissions(path, std::filesystem::perms::none);
    SettingsStore store(path, Defaults());
    EXPECT_EQ(store.Load(), SettingsStore::LoadResult::Unreadable);
    EXPECT_FALSE(store.Problem().empty());
    EXPECT_FALSE(store.Set("快鼠配置", "按钮量1", 5));
    // Access is restored so that Read can open the file and compare its text with what was written
    // at the start.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(dir.Read("settings.json"), R"({"快鼠配置": {"按钮量1": 3}})");
}

TEST(SettingsStore, TextAfterTheObjectDeepNestingAndHugeFilesAreKeptAsideAsCorrupt)
{
    struct Case { const char* what; std::string content; const char* reason; } cases[] = {
        {"text after the object", R"({"快鼠配置": {"按钮量1": 3}} {"快鼠配置": {}})", "Extra non-whitespace"},
        {"deep nesting", "{\"a\": " + std::string(5000, '[') + std::string(5000, ']') + "}", "nested deeper than 1000"},
        {"past the size limit", "{\"a\": \"" + std::string(SettingsStore::kSizeLimit, 'x') + "\"}", "larger than"},
    };
    for (const Case& t : cases) {
        TempDir dir;
        dir.Write("settings.json", t.content);
        SettingsStore store(dir.Path("settings.json"), Defaults());
        EXPECT_EQ(store.Load(), SettingsStore::LoadResult::KeptAside) << t.what;
        EXPECT_NE(store.Problem().find(t.reason), std::string::npos) << t.what << ": " << store.Problem();
        EXPECT_EQ(dir.Read("settings.json.corrupt"), t.content) << t.what;
        EXPECT_TRUE(store.Set("快鼠配置", "按钮量1", 5)) << t.what;
    }
}

TEST(SettingsStore, WhatIsNotARegularFileIsNeitherReadNorMovedNorWritten)
{
    struct Case { const char* what; void (*make)(const std::string& path); } cases[] = {
        {"a FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); }},
        {"a link to /dev/zero", [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }},
    };
    for (const Case& t : cases) {
        TempDir dir;
        const std::string path = dir.Path("settings.json");
        t.make(path);
        SettingsStore store(path, Defaults());
        EXPECT_EQ(store.Load(), SettingsStore::LoadResult::Unreadable) << t.what;
        EXPECT_NE(store.Problem().find("is not a regular file"), std::string::npos) << t.what << ": " << store.Problem();
        EXPECT_EQ(store.Get("快鼠配置", "平今优先"), true) << t.what;
        EXPECT_FALSE(store.Saves()) << t.what;
        EXPECT_FALSE(store.Set("快鼠配置", "按钮量1", 5)) << t.what;
        EXPECT_FALSE(std::filesystem::exists(path + ".corrupt")) << t.what;
        EXPECT_FALSE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path))) << t.what;
    }
}

TEST(SettingsStore, ALinkIsFollowedAndStaysALink)
{
    TempDir dir;
    std::filesystem::create_directory(dir.Path("real"));
    const std::string link = dir.Path("settings.json");
    for (bool targetExists : {true, false}) {
        std::filesystem::remove(link);
        std::filesystem::remove(dir.Path("real/settings.json"));
        if (targetExists)
            dir.Write("real/settings.json", R"({"快鼠配置": {"按钮量1": 3}})");
        std::filesystem::create_symlink("real/settings.json", link);
        {
            SettingsStore store(link, Defaults());
            EXPECT_EQ(store.Load(), targetExists ? SettingsStore::LoadResult::Loaded : SettingsStore::LoadResult::Missing);
            EXPECT_TRUE(store.Set("快鼠配置", "按钮量2", 4));
        }
        EXPECT_TRUE(std::filesystem::is_symlink(link)) << targetExists;
        SettingsStore again(link, Defaults());
        EXPECT_EQ(again.Load(), SettingsStore::LoadResult::Loaded);
        EXPECT_EQ(again.Get("快鼠配置", "按钮量1"), targetExists ? Json::Value(3) : Json::Value());
        EXPECT_EQ(again.Get("快鼠配置", "按钮量2"), 4);
    }
}

TEST(SettingsStore, ASecondSessionReadsTheFileButSavesNothingUntilTheFirstEnds)
{
    TempDir dir;
    const std::string path = dir.Path("settings.json");
    dir.Write("settings.json", R"({"快鼠配置": {"按钮量1": 3}})");
    auto first = std::make_unique<SettingsStore>(path, Defaults());
    ASSERT_EQ(first->Load(), SettingsStore::LoadResult::Loaded);
    SettingsStore second(path, Defaults());
    EXPECT_EQ(second.Load(), SettingsStore::LoadResult::Loaded);
    EXPECT_EQ(second.Get("快鼠配置", "按钮量1"), 3);
    EXPECT_NE(second.Problem().find("in use by another zarn-host session (process " + std::to_string(::getpid()) + ")"),
              std::string::npos)
        << second.Problem();
    EXPECT_FALSE(second.Saves());
    EXPECT_FALSE(second.Set("快鼠配置", "按钮量2", 9));
    EXPECT_TRUE(first->Set("快鼠配置", "按钮量3", 7));
    first.reset();

    SettingsStore third(path, Defaults());
    EXPECT_EQ(third.Load(), SettingsStore::LoadResult::Loaded);
    EXPECT_TRUE(third.Problem().empty()) << third.Problem();
    EXPECT_EQ(third.Get("快鼠配置", "按钮量3"), 7);
    EXPECT_EQ(third.Get("快鼠配置", "按钮量2"), Json::Value());
    EXPECT_TRUE(third.Set("快鼠配置", "按钮量2", 9));
}

TEST(SettingsStore, TemporariesOfSessionsThatDiedAreRemovedAndALiveOnesKept)
{
    const pid_t dead = ::fork();
    if (dead == 0)
        ::_exit(0);
    ASSERT_GT(dead, 0);
    ::waitpid(dead, nullptr, 0);
    TempDir dir;
    const std::string deadTemporary = "settings.json.tmp." + std::to_string(dead);
    const std::string liveTemporary = "settings.json.tmp." + std::to_string(::getppid());
    dir.Write("settings.json", "{}");
    dir.Write(deadTemporary, "{\"half");
    dir.Write(liveTemporary, "{\"being written");
    dir.Write("other.json.tmp.1", "not ours");
    SettingsStore store(dir.Path("settings.json"), Defaults());
    EXPECT_EQ(store.Load(), SettingsStore::LoadResult::Loaded);
    EXPECT_FALSE(std::filesystem::exists(dir.Path(deadTemporary)));
    EXPECT_TRUE(std::filesystem::exists(dir.Path(liveTemporary)));
    EXPECT_TRUE(std::filesystem::exists(dir.Path("other.json.tmp.1")));
}

TEST(ConfigService, ProductAccountAndLinkAnswersComeFromTheirSections)
{
    TempDir dir;
    dir.Write("settings.json", R"({
        "产品参数": {"期货": {"默认开仓手数": 2, "默认平仓手数": 1, "默认平仓开平标志": "y", "平仓价格类型": "5",
                              "列表点击价格类型": "4", "下单后重置数量": true, "超价跳数": 3}},
        "账户设置": {"默认": {"撤单无需确认": false}, "8001": {"撤单无需确认": true}},
        "链接": {"下单板使用说明链接": "https://example.invalid/help"},
        "交易密码复核": {"启用": true, "标志": true, "值": 30}
    })");
    auto config = OpenConfig(dir.Path("settings.json"));
    Json::Value contract;
    // The last argument selects the side: 1 gives the opening volume 2, and 0 the closing volume
    // 1. A product without a section gives 0.
    EXPECT_EQ(config->GetDefaultVolume("期货", contract, 1), 2);
    EXPECT_EQ(config->GetDefaultVolume("期货", contract, 0), 1);
    EXPECT_EQ(config->GetDefaultVolume("期权", contract, 1), 0);
    EXPECT_EQ(config->GetDefaultCloseOffset("期货"), 'y');
    EXPECT_EQ(config->GetClosePriceType("期货"), "5");
    EXPECT_EQ(config->GetListClickPriceType("期货"), "4");
    EXPECT_TRUE(config->GetResetVolumeAfterOrder("期货"));
    // The file has no entry for clearing the price, and the answer is then false.
    EXPECT_FALSE(config->GetClearPriceAfterOrder("期货"));
    EXPECT_EQ(config->GetOverPriceTicks("期货"), 3);

    Json::Value account;
    account["EAccountID"] = "8001";
    // Account 8001 has its own section, which says true. Account 8002 has none and falls back to
    // the shared section, which says false, and a null account is answered with false as well.
    EXPECT_TRUE(config->GetAccountFlag(account, "撤单无需确认"));
    account["EAccountID"] = "8002";
    EXPECT_FALSE(config->GetAccountFlag(account, "撤单无需确认"));
    EXPECT_FALSE(config->GetAccountFlag(Json::Value(), "撤单无需确认"));

    std::string url = "stale";
    EXPECT_TRUE(config->GetLinkUrl("下单板使用说明链接", url, 0));
    EXPECT_EQ(url, "https://example.invalid/help");
    // Unlike GetInt, a failed lookup here clears the output: the address found just before is
    // replaced by an empty string.
    EXPECT_FALSE(config->GetLinkUrl("没有的链接", url, 0));
    EXPECT_EQ(url, "");

    EXPECT_TRUE(config->IsPasswordRecheckOn(Json::Value()));
    EXPECT_TRUE(config->GetPasswordRecheckFlag(Json::Value()));
    EXPECT_EQ(config->GetPasswordRecheckValue(Json::Value()), 30);
}

} // namespace
