// Settings kept in a JSON file: surviving a restart, atomic writes, and a corrupt file kept aside.
#include <filesystem>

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
        // This service and its store end with the block, so the values read further down can only
        // have come from the file.
        auto config = OpenConfig(path, &result);
        EXPECT_EQ(result, SettingsStore::LoadResult::Missing);
        EXPECT_TRUE(config->SetValue("快鼠配置", "按钮量1", 7));
        // The default for this key is true, so reading false after the restart shows that a stored
        // value wins over the default.
        EXPECT_TRUE(config->SetValue("快鼠配置", "平今优先", false));
        Json::Value section;
        section["下单无需确认"] = true;
        EXPECT_TRUE(config->SetSection("期货下单设置", section));
    }
    auto config = OpenConfig(path, &result);
    EXPECT_EQ(result, SettingsStore::LoadResult::Loaded);
    // The variables are preset to something other than the stored values, 1 against 7 and true
    // against false, so a getter that left them untouched would be noticed.
    std::int32_t volume = 1;
    EXPECT_TRUE(config->GetInt("快鼠配置", "按钮量1", volume, 1));
    EXPECT_EQ(volume, 7);
    bool closeTodayFirst = true;
    EXPECT_TRUE(config->GetBool("快鼠配置", "平今优先", closeTodayFirst, 1));
    EXPECT_FALSE(closeTodayFirst);
    Json::Value section;
    config->GetSection("期货下单设置", section, 1);
    EXPECT_EQ(section["下单无需确认"], true);
    // Nothing but the file itself is left in the folder: the temporary file was renamed.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path("zarn-host")))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1);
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
    // A truncated object, valid JSON that is not an object, plain text, and an empty file. All
    // four must be treated as corrupt, so a parser that accepts the array is not enough.
    const char* contents[] = {"{\"快鼠配置\": {\"按钮量1\": 3", "[1, 2, 3]", "not json at all", ""};
    for (const char* content : contents) {
        TempDir dir;
        const std::string path = dir.Path("settings.json");
        dir.Write("settings.json", content);
        // Occupies the first name for a set-aside file, so the new one must move on to the suffix
        // .1 and leave this one unchanged.
        dir.Write("settings.json.corrupt", "an earlier mishap");
        auto store = std::make_shared<SettingsStore>(path, Defaults());
        EXPECT_EQ(store->Load(), SettingsStore::LoadResult::KeptAside) << content;
        EXPECT_NE(store->Problem().find("settings.json.corrupt.1"), std::string::npos) << store->Problem();
        EXPECT_EQ(dir.Read("settings.json.corrupt.1"), content);
        EXPECT_EQ(dir.Read("settings.json.corrupt"), "an earlier mishap");
        EXPECT_EQ(store->Get("快鼠配置", "平今优先"), true); // defaults serve

        // Saving works again after the bad file has been moved away. A second store on the same
        // path then loads 5 normally and has no problem to report.
        EXPECT_TRUE(store->Set("快鼠配置", "按钮量1", 5));
        EXPECT_EQ(dir.Read("settings.json.corrupt.1"), content);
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
