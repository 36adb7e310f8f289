// The fast-mouse panel's window: layout on every size, the caption (drag, collapse, topmost),
// the funds strip, and hiding.
#include <ZarnFastMouse/FastMousePanelDlg.h>
#include <ZarnFastMouse/ScaledSize.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include <ZarnFastMouse/PopupChrome.h>
#include <ZarnFrame/Dpi.h>
#include <ZarnFrame/JsonAccess.h>
#include <ZarnFrame/PlatformMsgSend.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnFrame/TextFormat.h>
#include <ZarnFrame/Theme.h>
#include <ZarnInterface/ContentWindowI.h>

namespace {

constexpr const char* kSettingsSection = "快鼠配置";
constexpr const char* kCaptionText = "快鼠下单";
constexpr const char* kTutorialLink = "快鼠下单板使用视频教程链接";
// The order counts: OnSize lays these out from the right end of the caption, pairing each index
// with its edges. OnCtlColorBtn uses the same list to find the buttons that take the caption's
// colour.
constexpr int kCaptionButtons[] = {3408, 3409, 3407};

// The number a funds member holds as text; a missing member counts as 0.
double FundsNumber(const Json::Value& funds, const char* key)
{
    return TextToDouble(JsonGetString(funds, key, ""));
}

std::string WindowTextOf(const CWnd* wnd)
{
    // A missing control reads as empty text, so OnDestroy can pass on the result of GetDlgItem
    // unchecked.
    if (wnd == nullptr)
        return {};
    CString text;
    wnd->GetWindowText(text);
    return std::string(static_cast<LPCTSTR>(text));
}

// DT_CALCRECT measures without drawing, in the font selected at that moment, so the font has to be
// selected before the call.
int TextWidth(HDC dc, const std::string& text)
{
    RECT r{0, 0, 0, 0};
    ::DrawText(dc, text.c_str(), -1, &r, DT_CALCRECT | DT_SINGLELINE);
    return r.right - r.left;
}

} // namespace

// Turns a length at scale 1 into pixels. Each call gives a whole number, so Px(a) + Px(b) can
// differ from Px(a + b); sums that must agree between methods have to be split the same way.
int CFastMousePanelDlg::Px(double n) const
{
    return ScaledSize(n, m_dbDpiScale);
}

bool CFastMousePanelDlg::IsActivePanel() const
{
    // Without the first test, a panel that has no window would count as active whenever the thread
    // has no active window, since both handles are null.
    return m_hWnd != nullptr && ::GetActiveWindow() == m_hWnd;
}

// Paint, RefreshFunds and OnCtlColorBtn all take the brush from here, so the caption and its
// buttons share one colour. It stays the panel's own: callers must not delete it, and those that
// fill with it check for null.
HBRUSH CFastMousePanelDlg::CaptionBrush() const
{
    return IsActivePanel() ? m_hActiveCaptionBrush : m_hInactiveCaptionBrush;
}

SIZE CFastMousePanelDlg::FrameSize() const
{
    // An empty client rectangle is grown by the borders, so its size afterwards is what the frame
    // adds. Edges of -8 and 8, for example, give 16.
    RECT frame{0, 0, 0, 0};
    ::AdjustWindowRectEx(&frame, GetStyle(), FALSE, GetExStyle());
    return {frame.right - frame.left, frame.bottom - frame.top};
}

int CFastMousePanelDlg::PanelWidth() const
{
    // Left margin, gap, side pane and ladder, plus the frame. At scale 1 a 400 wide ladder and a
    // 16 wide frame give 16 + 5 + 15 + 190 + 400 = 626. The client is then 610 wide, the ladder
    // ends at 405 and the pane starts at 420, which leaves the gap of 15.
    return FrameSize().cx + Px(5) + Px(15) + Px(190) + m_wndGrid.GetRequiredWidth();
}

void CFastMousePanelDlg::OnSize(UINT type, int cx, int cy)
{
    CZrDlgOrderPanelBase::OnSize(type, cx, cy);
    // Size messages can arrive before the panel has been set up; nothing is laid out until then.
    if (!m_bInitialized)
        return;

    GetClientRect(&m_rcClient);
    const CRect client = m_rcClient;
    // An empty client area, as in a minimised window, keeps the last caption rectangle.
    if (!client.IsRectEmpty())
        m_rcCaption = {client.left, client.top, client.right, client.top + Px(25)};

    // Close, collapse and refresh sit at the caption's right end, each 28 wide at s = 1.
    const int right = m_rcCaption.right;
    const int top = m_rcCaption.top + Px(1);
    const int bottom = m_rcCaption.top + Px(25);
    // Distances from the caption's right end: button i runs from edges[i + 1] to edges[i]. At
    // scale 1, 3408 spans 31 to 1, 3409 spans 59 to 31 and 3407 spans 87 to 59. Widths are
    // differences of scaled edges, so neighbours meet without a gap or overlap at other scales
    // too.
    const int edges[] = {1, 31, 59, 87};
    for (int i = 0; i < 3; ++i)
        if (CWnd* button = GetDlgItem(kCaptionButtons[i]))
            button->MoveWindow(right - Px(edges[i + 1]), top, Px(edges[i + 1]) - Px(edges[i]),
                               bottom - top, TRUE);

    // The ladder gets the client height less 56 above and 5 below, passed through FitHeight: a
    // client 700 high offers it 639 at scale 1. LayoutSidePane builds the window height from the
    // same parts, so a change to one belongs in both.
    if (m_wndGrid.GetSafeHwnd() != nullptr)
        m_wndGrid.MoveWindow(Px(5), Px(56), m_wndGrid.GetRequiredWidth(),
                             m_wndGrid.FitHeight(client.Height() - Px(56) - Px(5)), TRUE);

    // Controls are moved without changing their stacking order or the active window, and an id
    // that is not in the dialog is passed over.
    auto place = [this](int id, int x, int y, int width, int height) {
        if (CWnd* control = GetDlgItem(id))
            control->SetWindowPos(nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    };

    // The top row above the ladder; the second x applies while the condition columns show.
    struct TopItem {
        int id, x, xShown, y, width, widthShown, height;
    };
    // With the condition columns shown the row starts at 62 instead of -2, which leaves its left
    // end to the box DrawConditionBoxes paints over column 0. The five quick buttons close up to
    // make room: 25 wide every 27, instead of 28 wide every 30.
    static constexpr TopItem kTopRow[] = {
        {3107, -2, 62, 32, 20, 20, 20},   {1304, 21, 85, 35, 48, 48, 15},   {1401, 73, 137, 35, 48, 48, 15},
        {1707, 126, 188, 35, 48, 48, 15}, {1203, 175, 237, 31, 90, 90, 21}, {3402, 268, 330, 32, 28, 25, 20},
        {3403, 298, 357, 32, 28, 25, 20}, {3404, 328, 384, 32, 28, 25, 20}, {3405, 358, 411, 32, 28, 25, 20},
        {3406, 388, 438, 32, 28, 25, 20}, {2507, 418, 465, 31, 22, 22, 22}, {1705, 448, 493, 31, 65, 65, 21},
        {3110, 581, 619, 32, 20, 20, 20},
    };
    const bool shown = m_bShowConditionColumns;
    for (const TopItem& item : kTopRow)
        place(item.id, Px(shown ? item.xShown : item.x), Px(item.y),
              Px(shown ? item.widthShown : item.width), Px(item.height));

    // The side pane right of the ladder.
    const int x0 = client.right - Px(190);
    // Stays 0 without the combo box, and the lock button then moves to the pane's left edge.
    int comboWidth = 0;
    if (CWnd* combo = GetDlgItem(1609)) {
        CRect rc;
        combo->GetClientRect(&rc);
        comboWidth = rc.Width();
        place(1609, x0, Px(28), comboWidth, Px(22));
    }
    if (CWnd* lock = GetDlgItem(2003)) {
        CRect rc;
        lock->GetClientRect(&rc);
        place(2003, x0 + comboWidth, Px(30), rc.Width(), rc.Height());
    }
    // Relies on the eight ids from 3423 to 3430 being consecutive. At scale 1 the last one starts
    // at 60 + 25 * 7 = 235 and ends at 258, above the first buttons at 270.
    for (int i = 0; i < 8; ++i)
        place(3423 + i, x0, Px(60 + 25 * i), Px(147), Px(23));
    struct SideItem {
        int id;
        bool secondColumn;
        int y, width;
    };
    static constexpr SideItem kSideButtons[] = {
        {3419, false, 270, 60}, {3420, true, 270, 60},   {3421, false, 305, 60},
        {3432, true, 305, 60},  {3422, false, 340, 125}, {3431, false, 375, 125},
    };
    for (const SideItem& item : kSideButtons)
        place(item.id, item.secondColumn ? x0 + Px(65) : x0, Px(item.y), Px(item.width), Px(26));

    // The bottom group keeps to the side pane's bottom line.
    const int paneDx = Px(190) + Px(1);
    struct BottomItem {
        int id, dx, dy, width, height;
    };
    // Unlike the tables above, these offsets are already scaled when they are handed on. dx counts
    // leftwards from the client's right edge and dy upwards from the base line, so a larger dy
    // sits higher.
    const BottomItem bottomGroup[] = {
        {3413, paneDx, Px(200), Px(190), Px(20)},
        {3414, paneDx, Px(175), Px(190), Px(20)},
        {3415, paneDx, Px(150), Px(190), Px(20)},
        {3416, paneDx, Px(125), Px(190), Px(20)},
        {2306, paneDx, Px(100), Px(60), Px(20)},
        {3418, Px(190) - Px(65), Px(97), Px(190) - Px(66), Px(21)},
        {1704, paneDx, Px(75), Px(60), Px(20)},
        {3417, Px(190) + Px(5), Px(45), Px(75), Px(21)},
    };
    for (const BottomItem& item : bottomGroup)
        PlaceControl(item.dx, item.dy, item.width, item.height, GetDlgItem(item.id));

    // Their transparent texts are drawn over the background again.
    for (int id : {3416, 3415, 3414, 3413, 3412, 3418})
        if (CWnd* control = GetDlgItem(id))
            control->Invalidate(TRUE);
}

void CFastMousePanelDlg::PlaceControl(int dx, int dy, int width, int height, CWnd* control)
{
    if (control == nullptr)
        return;
    // A panel lower than 600 keeps the group where a panel of that height has it.
    const int baseLine = std::max<int>(m_rcClient.bottom, Px(600));
    // At scale 1 a client 800 high puts a control with dy 200 at y 600. One only 500 high still
    // uses 600 as its base line and puts it at 400, because following the lower edge would push
    // the group up over the side buttons.
    control->SetWindowPos(nullptr, m_rcClient.right - dx, baseLine - dy, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CFastMousePanelDlg::OnGetMinMaxInfo(MINMAXINFO* info)
{
    if (info == nullptr)
        return;
    // Only the height is the user's to change.
    const int width = PanelWidth();
    // The same width as minimum and maximum fixes it.
    info->ptMinTrackSize = {width, 300};
    // Only x is replaced, so the greatest height remains the one Windows filled in.
    info->ptMaxTrackSize.x = width;
}

// Windows does the resizing itself once the top or bottom edge is reported as a border. Left and
// right edges answer as client area, so they cannot be dragged, and so does the caption, which is
// why its clicks reach OnLButtonDown. With the top at 100 and a band of 3, y from 100 to 102
// resizes and 103 does not.
LRESULT CFastMousePanelDlg::OnNcHitTest(CPoint point)
{
    CRect window;
    GetWindowRect(&window);
    const int band = Px(3);
    const bool across = point.x >= window.left && point.x < window.right;
    if (across && point.y >= window.top && point.y < window.top + band)
        return HTTOP;
    if (across && point.y >= window.bottom - band && point.y < window.bottom)
        return HTBOTTOM;
    return HTCLIENT;
}

void CFastMousePanelDlg::OnLButtonDown(UINT flags, CPoint point)
{
    if (!::PtInRect(&m_rcCaption, point)) {
        CZrDlg2::OnLButtonDown(flags, point);
        return;
    }
    // One drag per press: the library's dialog would start a second one for the same press,
    // which, run inside the first one's loop, ends it and has it put the panel back.
    PopupChrome::DragByBand(*this, point, m_rcCaption);
    CDialogEx::OnLButtonDown(flags, point);
}

void CFastMousePanelDlg::OnSysCommand(UINT id, LPARAM)
{
    // Closing goes through HidePanel, so the host is told and the window is not simply destroyed.
    // Default() passes other commands on with the message's original parameters.
    if (id == SC_CLOSE)
        HidePanel();
    else
        Default();
}

BOOL CFastMousePanelDlg::OnSetCursor(CWnd*, UINT hitTest, UINT)
{
    if (hitTest == HTCLIENT) {
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
        // TRUE ends the handling, so the arrow stays. Over the borders the default handling shows
        // the resize cursors that match OnNcHitTest.
        return TRUE;
    }
    return static_cast<BOOL>(Default());
}

LRESULT CFastMousePanelDlg::OnCtlColorBtn(WPARAM wParam, LPARAM lParam)
{
    const HWND control = reinterpret_cast<HWND>(lParam);
    const int id = ::GetDlgCtrlID(control);
    if (std::find(std::begin(kCaptionButtons), std::end(kCaptionButtons), id) != std::end(kCaptionButtons))
        return reinterpret_cast<LRESULT>(CaptionBrush());
    return reinterpret_cast<LRESULT>(
        CZrDlgOrderPanelBase::OnCtlColorBtn(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), CWnd::FromHandle(control)));
}

// The size and move flags make Windows ignore the zeros, so only the stacking order changes, and
// the panel does not take the activation.
LRESULT CFastMousePanelDlg::OnSetTopMost(WPARAM, LPARAM)
{
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    return 0;
}

LRESULT CFastMousePanelDlg::OnClearTopMost(WPARAM wParam, LPARAM)
{
    ::SetWindowPos(m_hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    // The panel gives up its topmost place first; a window raised before that would still lie
    // beneath it.
    if (wParam != 0)
        ::BringWindowToTop(GetUIFrameSvc()->GetMainWindow());
    return 0;
}

void CFastMousePanelDlg::OnActivate(UINT state, CWnd* other, BOOL minimised)
{
    CZrDlgOrderPanelBase::OnActivate(state, other, minimised);
    const bool activated = state == WA_ACTIVE || state == WA_CLICKACTIVE;

    // A panel without a contract takes the one active in the host.
    if (IsWindowVisible() && m_stkCur.MarketID < 0 && activated && GetContentWindowSvc() && GetActiveStkService()) {
        Zarn::STKPTR active;
        GetActiveStkService()->GetActiveStock(active);
        ChangeStock(active, Json::Value());
    }
    // Runs for a click and for any other activation. The engine is told which panel is now the
    // active one, a record that OnDestroy later passes on.
    if (state != WA_INACTIVE) {
        if (m_cmbContract.GetSafeHwnd() != nullptr)
            m_cmbContract.SetFocus();
        if (auto engine = GetZRXEngineSvc())
            engine->SetActivePanelWindow(m_hWnd);
    }
    // Border and caption change colour with the activation.
    Invalidate(TRUE);
}

void CFastMousePanelDlg::HidePanel()
{
    // The count still includes this panel, so 1 means that it is the last. While others are open,
    // the host is not told that the panel has gone.
    if (s_nInstances.load() == 1) {
        Json::Value body(Json::objectValue);
        body["CW"] = "FastMousePanelCW";
        body["State"] = "";
        body["Opt"] = "HideFrameCW";
        Zarn::Kernel::PostFrameStateMsg(body);
    }
    // The host decides what becomes of the window; the content window destroys the panel.
    if (auto frame = GetUIFrameSvc())
        frame->UnregisterWindow(Zarn::Utility::Handle<Zarn::Interface::ContentWindowI>(m_hContentWindow));
}

void CFastMousePanelDlg::OnBtnCollapse()
{
    const HWND main = GetUIFrameSvc()->GetMainWindow();
    // Checked before the flag is flipped, so a missing main window leaves state and image in step
    // with the window.
    if (!::IsWindow(main))
        return;
    // Flipped first, so the rectangle is saved only on the way into the collapsed state. It is
    // therefore the expanded one, and a bar dragged elsewhere still opens at its old place.
    m_bCollapsed = !m_bCollapsed;
    if (m_bCollapsed)
        GetWindowRect(&m_rcRestore);
    m_btnCollapse.SetBgImageInfo(ThemeSkin("标题栏", m_bCollapsed ? "最大化窗口" : "最小化窗口"), 3);

    if (!m_bCollapsed) {
        MoveWindow(&m_rcRestore, TRUE);
        return;
    }
    // A bar as high as the caption button in the bottom-left corner of the main window.
    CRect button;
    if (CWnd* collapse = GetDlgItem(3409))
        collapse->GetWindowRect(&button);
    RECT host{};
    ::GetWindowRect(main, &host);
    // The bar keeps the expanded width and stands on the main window's bottom edge: with that edge
    // at 1040 and a button 24 high, its top is at 1016.
    MoveWindow(host.left, host.bottom - button.Height(), m_rcRestore.right - m_rcRestore.left, button.Height(), TRUE);
}

// Switches the columns off rather than toggling them. Panel and grid each keep a flag, and both
// have to be set. The grid's columns are updated before LayoutSidePane, because that takes the new
// panel width from the grid's required width.
void CFastMousePanelDlg::OnBtnSidePane()
{
    m_bShowConditionColumns = false;
    m_wndGrid.m_showConditionColumns = false;
    m_wndGrid.UpdateColumnLayout(false);
    LayoutSidePane();
    m_btnSidePaneLeft.SetBgImageInfo(ThemeSkin("系统公共", "左展开"), 3);
    m_btnSidePaneRight.SetBgImageInfo(ThemeSkin("系统公共", "右展开"), 3);
    InvalidateChildTree(m_hWnd);
}

void CFastMousePanelDlg::LayoutSidePane()
{
    CRect client;
    GetClientRect(&client);
    // Keeps a tall panel within the screen: with a client 1200 high on a screen of 1080 the bottom
    // counts as 1060, and at scale 1 FitHeight is offered 1060 - 61 = 999.
    const int bottom = std::min<int>(client.bottom, ::GetSystemMetrics(SM_CYSCREEN) - 20);
    const int ladderHeight = m_wndGrid.FitHeight(bottom - client.top - Px(56) - Px(5));
    const int width = PanelWidth();
    // MoveWindow takes outer sizes, so the frame is added to the client parts.
    const int height = Px(56) + Px(5) + FrameSize().cy + ladderHeight;

    // The window keeps its horizontal centre.
    CRect window;
    GetWindowRect(&window);
    const int current = window.Width();
    // An unchanged width leaves the window alone, height included.
    if (current == width)
        return;
    // Half the difference goes to each side. A panel 700 wide at 100 that shrinks to 620 moves to
    // 140; growing back moves it to 100, with the centre at 450 both times.
    const int x = current > width ? window.left + (current - width) / 2 : window.left - (width - current) / 2;
    // The size message this causes runs OnSize, which places the controls for the new width.
    MoveWindow(x, window.top, width, height, TRUE);
}

void CFastMousePanelDlg::OnBtnTutorial()
{
    auto config = GetZRXConfigSvc();
    if (!config)
        return;
    std::string address;
    // The service is asked by a fixed key and writes the address into the string; if it stays
    // empty, nothing is opened.
    config->GetLinkUrl(kTutorialLink, address, 0);
    if (!address.empty())
        ::ShellExecute(nullptr, "open", address.c_str(), nullptr, nullptr, SW_SHOW);
}

void CFastMousePanelDlg::RefreshFunds()
{
    Json::Value funds;
    GetZRXEngineSvc()->QueryFunds(funds, m_jsAccount, Json::Value());
    // Only the first record is used, and an empty answer keeps the last known figures instead of
    // turning the strip to 0.
    if (funds.isArray() && !funds.empty())
        m_jsFunds = funds[0];

    const HDC memory = m_memDC.GetSafeHdc();
    // Without a memory DC the new figures are kept all the same, and the next Paint that has one
    // draws them.
    if (memory == nullptr)
        return;
    // The strip is drawn and shown at once, without waiting for a paint.
    if (HBRUSH brush = CaptionBrush())
        ::FillRect(memory, &m_rcCaption, brush);
    // The texts have a transparent background, so the caption has to be filled first or the old
    // digits would show through the new ones.
    DrawCaptionStrip(memory);
    if (HDC window = ::GetDC(m_hWnd)) {
        ::BitBlt(window, m_rcCaption.left, m_rcCaption.top, m_rcCaption.right - m_rcCaption.left,
                 m_rcCaption.bottom - m_rcCaption.top, memory, m_rcCaption.left, m_rcCaption.top, SRCCOPY);
        ::ReleaseDC(m_hWnd, window);
    }
}

// Draws text only, from left to right, onto a caption the caller has already filled. Font,
// background mode and text colour are put back at the end, since the memory DC is shared with the
// rest of the painting.
void CFastMousePanelDlg::DrawCaptionStrip(HDC dc)
{
    // Member 1015 counts only in display mode 1: with 1000 in 7129 and 50 in 1015 the sum is 1050
    // there and 1000 otherwise. The second item below subtracts from this sum, so the mode affects
    // it as well.
    const double equity =
        FundsNumber(m_jsFunds, "7129") + (m_iEquityDisplayMode == 1 ? FundsNumber(m_jsFunds, "1015") : 0.0);
    struct StripItem {
        int id;
        double value;
        COLORREF colour;
    };
    // The ids are the keys of m_mapFastMouseInfo, which supplies label, decimals and visibility.
    // The order here is the order on screen.
    const StripItem items[] = {
        {97, equity, m_clrFundsValue},
        {702, equity - FundsNumber(m_jsFunds, "99"), m_clrFundsValue},
        {182, FundsNumber(m_jsFunds, "182"), m_clrFundsValue},
        {93, FundsNumber(m_jsFunds, "93"), m_clrAvailable},
    };

    // This returned font is the one to restore. The later switch to the funds font returns only
    // the caption font, so that result is dropped.
    const HGDIOBJ oldFont = ::SelectObject(dc, m_hCaptionFont);
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour = ::SetTextColor(dc, m_clrCaptionText);

    const int titleWidth = TextWidth(dc, kCaptionText);
    RECT title{2, m_rcCaption.top, titleWidth + 2, m_rcCaption.bottom};
    ::DrawText(dc, kCaptionText, -1, &title, DT_CENTER | DT_VCENTER | DT_SINGLELINE);

    ::SelectObject(dc, m_hFundsFont);
    int x = titleWidth + 2 + Px(18);
    const int top = m_rcCaption.top + Px(2);
    const int bottom = m_rcCaption.bottom - Px(2);
    for (const StripItem& item : items) {
        auto found = m_mapFastMouseInfo.find(item.id);
        // An entry that is unknown or switched off takes no width, so those after it move up.
        if (found == m_mapFastMouseInfo.end() || !found->second.shown)
            continue;
        const std::string label = found->second.text;
        const int labelWidth = TextWidth(dc, label);
        RECT labelRect{x, top, x + labelWidth, bottom};
        ::SetTextColor(dc, m_clrFundsHeader);
        ::DrawText(dc, label.c_str(), -1, &labelRect, DT_VCENTER | DT_SINGLELINE);
        x += labelWidth + Px(5);

        // Formatted before it is measured, since the decimals decide the width. A label 24 wide
        // and a value 60 wide move x on by 24 + 5 + 60 + 15 = 104 at scale 1.
        const std::string value = DoubleToText(item.value, found->second.decimals);
        const int valueWidth = TextWidth(dc, value);
        RECT valueRect{x, top, x + valueWidth, bottom};
        ::SetTextColor(dc, item.colour);
        ::DrawText(dc, value.c_str(), -1, &valueRect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
        x += valueWidth + Px(15);
    }

    ::SetTextColor(dc, oldColour);
    ::SetBkMode(dc, oldMode);
    ::SelectObject(dc, oldFont);
}

void CFastMousePanelDlg::OnDestroy()
{
    // A window is told of its destruction before its children are destroyed, so the controls can
    // still be read below.
    CZrDlgOrderPanelBase::OnDestroy();

    // A missing box counts as unchecked and is saved that way.
    auto checked = [this](int id) {
        CWnd* box = GetDlgItem(id);
        return box != nullptr && box->SendMessage(BM_GETCHECK) != 0;
    };
    CWnd* clickMode = GetDlgItem(2306);
    // Runs parallel to kKeys: each value is saved under the key at the same index, so an entry
    // added or moved in one list needs the same change in the other. The click mode is -1 without
    // its box, which is also what a combo box answers when nothing is selected.
    const Json::Value values[] = {
        checked(3412),
        checked(3413),
        clickMode != nullptr ? static_cast<int>(clickMode->SendMessage(CB_GETCURSEL)) : -1,
        m_wndGrid.m_showConditionColumns,
        checked(3416),
        checked(3415),
    };
    static constexpr const char* kKeys[] = {"平今优先",         "最新价自动居中",  "网格点击模式",
                                            "网格显示云条件单", "下单数量自动复位", "同向下单撤原有挂单"};
    // Without the settings service nothing is saved, but the engine below still hears that the
    // window is gone: otherwise its record would name a destroyed window as the active panel.
    for (std::size_t i = 0; i < std::size(kKeys); ++i)
        if (auto config = GetZRXConfigSvc())
            config->SetValue(kSettingsSection, kKeys[i], values[i]);
    // Setting numbers start at 1 and ids at 3402, so 按钮量1 holds the number from 3402 and 按钮量5 the
    // one from 3406.
    for (int i = 0; i < 5; ++i)
        if (auto config = GetZRXConfigSvc())
            config->SetValue(kSettingsSection, FormatText("按钮量%d", i + 1),
                             TextToInt(WindowTextOf(GetDlgItem(3402 + i))));

    if (auto engine = GetZRXEngineSvc()) {
        // The engine drops this window and names its successor. That handle is recorded even if it
        // is no window, which clears the old entry, but only an existing window is activated.
        const HWND next = engine->DetachPanelWindow(m_hWnd);
        engine->SetActivePanelWindow(next);
        if (::IsWindow(next))
            ::SetActiveWindow(next);
    }
}
