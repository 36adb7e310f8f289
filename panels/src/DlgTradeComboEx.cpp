// The tab host: the window, its set-up, theme, layout and what it passes to the current panel.
// The hosted panels and the switching between them: DlgTradeComboExPanels.cpp; settings, the
// options menu, platform messages and the buttons: DlgTradeComboExSettings.cpp.
#include <ZarnPanels/DlgTradeComboEx.h>

#include <cmath>

#include <ZarnFrame/Dpi.h>
#include <ZarnFrame/PlatformMsgSend.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnFrame/Theme.h>
#include <ZarnFrame/PostPool.h>
#include <ZarnPanels/FamilyControls.h>
#include <ZarnPanels/PanelWindowMessages.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

namespace {

// The shell's content-window command "SaveParam".
constexpr UINT kSaveSettings = 40003;
// The shell's notice that a pop-up frame went; the tab host has nothing to do then.
constexpr UINT kPopupDestroyed = 40105;

// Halves round away from zero, where a plain cast would cut them off: the 27-pixel band at a scale
// of 1.5 is 40.5 and becomes 41, not 40.
int Rounded(double value)
{
    return static_cast<int>(std::lround(value));
}

// The face starts from an empty description, so ThemeFont works on a filled structure and not on
// stack garbage. The old font object is deleted first because LoadTheme may run again on the same
// CFont, which has to be empty before a new font is created in it.
void MakeFont(CFont& font, const std::string& item)
{
    LOGFONTW face = ParseFontDescription({});
    ThemeFont(face, item);
    font.DeleteObject();
    font.CreateFontIndirect(&face);
}

} // namespace

IMPLEMENT_DYNAMIC(CDlgTradeComboEx, CZrDlgOrderPanelBase)

CDlgTradeComboEx::CDlgTradeComboEx() : CZrDlgOrderPanelBase(2901, nullptr, Json::Value()) {}

// The hosted panels are child windows of this one, so they go while the host object is still
// whole. The background brush belongs to the host and is deleted here for the last time; LoadTheme
// deletes it on each reload.
CDlgTradeComboEx::~CDlgTradeComboEx()
{
    DestroyPanels();
    if (m_hbrBackground != nullptr)
        ::DeleteObject(m_hbrBackground);
}

const AFX_MSGMAP* CDlgTradeComboEx::GetThisMessageMap()
{
    using namespace Zarn::Afx;
    using T = CDlgTradeComboEx;
    static constexpr AFX_MSGMAP_ENTRY entries[] = {
        OnWm<WM_SHOWWINDOW, &T::OnShowWindow>(),
        OnMessage<WM_COMBO_INIT_TAB, &T::OnInitialPlacement>(),
        OnMessage<WM_POSTED_PLATFORM_MSG, &CZrDlgOrderPanelBase::OnZarnMsg>(),
        OnMessage<WM_PANEL_RELOAD_SETTINGS, &T::OnReloadSettings>(),
        OnMessage<kSaveSettings, &T::OnSaveSettings>(),
        OnMessage<WM_PANEL_LOCK_CHANGED, &T::OnPanelLockMsg>(),
        OnWm<WM_CTLCOLOR, &T::OnCtlColor>(),
        OnMessage<kPopupDestroyed, &T::OnDestroyPanelMsg>(),
        OnMessage<WM_COMBO_MENU_COMMAND, &T::OnOptionsMenuCommand>(),
        OnMessage<WM_PANEL_SET_PRICE, &T::OnPriceFromClick>(),
        OnBnClicked<2507, &T::OnBtnOptions>(),
        OnMessage<WM_PANEL_SETTINGS_CHANGED, &T::OnSettingsChanged>(),
        OnBnClicked<1503, &T::OnBtnPopOut>(),
        OnCommandId<2409, &T::OnBtnDrawLineOrder>(),
        OnNotifyCode<static_cast<int>(TCN_SELCHANGE), 1005, &T::OnTabSelChange>(),
        OnWm<WM_SETFOCUS, &T::OnSetFocus>(),
        OnWm<WM_PARENTNOTIFY, &T::OnParentNotify>(),
        OnBnClicked<3609, &T::OnBtnHelp>(),
    };
    // The map chains to the base panel's map, so a message without an entry above is looked up
    // there next. The table holds constants alone and is shared by all instances.
    static constexpr AFX_MSGMAP map{&CZrDlgOrderPanelBase::GetThisMessageMap, entries, std::size(entries)};
    return &map;
}

void CDlgTradeComboEx::DoDataExchange(CDataExchange* dx)
{
    CZrDlgOrderPanelBase::DoDataExchange(dx);
    DDX_Control(dx, 2507, m_btnOptions);
    DDX_Control(dx, 1503, m_btnPopOut);
    DDX_Control(dx, 3609, m_btnHelp);
}

// Keyboard and mouse messages are offered to the panel on show, which decides whether it takes
// them. With no current panel the answer is FALSE.
BOOL CDlgTradeComboEx::PreTansMsg(MSG* msg)
{
    return m_pCurrent != nullptr ? m_pCurrent->PreTansMsg(msg) : FALSE;
}

void CDlgTradeComboEx::InitUI()
{
    // The pop-out button keeps to the top right corner: Resize places it there.
    m_tab.Create(1005, this);
}

// Besides the first set-up this runs on every settings change, so the strip is emptied before it
// is filled; otherwise the tabs would double. It leaves no tab chosen: OnSettingsChanged selects
// one afterwards.
void CDlgTradeComboEx::InitWindow()
{
    m_tab.SetTabHeight(ScaledY(26));
    m_tab.RemoveAll();
    // The order of the tabs is a contract with kHosted and with the cases of ShowPanel, which know
    // a panel by its tab index alone. The professional layout offers indexes 0 and 1, the
    // classical one 0 to 3 and the extra tab below.
    if (m_bClassicalLayout) {
        for (const char* text : {"三键下单", "闪电下单", "快感下单", "传统下单"})
            m_tab.Add(text, true);
        // This tab gets index 4, which has no row in kHosted: ShowPanel runs an instruction for it
        // and hosts nothing.
        m_tab.Add("快鼠下单", false);
    } else {
        m_tab.Add("三键下单", true);
        m_tab.Add("闪电下单", true);
    }
    // The link stays empty when there is no configuration service, so the help button is hidden in
    // that case as well as when no link is configured.
    std::string link;
    Handle<ZRXConfigI> config = GetZRXConfigSvc();
    if (config != nullptr)
        config->GetLinkUrl("下单板使用说明链接", link, 0);
    if (m_btnHelp.GetSafeHwnd() != nullptr)
        m_btnHelp.ShowWindow(link.empty() ? SW_HIDE : SW_SHOWNORMAL);
}

void CDlgTradeComboEx::SleepAction()
{
    if (m_pCurrent != nullptr)
        m_pCurrent->SleepAction();
}

// ShowHosted gave every panel its own copy of the content window's handle, so each copy has to be
// let go here, those of hidden panels included.
void CDlgTradeComboEx::OnPreDestroy()
{
    CZrDlgOrderPanelBase::OnPreDestroy();
    for (auto& [id, panel] : m_panels) {
        // A panel whose creation failed is kept in the map as a null entry.
        if (panel == nullptr)
            continue;
        panel->OnPreDestroy();
        panel->m_hWndSettings = nullptr;
    }
    // The content window owns the tab host: holding on to it would keep both alive.
    m_hWndSettings = nullptr;
}

void CDlgTradeComboEx::SetMenuFuncKey(const std::string& key)
{
    if (m_pCurrent == nullptr)
        return;
    m_strMenuFuncKey = key;
    m_pCurrent->SetMenuFuncKey(key);
}

void CDlgTradeComboEx::SyncPrice(const Json::Value& params)
{
    if (m_pCurrent != nullptr)
        m_pCurrent->SyncPrice(params);
}

// The rectangle is the one Resize stored last, and the brush comes from LoadTheme; before a theme
// is loaded nothing is filled.
void CDlgTradeComboEx::Paint(CDC* dc, const CRect&)
{
    if (dc != nullptr && m_hbrBackground != nullptr)
        ::FillRect(dc->GetSafeHdc(), &m_rcClient, m_hbrBackground);
}

void CDlgTradeComboEx::LoadTheme()
{
    CZrDlgOrderPanelBase::LoadTheme();
    COLORREF background = m_clrBackGround;
    ThemeColor(background, "交易窗口TAB背景色");
    // The previous brush is released before its handle is overwritten, or every theme change would
    // leak a GDI object. Paint and OnCtlColor both use the new one from here on.
    if (m_hbrBackground != nullptr)
        ::DeleteObject(m_hbrBackground);
    m_hbrBackground = ::CreateSolidBrush(background);

    const double f = m_dbDpiScale;
    m_btnPopOut.SetBgImageInfo(ThemeSkin("系统公共", "弹出"), 3);
    // Resize reads this width back through GetBestSize to place the button. At a scale of 1.5 the
    // size is 42 by 36.
    m_btnPopOut.SetBestSize(Rounded(28 * f), Rounded(24 * f));

    MakeFont(m_fontNormal, "常态页签字体");
    MakeFont(m_fontHover, "鼠标悬停页签字体");
    MakeFont(m_fontActive, "激活页签字体");
    m_btnOptions.SetFont(m_fontNormal, m_fontHover, m_fontActive);

    PanelFamily::ThemeTradeTabs(m_tab);

    m_btnHelp.LoadBackImageFile("控件公共", "帮助", 1);
}

void CDlgTradeComboEx::SubscribeMsg()
{
    CZrDlgOrderPanelBase::SubscribeMsg();
    // The frame state is what keeps the pop-out button in step with the window. The other message
    // is taken too, but ProcessZarnMsg drops it before the base class sees it.
    if (auto handler = GetMsgHandler()) {
        handler->SubscribeNormal(MSG_FRAME_STATE);
        handler->SubscribeNormal(MSG_58007031);
    }
}

// The top band is shared out from the right: x is the right edge of what is still free, and the
// tab strip gets the rest. In a client area 400 wide at scale 1 with a help button 20 wide, help
// takes 380 to 400, pop-out 352 to 380, the strip 0 to 352, and the panel starts at y 27.
void CDlgTradeComboEx::Resize(UINT type, int cx, int cy)
{
    CZrDlgOrderPanelBase::Resize(type, cx, cy);
    GetClientRect(&m_rcClient);
    const CRect client = m_rcClient;
    const double f = m_dbDpiScale;
    const int band = Rounded(27 * f);
    int x = client.right;
    if (m_btnHelp.GetSafeHwnd() != nullptr && m_btnHelp.IsWindowVisible()) {
        CRect help;
        m_btnHelp.GetWindowRect(&help);
        m_btnHelp.MoveWindow(client.right - help.Width(), client.top + (band - help.Height()) / 2, help.Width(),
                             help.Height(), TRUE);
        x = client.right - help.Width();
    }
    // Once the window is popped out the button is hidden, so its width is left to the strip.
    if (m_btnPopOut.GetSafeHwnd() != nullptr && !m_bPopped) {
        const int width = m_btnPopOut.GetBestSize().cx;
        m_btnPopOut.MoveWindow(x - width, client.top, width, band, TRUE);
        x -= width;
    }
    // The rectangle is kept in a member because ShowPanel places a newly chosen panel with it,
    // without waiting for the next resize.
    m_rcPanel = CRect(0, client.top + band, client.right - client.left, client.bottom);
    if (m_tab.GetSafeHwnd() != nullptr) {
        m_tab.ShowWindow(SW_SHOW);
        m_tab.MoveWindow(0, client.top, x, band, TRUE);
    }
    if (m_pCurrent != nullptr && m_pCurrent->GetSafeHwnd() != nullptr)
        m_pCurrent->MoveWindow(&m_rcPanel, TRUE);
}

// The brush remains the host's property; Windows does not delete a brush returned from this
// message, so one handle can serve all the child controls.
HBRUSH CDlgTradeComboEx::OnCtlColor(CDC*, CWnd*, UINT)
{
    return m_hbrBackground;
}

// The click's parameters go on unchanged, and the call waits until the panel has handled them. The
// panel's own result is dropped: the sender gets 0 either way.
LRESULT CDlgTradeComboEx::OnPriceFromClick(WPARAM wParam, LPARAM lParam)
{
    if (m_pCurrent != nullptr && m_pCurrent->GetSafeHwnd() != nullptr)
        m_pCurrent->SendMessage(WM_PANEL_SET_PRICE, wParam, lParam);
    return 0;
}

void CDlgTradeComboEx::OnSetFocus(CWnd* oldWnd)
{
    CZrDlgOrderPanelBase::OnSetFocus(oldWnd);
}

LRESULT CDlgTradeComboEx::OnDestroyPanelMsg(WPARAM, LPARAM)
{
    return 0;
}
