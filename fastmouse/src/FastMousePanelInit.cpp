// The fast-mouse panel's controls, created from its template, and its stored settings.
#include <ZarnFastMouse/FastMousePanelDlg.h>
#include <ZarnFastMouse/ScaledSize.h>

#include <cmath>

#include <ZarnFrame/Dpi.h>
#include <ZarnFrame/FieldList.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnFrame/TextFormat.h>
#include <ZarnInterface/UIFrameI.h>
#include <ZarnInterface/ZRXConfigI.h>
#include <ZarnInterface/ZRXEngineI.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

// InitUI turns the bare template into a working panel: it creates the quantity field, reads the
// stored settings into the controls, sets up the grid before giving it a window, and only then
// marks the panel initialised, places it and fills its lists. Several open panels are staggered
// across the main window, with the next position kept in this static point that they all share.
// The info records are read from the account's profile text into a map keyed by number.
POINT CFastMousePanelDlg::s_ptNextPanel{0, 0};

namespace {

constexpr const char* kSection = "快鼠配置";
constexpr UINT kVolumeButtons[] = {3402, 3403, 3404, 3405, 3406};
// Paired by index with kVolumeButtons, whose length drives the loop in InitUI, so both arrays must
// grow together.
constexpr const char* kVolumeKeys[] = {"按钮量1", "按钮量2", "按钮量3", "按钮量4", "按钮量5"};

// Keeps the window's size and splits the spare room evenly: over an area from 0 to 1000 a window
// 400 wide runs from 300 to 700. One 1200 wide starts at -100 and overhangs both edges alike.
RECT CentredOver(const RECT& outer, const RECT& window)
{
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    const int left = outer.left + ((outer.right - outer.left) - width) / 2;
    const int top = outer.top + ((outer.bottom - outer.top) - height) / 2;
    return RECT{left, top, left + width, top + height};
}

} // namespace

void CFastMousePanelDlg::InitUI()
{
    const double s = m_dbDpiScale;

    CRect editRect;
    if (CWnd* placeholder = GetDlgItem(1709)) {
        // The placeholder gives position and width. GetWindowRect answers in screen coordinates,
        // while a child window is created in client ones, hence the conversion.
        placeholder->GetWindowRect(&editRect);
        ScreenToClient(&editRect);
    }
    // The height comes from the scale, not from the placeholder.
    editRect.bottom = editRect.top + ScaledSize(20, s);
    m_editVolume.EnableSetting(true);
    m_editVolume.EnablePercent(true);
    m_editVolume.Create(WS_CHILD | WS_VISIBLE, editRect, this, 1203, 2709);
    m_editVolume.SetMin(1);
    m_editVolume.SetValue(1);

    m_btnOpen.SetCheck(BST_CHECKED);
    m_btnClose.SetCheck(BST_UNCHECKED);

    if (m_btnPresetVolume.GetSafeHwnd() != nullptr)
        m_btnPresetVolume.SetWindowPos(nullptr, 0, 0, ScaledSize(22, s), ScaledSize(22, s), SWP_NOMOVE | SWP_NOZORDER);

    m_cmbClickMode.ResetContent();
    m_cmbClickMode.AddString("单击");
    m_cmbClickMode.AddString("双击");
    m_cmbClickMode.SetCurSel(1);

    Handle<ZRXConfigI> config = GetZRXConfigSvc();
    // These starting values are what remains for any key the config service leaves untouched.
    bool closeTodayFirst = true;
    bool autoCenter = true;
    std::int32_t clickMode = 1;
    bool showConditions = false;
    bool resetVolume = true;
    bool cancelSameSide = false;
    config->GetBool(kSection, "平今优先", closeTodayFirst, 1);
    config->GetBool(kSection, "最新价自动居中", autoCenter, 1);
    config->GetInt(kSection, "网格点击模式", clickMode, 1);
    // Read for the stored file's sake; the condition columns stay hidden whatever it says.
    config->GetBool(kSection, "网格显示云条件单", showConditions, 1);
    config->GetBool(kSection, "下单数量自动复位", resetVolume, 1);
    config->GetBool(kSection, "同向下单撤原有挂单", cancelSameSide, 1);
    // Anything but single click is the double click, as the list's own choice reads it: a stored
    // value that is neither would leave a ladder that reacts to no click at all.
    clickMode = clickMode == 0 ? 0 : 1;

    m_bShowConditionColumns = false;
    m_chkCloseTodayFirst.SetCheck(closeTodayFirst ? BST_CHECKED : BST_UNCHECKED);
    m_chkAutoCenter.SetCheck(autoCenter ? BST_CHECKED : BST_UNCHECKED);
    m_chkCancelSameSide.SetCheck(cancelSameSide ? BST_CHECKED : BST_UNCHECKED);
    m_chkResetVolume.SetCheck(resetVolume ? BST_CHECKED : BST_UNCHECKED);
    m_cmbClickMode.SetCurSel(clickMode);
    // Comes from the panel's member, not from the stored section like its neighbours.
    m_chkNoConfirm.SetCheck(m_bNoConfirm ? BST_CHECKED : BST_UNCHECKED);

    for (std::size_t i = 0; i < std::size(kVolumeButtons); ++i) {
        // The starting quantities are 1 to 5 by position. The caption written below is what
        // TakeQuickVolume later reads as the quantity.
        std::int32_t volume = static_cast<std::int32_t>(i + 1);
        config->GetInt(kSection, kVolumeKeys[i], volume, 1);
        SetDlgItemText(static_cast<int>(kVolumeButtons[i]), IntToText(volume).c_str());
    }

    m_wndGrid.InitColumns();
    m_wndGrid.m_callback = this;
    m_wndGrid.m_autoCenter = autoCenter;
    if (autoCenter)
        m_wndGrid.CenterOnPrice(CFastMouseGrid::kUnknownPrice);
    // Set before the column layout is updated, and both before GetRequiredWidth is asked, so that
    // the window is created with the width of the columns really shown.
    m_wndGrid.m_showConditionColumns = m_bShowConditionColumns;
    m_wndGrid.UpdateColumnLayout(false);
    m_wndGrid.m_clickMode = clickMode;

    CRect client;
    GetClientRect(&client);
    const int top = ScaledSize(56, s);
    // What is left under the 56 units at the top, with 5 kept free at the bottom: at scale 1 a
    // client height of 600 leaves 539. FitHeight turns this limit into the grid's height.
    const int limit = client.Height() - top - ScaledSize(5, s);
    const int width = m_wndGrid.GetRequiredWidth();
    const int height = m_wndGrid.FitHeight(limit);
    const int left = ScaledSize(5, s);
    m_wndGrid.Create(nullptr, "ZarnGrid", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER,
                     CRect(left, top, left + width, top + height), this, 0);

    LayoutSidePane();
    m_btnOpen.SetCheck(BST_CHECKED);

    // Set before the size message goes out. That message is posted, so it is handled only after
    // control is back in the message loop, with the controls below filled.
    m_bInitialized = true;
    PostMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));

    PlaceOverMainWindow();

    if (m_wndGrid.GetSafeHwnd() != nullptr)
        m_wndGrid.SetFocus();

    UpdateInfoStrip();
    FillHedgeCombo();
    FillContractCombo();
    LoadFastMouseInfo();

    bool tutorial = false;
    if (config) {
        std::string url;
        config->GetLinkUrl("快鼠下单板使用视频教程链接", url, 0);
        // Without a configured link the tutorial button stays hidden.
        tutorial = !url.empty();
    }
    if (m_btnTutorial.GetSafeHwnd() != nullptr)
        m_btnTutorial.ShowWindow(tutorial ? SW_SHOWNORMAL : SW_HIDE);

    // Comes last so that the children created above, the quantity field and the grid among them,
    // exist by then.
    AdjustChildStyles(GetSafeHwnd());
}

void CFastMousePanelDlg::PlaceOverMainWindow()
{
    HWND mainWindow = GetUIFrameSvc()->GetMainWindow();
    RECT mainRect{};
    // Without a main window to measure, the panel stays where it is and the shared point is left
    // unchanged.
    if (mainWindow == nullptr || !::GetWindowRect(mainWindow, &mainRect))
        return;
    const int step = ScaledSize(30, m_dbDpiScale);
    // Does two things: it moves this panel to the centre and returns the point one step down and
    // right, so each call has a visible effect.
    auto centre = [&] {
        RECT own{};
        ::GetWindowRect(GetSafeHwnd(), &own);
        const RECT placed = CentredOver(mainRect, own);
        SetWindowPos(nullptr, placed.left, placed.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return POINT{placed.left + step, placed.top + step};
    };

    POINT next = centre();
    // With a step of 30, a first panel centred at 300,250 leaves 330,280 for the second, which
    // leaves 360,310 for the third.
    if (s_nInstances.load() > 1) {
        SetWindowPos(nullptr, s_ptNextPanel.x, s_ptNextPanel.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        next = POINT{s_ptNextPanel.x + step, s_ptNextPanel.y + step};
        // If the next panel's corner would reach the main window's right or bottom edge, this
        // panel goes back to the centre and the stagger starts over from there.
        if (next.x >= mainRect.right || next.y >= mainRect.bottom)
            next = centre();
    }
    s_ptNextPanel = next;
}

void CFastMousePanelDlg::LoadFastMouseInfo()
{
    constexpr int kBuffer = 1024;
    std::string text;
    GetZRXEngineSvc()->ReadProfileString("Report", "FastMouseInfo", "", text, kBuffer, 7, m_jsAccount);
    const int records = CountFields(text, '|');
    // Records are separated by '|', and both records and their fields are counted from 1.
    for (int row = 1; row <= records; ++row) {
        // Declared inside the loop, so no field of one record carries over into the next.
        FastMouseInfoItem item;
        std::string decimals;
        std::string shown;
        GetListItem(text, item.text, 32, row, 1);
        GetListItem(text, item.link, 32, row, 2);
        GetListItem(text, decimals, 260, row, 3);
        GetListItem(text, shown, 260, row, 4);
        item.decimals = TextToInt(decimals);
        // Any number but 0 counts as shown.
        item.shown = TextToInt(shown) != 0;
        // The first record of an id wins.
        m_mapFastMouseInfo.emplace(TextToInt(item.link), item);
    }
}
