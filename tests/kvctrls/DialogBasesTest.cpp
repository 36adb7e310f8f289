// The library's dialog bases: Enter, Esc and the close box in a modeless and a modal dialog,
// anchors of the resizable dialog, the sizing edges of the shadow dialog, and the drawn caption
// with its close box.
#include <KVCtrls/CustomCaption2Dlg.h>
#include <KVCtrls/ResizableDialog2.h>
#include <KVCtrls/ShadowDlg.h>
#include <KVCtrls/ZrDlg2.h>

#include <ZarnPlatform/DialogTemplate.h>
#include <ZarnPlatform/Testing.h>
#include <ZarnPlatform/Windows.h>

#include <gtest/gtest.h>

namespace {

using namespace Zarn::Platform::Testing;
using Zarn::Platform::DialogItemTemplate;

// The three children cover the three ways a child can follow a resize: 11 stays, 12 moves with the
// right edge and 13 grows. Units are dialog units, not pixels, so the tests measure the real
// rectangles and don't compute them from here. The edit also serves as the focused child in the
// key test.
constexpr DialogItemTemplate kItems[] = {
    {.id = 11, .className = "BUTTON", .text = "固定", .style = WS_VISIBLE, .x = 10, .y = 10, .cx = 40, .cy = 14},
    {.id = 12, .className = "BUTTON", .text = "右", .style = WS_VISIBLE, .x = 150, .y = 10, .cx = 40, .cy = 14},
    {.id = 13, .className = "EDIT", .style = WS_VISIBLE | WS_BORDER, .x = 10, .y = 30, .cx = 180, .cy = 60},
};
constexpr Zarn::Platform::DialogTemplate kDialog{.id = 52904, .style = WS_POPUP | DS_SETFONT, .cx = 200, .cy = 100,
                                                 .caption = "交易", .fontFace = "宋体", .fontSize = 9, .items = kItems};

class DialogBases : public ::testing::Test {
protected:
    // The dialogs below are created by number, so the template has to be registered before the
    // first Create and stay so until the last window is gone. The destructor withdraws it again,
    // which keeps the number free for the next test.
    DialogBases() { Zarn::Platform::RegisterDialogTemplate(&kDialog); }
    ~DialogBases() override { Zarn::Platform::UnregisterDialogTemplate(&kDialog); }

    // Client coordinates make rectangles comparable before and after the dialog itself moves or
    // grows. An id without a child would leave the rectangle empty.
    static CRect ChildRect(CWnd& dlg, int id)
    {
        CRect r;
        ::GetWindowRect(::GetDlgItem(dlg.m_hWnd, id), &r);
        dlg.ScreenToClient(&r);
        return r;
    }
};

TEST_F(DialogBases, EnterAndEscEndOnlyAModalRunTheCloseBoxHidesAModelessDialogToo)
{
    CZrDlg2 panel(52904, nullptr);
    ASSERT_TRUE(panel.Create(52904, nullptr));
    panel.ShowWindow(SW_SHOW);
    HWND edit = ::GetDlgItem(panel.m_hWnd, 13);
    // The message is handed straight to PreTranslateMessage, as no MFC loop runs here to do it.
    // TRUE means the key was consumed, and the window must still be visible afterwards.
    for (UINT key : {VK_RETURN, VK_ESCAPE}) {
        ::SetFocus(edit);
        MSG msg{};
        msg.hwnd = edit;
        msg.message = WM_KEYDOWN;
        msg.wParam = key;
        EXPECT_TRUE(panel.PreTranslateMessage(&msg)) << key << ": the dialog's keys are the dialog's";
        PumpUntilIdle();
        EXPECT_TRUE(panel.IsWindowVisible()) << key;
    }
    panel.SendMessage(WM_CLOSE, 0, 0);
    PumpUntilIdle();
    EXPECT_FALSE(panel.IsWindowVisible());
    panel.DestroyWindow();

    // DoModal blocks until the dialog ends, so the guard is set just for this part and put back to
    // 0 behind it.
    SetMessageWaitGuard(2000);
    for (UINT key : {VK_RETURN, VK_ESCAPE}) {
        // Returning nullopt gives no result from the answerer, so the result checked below has to
        // come from the key. The focus is put on the edit first, so that the key arrives through a
        // child.
        ModalAnswerer press([key](const ModalInfo& info) -> std::optional<INT_PTR> {
            ::SetFocus(::GetDlgItem(info.window, 13));
            PressKey(key);
            return std::nullopt;
        });
        CZrDlg2 modal(52904, nullptr);
        EXPECT_EQ(modal.DoModal(), key == VK_RETURN ? IDOK : IDCANCEL);
    }
    SetMessageWaitGuard(0);
}

TEST_F(DialogBases, AnchorsMoveAndStretchChildrenByTheirShares)
{
    CResizableDialog2 dlg(52904, nullptr);
    ASSERT_TRUE(dlg.Create(52904, nullptr));
    // The sizes are percentages of the growth, first for the top left corner and then for the
    // bottom right. With 40 more pixels of width, (100, 0) twice shifts button 12 by 40, while (0,
    // 0) and (100, 100) leave the edit's origin and add 40 by 30 to its size.
    dlg.AddAnchor(11, CSize(0, 0), CSize(0, 0));
    dlg.AddAnchor(12, CSize(100, 0), CSize(100, 0));
    dlg.AddAnchor(13, CSize(0, 0), CSize(100, 100));
    const CRect fixed = ChildRect(dlg, 11), right = ChildRect(dlg, 12), grow = ChildRect(dlg, 13);
    CRect client;
    dlg.GetClientRect(&client);
    CRect window;
    dlg.GetWindowRect(&window);
    dlg.SetWindowPos(nullptr, 0, 0, window.Width() + 40, window.Height() + 30, SWP_NOMOVE | SWP_NOZORDER);
    PumpUntilIdle();
    CRect grown;
    dlg.GetClientRect(&grown);
    const int dx = grown.Width() - client.Width(), dy = grown.Height() - client.Height();
    // The growth must be real before the children are compared, as with a dx of 0 the unmoved
    // rectangles would pass too.
    ASSERT_EQ(dx, 40);
    ASSERT_EQ(dy, 30);
    EXPECT_EQ(ChildRect(dlg, 11), fixed);
    CRect movedRight = right;
    movedRight.OffsetRect(dx, 0);
    EXPECT_EQ(ChildRect(dlg, 12), movedRight);
    EXPECT_EQ(ChildRect(dlg, 13), CRect(grow.left, grow.top, grow.right + dx, grow.bottom + dy));
    // Back to the first size, everything is where it began.
    dlg.SetWindowPos(nullptr, 0, 0, window.Width(), window.Height(), SWP_NOMOVE | SWP_NOZORDER);
    PumpUntilIdle();
    EXPECT_EQ(ChildRect(dlg, 12), right);
    EXPECT_EQ(ChildRect(dlg, 13), grow);
    dlg.DestroyWindow();
}

TEST_F(DialogBases, ShadowDialogSizesByItsEdgesOnlyWhenAllowed)
{
    CShadowDlg dlg(52904, nullptr);
    ASSERT_TRUE(dlg.Create(52904, nullptr));
    CRect client;
    dlg.GetClientRect(&client);
    // WM_NCHITTEST carries screen coordinates, so the client point is converted before it is
    // packed.
    auto hit = [&](int x, int y) {
        CPoint p(x, y);
        dlg.ClientToScreen(&p);
        return dlg.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y));
    };
    EXPECT_EQ(hit(1, client.Height() / 2), HTCLIENT);
    dlg.SetCanResize(true);
    // The points lie one pixel inside the edges. At (1, 1) both the left and the top edge apply,
    // and the corner code must win. The middle stays HTCLIENT even with sizing on.
    struct Case {
        int x;
        int y;
        LRESULT code;
    } cases[] = {
        {1, client.Height() / 2, HTLEFT},
        {client.Width() - 1, client.Height() / 2, HTRIGHT},
        {client.Width() / 2, 1, HTTOP},
        {client.Width() / 2, client.Height() - 1, HTBOTTOM},
        {1, 1, HTTOPLEFT},
        {client.Width() - 1, client.Height() - 1, HTBOTTOMRIGHT},
        {client.Width() / 2, client.Height() / 2, HTCLIENT},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hit(c.x, c.y), c.code) << c.x << "," << c.y;
    dlg.DestroyWindow();
}

TEST_F(DialogBases, CaptionDragsAndItsCloseBoxCancels)
{
    class CCaptioned : public CCustomCaption2Dlg {
    public:
        CCaptioned() : CCustomCaption2Dlg(52904, nullptr) {}
        int cancelled = 0;
        // The override counts and doesn't call the base, so the window is still there for the
        // pixel probe after the click.
        void OnCancel() override { ++cancelled; }
    } dlg;
    ASSERT_TRUE(dlg.Create(52904, nullptr));
    dlg.ShowWindow(SW_SHOW);
    PumpUntilIdle();
    const int h = dlg.GetCaptionHeight();
    ASSERT_GT(h, 0);
    CPoint onStrip(20, h / 2);
    dlg.ClientToScreen(&onStrip);
    EXPECT_EQ(dlg.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(onStrip.x, onStrip.y)), HTCAPTION);
    const CRect box = dlg.GetCloseRect();
    CPoint onBox = box.CenterPoint();
    CPoint onBoxScreen = onBox;
    dlg.ClientToScreen(&onBoxScreen);
    // The box lies in the strip but must answer HTCLIENT. With HTCAPTION, Windows would send the
    // press as a non-client message and start a move instead of a click.
    EXPECT_EQ(dlg.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(onBoxScreen.x, onBoxScreen.y)), HTCLIENT);
    Click(dlg.m_hWnd, onBox);
    PumpUntilIdle();
    EXPECT_EQ(dlg.cancelled, 1);
    // The strip carries the caption colour.
    auto strip = ProbePixel(dlg.m_hWnd, {4, 2});
    ASSERT_TRUE(strip);
    EXPECT_EQ(*strip, 0x8C5A2Eu);
    dlg.DestroyWindow();
}

} // namespace
