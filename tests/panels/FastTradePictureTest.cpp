// The fast panel as it stands on the screen: every control of its template where the template
// puts it, the boxes on their places, the held labels under their buttons, and a picture with
// the two trade buttons on the panel's background.
#include <ZarnPlatform/Testing.h>

#include "FastPanelTesting.h"

using namespace Zarn::Platform::Testing;

namespace PanelTesting {
namespace {

class FastTradePicture : public FastPanelTest {};

TEST_F(FastTradePicture, EveryControlOfTheTemplateIsThereAndShownAsItShouldBe)
{
    const ControlShown cases[] = {
        {1605, true},  {1708, true},  {1801, true},  {1609, true},  {2003, true},  {1704, true},  {1709, false},
        {1705, true},  {2509, true},  {1802, false}, {1806, false}, {1808, true},  {1902, true},  {1901, true},
        {1807, true},  {3007, true},  {3003, true},  {3006, true},  {3008, true},  {1809, true},  {1903, true},
        {1803, true},  {1804, true},  {1805, true},  {3106, true},  {3112, true},
        // Only one of the close buttons stands on the close place; without a position it is 平仓.
        {4019, false}, {4020, false},
        // Shown only while a protective price is asked for.
        {1810, false}, {4031, false},
        {4021, false}, {4022, false}, {4023, false}, {4024, false}, {4025, false},
        // The boxes made at run time.
        {1202, true},  {1203, true},
    };
    ASSERT_NO_FATAL_FAILURE(ExpectShown(cases));
    EXPECT_EQ(PanelRect(Control(1202)), PanelRect(Control(1802)));
    EXPECT_EQ(PanelRect(Control(1203)), PanelRect(Control(1709)));
    EXPECT_EQ(PanelRect(Control(4031)), PanelRect(Control(1806)));
    for (const auto& [label, button] : {std::pair{1809, 1901}, std::pair{1903, 1807}}) {
        const CRect labelRect = PanelRect(Control(label));
        const CRect buttonRect = PanelRect(Control(button));
        EXPECT_EQ(labelRect.left, buttonRect.left);
        EXPECT_EQ(labelRect.Width(), buttonRect.Width());
        EXPECT_GT(labelRect.top, buttonRect.bottom - 1);
    }
    EXPECT_EQ(panel->m_btnBuy.GetImageText(), "买开");
    EXPECT_EQ(panel->m_btnSell.GetImageText(), "卖开");
    for (const auto& [id, text] : {std::pair{3007, "全平"}, std::pair{3003, "全撤"}, std::pair{3006, "平仓"},
                                   std::pair{4019, "平空"}, std::pair{4020, "平多"}, std::pair{3008, "反手"},
                                   std::pair{1803, "查可开"}, std::pair{1804, "复位"}, std::pair{1805, "询价"},
                                   std::pair{2509, "云条件单"}, std::pair{1810, "保护价"}})
        EXPECT_EQ(Text(id), text) << id;
}

TEST_F(FastTradePicture, ThePictureShowsBothTradeButtonsOnThePanelsBackground)
{
    const std::string path = SnapshotPath("ZARN_PANEL_SNAPSHOT", "fast-trade.png");
    ASSERT_TRUE(WriteWindowPng(frame->GetSafeHwnd(), path));

    // An empty spot right of the margin line carries the panel's background.
    const CRect margin = PanelRect(Control(3106));
    const std::optional<COLORREF> background = ProbePixel(panel->GetSafeHwnd(), {margin.right + 2, margin.top + 2});
    ASSERT_TRUE(background.has_value());
    EXPECT_EQ(*background, panel->m_clrBackGround);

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
