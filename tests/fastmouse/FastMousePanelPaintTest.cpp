// The fast-mouse panel's own drawing: border and caption by activation, the toolbar frame, the
// condition boxes, the caption buttons' images by state, and theme reloads; pictures are probed
// on the painted surface and written as PNGs.
#include <cairo.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include <ZarnFrame/Theme.h>
#include <ZarnHost/SkinImages.h>
#include <ZarnHost/ThemeService.h>
#include <ZarnPlatform/GdiPlus.h>

#include "FastMousePanelFixture.h"

using Zarn::Utility::Handle;
using namespace Zarn::Interface;
using Zarn::Platform::Testing::ProbePixel;
using Zarn::Platform::Testing::RepaintTree;
using Zarn::Platform::Testing::WriteWindowPng;

namespace {

// Skin images of one plain colour each, so that a probe tells which image a button shows.
const std::map<std::string, COLORREF> kImageColours = {
    {"最大化窗口", 0x0000FF}, {"最小化窗口", 0x00FF00}, {"锁定按钮", 0xFF0000},
    {"解锁按钮", 0xFFFF00},   {"快鼠云", 0xFF00FF},
};

// Installed as the host's image maker in BeforeOpen. An item missing from the table goes on to the
// host's own maker, so the panel's other images still load.
std::shared_ptr<Gdiplus::Image> PlainImage(const SkinItem& item)
{
    auto found = kImageColours.find(item.item);
    if (found == kImageColours.end())
        return Zarn::Host::MakeSkinImage(item);
    // An item with zero or negative states still gets one state's width, as a bitmap of zero width
    // could not be painted. The whole strip has one colour, so a probe reads the same whichever
    // state the button is drawing.
    const int states = std::max(item.states, 1);
    auto bitmap = std::make_shared<Gdiplus::Bitmap>(Zarn::Host::kSkinStateWidth * states, Zarn::Host::kSkinStateHeight);
    cairo_t* cr = cairo_create(bitmap->Surface());
    const COLORREF c = found->second;
    // COLORREF keeps red in its lowest byte and blue in its third, while cairo takes red, green,
    // blue from 0 to 1. So 0xFF0000 becomes (0, 0, 1), a blue that a probe reads back as 0xFF0000.
    cairo_set_source_rgb(cr, (c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Cairo may still hold drawing back; the flush completes it before the pixels are read by
    // other means.
    cairo_surface_flush(bitmap->Surface());
    return bitmap;
}

COLORREF Theme(const std::string& item)
{
    // The top byte is non-zero, which no plain RGB colour has, so a lookup that leaves the value
    // alone cannot pass for a real colour.
    COLORREF colour = 0xDEADBEEF;
    ThemeColor(colour, item);
    return colour;
}

COLORREF BrushColour(HBRUSH brush)
{
    // Starts zeroed, so a handle that is no longer a brush yields 0, the same as black. Where 0 is
    // the expected colour, check the handle's type as well.
    LOGBRUSH record{};
    ::GetObject(brush, sizeof record, &record);
    return record.lbColor;
}

class PanelPaint : public FastMouseTesting::FastMousePanelFixture {
protected:
    // Has to be in place before the panel opens: the collapse test probes a button's image before
    // any LoadTheme call of its own.
    void BeforeOpen() override { host->Theme().SetImageMaker(PlainImage); }

    COLORREF At(HWND hwnd, int x, int y)
    {
        // The tests write panel members directly, which by itself draws nothing, so the whole tree
        // is repainted before each probe.
        RepaintTree(panel->GetSafeHwnd());
        auto c = ProbePixel(hwnd, POINT{x, y});
        return c ? *c : 0xDEADBEEF;
    }
    COLORREF AtPanel(int x, int y) { return At(panel->GetSafeHwnd(), x, y); }
    COLORREF AtControl(int id)
    {
        RECT r{};
        ::GetClientRect(Control(id), &r);
        return At(Control(id), r.right / 2, r.bottom / 2);
    }
};

TEST_F(PanelPaint, ActivationSwitchesCaptionAndBorderWhileInnerFramesKeepTheirColour)
{
    const HWND main = GetUIFrameSvc()->GetMainWindow();
    struct Case {
        bool active;
        COLORREF caption, border;
    };
    // The inactive border shares its theme entry with the inner frames. The active case is
    // therefore the one that proves the inner frames do not follow activation.
    const Case cases[] = {
        {true, Theme("快鼠窗口激活标题背景色"), Theme("快鼠窗口激活边框色")},
        {false, Theme("快鼠窗口未激活标题背景色"), Theme("主框架弹出式窗口边框颜色")},
    };
    const COLORREF inner = Theme("主框架弹出式窗口边框颜色");
    const int toolbarTop = panel->m_rcCaption.bottom;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.active);
        ::SetActiveWindow(c.active ? panel->GetSafeHwnd() : main);
        Settle();
        EXPECT_EQ(AtPanel(300, 1), c.caption);
        EXPECT_EQ(AtPanel(0, 300), c.border);
        // The toolbar frame above the ladder (the top-row controls begin 6 lower), as wide as it.
        RECT ladder{};
        ::GetWindowRect(grid().GetSafeHwnd(), &ladder);
        ::MapWindowPoints(nullptr, panel->GetSafeHwnd(), reinterpret_cast<POINT*>(&ladder), 2);
        // The two rows below the caption's bottom are still above the controls, so the frame
        // itself is probed. A RECT's right edge is exclusive: right - 1 is the last framed column,
        // and right already shows the panel's background.
        EXPECT_EQ(AtPanel(5, toolbarTop + 2), inner);
        EXPECT_EQ(AtPanel(ladder.right - 1, toolbarTop + 2), inner);
        EXPECT_EQ(AtPanel(ladder.right, toolbarTop + 2), panel->m_clrBackGround);
        EXPECT_TRUE(WriteWindowPng(panel->GetSafeHwnd(), dir.Path(c.active ? "active.png" : "inactive.png")));
    }
}

TEST_F(PanelPaint, CollapseAndLockStatesPickTheirImages)
{
    EXPECT_EQ(AtControl(3409), 0x00FF00u); // 最小化窗口 while normal
    ClickControl(3409);
    EXPECT_EQ(AtControl(3409), 0x0000FFu); // 最大化窗口 while collapsed
    // A theme reload while collapsed has to choose the image from the current state; falling back
    // to the normal state's image would show green here.
    panel->LoadTheme();
    EXPECT_EQ(AtControl(3409), 0x0000FFu);
    ClickControl(3409);
    EXPECT_EQ(AtControl(3409), 0x00FF00u);

    for (bool locked : {true, false}) {
        // Setting the member changes no image by itself. LoadTheme has to read it and choose,
        // which is checked in both directions.
        panel->m_bLocked = locked;
        panel->LoadTheme();
        EXPECT_EQ(At(Control(2003), 2, 2), locked ? 0xFF0000u : 0xFFFF00u) << locked;
    }
}

TEST_F(PanelPaint, AThemeReloadReplacesBrushesAndFontsWithoutKeepingTheOldOnes)
{
    // The handles are copied out before the reload because LoadTheme overwrites the members, and
    // the old values are needed afterwards to ask whether those objects still exist.
    const HGDIOBJ before[] = {panel->m_hBorderBrush,   panel->m_hActiveBorderBrush,
                              panel->m_hActiveCaptionBrush, panel->m_hInactiveCaptionBrush,
                              panel->m_hCaptionFont,   panel->m_hFundsFont,
                              static_cast<HFONT>(*panel->m_pBoldFont)};
    panel->LoadTheme();
    const HGDIOBJ after[] = {panel->m_hBorderBrush,   panel->m_hActiveBorderBrush,
                             panel->m_hActiveCaptionBrush, panel->m_hInactiveCaptionBrush,
                             panel->m_hCaptionFont,   panel->m_hFundsFont,
                             static_cast<HFONT>(*panel->m_pBoldFont)};
    for (HGDIOBJ object : after)
        EXPECT_NE(::GetObjectType(object), 0u);
    // An old object is gone, unless the new one took over its handle.
    for (HGDIOBJ old : before)
        EXPECT_TRUE(::GetObjectType(old) == 0 || std::find(std::begin(after), std::end(after), old) != std::end(after));

    EXPECT_EQ(BrushColour(panel->m_hBorderBrush), Theme("主框架弹出式窗口边框颜色"));
    EXPECT_EQ(BrushColour(panel->m_hActiveBorderBrush), Theme("快鼠窗口激活边框色"));
    EXPECT_EQ(BrushColour(panel->m_hInactiveCaptionBrush), Theme("快鼠窗口未激活标题背景色"));
    EXPECT_EQ(BrushColour(panel->m_hActiveCaptionBrush), Theme("快鼠窗口激活标题背景色"));
    EXPECT_EQ(panel->m_clrRise, Theme("快鼠窗口上涨色"));
    EXPECT_EQ(panel->m_clrAvailable, Theme("资金栏可用资金颜色"));
    EXPECT_EQ(panel->m_clrCaptionText, Theme("主框架弹出式窗口标题栏文字颜色"));
    // The caption text colour is held twice, in the panel and in the info control's own part, and
    // a reload has to update both.
    EXPECT_EQ(panel->m_stcInfo[0].GetPartColor(0), Theme("主框架弹出式窗口标题栏文字颜色"));
}

TEST_F(PanelPaint, ColoursTheThemeLacksKeepTheirValues)
{
    // A theme with none of the panel's colours or images.
    Handle<ServiceInterfaceI> real = host->Apis().Find<ServiceInterfaceI>("Zarn.Platform.Service.ThemeSvc");
    ASSERT_TRUE(real);
    // Caching is switched off and the cached services are released below, so that the panel's next
    // lookup finds the bare theme and not a remembered real one.
    host->GetKernel().SetCachingAllowed(false);
    host->Apis().UnregisterService(real);
    Handle<Zarn::Host::ThemeService> bare(new Zarn::Host::ThemeService(Json::Value(Json::objectValue), dir.Path()));
    host->Apis().RegisterService(Handle<ServiceInterfaceI>(bare.GetRaw()));
    ReleaseServiceCaches();

    // Arbitrary marker values: finding them unchanged after LoadTheme shows that a missing entry
    // leaves the colour as it was and does not reset it.
    panel->m_clrRise = 0x123456;
    panel->m_clrFundsValue = 0x654321;
    panel->LoadTheme();
    EXPECT_EQ(panel->m_clrRise, 0x123456u);
    EXPECT_EQ(panel->m_clrFundsValue, 0x654321u);
    EXPECT_EQ(panel->m_pCloudImage, nullptr);
    // The brushes are still made, so the frame is drawn.
    EXPECT_NE(::GetObjectType(panel->m_hBorderBrush), 0u);
    // Zero is also what BrushColour gives for a dead handle, hence the object type check just
    // before it.
    EXPECT_EQ(BrushColour(panel->m_hBorderBrush), 0u);
    EXPECT_EQ(AtPanel(0, 300), 0u);

    // The handle in real kept the service alive while it was unregistered. It goes back, and the
    // caches are released again, so that later lookups find it.
    host->Apis().UnregisterService(Handle<ServiceInterfaceI>(bare.GetRaw()));
    host->Apis().RegisterService(real);
    ReleaseServiceCaches();
}

TEST_F(PanelPaint, ShownConditionColumnsGetBoxesWithTheCloudImage)
{
    // The panel and the ladder each hold this flag, so both are set, and the column layout is
    // redone before any header cell is measured.
    panel->m_bShowConditionColumns = true;
    grid().m_showConditionColumns = true;
    grid().UpdateColumnLayout(false);
    RECT cell{};
    ASSERT_TRUE(grid().GetHeaderCellRect(0, cell));
    const int top = panel->m_rcCaption.bottom;
    // The cell is measured in the ladder's coordinates. The ladder starts 5 pixels inside the
    // panel, so 5 is added to each x.
    const int middle = (cell.left + cell.right) / 2 + 5;
    EXPECT_EQ(AtPanel(middle, top + 1), 0xDB883Cu);          // above the image
    // Centring leaves (32 - 27) / 2, about 2 rows, above the image: top + 1 is still the box's
    // fill and top + 3 is already inside the cloud.
    EXPECT_EQ(AtPanel(middle, top + 3), 0xFF00FFu);          // the cloud, centred: 27 of 32 rows
    EXPECT_EQ(AtPanel(cell.left + 5, top + 1), Theme("主框架弹出式窗口边框颜色")); // the box's frame
    // The second box stands over column 8 and has the same fill.
    ASSERT_TRUE(grid().GetHeaderCellRect(8, cell));
    EXPECT_EQ(AtPanel((cell.left + cell.right) / 2 + 5, top + 1), 0xDB883Cu);
    EXPECT_TRUE(WriteWindowPng(panel->GetSafeHwnd(), dir.Path("condition-boxes.png")));

    panel->m_bShowConditionColumns = false;
    grid().m_showConditionColumns = false;
    grid().UpdateColumnLayout(false);
}

} // namespace
