#pragma once
// The manual-exercise page (手动行权): the user picks an option, today's or earlier position,
// the hedge flag and the quantity (the exercisable quantity is filled in), may ask for the
// futures to be self-hedged after the exercise, and presses 行权.
//
//     auto* page = new CDlgExercise(parent, Json::Value());
//     page->SetAccountID(account);
//     if (!page->Create(1701, parent)) { delete page; }
#include <KVCtrls/SkinButton2.h>
#include <ZarnOptions/DlgExerciseBase.h>

class CDlgExercise : public CDlgExerciseBase {
    DECLARE_DYNAMIC(CDlgExercise)

public:
    CDlgExercise(CWnd* parent, const Json::Value& params);
    ~CDlgExercise() override;

    void LoadTheme() override;
    void ResetInputs() override;

    // The confirmation: the contract, whether it is out of the money, the quantity.
    static std::string ConfirmationText(const std::string& contract, int valuation, int quantity);

protected:
    void DoDataExchange(CDataExchange* dx) override;

    void OnBtnApply();
    void OnBtnNoteLink();
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);

    DECLARE_MESSAGE_MAP()

private:
    // The confirmation box's parts; a red second one when the self-hedge box is ticked.
    Json::Value ConfirmationParts(const std::string& text) const;
    bool SelfHedgeTicked() const;

    CFont m_fontNote;

public:
    CZrButton2 m_btnSelfHedge; // 2406 行权后期货自对冲
    CSkinButton2 m_btnNoteLink; // 3609
};
