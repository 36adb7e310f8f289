// The close-side chooser on its own: its buttons and their texts, where it stands, and how the
// buttons, Enter, Space and Esc end it.
#include <ZarnBars/DlgPingConform.h>

#include <ZarnPlatform/Testing.h>

#include "BarFixture.h"

using namespace Zarn::Platform::Testing;

namespace BarTesting {
namespace {

// Run opens the chooser modally and copies its rectangle, caption and button texts into the
// fixture's members while the window exists. The tests compare those copies after DoModal has
// returned, when the window is gone. Every Run overwrites them.
class PingConform : public BarFixture {
protected:
    // Runs the chooser; `during` acts on its window inside the modal loop, and its answer (when it
    // gives one) ends the chooser at once.
    INT_PTR Run(CDlgPingConform& chooser, std::function<std::optional<INT_PTR>(HWND)> during)
    {
        // The fixture's own answerer goes first, leaving the local one to answer this dialog. It
        // is not put back, so later dialogs in the same test need a Run of their own.
        answerer.reset();
        ModalAnswerer answer([&](const ModalInfo& info) -> std::optional<INT_PTR> {
            window = info.window;
            ::GetWindowRect(info.window, &rect);
            left = WindowText(::GetDlgItem(info.window, 1901));
            right = WindowText(::GetDlgItem(info.window, 1807));
            title = WindowText(info.window);
            // A value ends the chooser with that result. An empty optional leaves it open, to be
            // ended by the input that the callback has given it.
            return during(info.window);
        });
        return chooser.DoModal();
    }

    static std::string WindowText(HWND hwnd)
    {
        char buffer[64] = {};
        ::GetWindowText(hwnd, buffer, sizeof buffer);
        return buffer;
    }

    HWND window = nullptr;
    RECT rect{};
    std::string left, right, title;
};

TEST_F(PingConform, ItStandsUnderItsAnchorWithTheCloseTexts)
{
    CDlgPingConform chooser(panel.get());
    chooser.m_strCaption = "平仓确认";
    chooser.m_nAnchorX = 500;
    chooser.m_nAnchorY = 300;
    EXPECT_EQ(Run(chooser, [](HWND) { return std::optional<INT_PTR>(-1); }), -1);
    const int width = rect.right - rect.left;
    // The anchor's x is the middle of the dialog and its y the top edge. A width of 201 would give
    // 500 - 100 = 400, as the half is cut to a whole number.
    EXPECT_EQ(rect.left, 500 - width / 2);
    EXPECT_EQ(rect.top, 300);
    EXPECT_EQ(left, "平空");
    EXPECT_EQ(right, "平多");
    EXPECT_EQ(title, "平仓确认");
}

TEST_F(PingConform, WithoutAnAnchorItStaysCentredAndAnotherModeKeepsTheTemplateTexts)
{
    CDlgPingConform placed(panel.get());
    Run(placed, [](HWND) { return std::optional<INT_PTR>(-1); });
    // A copy is needed because the second Run writes its own rectangle over this one.
    const RECT centred = rect;
    CDlgPingConform chooser(panel.get());
    chooser.m_nMode = 1;
    // An x of -1 means no anchor, and the y of 300 is then ignored too: the top must equal the
    // centred one.
    chooser.m_nAnchorX = -1;
    chooser.m_nAnchorY = 300;
    Run(chooser, [](HWND) { return std::optional<INT_PTR>(-1); });
    EXPECT_EQ(rect.left, centred.left);
    EXPECT_EQ(rect.top, centred.top);
    EXPECT_EQ(left, "转多");
    EXPECT_EQ(right, "转空");
}

TEST_F(PingConform, ButtonsKeysAndEscEndItWithTheirSide)
{
    struct Case {
        int focus;  // the button with the focus
        UINT key;   // 0: a click on `focus`
        INT_PTR result;
    };
    // 1901 ends with 0 and 1807 with 1. Enter is tried on both buttons to show that the focused
    // one decides, not a fixed default. Esc gives -1 although 1901 has the focus.
    const Case cases[] = {
        {1807, VK_RETURN, 1}, {1901, VK_SPACE, 0}, {1901, VK_RETURN, 0},
        {1807, 0, 1},         {1901, 0, 0},        {1901, VK_ESCAPE, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.focus) + "/" + std::to_string(c.key));
        CDlgPingConform chooser(panel.get());
        const INT_PTR result = Run(chooser, [&](HWND dialog) -> std::optional<INT_PTR> {
            const HWND button = ::GetDlgItem(dialog, c.focus);
            ::SetFocus(button);
            if (c.key != 0) {
                PressKey(c.key);
            } else {
                RECT client{};
                ::GetClientRect(button, &client);
                clock->Advance(600);
                Click(button, {client.right / 2, client.bottom / 2});
            }
            // No answer is given here, so the result can only come from the key or click above.
            return std::nullopt;
        });
        EXPECT_EQ(result, c.result);
    }
}

} // namespace
} // namespace BarTesting
