// The embedded panel as it stands on the screen: a picture of the panel, its background between
// the trade buttons and the information line, and the buy and sell faces drawn over it.
#include <ZarnPlatform/Testing.h>

#include "TradeEmbeddedFixture.h"

using namespace Zarn::Platform::Testing;

namespace BarTesting {
namespace {

class TradeEmbeddedPicture : public TradeEmbeddedFixture {};

TEST_F(TradeEmbeddedPicture, ThePictureShowsTheButtonsOnThePanelsBackground)
{
    const std::string path = SnapshotPath("ZARN_PANEL_SNAPSHOT", "trade-embedded.png");
    ASSERT_TRUE(WriteWindowPng(frame->GetSafeHwnd(), path));

    // The gap between the trade buttons and the information line is the panel itself.
    const CRect buy = PanelRect(Control(1901));
    const CRect info = PanelRect(Control(3006));
    const std::optional<COLORREF> background =
        ProbePixel(panel->GetSafeHwnd(), {buy.left + 1, (buy.bottom + info.top) / 2});
    ASSERT_TRUE(background.has_value());
    EXPECT_EQ(*background, panel->m_clrBackGround);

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
