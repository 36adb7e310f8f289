#pragma once
// The abandon-exercise page (放弃行权): the user declares that a long option position is not to
// be exercised. For an option the exchange exercises by itself it refuses that automatic
// exercise (放弃自动行权): no quantity and no hedge flag are asked then.
//
//     auto* page = new CDlgCancelExercise(parent, Json::Value());
//     page->SetAccountID(account);
//     if (!page->Create(1608, parent)) { delete page; }
#include <ZarnOptions/DlgExerciseBase.h>

class CDlgCancelExercise : public CDlgExerciseBase {
    DECLARE_DYNAMIC(CDlgCancelExercise)

public:
    CDlgCancelExercise(CWnd* parent, const Json::Value& params);
    ~CDlgCancelExercise() override;

    void FillHedgeCombo() override;
    void ResetInputs() override;

    // The confirmation: the contract, whether it is in the money, and the quantity when one is
    // asked ("" for an automatic-exercise option).
    static std::string ConfirmationText(const std::string& contract, int valuation, const std::string& quantity);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    bool ShowsExercisable() const override;

    void OnBtnApply();

    DECLARE_MESSAGE_MAP()

private:
    bool IsAutomatic() const;

public:
    CStatic m_stcQuantityLabel; // 2801 放弃数量
};
