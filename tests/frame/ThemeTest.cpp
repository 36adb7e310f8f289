/*
 * Checks how theme colours, fonts and skin images are fetched and decoded. The parsing tests feed
 * maps straight to the parsers. The fixture tests go through a fake theme service, which answers
 * from a map and records what it was asked and which images it loaded. A successful lookup
 * replaces the caller's value, while a missing item or service leaves it as it was.
 */
#include "ZarnFrame/Theme.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>

#include <ZarnInterface/ThemeSvcI.h>

#include "FakeHost.h"

using Zarn::Interface::ParamMap;
using Zarn::Interface::SkinItem;
using Zarn::Utility::Handle;

namespace {

struct Theme : fake::Service<Zarn::Interface::ThemeSvcI> {
    Theme() : Service("Zarn.Platform.Service.ThemeSvc") {}
    void GetThemeValue(std::shared_ptr<ParamMap>& result, const std::string& kind, const std::string& item,
                       ParamMap& options) override
    {
        // Uses the same "kind:item" form as the keys of values, so a test can compare queries and
        // prepared answers directly.
        asked.push_back(kind + ":" + item);
        EXPECT_TRUE(options.empty());
        const auto found = values.find(kind + ":" + item);
        // On a miss the result pointer stays as the caller passed it, which is how a missing item
        // is signalled.
        if (found != values.end())
            result = std::make_shared<ParamMap>(found->second);
    }
    void GetSkinItem(std::shared_ptr<SkinItem>& result, const std::string& kind, const std::string& group,
                     const std::string& item) override
    {
        EXPECT_EQ(kind, "Skin");
        // The only skin item that exists; any other name leaves the result unset.
        if (group == "系统公共" && item == "确认买入")
            result = std::make_shared<SkinItem>(SkinItem{group, item, "buy.png", 3});
    }
    Gdiplus::Image* LoadSkinImage(const SkinItem& item) override
    {
        loaded.push_back(item.file);
        return image;
    }

    std::map<std::string, ParamMap> values;
    std::vector<std::string> asked;
    std::vector<std::string> loaded;
    // Serves only as an identity to compare with and must never be dereferenced, as no image lies
    // behind it.
    Gdiplus::Image* image = reinterpret_cast<Gdiplus::Image*>(&loaded); // any distinct address
};

class ThemeTest : public fake::HostTest {
protected:
    void SetUp() override
    {
        fake::HostTest::SetUp();
        theme = Register(new Theme);
    }
    Handle<Theme> theme;
};

TEST(ThemeParseTest, ParseColor)
{
    struct Case {
        const char* text;
        COLORREF colour;
    };
    // The hexadecimal form is written red first, but a COLORREF keeps red in its lowest byte, so
    // "0xFF0000" becomes 0x0000FF. Six digits are needed and those after them are ignored:
    // aBcDeF12 uses AB, CD, EF and gives 0xEFCDAB. Decimal text is taken as the finished value
    // without swapping. Signs and spaces inside a pair are not digits, so "-1" reads 0.
    const Case cases[] = {
        {"0x0000FF", 0xFF0000},
        {"0xFF0000", 0x0000FF},
        {"0X" "aBcDeF12", 0xEFCDAB},
        {"255", 0x0000FF},
        {"16711680", 0xFF0000},
        {"0xFF", 0},      // too short for the hexadecimal form, and "0x..." reads 0 as decimal
        {"0x12345", 0},
        {"", 0},
        {"abc", 0},
        {"0xGG00FF", 0xFF0000}, // a pair that is not hexadecimal reads 0
        {"0x1G2H3I", 0x030201}, // only the leading digit of a pair counts
        {"0x-1+1 1", 0x000000},
        {"0x红绿蓝色", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseColor({{"Color", c.text}}, "Color"), c.colour) << c.text;
    // A map without the key gives 0, the same as unreadable text.
    EXPECT_EQ(ParseColor({}, "Color"), 0u);
}

TEST(ThemeParseTest, ParseFontDescription)
{
    struct Case {
        ParamMap map;
        LONG height;
        LONG weight;
        BYTE italic, underline, strikeOut;
        const char* face;
    };
    const std::string longFace(40, 'F');
    const std::string longChinese = "微软雅黑微软雅黑微软雅黑微软雅黑微软雅黑微软雅黑微软雅黑微软雅黑微软雅黑微软雅黑"; // 40
    // A size that is missing, zero or not a number becomes 80, but a negative one is kept. Flags
    // accept "true" in any letter case and nothing else, so "1" leaves strike-out off. A missing
    // or empty face becomes Arial. Faces of 40 characters are cut to 31, as LOGFONTW has room for
    // 32 including the terminator.
    const Case cases[] = {
        {{{"字体", "宋体"}}, 80, 400, 0, 0, 0, "宋体"},
        {{{"大小", "12"}, {"加粗", "TRUE"}, {"斜体", "true"}, {"下划线", "True"}, {"删除线", "1"}}, 12, 700, 1, 1, 0, "Arial"},
        {{{"大小", "0"}, {"字体", ""}}, 80, 400, 0, 0, 0, "Arial"},
        {{{"大小", "abc"}}, 80, 400, 0, 0, 0, "Arial"},
        {{{"大小", "-14"}, {"加粗", "false"}}, -14, 400, 0, 0, 0, "Arial"},
        {{{"字体", longFace}}, 80, 400, 0, 0, 0, "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"},
        {{{"字体", longChinese}}, 80, 400, 0, 0, 0, "微软雅黑微软雅黑微软雅黑微软雅黑微软雅黑微软雅黑微软雅黑微软雅"},
    };
    for (const Case& c : cases) {
        const LOGFONTW font = ParseFontDescription(c.map);
        EXPECT_EQ(font.lfHeight, c.height);
        EXPECT_EQ(font.lfWeight, c.weight);
        EXPECT_EQ(font.lfItalic, c.italic);
        EXPECT_EQ(font.lfUnderline, c.underline);
        EXPECT_EQ(font.lfStrikeOut, c.strikeOut);
        EXPECT_STREQ(font.lfFaceName, c.face);
        // From here on the fields must have the same values whatever the map holds.
        EXPECT_EQ(font.lfWidth, 0);
        EXPECT_EQ(font.lfEscapement, 0);
        EXPECT_EQ(font.lfOrientation, 0);
        EXPECT_EQ(font.lfCharSet, 1);
        EXPECT_EQ(font.lfOutPrecision, 0);
        EXPECT_EQ(font.lfClipPrecision, 0);
        EXPECT_EQ(font.lfQuality, 0);
        EXPECT_EQ(font.lfPitchAndFamily, 0x20);
    }
}

TEST_F(ThemeTest, FoundItemsReplaceTheCallersValue)
{
    theme->values["Color:价格涨颜色"] = {{"Color", "0xFF0000"}};
    theme->values["Font:通用文字字体"] = {{"大小", "14"}, {"字体", "宋体"}};
    COLORREF colour = 7;
    EXPECT_TRUE(ThemeColor(colour, "价格涨颜色"));
    EXPECT_EQ(colour, 0x0000FFu);
    LOGFONTW font{};
    EXPECT_TRUE(ThemeFont(font, "通用文字字体"));
    EXPECT_EQ(font.lfHeight, 14);
    EXPECT_STREQ(font.lfFaceName, "宋体");
}

TEST_F(ThemeTest, MissingItemsLeaveTheCallersValue)
{
    // Prepared as found but empty, to show that it is treated like an item that is not there.
    theme->values["Color:空"] = {};
    COLORREF colour = 0x123456;
    EXPECT_FALSE(ThemeColor(colour, "没有的颜色"));
    EXPECT_FALSE(ThemeColor(colour, "空")); // an empty map is no item
    EXPECT_EQ(colour, 0x123456u);

    // Set to values other than the parser's defaults, so a failed lookup that filled in defaults
    // would show.
    LOGFONTW font = ParseFontDescription({{"字体", "宋体"}, {"大小", "9"}});
    EXPECT_FALSE(ThemeFont(font, "没有的字体"));
    EXPECT_EQ(font.lfHeight, 9);
    EXPECT_STREQ(font.lfFaceName, "宋体");

    apis->services.clear();
    // The lookups above may have left the service in a cache; without this they could still reach
    // it.
    ReleaseServiceCaches();
    EXPECT_FALSE(ThemeColor(colour, "价格涨颜色"));
    EXPECT_FALSE(ThemeFont(font, "通用文字字体"));
    EXPECT_EQ(ThemeSkin("系统公共", "确认买入"), nullptr);
    EXPECT_EQ(colour, 0x123456u);
}

TEST_F(ThemeTest, EmptyItemNameIsAskedForFontsOnly)
{
    theme->values["Font:"] = {{"大小", "20"}};
    COLORREF colour = 1;
    EXPECT_FALSE(ThemeColor(colour, ""));
    LOGFONTW font{};
    EXPECT_TRUE(ThemeFont(font, ""));
    EXPECT_EQ(font.lfHeight, 20);
    // The colour call returned before asking the service, so only the font query is recorded.
    EXPECT_EQ(theme->asked, std::vector<std::string>{"Font:"});
}

TEST_F(ThemeTest, SkinImagesComeFromTheService)
{
    EXPECT_EQ(ThemeSkin("系统公共", "确认买入"), theme->image);
    EXPECT_EQ(theme->loaded, std::vector<std::string>{"buy.png"});
    EXPECT_EQ(ThemeSkin("系统公共", "没有"), nullptr);
    // A failed item lookup must end there: the count is still 1 from the first call, so no load
    // was tried.
    EXPECT_EQ(theme->loaded.size(), 1u);
}

} // namespace
