#pragma once
// What the manual-exercise page and the abandon-exercise page share: an option picker, the
// today's / earlier position radios, the hedge list, the quantity box and the exercisable
// quantity, the following of the contract and of the positions, and the handling of the replies
// to their requests (step 6100) and of the exercisable-quantity and position replies. What differs
// between the two is in their traits (ids and log texts) and in a few hooks.
//
//     class CDlgCancelExercise : public CDlgExerciseBase {
//         CDlgCancelExercise(CWnd* parent, const Json::Value& params)
//             : CDlgExerciseBase(kAbandonTraits, parent, params) {}
//         void ResetInputs() override;               // the page's own form rules
//     };
#include <string>

#include <json/value.h>

#include <KVCtrls/ZrButton2.h>
#include <KVCtrls/ZrComboBox2.h>
#include <KVCtrls/ZrDlgOrderPanelBase.h>
#include <KVCtrls/ZrImageButton2.h>
#include <KVCtrls/ZrSpinEdit.h>
#include <KVCtrls/ZrStockCombox2.h>
#include <ZarnOptions/OptionRequest.h>

// How one exercise page differs from the other.
struct ExercisePageTraits {
    UINT templateId;
    int applyId;           // the apply button
    int exercisableId;     // the exercisable quantity's text
    int quantityPlaceId;   // the hidden control whose place the quantity box takes
    bool quantityAsText;   // quantities go into the box as text (else as their number)
    const char* logPrefix; // of the request line
    const char* cancelLine;
    const char* passwordLine;
    const char* failurePrefix;
    const char* failureSuffix;
    const char* successLine;
};

class CDlgExerciseBase : public CZrDlgOrderPanelBase {
    DECLARE_DYNAMIC(CDlgExerciseBase)

public:
    CDlgExerciseBase(const ExercisePageTraits& traits, CWnd* parent, const Json::Value& params);
    ~CDlgExerciseBase() override;

    BOOL OnInitDialog() override;
    void InitWindow() override;
    void LoadTheme() override;
    void OnAccountChanged(const Json::Value& account) override;
    bool OnChangeStock(const Zarn::STKPTR& record, const Json::Value& options, bool keepText) override;
    bool OnPosChanged(const Json::Value& data) override;
    void UpdatePosition() override;
    void ContractListChanged() override;
    void OnUserCfgChanged() override;
    bool StepFuncIdFilter(long id, const Json::Value& data) override;
    bool OnStepDataReturn(HWND hwnd, const Json::Value& header, const Json::Value& data) override;
    bool UpdateTradeItems(HWND hwnd, const Json::Value& data, const Json::Value& extra, const Json::Value& trade,
                          bool flag) override;

    // The picker's levels: the option exchanges only, with every product and contract.
    void FillContractCombo();
    // "投机", "保值" and, where allowed, "套利"; the page's hedge shown.
    virtual void FillHedgeCombo();
    virtual void ResetInputs() = 0;
    // The contract a typed or chosen text names, when it is an option; else no contract.
    void SelectContract(const std::string& text);
    // A reply of step 6102: the exercisable quantity.
    void ShowExercisableAmount(const Json::Value& data);

    const ExercisePageTraits& Traits() const { return m_traits; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    // Whether the exercisable text shows the quantity of the positions; the abandon page keeps
    // its "--" for an automatic-exercise option.
    virtual bool ShowsExercisable() const { return true; }
    // The long position the radios choose: today's, the earlier part, or all of it when the
    // contract does not tell them apart.
    int ExercisableQuantity() const;
    void SetQuantityText(const std::string& text);
    void SetExercisableText(const std::string& text);
    bool IsChecked(const CZrButton2& button) const;
    void SetChecked(CZrButton2& button, bool checked);
    void EnableControl(CWnd& control, bool enable);
    // A box "提示" owned by the apply button.
    void Notice(const std::string& text);
    // Steps 6 to 10 of a request: the item's exchange codes, the send, the number kept and the
    // request line.
    void SendExercise(Zarn::Interface::EntityAccountI& account, Json::Value& item);

    // Handlers of the message map.
    void OnPositionTypeClicked();
    void OnBtnReset();
    void OnContractSelChange();
    void OnContractEditChange();
    void OnHedgeSelChange();
    void OnSetFocus(CWnd* oldWnd);
    void OnShowWindow(BOOL show, UINT status);

    DECLARE_MESSAGE_MAP()

private:
    // No contract: the base forgets it, the quotes stop and the form resets.
    void DropContract();
    // A double-clicked option position row of the current contract, taken into the form.
    void TakePositionRow(const Json::Value& row);
    void FocusPicker();

    const ExercisePageTraits& m_traits;

public:
    CFont m_fontButton;
    CZrButton2 m_btnToday;            // 1308 今仓
    CZrButton2 m_btnEarlier;          // 1508 昨仓
    CZrImageButton2 m_btnReset;       // 1804 复位
    CConformFollowBtn m_btnApply;     // 1502 行权, 2308 放弃行权
    CZrStockCombox2 m_cmbContract;    // 2607
    CZrAmountHSpinEdit m_editVolume;  // 1203, inner 2709
    CZrComboBox2 m_cmbHedge{0};       // 3310
    CStatic m_stcProperty;            // 3401 属性
    CStatic m_stcExercisable;         // 2309, 2804
};
