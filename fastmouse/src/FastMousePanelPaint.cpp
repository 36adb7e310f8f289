// The fast-mouse panel's border, caption and toolbar frame, in the theme's colours and images.
#include <ZarnFastMouse/FastMousePanelDlg.h>

#include <KVCtrls/ZRUI.h>
#include <KVCtrls/ZRXCtrlConfig2.h>
#include <ZarnFastMouse/PopupChrome.h>
#include <ZarnFrame/Dpi.h>
#include <ZarnFrame/Theme.h>
#include <ZarnPlatform/GdiPlus.h>

namespace {

// The boxes over the condition-order columns.
constexpr COLORREF kConditionBoxColour = 0xDB883C;

// The brush goes in by reference, so the member that Paint reads is itself replaced when the theme
// is loaded again.
void RenewBrush(HBRUSH& brush, const std::string& item)
{
    // A colour the theme lacks leaves the variable as it was: black.
    COLORREF colour = 0;
    ThemeColor(colour, item);
    PopupChrome::RenewBrush(brush, colour);
}

LOGFONTW ThemeFace(const std::string& item)
{
    // The face is filled before the theme is asked, so an item the theme lacks still yields a
    // complete LOGFONTW for CreateFontIndirectW.
    LOGFONTW face = ParseFontDescription({});
    ThemeFont(face, item);
    return face;
}

} // namespace

// Written to run more than once: the brushes and fonts are renewed in place, and images that
// depend on a state (locked, collapsed, condition columns) are picked from the current flags, so a
// reload keeps what the user sees.
void CFastMousePanelDlg::LoadTheme()
{
    CZrDlgOrderPanelBase::LoadTheme();
    m_cmbHedge.SetBackColor(CZRXCtrlConfig2::m_sclrBackGround);

    RenewBrush(m_hBorderBrush, "主框架弹出式窗口边框颜色");
    RenewBrush(m_hActiveBorderBrush, "快鼠窗口激活边框色");
    RenewBrush(m_hInactiveCaptionBrush, "快鼠窗口未激活标题背景色");
    RenewBrush(m_hActiveCaptionBrush, "快鼠窗口激活标题背景色");

    PopupChrome::RenewThemeFont(m_hCaptionFont, "主框架弹出式窗口标题字体");
    PopupChrome::RenewThemeFont(m_hFundsFont, "期货快鼠资金栏字体");

    ThemeColor(m_clrFundsValue, "资金栏数值颜色");
    ThemeColor(m_clrFundsHeader, "资金栏表头文字颜色");
    ThemeColor(m_clrAvailable, "资金栏可用资金颜色");
    ThemeColor(m_clrRise, "快鼠窗口上涨色");
    ThemeColor(m_clrFlat, "快鼠窗口平盘色");
    ThemeColor(m_clrFall, "快鼠窗口下跌色");

    m_pCloudImage = ThemeSkin("快鼠下单", "快鼠云");

    if (m_editVolume.GetSafeHwnd() != nullptr) {
        m_editVolume.SendMessage(WM_SETFONT, SendMessage(WM_GETFONT), TRUE);
        m_editVolume.SetBackColor(m_clrBackGround);
    }

    for (CZrImageButton2* button :
         {&m_btnQuickLock, &m_btnCloseAll, &m_btnOpposite, &m_btnCancelAll, &m_btnCenterPrice, &m_btnReset})
        ZRUI_InitBtnWithImage2(button, "系统公共", "直角按钮", 1);
    ZRUI_InitBtnWithImage2_Ex(&m_btnLock, "系统公共", m_bLocked ? "锁定按钮" : "解锁按钮", 3, 0);
    m_btnLock.SetTextColor(0xFFFFFF);
    m_btnLock.SetSelTextColor(0xFFFFFF);

    for (CZrButton2* radio : {&m_btnOpen, &m_btnClose}) {
        radio->InitDefaultBmps();
        radio->SetTransparent(true);
    }
    m_btnAuto.InitDefaultBmps();

    if (m_cmbContract.GetSafeHwnd() != nullptr) {
        // Index -1 is the closed box's own field and 0 the list's entries; both are set so that
        // the two match.
        m_cmbContract.SetItemHeight(-1, Px(16));
        m_cmbContract.SetItemHeight(0, Px(16));
    }

    m_btnClosePanel.SetBgImageInfo(ThemeSkin("系统公共", "关闭"), 3);
    m_btnPresetVolume.SetBgImageInfo(ThemeSkin("系统公共", "设置"), 3);
    m_btnRefresh.SetBgImageInfo(ThemeSkin("系统公共", "刷新"), 3);
    m_btnCollapse.SetBgImageInfo(ThemeSkin("标题栏", m_bCollapsed ? "最大化窗口" : "最小化窗口"), 3);
    // The side-pane arrows point the way the pane would move.
    m_btnSidePaneLeft.SetBgImageInfo(ThemeSkin("系统公共", m_bShowConditionColumns ? "右展开" : "左展开"), 3);
    // OnBtnSidePane sets the pair for hidden columns itself, so a changed image name has to be
    // changed there too.
    m_btnSidePaneRight.SetBgImageInfo(ThemeSkin("系统公共", m_bShowConditionColumns ? "左展开" : "右展开"), 3);

    ThemeColor(m_clrCaptionText, "主框架弹出式窗口标题栏文字颜色");

    const LOGFONTW bold = ThemeFace("期货快鼠加粗");
    // The panel owns this font. Deleting the null pointer of a first load does nothing, and on
    // later loads the CFont destructor frees the GDI font before its successor is made.
    delete m_pBoldFont;
    m_pBoldFont = new CFont();
    m_pBoldFont->Attach(::CreateFontIndirectW(&bold));

    // The text is read back and set again unchanged, because the colour can only be given together
    // with it.
    for (CZrColorStatic2& info : m_stcInfo)
        info.SetColorText(0, info.GetPartText(0), m_clrCaptionText);

    m_btnTutorial.LoadBackImageFile("系统公共", "视频教程", 1);
}

// Everything is drawn into m_memDC, not into dc, and in layers: background, caption, borders, then
// text. RefreshFunds draws the caption into the same memory DC, so the two have to agree on its
// look.
void CFastMousePanelDlg::Paint(CDC* dc, const CRect& client)
{
    CZrDlgOrderPanelBase::Paint(dc, client);

    if (const HDC memory = m_memDC.GetSafeHdc()) {
        if (m_hBkBrush != nullptr)
            ::FillRect(memory, &m_rcClient, m_hBkBrush);
        const bool active = IsActivePanel();
        if (HBRUSH caption = CaptionBrush())
            ::FillRect(memory, &m_rcCaption, caption);
        // The border comes after both fills, which reach the client edge and would cover it.
        if (HBRUSH border = active ? m_hActiveBorderBrush : m_hBorderBrush)
            ::FrameRect(memory, &m_rcClient, border);

        // The frame of the toolbar row above the ladder.
        RECT toolbar{Px(5), m_rcCaption.bottom, Px(5) + m_wndGrid.GetRequiredWidth(), Px(56) + 1};
        if (m_bShowConditionColumns) {
            // The frame stops short of the ladder's scroll bar. With Px(5) at 5, a required width
            // of 600 and a 17 pixel bar, the right edge is 5 - 1 + 600 - 17 = 587.
            toolbar.right = Px(5) - 1 + m_wndGrid.GetRequiredWidth() - ::GetSystemMetrics(SM_CYVSCROLL);
            DrawConditionBoxes(memory, toolbar);
        } else if (m_wndGrid.GetSafeHwnd() != nullptr) {
            CRect ladder;
            // GetWindowRect answers in screen coordinates, while the memory DC uses the panel's
            // client coordinates.
            m_wndGrid.GetWindowRect(&ladder);
            ScreenToClient(&ladder);
            toolbar.right = ladder.right;
        }
        if (m_hBorderBrush != nullptr)
            ::FrameRect(memory, &toolbar, m_hBorderBrush);

        DrawCaptionStrip(memory);
    }

    // These buttons lie on the areas just painted, and the caption ones take their background from
    // OnCtlColorBtn, which changes with activation.
    for (int id : {3408, 2507, 3407, 3409})
        if (CWnd* button = GetDlgItem(id))
            button->Invalidate(TRUE);
}

void CFastMousePanelDlg::DrawConditionBoxes(HDC dc, const RECT& toolbar)
{
    const HBRUSH fill = ::CreateSolidBrush(kConditionBoxColour);
    for (int column : {0, 8}) {
        RECT cell{};
        if (!m_wndGrid.GetHeaderCellRect(column, cell))
            continue;
        // Header cells are measured from the grid, which OnSize places at Px(5); adding that gives
        // panel coordinates. At scale 1 a cell from 0 to 60 becomes a box from 5 to 66.
        const RECT box{cell.left + Px(5), toolbar.top, cell.right + Px(5) + 1, toolbar.bottom};
        ::FillRect(dc, &box, fill);
        if (m_hBorderBrush != nullptr)
            ::FrameRect(dc, &box, m_hBorderBrush);
        if (m_pCloudImage != nullptr) {
            const int width = Px(38);
            const int height = Px(27);
            // The GDI+ object ends with this block, before plain GDI draws the next column's box
            // on the same DC.
            Gdiplus::Graphics graphics(dc);
            // The image is centred by halving the space left over: a 61 wide box and a 38 wide
            // image give (61 - 38) / 2 = 11 pixels on the left. A box smaller than the image gives
            // a negative offset, so the image overhangs it.
            graphics.DrawImage(m_pCloudImage, box.left + (box.right - box.left - width) / 2,
                               box.top + (box.bottom - box.top - height) / 2, width, height);
        }
    }
    ::DeleteObject(fill);
}
