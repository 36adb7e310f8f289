// The three-key panel as it stands on the screen: every control of its template where the
// template puts it, the boxes on their places, and a picture with the three trade buttons, their
// captions drawn on faces of their own.
#include <ZarnPlatform/Testing.h>

#include "PanelFixture.h"

using namespace Zarn::Platform::Testing;

namespace PanelTesting {
namespace {

class TradeThreePicture : public OnRb2505<ThreePanelFixture> {
protected:
    void SetUp() override
    {
        OnRb2505::SetUp();
        OpenPosition("SHFE", "rb2505", '0', 3, 3121);
    }
};

TEST_F(TradeThreePicture, EveryControlOfTheTemplateIsThereAndShownAsItShouldBe)
{
    const ControlShown cases[] = {
        {1609, true}, {1901, true},  {1807, true}, {1804, true}, {3006, true}, {1803, true}, {2003, true},
        {1605, true}, {1708, true},  {1801, true}, {1709, false}, {1802, false}, {2509, true}, {2508, false},
        {3445, true}, {3106, true},  {3112, true}, {1805, true}, {1705, true}, {1806, false},
        // Shown only while a protective price is asked for.
        {1810, false},
        // The boxes made at run time; the protective one goes with the label.
        {1202, true}, {1203, true}, {4031, false},
    };
    ASSERT_NO_FATAL_FAILURE(ExpectShown(cases));
    EXPECT_EQ(PanelRect(Control(1202)), PanelRect(Control(1802)));
    EXPECT_EQ(PanelRect(Control(1203)), PanelRect(Control(1709)));
    EXPECT_EQ(PanelRect(Control(4031)), PanelRect(Control(1806)));
    // The three trade buttons stand in a row: buy, sell, close.
    EXPECT_LT(PanelRect(Control(1901)).right, PanelRect(Control(1807)).left);
    EXPECT_LT(PanelRect(Control(1807)).right, PanelRect(Control(3006)).left);
    EXPECT_EQ(PanelRect(Control(1901)).top, PanelRect(Control(3006)).top);
    EXPECT_EQ(Text(1810), "保护价");
}

TEST_F(TradeThreePicture, ThePictureShowsTheThreeButtonsWithTheirCaptionsOnFacesOfTheirOwn)
{
    const std::string path = SnapshotPath("ZARN_PANEL_SNAPSHOT", "trade-three.png");
    ASSERT_TRUE(WriteWindowPng(frame->GetSafeHwnd(), path));
    EXPECT_EQ(panel->m_btnBuy.GetImageText(), "加 多");
    EXPECT_EQ(panel->m_btnSell.GetImageText(), "锁 仓");
    EXPECT_EQ(panel->m_btnClose.GetImageText(), "平多仓");

    // An empty spot below the commission line carries the panel's background.
    const CRect commission = PanelRect(Control(3112));
    const std::optional<COLORREF> background =
        ProbePixel(panel->GetSafeHwnd(), {commission.left + 2, commission.bottom + 4});
    ASSERT_TRUE(background.has_value());
    EXPECT_EQ(*background, panel->m_clrBackGround);

    // Each button's face is drawn over the background, each in a colour of its own, and its
    // caption band (the top 35 %) holds text in another colour than the face.
    std::optional<COLORREF> faces[3];
    const int ids[3] = {1901, 1807, 3006};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(ids[i]);
        const CRect button = PanelRect(Control(ids[i]));
        faces[i] = ProbePixel(panel->GetSafeHwnd(), {button.left + 4, button.top + 4});
        ASSERT_TRUE(faces[i].has_value());
        EXPECT_NE(*faces[i], panel->m_clrBackGround);
        const int bandBottom = button.top + button.Height() * 35 / 100;
        bool caption = false;
        for (int y = button.top + 2; y < bandBottom && !caption; ++y)
            for (int x = button.left + 2; x < button.right - 2 && !caption; ++x) {
                const std::optional<COLORREF> pixel = ProbePixel(panel->GetSafeHwnd(), {x, y});
                caption = pixel.has_value() && *pixel != *faces[i];
            }
        EXPECT_TRUE(caption);
    }
    EXPECT_NE(*faces[0], *faces[1]);
    EXPECT_NE(*faces[1], *faces[2]);
    EXPECT_NE(*faces[0], *faces[2]);
}

} // namespace
} // namespace PanelTesting
