#pragma once
// The modal editor of one cloud condition order of the fast-mouse ladder: quantity, open or
// close, automatic stop-loss/take-profit and, for contracts that tell today's positions from
// earlier ones, the close priority of that automatic stop. It edits values only; the opener
// builds the request from them.
//
//     CDlgCondition dialog(this);
//     dialog.m_strCaption = "新建多方条件单";
//     dialog.m_iAmount = 1;
//     dialog.m_iDestDirect = '0';
//     dialog.m_bCloseTodayFirst = true;
//     dialog.m_pFastMouseback = this;
//     if (dialog.DoModal() == IDOK)
//         send(dialog.m_iAmount, dialog.GetOrderDirection(), ...);
#include <cstdint>
#include <string>

#include <KVCtrls/ShadowDlg.h>
#include <KVCtrls/SkinButton2.h>
#include <KVCtrls/ZrImageButton2.h>
#include <ZarnFastMouse/CloudCondition.h>
#include <ZarnFastMouse/DlgConditionChrome.h>
#include <ZarnFastMouse/FastMouseback.h>

inline constexpr UINT IDD_CONDITION_ORDER = 3307;

class CDlgCondition : public CShadowDlg {
    DECLARE_DYNAMIC(CDlgCondition)

public:
    explicit CDlgCondition(CWnd* parent);
    ~CDlgCondition() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The side for open, the other side for close ('0' <-> '1'; any other value unchanged).
    int GetOrderDirection() const;

    CSkinButton2 m_btnClose; // 3408
    CZrImageButton2 m_btnOK;       // 1
    CZrImageButton2 m_btnSettings; // 2604 "自动损盈设置"
    CZrImageButton2 m_btnCancel;   // 2
    std::string m_strCaption;
    std::int32_t m_iAmount = 0;
    std::int32_t m_iLoginType = 0;
    std::int32_t m_iDestDirect = 0; // '0' long side, '1' short side
    bool m_bSHFEContract = false;
    bool m_bAutoStop = false;
    bool m_bClosePosition = false;
    bool m_bCloseTodayFirst = false;
    IFastMouseback* m_pFastMouseback = nullptr;
    bool m_bInitialized = false;

public:
    // Message handlers, public so that the map can name them.
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnCaptionDrag(UINT flags, CPoint point);
    void OnBtnClose();
    void OnBtnStopParamSettings();
    void OnOffsetRadio(UINT id);
    void OnChkAutoStop();
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    void LoadTheme();
    // The close priority matters only for the automatic stop of an opening order on a contract
    // that tells today's positions from earlier ones.
    void ShowPriorityRadios();
    void ShowOffset();

    ConditionDlgChrome m_chrome;

    DECLARE_MESSAGE_MAP()
};

// What a new condition order starts with: quantity 1, open, no automatic stop, 平今优先.
void PrepareNewCondition(CDlgCondition& editor, int side, IFastMouseback* callback, bool shfeContract, int loginType,
                         const std::string& caption);
// The request record of the editor's result at a trigger price. The close priority is sent only
// for contracts that tell today's positions from earlier ones (asked afresh by the caller).
ConditionOrderParam MakeConditionParam(const CDlgCondition& editor, std::int32_t conditionId, double price,
                                       bool shfeContract, char16_t hedgeFlag);
