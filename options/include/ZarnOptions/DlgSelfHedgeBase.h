#pragma once
// What the two self-hedge pages share: the apply and reset buttons, the picker with its label,
// the quantity box with its label, the theme, the request's last steps (the account's
// per-exchange codes, the send by step identifier, the request line), the replies and the three
// follow-up queries that leave 0.5 s, 1.5 s and 3 s after a request.
//
//     class CDlgAutoHedge : public CDlgSelfHedgeBase {
//         CDlgAutoHedge(CWnd* parent, const Json::Value& params) : CDlgSelfHedgeBase(2809, parent, params) {}
//         std::pair<CZrButton2*, CZrButton2*> ThemedRadios() override { return {&m_btnOption, &m_btnAfter}; }
//     };
#include <string>
#include <utility>

#include <json/value.h>

#include <KVCtrls/ZrButton2.h>
#include <KVCtrls/ZrDlgOrderPanelBase.h>
#include <KVCtrls/ZrImageButton2.h>
#include <KVCtrls/ZrSpinEdit.h>
#include <KVCtrls/ZrStockCombox2.h>
#include <ZarnOptions/OptionRequest.h>

class CDlgSelfHedgeBase : public CZrDlgOrderPanelBase {
    DECLARE_DYNAMIC(CDlgSelfHedgeBase)

public:
    CDlgSelfHedgeBase(UINT templateId, CWnd* parent, const Json::Value& params);
    ~CDlgSelfHedgeBase() override;

    void LoadTheme() override;
    bool StepFuncIdFilter(long id, const Json::Value& data) override;
    bool OnStepDataReturn(HWND hwnd, const Json::Value& header, const Json::Value& data) override;

    // Timers of the follow-up chain.
    static constexpr UINT_PTR kFirstQuery = 1;
    static constexpr UINT_PTR kSecondQuery = 2;
    static constexpr UINT_PTR kThirdQuery = 3;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    // The two radios the theme paints in the panel's background.
    virtual std::pair<CZrButton2*, CZrButton2*> ThemedRadios() = 0;

    // The quantity box over the hidden edit 1709: 1, from 1 to 99999999.
    void CreateQuantityBox();
    // A text that names no contract of the page: no contract, quantity back to 1, nothing to apply.
    void RefuseContract();
    // Per-exchange codes of the item's "54", the send of step 6119 with its number kept, the
    // request line.
    void SendSelfHedge(Zarn::Interface::EntityAccountI& account, Json::Value& item);
    // The follow-up chain after a sent request (the page has reset itself first).
    void StartFollowUps();
    // The account object of the page's account; null when there is none.
    Zarn::Utility::Handle<Zarn::Interface::EntityAccountI> Account() const;
    // A box "提示" owned by the apply button; the focus then goes to `focus`.
    void Notice(const std::string& text, CWnd& focus);
    bool Confirm(const std::string& text, const std::string& title);
    std::string PickerText() const;
    void ClearPicker();
    void SetQuantity(int value);
    bool IsChecked(const CZrButton2& button) const;
    void SetChecked(CZrButton2& button, bool checked);
    void EnableControl(CWnd& control, bool enable);
    bool IsEnabled(const CWnd& control) const;
    void FocusPicker();

    void OnTimer(UINT_PTR id);
    void OnSetFocus(CWnd* oldWnd);
    void OnShowWindow(BOOL show, UINT status);

    DECLARE_MESSAGE_MAP()

private:
    // Query 6125; its number becomes the page's request number when `keep`.
    void QueryFollowUp(bool keep);

public:
    CFont m_fontButton;
    CStatic m_stcQuantity;            // 3309 对冲数量
    CStatic m_stcContract;            // 1605
    CZrImageButton2 m_btnReset;       // 1804 复位
    CZrStockCombox2 m_cmbContract;    // 1609
    CZrAmountHSpinEdit m_editVolume;  // 1203, inner 2709
    CConformFollowBtn m_btnApply;     // 2907 申请
};
