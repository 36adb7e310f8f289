// The theme hands out skin images that exist, stay its own, and show each state.
#include <cairo.h>
#include <gtest/gtest.h>

#include <ZarnHost/JsonFile.h>
#include <ZarnHost/Paths.h>
#include <ZarnHost/SkinImages.h>
#include <ZarnHost/ThemeService.h>
#include <ZarnPlatform/GdiPlus.h>
#include <ZarnUtility/Handle.h>

namespace {

using Zarn::Host::ThemeService;
using Zarn::Interface::SkinItem;
using Zarn::Utility::MakeShared;

// Reads one pixel as a whole 32-bit ARGB word. The flush must come first, so that drawing cairo
// still holds back reaches the memory read here. Rows are stepped by the stride, not by width
// times four, because cairo may pad them. x and y must lie inside the image.
std::uint32_t PixelAt(Gdiplus::Image* image, int x, int y)
{
    cairo_surface_t* surface = image->Surface();
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    return *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
}

TEST(SkinImages, DrawnFacesHaveEveryStateAndStayOwnedByTheTheme)
{
    std::string problem;
    // ThemeServiceTest passes the skins directory as this second argument; a path that does not
    // exist leaves the maker set below to supply the faces.
    auto theme = MakeShared<ThemeService>(
        Zarn::Host::ReadJsonFile(Zarn::Host::DataDir() + "/theme/default.json", problem), "/nonexistent");
    theme->SetImageMaker(Zarn::Host::MakeSkinImage);
    struct Case {
        const char* group;
        const char* item;
        int states;
    };
    for (const Case& c : {Case{"传统下单", "买入按钮", 4}, Case{"系统公共", "直角按钮", 1}, Case{"标题栏", "关闭窗口", 3}}) {
        std::shared_ptr<SkinItem> skin;
        theme->GetSkinItem(skin, "Skin", c.group, c.item);
        ASSERT_TRUE(skin != nullptr) << c.item;
        Gdiplus::Image* image = theme->LoadSkinImage(*skin);
        ASSERT_NE(image, nullptr) << c.item;
        // The states lie side by side in one image, so a skin with 4 states is four state widths
        // wide and one state high.
        EXPECT_EQ(image->GetWidth(), static_cast<UINT>(Zarn::Host::kSkinStateWidth * c.states));
        EXPECT_EQ(image->GetHeight(), static_cast<UINT>(Zarn::Host::kSkinStateHeight));
        EXPECT_EQ(theme->LoadSkinImage(*skin), image); // the same image, kept by the theme
        // The top byte of the word is alpha, so the shift by 24 asks only that something is drawn
        // at this spot of the state, whatever its colour.
        for (int state = 0; state < c.states; ++state)
            EXPECT_NE(PixelAt(image, state * Zarn::Host::kSkinStateWidth + 19, 13) >> 24, 0u) << c.item << " " << state;
        // A skin with one state has no second face, and the probe would fall outside its image.
        if (c.states > 1) {
            EXPECT_NE(PixelAt(image, 19, 13), PixelAt(image, Zarn::Host::kSkinStateWidth + 19, 13));
        }
    }
}

} // namespace
