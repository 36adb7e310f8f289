// The default theme answers every colour, font and skin the panels ask for.
#include <gtest/gtest.h>

#include <ZarnHost/JsonFile.h>
#include <ZarnHost/Paths.h>
#include <ZarnHost/ThemeService.h>
#include <ZarnUtility/Handle.h>

namespace {

using Zarn::Host::ThemeService;
using Zarn::Interface::ParamMap;
using Zarn::Interface::SkinItem;
using Zarn::Utility::Handle;
using Zarn::Utility::MakeShared;

// Builds a fresh service from the shipped theme file and its skins directory, so no test sees what
// another one did. A read problem is only recorded here, and the service is then made from
// whatever the reader returned.
Handle<ThemeService> DefaultTheme()
{
    std::string problem;
    Json::Value theme = Zarn::Host::ReadJsonFile(Zarn::Host::DataDir() + "/theme/default.json", problem);
    EXPECT_TRUE(problem.empty()) << problem;
    return MakeShared<ThemeService>(theme, Zarn::Host::DataDir() + "/theme/skins");
}

TEST(ThemeService, EveryColourThePanelsUseIsAnswered)
{
    // The names are spelled out instead of being read from the theme, so an item renamed or
    // removed in the JSON fails here.
    const char* colours[] = {
        "主框架弹出式窗口标题栏文字颜色", "主框架弹出式窗口背景颜色", "主框架弹出式窗口边框颜色", "主框架标题栏背景颜色",
        "买入交易下单按钮文字颜色", "卖出交易下单按钮文字颜色", "平仓交易下单按钮文字颜色", "交易下单按钮文字颜色",
        "交易下单按钮禁用态文字颜色", "交易下单板编辑框默认边框颜色", "交易窗口TAB背景色", "价格涨颜色", "价格平颜色",
        "价格跌颜色", "嵌入式下单板文字颜色", "数量文字颜色", "行情内嵌下单板背景色", "行情内嵌快感下单板按钮符号色",
        "行情内嵌快感下单板按钮背景色", "行情内嵌快感下单板编辑框背景色", "工具栏下单条文字颜色", "工具栏下单板背景颜色",
        "工具栏下单条买开按钮文字颜色", "工具栏下单条卖开按钮文字颜色", "工具栏下单条平仓按钮文字颜色",
        "工具栏下单板按钮文字颜色", "工具栏下单条合约选择框常态颜色", "工具栏下单条合约选择框Hover颜色",
        "工具栏下单条合约选择框点击颜色", "工具栏下单条合约选择框边框颜色", "工具栏下单条合约选择框禁用颜色",
        "快鼠窗口上涨色", "快鼠窗口下跌色", "快鼠窗口平盘色", "快鼠窗口盈利色", "快鼠窗口亏损色", "快鼠窗口保平色",
        "快鼠窗口未激活标题背景色", "快鼠窗口激活标题背景色", "快鼠窗口激活边框色", "快鼠窗口表格控件背景色",
        "快鼠窗口表格控件表头边框色", "快鼠窗口表格控件表身边框色", "资金栏可用资金颜色", "资金栏数值颜色",
        "资金栏表头文字颜色",
    };
    auto theme = DefaultTheme();
    for (const char* item : colours) {
        // Starts out null for each item, so a result left over from the previous colour cannot
        // pass for an answer.
        std::shared_ptr<ParamMap> attributes;
        ParamMap options;
        theme->GetThemeValue(attributes, "Color", item, options);
        // ASSERT, because the next statement goes through the pointer.
        ASSERT_TRUE(attributes != nullptr) << item;
        // Indexing the map adds an empty string when the key is missing, so an answer without
        // "Color" fails the format check below.
        const std::string colour = (*attributes)["Color"];
        // rfind with position 0 matches at the very start only. "0xD77800" passes; the check
        // covers the prefix and the length, not whether the last six characters are hex digits.
        EXPECT_TRUE(colour.size() == 8 && colour.rfind("0x", 0) == 0) << item << " " << colour;
    }
}

TEST(ThemeService, EveryFontThePanelsUseIsAnswered)
{
    const char* fonts[] = {
        "主框架弹出式窗口标题字体", "交易下单按钮文字字体", "交易按钮最大可操作量字体", "交易页签文字字体", "帮助类文字字体",
        "常态页签字体", "激活页签字体", "鼠标悬停页签字体", "通用文字字体", "期货快鼠资金栏字体", "资金栏表头字体",
        "期货快鼠加粗", "期货快鼠买卖普通", "期货快鼠报价加粗", "期货快鼠报价普通", "期货快鼠报价标记", "期货快鼠持仓加粗",
        "期货快鼠持仓普通", "期货快鼠挂单普通", "期货快鼠条件单普通", "期货快鼠表头加粗", "期货快鼠表头普通",
    };
    auto theme = DefaultTheme();
    for (const char* item : fonts) {
        std::shared_ptr<ParamMap> attributes;
        ParamMap options;
        theme->GetThemeValue(attributes, "Font", item, options);
        ASSERT_TRUE(attributes != nullptr) << item;
        // Only the presence of the six attributes is checked, not their values; a font that lacks
        // one fails with that key in the message.
        for (const char* key : {"大小", "加粗", "斜体", "下划线", "删除线", "字体"})
            EXPECT_EQ(attributes->count(key), 1u) << item << " " << key;
    }
}

TEST(ThemeService, EverySkinThePanelsUseIsAnsweredWithItsStates)
{
    struct Case {
        const char* group;
        const char* item;
        int states;
    };
    // An item is known by its group and name together: "买入按钮" stands here under both "传统下单" and
    // "嵌入式下单".
    const Case skins[] = {
        {"系统公共", "锁定按钮", 3}, {"系统公共", "解锁按钮", 3}, {"系统公共", "直角按钮", 1}, {"系统公共", "弹出", 3},
        {"系统公共", "确认买入", 3}, {"系统公共", "确认卖出", 3}, {"系统公共", "关闭", 3}, {"系统公共", "设置", 3},
        {"系统公共", "刷新", 3}, {"系统公共", "左展开", 3}, {"系统公共", "右展开", 3}, {"系统公共", "视频教程", 3},
        {"传统下单", "买入按钮", 4}, {"传统下单", "卖出按钮", 4}, {"闪电下单", "买入按钮-保", 4}, {"快感下单", "卖出按钮-保", 4},
        {"三键下单", "平仓按钮", 4}, {"三键下单", "平仓按钮-保", 4}, {"控件公共", "帮助", 3}, {"控件公共", "反色更多", 3},
        {"嵌入式下单", "买入按钮", 4}, {"嵌入式下单", "直角按钮", 1}, {"工具栏下单", "平仓按钮", 4},
        {"工具栏下单", "关闭按钮", 3}, {"快鼠下单", "快鼠云", 1}, {"标题栏", "最大化窗口", 3}, {"标题栏", "最小化窗口", 3},
        {"标题栏", "关闭窗口", 3}, {"弹出式窗口", "关闭按钮2", 3},
    };
    auto theme = DefaultTheme();
    for (const Case& c : skins) {
        std::shared_ptr<SkinItem> skin;
        theme->GetSkinItem(skin, "Skin", c.group, c.item);
        ASSERT_TRUE(skin != nullptr) << c.group << "/" << c.item;
        // The count has to be exact, because it decides how a skin image is divided:
        // SkinImagesWindowTest expects a width of one state times this number.
        EXPECT_EQ(skin->states, c.states) << c.group << "/" << c.item;
    }
}

TEST(ThemeService, UnknownItemsAndKindsAnswerNull)
{
    auto theme = DefaultTheme();
    // Starts non-null on purpose: the service has to clear the pointer for an unknown item, and
    // leaving it untouched would fail.
    std::shared_ptr<ParamMap> attributes = std::make_shared<ParamMap>();
    ParamMap options;
    theme->GetThemeValue(attributes, "Color", "没有这种颜色", options);
    EXPECT_EQ(attributes, nullptr);
    // The Color kind answers this name in the first test, so null here shows that a lookup keeps
    // to the kind it was asked for.
    theme->GetThemeValue(attributes, "Font", "价格涨颜色", options); // a colour asked as a font
    EXPECT_EQ(attributes, nullptr);
    std::shared_ptr<SkinItem> skin;
    // First an unknown item in a known group, then a known item name in an unknown group: either
    // half of the key being wrong is enough for null.
    theme->GetSkinItem(skin, "Skin", "系统公共", "没有");
    EXPECT_EQ(skin, nullptr);
    theme->GetSkinItem(skin, "Skin", "没有的组", "关闭");
    EXPECT_EQ(skin, nullptr);
}

} // namespace
