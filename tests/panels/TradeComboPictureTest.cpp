// The tab host as it stands on the screen: the strip across the top with the selected tab drawn
// apart from the others, the hosted panel under the strip, the pop-out button at the right.
#include <ZarnPlatform/Testing.h>

#include <ZarnPanels/PanelWindowMessages.h>

#include "TradeComboFixture.h"

using namespace Zarn::Platform::Testing;

namespace PanelTesting {
namespace {

using ComboPicture = ComboPanelFixture;

COLORREF Probe(HWND hwnd, POINT point)
{
    const std::optional<COLORREF> colour = ProbePixel(hwnd, point);
    EXPECT_TRUE(colour.has_value()) << point.x << "," << point.y;
    return colour.value_or(0x12345678);
}

TEST_F(ComboPicture, TheStripMarksTheSelectedTabAndThePanelStandsBelowIt)
{
    Json::Value data(Json::objectValue);
    data["WorkMode"] = "Classical";
    Store(data);
    Command(WM_PANEL_SETTINGS_CHANGED);
    ASSERT_NE(combo->CurrentPanel(), nullptr);

    const std::string path = SnapshotPath("ZARN_PANEL_SNAPSHOT", "trade-combo.png");
    ASSERT_TRUE(WriteWindowPng(frame->GetSafeHwnd(), path));

    const HWND strip = combo->m_tab.GetSafeHwnd();
    CRect first, second, last, client;
    ASSERT_TRUE(combo->m_tab.GetItemRect(0, &first));
    ASSERT_TRUE(combo->m_tab.GetItemRect(1, &second));
    ASSERT_TRUE(combo->m_tab.GetItemRect(4, &last));
    ::GetClientRect(strip, &client);

    // The selected tab: white face under an accent line; the others a face of their own; the
    // strip beyond the last tab its background.
    const COLORREF selectedFace = Probe(strip, {first.left + 3, first.bottom - 3});
    const COLORREF otherFace = Probe(strip, {second.left + 3, second.bottom - 3});
    const COLORREF accent = Probe(strip, {first.left + first.Width() / 2, first.top});
    EXPECT_EQ(selectedFace, 0xFFFFFFu);
    EXPECT_NE(otherFace, selectedFace);
    EXPECT_NE(accent, selectedFace);
    EXPECT_NE(Probe(strip, {second.left + second.Width() / 2, second.top}), accent);
    if (last.right + 3 < client.right) {
        EXPECT_NE(Probe(strip, {last.right + 2, last.top + 3}), otherFace);
    }

    // The panel's background just below the strip, on the host's band line.
    CRect panel;
    ::GetWindowRect(combo->CurrentPanel()->GetSafeHwnd(), &panel);
    ::MapWindowPoints(nullptr, combo->GetSafeHwnd(), reinterpret_cast<POINT*>(&panel), 2);
    EXPECT_EQ(panel.top, 27);
    EXPECT_EQ(Probe(combo->CurrentPanel()->GetSafeHwnd(), {panel.Width() - 3, panel.Height() - 3}),
              combo->CurrentPanel()->m_clrBackGround);

    // Another tab picked: the marks move with it.
    ClickTab(1);
    EXPECT_EQ(Probe(strip, {second.left + 3, second.bottom - 3}), selectedFace);
    EXPECT_EQ(Probe(strip, {first.left + 3, first.bottom - 3}), otherFace);
}

} // namespace
} // namespace PanelTesting
