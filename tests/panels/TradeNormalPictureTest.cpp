// The traditional panel as it stands on the screen: every control of its template where the
// template puts it, the boxes on their places, and a picture in the theme's colours.
#include <ZarnPlatform/Testing.h>

#include "PanelFixture.h"

using namespace Zarn::Platform::Testing;

namespace PanelTesting {
namespace {

class TradeNormalPicture : public OnRb2505<PanelFixture> {};

TEST_F(TradeNormalPicture, EveryControlOfTheTemplateIsThereAndShownAsItShouldBe)
{
    const ControlShown cases[] = {
        {1605, true}, {1609, true}, {2003, true},  {3009, true},  {1504, true},  {1602, true}, {3001, true},
        {1304, true}, {1401, true}, {1407, true},  {1708, true},  {1709, false}, {1801, true}, {1802, false},
        {1901, true}, {1807, false}, {3106, true}, {3112, true},  {2509, true},  {2508, false}, {1902, true},
        {1906, true}, {1803, true}, {1804, true},  {3445, true},  {1805, true},  {1705, true},
        // The boxes made at run time.
        {1202, true}, {1203, true},
    };
    ASSERT_NO_FATAL_FAILURE(ExpectShown(cases));
    // The boxes lie where the template keeps their places.
    EXPECT_EQ(PanelRect(Control(1202)), PanelRect(Control(1802)));
    EXPECT_EQ(PanelRect(Control(1203)), PanelRect(Control(1709)));
    // The two order buttons share one place.
    EXPECT_EQ(PanelRect(Control(1901)), PanelRect(Control(1807)));
    EXPECT_EQ(Text(1605), "合约");
    EXPECT_EQ(Text(1805), "询价");
}

TEST_F(TradeNormalPicture, ThePictureShowsTheOrderButtonOnThePanelsBackground)
{
    const std::string path = SnapshotPath("ZARN_PANEL_SNAPSHOT", "trade-normal.png");
    ASSERT_TRUE(WriteWindowPng(frame->GetSafeHwnd(), path));

    // An empty spot right of the commission line carries the panel's background.
    const CRect commission = PanelRect(Control(3112));
    const std::optional<COLORREF> background =
        ProbePixel(panel->GetSafeHwnd(), {commission.left + 2, commission.bottom + 6});
    ASSERT_TRUE(background.has_value());
    EXPECT_EQ(*background, panel->m_clrBackGround);

    // The buy button's face is drawn over it.
    const CRect buy = PanelRect(Control(1901));
    const std::optional<COLORREF> face = ProbePixel(panel->GetSafeHwnd(), {buy.left + 4, buy.top + 4});
    ASSERT_TRUE(face.has_value());
    EXPECT_NE(*face, panel->m_clrBackGround);
}

} // namespace
} // namespace PanelTesting
