// The theme the host ships: every text colour the panels take from it reads on what they draw it
// on, the panel backgrounds of the theme and the faces of its drawn skins alike.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <cairo.h>

#include <ZarnHost/JsonFile.h>
#include <ZarnHost/Paths.h>
#include <ZarnHost/SkinImages.h>
#include <ZarnPlatform/GdiPlus.h>

namespace {

// Channels from 0 to 255.
struct Rgb {
    int r, g, b;
};

// A theme colour, "0xRRGGBB".
Rgb ThemeColour(const Json::Value& theme, const std::string& item)
{
    const std::string text = theme["Color"][item].asString();
    // An item missing from the theme reads as an empty string, so it fails here under its own
    // name. The size test on the next line then makes the colour black instead of letting substr
    // or stoul throw, and the remaining cases still run.
    EXPECT_EQ(text.size(), 8u) << item;
    const unsigned long value = text.size() == 8 ? std::stoul(text.substr(2), nullptr, 16) : 0;
    // Shifts bind tighter than the mask: 0xD77800 gives 0xD7, 0x78 and 0x00, that is 215, 120 and
    // 0.
    return Rgb{static_cast<int>(value >> 16 & 0xFF), static_cast<int>(value >> 8 & 0xFF), static_cast<int>(value & 0xFF)};
}

// The middle of one state of a drawn skin face.
Rgb SkinFace(const std::string& group, const std::string& item, int state)
{
    // The skin is described by hand, without a ThemeService. Four states make the image wide
    // enough for the states 0 to 2 that the button test reads.
    Zarn::Interface::SkinItem skin;
    skin.group = group;
    skin.item = item;
    skin.states = 4;
    auto image = Zarn::Host::MakeSkinImage(skin);
    if (image == nullptr || image->Surface() == nullptr) {
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // and black is returned, which lets the caller go on to its next case.
        ADD_FAILURE() << group << "/" << item << " has no face";
        return {};
    }
    cairo_surface_t* surface = image->Surface();
    cairo_surface_flush(surface);
    // The row is half the state height down; the column skips the earlier states and then goes
    // half a state in, at four bytes a pixel. The pointer is good only while image lives, so the
    // colour is copied out before returning.
    const unsigned char* pixel = cairo_image_surface_get_data(surface) +
                                 Zarn::Host::kSkinStateHeight / 2 * cairo_image_surface_get_stride(surface) +
                                 (state * Zarn::Host::kSkinStateWidth + Zarn::Host::kSkinStateWidth / 2) * 4;
    // Alpha is dropped. Cairo stores colours premultiplied by it, so the result is the true colour
    // where the face is opaque.
    return Rgb{pixel[2], pixel[1], pixel[0]}; // ARGB32, little-endian
}

// The relative luminance of WCAG: 0 for black, 1 for white, as the three weights add up to 1. The
// channels have to be made linear before they are weighted.
double Luminance(Rgb c)
{
    auto channel = [](int value) {
        const double v = value / 255.0;
        // Very dark values take the straight part of the sRGB curve: 10 / 255 is 0.0392 and still
        // falls there, while 11 / 255 is 0.0431 and takes the power.
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

// 1 for the same colour, 21 for black on white.
double Contrast(Rgb text, Rgb ground)
{
    // The 0.05 keeps the division away from zero on black and sets the top of the scale: 1.05 /
    // 0.05 is 21.
    const double a = Luminance(text) + 0.05, b = Luminance(ground) + 0.05;
    // The lighter colour goes on top, so light text on dark and dark text on light give the same
    // ratio.
    return a > b ? a / b : b / a;
}

// The lowest ratio accepted; both tests compare with "at least", so exactly 3 passes.
constexpr double kReadable = 3.0;

// Reads the theme file anew for each test. A read problem is reported with EXPECT because ASSERT
// does not work in a constructor, so the test body runs even then and its colour lookups fail by
// name.
class ShippedTheme : public ::testing::Test {
protected:
    ShippedTheme()
    {
        std::string problem;
        theme = Zarn::Host::ReadJsonFile(Zarn::Host::DataDir() + "/theme/default.json", problem);
        EXPECT_TRUE(problem.empty()) << problem;
    }
    Json::Value theme;
};

TEST_F(ShippedTheme, EveryThemedTextReadsOnTheBackgroundItIsDrawnOn)
{
    struct Case {
        const char* text;
        const char* ground;
        const char* where;
    } cases[] = {
        {"买入交易下单按钮文字颜色", "交易窗口TAB背景色", "the highlighted commission part; the fast panel's buy quantity labels"},
        {"卖出交易下单按钮文字颜色", "交易窗口TAB背景色", "the fast panel's sell quantity labels"},
        {"买入交易下单按钮文字颜色", "行情内嵌下单板背景色", "\" 买 \" of the embedded panels' information lines"},
        {"卖出交易下单按钮文字颜色", "行情内嵌下单板背景色", "\" 卖 \" of the embedded panels' information lines"},
        {"嵌入式下单板文字颜色", "行情内嵌下单板背景色", "the embedded panels' texts"},
        {"数量文字颜色", "行情内嵌下单板背景色", "the embedded panel's quantities"},
        {"价格涨颜色", "行情内嵌下单板背景色", "rising prices"},
        {"价格跌颜色", "行情内嵌下单板背景色", "falling prices"},
        {"价格平颜色", "行情内嵌下单板背景色", "unchanged prices"},
        {"工具栏下单条买开按钮文字颜色", "工具栏下单板背景颜色", "the toolbar bar's rising profit"},
        {"工具栏下单条卖开按钮文字颜色", "工具栏下单板背景颜色", "the toolbar bar's falling profit"},
        {"工具栏下单条文字颜色", "工具栏下单板背景颜色", "the toolbar bar's texts"},
        {"主框架弹出式窗口标题栏文字颜色", "主框架弹出式窗口背景颜色", "pop-up captions"},
    };
    // EXPECT keeps the loop going, so one run lists all the unreadable pairs; where says which
    // part of the panels shows the pair.
    for (const Case& c : cases)
        EXPECT_GE(Contrast(ThemeColour(theme, c.text), ThemeColour(theme, c.ground)), kReadable)
            << c.text << " on " << c.ground << ": " << c.where;
}

TEST_F(ShippedTheme, EveryButtonTextReadsOnItsFaceNormalHoveredAndPressed)
{
    struct Case {
        const char* text;
        const char* group;
        const char* item;
    } cases[] = {
        {"交易下单按钮文字颜色", "传统下单", "买入按钮"},          {"交易下单按钮文字颜色", "传统下单", "卖出按钮"},
        {"买入交易下单按钮文字颜色", "闪电下单", "买入按钮"},      {"卖出交易下单按钮文字颜色", "闪电下单", "卖出按钮"},
        {"买入交易下单按钮文字颜色", "三键下单", "买入按钮"},      {"卖出交易下单按钮文字颜色", "三键下单", "卖出按钮"},
        {"平仓交易下单按钮文字颜色", "三键下单", "平仓按钮"},      {"买入交易下单按钮文字颜色", "嵌入式下单", "买入按钮"},
        {"卖出交易下单按钮文字颜色", "嵌入式下单", "卖出按钮"},    {"工具栏下单条买开按钮文字颜色", "工具栏下单", "买入按钮"},
        {"工具栏下单条卖开按钮文字颜色", "工具栏下单", "卖出按钮"}, {"工具栏下单条平仓按钮文字颜色", "工具栏下单", "平仓按钮"},
        {"工具栏下单板按钮文字颜色", "工具栏下单", "直角按钮"},
    };
    // The text colour stays the same while the face changes under it, so it has to read on three
    // faces. The fourth state that SkinFace asks for is not compared.
    for (const Case& c : cases)
        for (int state = 0; state < 3; ++state)
            EXPECT_GE(Contrast(ThemeColour(theme, c.text), SkinFace(c.group, c.item, state)), kReadable)
                << c.text << " on " << c.group << "/" << c.item << " state " << state;
}

} // namespace
