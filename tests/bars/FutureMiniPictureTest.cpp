// The toolbar bar as it stands on the screen: a picture of the row, the bar's background on the
// free stretch before the hide button, the position label on its own grey and the buy and sell
// faces drawn over the background.
#include <ZarnPlatform/Testing.h>

#include "BarFixture.h"

using namespace Zarn::Platform::Testing;

namespace BarTesting {
namespace {

class FutureMiniPicture : public BarFixture {};

TEST_F(FutureMiniPicture, ThePictureShowsTheRowOnTheBarsBackground)
{
    const std::string path = SnapshotPath("ZARN_PANEL_SNAPSHOT", "future-mini.png");
    ASSERT_TRUE(WriteWindowPng(frame->GetSafeHwnd(), path));

    // The stretch between the time-in-force place and the hide button is the bar itself.
    const CRect hide = PanelRect(Control(3006));
    const std::optional<COLORREF> background = ProbePixel(panel->GetSafeHwnd(), {hide.left - 20, hide.CenterPoint().y});
    ASSERT_TRUE(background.has_value());
    EXPECT_EQ(*background, panel->m_clrBackGround);

    // The position label's end, past its short text, carries the label's grey.
    const CRect position = PanelRect(Control(1008));
    const std::optional<COLORREF> label = ProbePixel(panel->GetSafeHwnd(), {position.right - 2, position.CenterPoint().y});
    ASSERT_TRUE(label.has_value());
    EXPECT_EQ(*label, COLORREF(0xE0E0E0));

    // The buy and sell faces are drawn, and differ from the background.
    for (const int id : {1901, 1807}) {
        SCOPED_TRACE(id);
        const CRect button = PanelRect(Control(id));
        const std::optional<COLORREF> face = ProbePixel(panel->GetSafeHwnd(), {button.left + 2, button.top + 2});
        ASSERT_TRUE(face.has_value());
        EXPECT_NE(*face, panel->m_clrBackGround);
    }
}

} // namespace
} // namespace BarTesting
