// The MFC-shaped classes: message maps chained to the base, handle map, subclassing,
// run-time classes and CString.
#include <ZarnPlatform/Afx.h>
#include <ZarnPlatform/Testing.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace T = Zarn::Platform::Testing;

namespace {

// Builds two panel classes, one derived from the other, whose handlers log into one calls list,
// and sends window messages to see which handler answers and what comes back. Each class hands out
// a static message map that points to its base's map, so a message without an entry in
// CDerivedPanel falls to CBasePanel and then to CWnd. Other tests attach a panel to a window made
// elsewhere, let a message filter climb from a child to the main window, and check the string and
// geometry classes by value. A panel receives messages only while a window is attached, from
// CreateEx or SubclassWindow until DestroyWindow or UnsubclassWindow.
constexpr UINT kCustom = WM_APP + 40;

class CBasePanel : public CWnd {
    DECLARE_DYNAMIC(CBasePanel)
    DECLARE_MESSAGE_MAP()

public:
    std::vector<std::string> calls;
    void OnSize(UINT type, int cx, int cy)
    {
        calls.push_back("base size " + std::to_string(cx) + "x" + std::to_string(cy));
        CWnd::OnSize(type, cx, cy);
    }
    // Answers with its argument plus one, so a reply shows both that this handler ran and that
    // wParam arrived: 41 gives 42, while CountingProc would give 100.
    LRESULT OnCustom(WPARAM w, LPARAM)
    {
        calls.push_back("base custom");
        return static_cast<LRESULT>(w + 1);
    }
};

class CDerivedPanel : public CBasePanel {
    DECLARE_DYNAMIC(CDerivedPanel)
    DECLARE_MESSAGE_MAP()

public:
    bool deleted = false;
    // Borrowed pointer to a flag outside the panel, written when the window goes; the flag has to
    // outlive the window. Null means nobody is watching.
    bool* deletedFlag = nullptr;
    void OnButton() { calls.push_back("button 1901"); }
    void OnTab(NMHDR* header, LRESULT* result)
    {
        calls.push_back("tab " + std::to_string(header->code));
        *result = 5;
    }
    void OnLButtonDown(UINT, CPoint p) { calls.push_back("down " + std::to_string(p.x) + "," + std::to_string(p.y)); }
    void OnTimer(UINT_PTR id)
    {
        if (id == 9)
            throw std::runtime_error("timer handler failed");
    }
    void PostNcDestroy() override
    {
        if (deletedFlag)
            *deletedFlag = true;
    }
};

IMPLEMENT_DYNAMIC(CBasePanel, CWnd)
IMPLEMENT_DYNAMIC(CDerivedPanel, CBasePanel)

const AFX_MSGMAP* CBasePanel::GetThisMessageMap()
{
    using namespace Zarn::Afx;
    // The entries and the map are static because the returned pointer is used after this function
    // has ended.
    static constexpr AFX_MSGMAP_ENTRY entries[] = {
        OnWm<WM_SIZE, &CBasePanel::OnSize>(),
        OnMessage<kCustom, &CBasePanel::OnCustom>(),
    };
    static constexpr AFX_MSGMAP map{&CWnd::GetThisMessageMap, entries, std::size(entries)};
    return &map;
}

const AFX_MSGMAP* CDerivedPanel::GetThisMessageMap()
{
    using namespace Zarn::Afx;
    static constexpr AFX_MSGMAP_ENTRY entries[] = {
        OnBnClicked<1901, &CDerivedPanel::OnButton>(),
        OnNotifyCode<-551, 1005, &CDerivedPanel::OnTab>(),
        OnWm<WM_LBUTTONDOWN, &CDerivedPanel::OnLButtonDown>(),
        OnWm<WM_TIMER, &CDerivedPanel::OnTimer>(),
    };
    // The chain is kept as the base's getter, not as a copy of its entries; naming CWnd here
    // instead would cut off OnSize and OnCustom for derived panels.
    static constexpr AFX_MSGMAP map{&CBasePanel::GetThisMessageMap, entries, std::size(entries)};
    return &map;
}

TEST(AfxWindow, MessageMapsChainToTheBaseAndUnpackArguments)
{
    // Declared before the panel, so it is destroyed after it and the pointer stays good even if an
    // assertion ends the test early.
    bool gone = false;
    CDerivedPanel panel;
    panel.deletedFlag = &gone;
    ASSERT_TRUE(panel.CreateEx(0, nullptr, "panel", WS_POPUP, 0, 0, 120, 80, nullptr, nullptr));
    EXPECT_EQ(CWnd::FromHandle(panel.m_hWnd), &panel);
    ASSERT_FALSE(panel.calls.empty());
    EXPECT_EQ(panel.calls[0], "base size 120x80"); // WM_SIZE during creation reached the object

    EXPECT_EQ(panel.SendMessage(kCustom, 41), 42);
    panel.SendMessage(WM_COMMAND, MAKEWPARAM(1901, 0), 0);
    NMHDR header;
    header.idFrom = 1005;
    header.code = static_cast<UINT>(-551);
    EXPECT_EQ(panel.SendMessage(WM_NOTIFY, 1005, reinterpret_cast<LPARAM>(&header)), 5);
    // -3 travels as the 16-bit value 0xFFFD and has to be sign-extended on the way out; read as
    // unsigned it would be 65533.
    panel.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(static_cast<WORD>(-3), 7));
    EXPECT_EQ(panel.calls.back(), "down -3,7");
    panel.SendMessage(WM_COMMAND, MAKEWPARAM(1902, 0), 0); // no entry: default handling
    // The tab entry is last but one because the mouse press was logged after it and command 1902
    // logged nothing. The code prints as unsigned: 4294967296 - 551 = 4294966745.
    EXPECT_EQ(panel.calls[panel.calls.size() - 2], "tab 4294966745");

    EXPECT_STREQ(panel.GetRuntimeClass()->m_lpszClassName, "CDerivedPanel");
    EXPECT_TRUE(panel.IsKindOf(RUNTIME_CLASS(CBasePanel)));
    EXPECT_TRUE(panel.IsKindOf(RUNTIME_CLASS(CWnd)));
    EXPECT_FALSE(CWnd().IsKindOf(RUNTIME_CLASS(CBasePanel)));

    // Copied first, since DestroyWindow clears m_hWnd and the last check still needs the old
    // handle.
    HWND hwnd = panel.m_hWnd;
    EXPECT_TRUE(panel.DestroyWindow());
    EXPECT_TRUE(gone);
    EXPECT_EQ(panel.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
}

TEST(AfxWindow, AnExceptionInAHandlerStaysInTheDispatcher)
{
    std::vector<std::string> lines;
    Zarn::Platform::SetLogSink([&](const std::string& line) { lines.push_back(line); });
    T::ManualClock clock;
    CDerivedPanel panel;
    ASSERT_TRUE(panel.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    panel.SetTimer(9, 100);
    // One full period of the timer passes, so the handler throws once and exactly one line is
    // logged.
    EXPECT_NO_THROW(clock.Advance(100));
    // The sink holds a reference to the local lines, so it has to be removed before the test
    // returns.
    Zarn::Platform::SetLogSink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("timer handler failed"), std::string::npos);
    panel.DestroyWindow();
}

LRESULT CALLBACK CountingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kCustom)
        return 100;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST(AfxWindow, SubclassingRoutesThroughTheObjectAndFallsBackToTheOldProcedure)
{
    WNDCLASS wc;
    wc.lpfnWndProc = &CountingProc;
    wc.lpszClassName = "ZarnTestCounting";
    RegisterClass(&wc);
    HWND raw = CreateWindowEx(0, "ZarnTestCounting", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(SendMessage(raw, kCustom, 1, 0), 100);
    // No object owns this window yet, so FromHandle supplies a wrapper that the permanent map does
    // not know.
    CWnd* temporary = CWnd::FromHandle(raw);
    EXPECT_EQ(temporary->m_hWnd, raw);
    EXPECT_EQ(CWnd::FromHandlePermanent(raw), nullptr);

    CBasePanel panel;
    ASSERT_TRUE(panel.SubclassWindow(raw));
    EXPECT_EQ(CWnd::FromHandle(raw), &panel);
    EXPECT_EQ(SendMessage(raw, kCustom, 1, 0), 2); // the map's handler now
    EXPECT_EQ(SendMessage(raw, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_EQ(panel.UnsubclassWindow(), raw);
    EXPECT_EQ(SendMessage(raw, kCustom, 1, 0), 100);
    DestroyWindow(raw);
}

TEST(AfxWindow, PreTranslateWalksFromTheTargetToTheMainWindow)
{
    struct Eater : CWnd {
        UINT eats = 0;
        // With eats left at 0 the inner window lets WM_KEYDOWN pass, so a TRUE result can only
        // have come from main, further up the walk.
        BOOL PreTranslateMessage(MSG* msg) override { return msg->message == eats; }
    };
    Eater main;
    Eater inner;
    main.eats = WM_KEYDOWN;
    main.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr);
    inner.CreateEx(0, nullptr, "", WS_CHILD, 0, 0, 10, 10, main.m_hWnd, nullptr);
    CWinApp app;
    app.m_pMainWnd = &main;
    EXPECT_EQ(AfxGetApp(), &app);
    MSG msg;
    msg.hwnd = inner.m_hWnd;
    msg.message = WM_KEYDOWN;
    EXPECT_TRUE(app.PreTranslateMessage(&msg));
    msg.message = WM_KEYUP;
    EXPECT_FALSE(app.PreTranslateMessage(&msg));
    main.DestroyWindow();
    EXPECT_FALSE(::IsWindow(inner.m_hWnd));
}

TEST(AfxString, CountsAndCutsInCodePoints)
{
    CString s("  可开≤%d  ");
    s.Trim();
    EXPECT_EQ(s.GetLength(), 5);
    // Five code points remain after the trim; the first three take 3 bytes each in UTF-8 and "%d"
    // takes 2, so 3 * 3 + 2 = 11.
    EXPECT_EQ(s.GetByteLength(), 11);
    EXPECT_EQ(s.Left(2), "可开");
    EXPECT_EQ(s.Right(2), "%d");
    EXPECT_EQ(s.Mid(2, 1), "≤");
    // The index counts characters; as a byte offset it would be 6.
    EXPECT_EQ(s.Find("≤"), 2);
    EXPECT_EQ(s.Find('x'), -1);
    EXPECT_EQ(s.GetAt(0), U'可');
    CString f;
    f.Format(s.GetString(), 12);
    EXPECT_EQ(f, "可开≤12");
    f.AppendFormat(" %s", "手");
    EXPECT_STREQ(f, "可开≤12 手");
    EXPECT_EQ(CString("abc").CompareNoCase("ABC"), 0);
    CString r("a-b-c");
    // Returns the number of replacements and does not search the inserted text again, or "--"
    // would keep growing.
    EXPECT_EQ(r.Replace("-", "--"), 2);
    EXPECT_EQ(r, "a--b--c");
    EXPECT_EQ(CString("x").Left(-1), "");
    EXPECT_EQ(CString("xy").Mid(5), "");
}

TEST(AfxTypes, RectanglesPointsAndSizes)
{
    CRect r(10, 20, 110, 70);
    EXPECT_EQ(r.Width(), 100);
    EXPECT_EQ(r.Height(), 50);
    EXPECT_EQ(r.CenterPoint(), CPoint(60, 45));
    r.DeflateRect(5, 5);
    EXPECT_EQ(r, CRect(15, 25, 105, 65));
    EXPECT_TRUE(r.PtInRect(CPoint(15, 25)));
    // The left and top edges belong to the rectangle, the right and bottom edges do not, so x =
    // 105 is already outside.
    EXPECT_FALSE(r.PtInRect(CPoint(105, 25)));
    CRect i;
    EXPECT_FALSE(i.IntersectRect(&r, CRect(200, 200, 300, 300)));
    EXPECT_TRUE(i.IsRectEmpty());
    CPoint p(MAKELPARAM(static_cast<WORD>(-5), 9));
    EXPECT_EQ(p.x, -5);
}

} // namespace
