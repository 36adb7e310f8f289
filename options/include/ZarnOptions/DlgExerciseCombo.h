#pragma once
// The exercise container: a strip of tabs (手动行权, 放弃行权, 自对冲, 大商所自对冲) over the page
// of the selected tab. Each page is created the first time its tab is shown and kept until the
// container goes; a tab whose page this build lacks, or whose page could not be created, shows
// nothing.
//
//     auto* combo = new CDlgExerciseCombo(parent);
//     combo->SetContentWindow(window);      // hosted: "AssignedPanels" of its data choose the tab
//     if (!combo->Create(1604, parent)) { delete combo; }
#include <array>

#include <json/value.h>

#include <KVCtrls/ZrDlgOperate2.h>
#include <KVCtrls/ZrDlgOrderPanelBase.h>
#include <KVCtrls/ZrTabCtrl2.h>
#include <ZarnInterface/ContentWindowI.h>

// To the container's parent when the user switches tabs: lParam a pointer to the text "1515"
// (exercise pages) or "1902" (self-hedge pages).
inline constexpr UINT WM_EXERCISE_TAB_CHANGED = 40094;

class CDlgExerciseCombo : public CZrDlgOperate2 {
    DECLARE_DYNAMIC(CDlgExerciseCombo)

public:
    explicit CDlgExerciseCombo(CWnd* parent);
    ~CDlgExerciseCombo() override;

    BOOL OnInitDialog() override;
    BOOL PreTansMsg(MSG* msg) override;
    void InitUI() override;
    void InitWindow() override;
    void OnPreDestroy() override;
    void ChangeStock(const Zarn::STKPTR& record, const Json::Value& options) override;

    // The hosting content window, which owns the container and so outlives it; null when the
    // container runs modally.
    void SetContentWindow(Zarn::Interface::ContentWindowI* window) { m_pContentWindow = window; }

    // Shows the selected tab's page; `quiet` keeps the switch from the parent.
    void ShowPanel(bool quiet);
    CZrDlgOrderPanelBase* CurrentPage() const { return m_pCurrent; }
    CZrDlgOrderPanelBase* Page(int index) const;
    const CRect& PageRect() const { return m_rcPage; }

protected:
    void DoDataExchange(CDataExchange* dx) override;

public:
    // Message handlers, public so that derived maps can name them.
    void OnSize(UINT type, int cx, int cy);
    void OnTabSelChange(NMHDR* header, LRESULT* result);
    void OnSetFocus(CWnd* oldWnd);
    LRESULT OnSettingsChanged(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    // One tab's page: announced to the parent unless quiet, created on first use, then shown.
    void ShowPage(int index, bool quiet);
    // The tab band of round(27 x f) pixels across the top and the page area below it.
    void Layout();
    void PlaceCurrentPage();

    CRect m_rcPage{0, 0, 0, 0};
    std::array<CZrDlgOrderPanelBase*, 4> m_pages{};
    CZrDlgOrderPanelBase* m_pCurrent = nullptr;
    Zarn::Interface::ContentWindowI* m_pContentWindow = nullptr;

public:
    CZrTabCtrl2 m_tab{0, 0, 1, 20}; // 2708
    CButton m_btnTabHeight;         // 3002 "Tab高度", hidden
};
