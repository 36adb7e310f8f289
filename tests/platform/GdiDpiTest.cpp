// The process DPI as device contexts report it, and what follows it.
#include <ZarnPlatform/AfxGdi.h>

#include <gtest/gtest.h>

namespace {

TEST(GdiDpiTest, DpiIs96UntilSetAndFollowsTheSetting)
{
    HDC screen = CreateCompatibleDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
    LOGFONT gui;
    GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof gui, &gui);
    EXPECT_EQ(gui.lfHeight, -12);
    CFont nine;
    nine.CreatePointFont(90, "宋体");
    LOGFONT lf;
    nine.GetLogFont(&lf);
    EXPECT_EQ(lf.lfHeight, -12);
    EXPECT_STREQ(lf.lfFaceName, "宋体");

    SetProcessDpi(144);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 144);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 144);
    EXPECT_EQ(GetDeviceCaps(nullptr, LOGPIXELSY), 144);
    GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof gui, &gui);
    EXPECT_EQ(gui.lfHeight, -18);
    CFont scaled;
    scaled.CreatePointFont(90, "宋体");
    scaled.GetLogFont(&lf);
    EXPECT_EQ(lf.lfHeight, -18);
    // An existing font keeps its pixel height: callers scale, as on Windows.
    nine.GetLogFont(&lf);
    EXPECT_EQ(lf.lfHeight, -12);

    SetProcessDpi(0); // not a DPI: back to the default
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 96);
    DeleteDC(screen);
}

} // namespace
