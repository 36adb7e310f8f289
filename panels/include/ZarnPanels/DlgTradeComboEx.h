#pragma once
// The tab host of the order panels: a strip of tabs (三键下单, 闪电下单, and in the classical work
// mode also 快感下单, 传统下单, 快鼠下单) over the one hosted panel on show. Each panel is made on
// first use with the tab host as parent and kept for the host's life; a panel class this build
// lacks, or whose window cannot be made, gives its tab no panel. The work mode and the selected
// panel live in the persistent data of the content window that hosts the tab host.
//
//     auto* combo = new CDlgTradeComboEx();
//     combo->m_hWndSettings = contentWindow;
//     if (!combo->Create(2901, pageWindow)) { delete combo; }
#include <map>
#include <memory>
#include <string>

#include <json/value.h>

#include <KVCtrls/MenuWnd.h>
#include <KVCtrls/SkinButton2.h>
#include <KVCtrls/ZrDlgOrderPanelBase.h>
#include <KVCtrls/ZrImageButton2.h>
#include <KVCtrls/ZrTabCtrl2.h>

// To the parent when the pop-out button is pressed: wParam the tab host's window.
inline constexpr UINT WM_PANEL_POP_OUT = 40050;
// An options-menu item picked: wParam its id.
inline constexpr UINT WM_COMBO_MENU_COMMAND = 40151;
// Shows the first tab's panel.
inline constexpr UINT WM_COMBO_INIT_TAB = 40230;
// Broadcast with a null body after "下单无需确认" is toggled.
inline constexpr std::uint32_t MSG_NO_CONFIRM_CHANGED = 58007014;
inline constexpr std::uint32_t MSG_58007031 = 58007031;

class CDlgTradeComboEx : public CZrDlgOrderPanelBase {
    DECLARE_DYNAMIC(CDlgTradeComboEx)

public:
    CDlgTradeComboEx();
    ~CDlgTradeComboEx() override;

    BOOL PreTansMsg(MSG* msg) override;
    void InitUI() override;
    void InitWindow() override;
    void SleepAction() override;
    void OnPreDestroy() override;
    void SetMenuFuncKey(const std::string& key) override;
    void SyncPrice(const Json::Value& params) override;
    void Paint(CDC* dc, const CRect& client) override;
    void LoadTheme() override;
    void SubscribeMsg() override;
    void Resize(UINT type, int cx, int cy) override;
    void ProcessZarnMsg(long id, const Json::Value& data, const Json::Value& extra) override;
    bool OnChangeStock(const Zarn::STKPTR& record, const Json::Value& options, bool keepText) override;

    // Shows the panel of a tab (0 three-key, 1 lightning, 2 fast, 3 traditional); tab 4 runs the
    // fast-mouse instruct and leaves the current panel as it is.
    void ShowPanel(int index);
    void ShowThreePanel();
    void ShowSpeedPanel();
    void ShowFastTradePanel();
    void ShowNormalPanel();
    void DestroyPanels();
    void NotifyNoConfirmChanged();

    CZrDlgOrderPanelBase* CurrentPanel() const { return m_pCurrent; }
    // The hosted panel of a dialog identifier; null when not made or not makeable.
    CZrDlgOrderPanelBase* Panel(int dialogId) const;
    bool HasTriedPanel(int dialogId) const { return m_panels.count(dialogId) != 0; }
    const CRect& PanelRect() const { return m_rcPanel; }
    const std::string& SelectedPanelName() const { return m_strSelectedPanel; }
    bool IsPopped() const { return m_bPopped; }
    const CMenuWnd& OptionsMenu() const { return m_menu; }

protected:
    void DoDataExchange(CDataExchange* dx) override;

public:
    // Message handlers, public so that derived maps can name them.
    void OnShowWindow(BOOL show, UINT status);
    LRESULT OnInitialPlacement(WPARAM wParam, LPARAM lParam);
    LRESULT OnReloadSettings(WPARAM wParam, LPARAM lParam);
    LRESULT OnSaveSettings(WPARAM wParam, LPARAM lParam);
    LRESULT OnPanelLockMsg(WPARAM wParam, LPARAM lParam);
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT kind);
    LRESULT OnDestroyPanelMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnOptionsMenuCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnPriceFromClick(WPARAM wParam, LPARAM lParam);
    void OnBtnOptions();
    LRESULT OnSettingsChanged(WPARAM wParam, LPARAM lParam);
    void OnBtnPopOut();
    void OnBtnDrawLineOrder();
    void OnTabSelChange(NMHDR* header, LRESULT* result);
    void OnSetFocus(CWnd* oldWnd);
    void OnParentNotify(UINT message, LPARAM lParam);
    void OnBtnHelp();

    DECLARE_MESSAGE_MAP()

private:
    // The hosted panel of a tab (0 to 3): made on first use, then shown.
    void ShowHosted(int tab);
    // Work mode and selected-panel name from the window's data; false without the data.
    bool ReadSettings();
    // The tab of the current panel in the present mode, or of the selected name without one.
    int ChosenTab();
    bool IsCurrentOnTab(int tab) const;

    CSkinButton2 m_btnOptions;      // 2507 "选项∨"
    CSkinButton2 m_btnPopOut;       // 1503
    CZrImageButton2 m_btnHelp;      // 3609

public:
    const int m_idSpeed = 2902;
    const int m_idThree = 2903;
    const int m_idNormal = 2905;
    const int m_idFast = 4026;

private:
    bool m_bPopped = false;
    std::map<int, std::unique_ptr<CZrDlgOrderPanelBase>> m_panels; // an entry may hold none
    CMenuWnd m_menu{0};

public:
    CZrTabCtrl2 m_tab{0, 0, 1, 20}; // 1005

private:
    CRect m_rcPanel{0, 0, 0, 0};
    std::string m_strSelectedPanel;
    CZrDlgOrderPanelBase* m_pCurrent = nullptr;
    HBRUSH m_hbrBackground = nullptr;
    CFont m_fontNormal, m_fontHover, m_fontActive; // the options button's
};
