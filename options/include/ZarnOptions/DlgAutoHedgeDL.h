#pragma once
// The Dalian exchange's self-hedge page: a mode (期权自对冲, 行权后期货自对冲, 履约后期货自对冲,
// 期货自对冲), a scope level (品种, 标的, 合约 or 全部, as the mode offers them), 是 or 否, and a
// quantity only at 合约 with 是 in the modes that take one. Names shown and codes sent come from
// the page's code maps.
#include <string>
#include <utility>

#include <json/value.h>

#include <KVCtrls/ZrComboBox2.h>
#include <ZarnOptions/DceCodeMaps.h>
#include <ZarnOptions/DlgSelfHedgeBase.h>

class CDlgAutoHedgeDL : public CDlgSelfHedgeBase {
    DECLARE_DYNAMIC(CDlgAutoHedgeDL)

public:
    enum class Level { None, Product, Underlying, Contract, All };

    CDlgAutoHedgeDL(CWnd* parent, const Json::Value& params);
    ~CDlgAutoHedgeDL() override;

    BOOL OnInitDialog() override;
    void InitUI() override;
    void OnAccountChanged(const Json::Value& account) override;
    bool OnChangeStock(const Zarn::STKPTR& record, const Json::Value& options, bool keepText) override;
    void ContractListChanged() override;

    void LoadCodeMaps();
    void FillContractCombo();
    // A new picker window in the style now set (a combo box cannot change between list and
    // editable in place), with the old one's items, selection, font, place and Z order. FALSE,
    // and the old window kept, when it cannot be made.
    BOOL RecreateContractCombo();
    void SelectContract(const std::string& text);

    int Mode() const;
    Level CheckedLevel() const;
    const DceCodeMaps& Maps() const { return m_maps; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    std::pair<CZrButton2*, CZrButton2*> ThemedRadios() override { return {&m_btnYes, &m_btnNo}; }

    void OnBtnReset();
    void OnContractSelChange();
    void OnContractEditChange();
    void OnBtnApply();
    void OnModeSelChange();
    void OnLevelProductClicked();
    void OnLevelUnderlyingClicked();
    void OnLevelContractClicked();
    void OnLevelAllClicked();
    void UpdateQuantityState();
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    void OnLevelHelpClicked();
    void OnModeHelpClicked();

    DECLARE_MESSAGE_MAP()

private:
    // What a level radio does when checked, and what all four do after.
    void TakeLevel(CZrButton2& radio, const char* label);
    void LevelTail();
    // The mode rules for a record: false when the mode and level do not take it.
    bool ModeTakes(const Zarn::STKPTR& record) const;
    void PlaceLikeControl(CWnd& control, int placeId);
    void OpenHelp(const char* link);
    std::string Confirmation(const std::string& text) const;

public:
    CZrComboBox2 m_cmbMode{0};     // 3450
    CZrButton2 m_btnYes;           // 2911 是
    CZrButton2 m_btnNo;            // 2912 否
    CZrButton2 m_btnContract;      // 3452 合约
    CZrButton2 m_btnProduct;       // 3453 品种
    CZrButton2 m_btnUnderlying;    // 2910 标的
    CZrButton2 m_btnAll;           // 3454 全部

private:
    DceCodeMaps m_maps;
};
