// The lightning panel as it stands on the screen: every control of its template where the
// template puts it, the boxes on their places, and a picture with the two trade buttons on the
// panel's background.
#include <ZarnPlatform/Testing.h>

#include "PanelFixture.h"

using namespace Zarn::Platform::Testing;

namespace PanelTesting {
namespace {

class TradeSpeedPicture : public OnRb2505<SpeedPanelFixture> {};

TEST_F(TradeSpeedPicture, EveryControlOfTheTemplateIsThereAndShownAsItShouldBe)
{
    const ControlShown cases[] = {
        {1609, true}, {1304, true}, {1401, true},  {1407, true}, {1709, false}, {1802, false}, {1901, true},
        {1807, true}, {1707, true}, {2509, true},  {1804, true}, {1605, true},  {1708, true},  {1801, true},
        {1803, true}, {2003, true}, {2508, false}, {3445, true}, {3106, true},  {3112, true},  {1805, true},
        {1705, true}, {1806, false},
        // Shown only while a protective price is asked for.
        {1810, false},
        // The boxes made at run time; the protective one goes with the label.
        {1202, true}, {1203, true}, {4031, false},
    };
    ASSERT_NO_FATAL_FAILURE(ExpectShown(cases));
    EXPECT_EQ(PanelRect(Control(1202)), PanelRect(Control(1802)));
    EXPECT_EQ(PanelRect(Control(1203)), PanelRect(Control(1709)));
    EXPECT_EQ(PanelRect(Control(4031)), PanelRect(Control(1806)));
    // The two trade buttons stand side by side, the buy button on the left.
    EXPECT_LT(PanelRect(Control(1901)).right, PanelRect(Control(1807)).left);
    EXPECT_EQ(panel->m_btnBuy.GetImageText(), "买 入");
    EXPECT_EQ(panel->m_btnSell.GetImageText(), "卖 出");
    EXPECT_EQ(Text(1707), "自动");
    EXPECT_EQ(Text(1810), "保护价");
}

TEST_F(TradeSpeedPicture, ThePictureShowsBothTradeButtonsOnThePanelsBackground)
{
    const std::string path = SnapshotPath("ZARN_PANEL_SNAPSHOT", "trade-speed.png");
    ASSERT_TRUE(WriteWindowPng(frame->GetSafeHwnd(), path));

    // An empty spot below the commission line carries the panel's background.
    const CRect commission = PanelRect(Control(3112));
    const std::optional<COLORREF> background =
        ProbePixel(panel->GetSafeHwnd(), {commission.left + 2, commission.bottom + 4});
    ASSERT_TRUE(background.has_value());
    EXPECT_EQ(*background, panel->m_clrBackGround);

    // Each trade button's face is drawn over it, and the two faces differ.
    std::optional<COLORREF> faces[2];
    for (int i = 0; i < 2; ++i) {
        const CRect button = PanelRect(Control(i == 0 ? 1901 : 1807));
        faces[i] = ProbePixel(panel->GetSafeHwnd(), {button.left + 4, button.top + 4});
        ASSERT_TRUE(faces[i].has_value());
        EXPECT_NE(*faces[i], panel->m_clrBackGround);
    }
    EXPECT_NE(*faces[0], *faces[1]);
}

} // namespace
} // namespace PanelTesting
