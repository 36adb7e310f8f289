#pragma once
// The small chooser 平仓确认 that the toolbar bar opens under its close button when both sides
// can be closed: "平空" (left, 0) or "平多" (right, 1); -1 when cancelled.
//
//     CDlgPingConform chooser(this);
//     chooser.m_strCaption = "平仓确认";
//     const INT_PTR side = chooser.DoModal();
#include <string>

#include <KVCtrls/CustomCaption2Dlg.h>
#include <KVCtrls/ZrImageButton2.h>

inline constexpr UINT IDD_PING_CONFORM = 2807;

class CDlgPingConform : public CCustomCaptionDlg {
public:
    explicit CDlgPingConform(CWnd* parent);
    ~CDlgPingConform() override;

    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;

    int m_nMode = 0; // 0: the close choice
    CZrImageButton2 m_btnLeft;  // 1901
    CZrImageButton2 m_btnRight; // 1807
    int m_nAnchorX = -1;        // screen point under which the chooser stands; -1: centred
    int m_nAnchorY = -1;
    std::string m_strCaption;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnBtnLeft();
    void OnBtnRight();

private:
    void LoadTheme();

    DECLARE_MESSAGE_MAP()
};
