// The embedded fast pad as it stands on the screen: a picture of the pad, its background from
// the theme between the controls, and the buy and sell faces drawn over it.
#include <ZarnFrame/Theme.h>
#include <ZarnPlatform/Testing.h>

#include "FastPadTesting.h"

using namespace Zarn::Platform::Testing;

namespace BarTesting {
namespace {

class FastPadPicture : public FastPadTest {};

TEST_F(FastPadPicture, ThePictureShowsTheOrderButtonsOnThePadsBackground)
{
    const std::string path = SnapshotPath("ZARN_PANEL_SNAPSHOT", "embed-fast-trade.png");
    ASSERT_TRUE(WriteWindowPng(frame->GetSafeHwnd(), path));

    COLORREF themed = 0x123456;
    ASSERT_TRUE(ThemeColor(themed, "行情内嵌下单板背景色"));
    EXPECT_EQ(pad->m_clrBackGround, themed);

    // The gap between the two order buttons is the pad itself.
    const CRect buy = PanelRect(Control(1901));
    const CRect sell = PanelRect(Control(1807));
    ASSERT_LT(buy.right, sell.left);
    const std::optional<COLORREF> gap = ProbePixel(pad->GetSafeHwnd(), {(buy.right + sell.left) / 2, buy.CenterPoint().y});
    ASSERT_TRUE(gap.has_value());
    EXPECT_EQ(*gap, themed);

    for (const int id : {1901, 1807}) {
        SCOPED_TRACE(id);
        const CRect button = PanelRect(Control(id));
        const std::optional<COLORREF> face = ProbePixel(pad->GetSafeHwnd(), {button.left + 3, button.top + 3});
        ASSERT_TRUE(face.has_value());
        EXPECT_NE(*face, themed);
    }
}

} // namespace
} // namespace BarTesting
