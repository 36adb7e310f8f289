#pragma once
// The self-hedge page of the exchanges the setting "AutoHedgeExchangeName" lists (by default the
// Shanghai exchanges; the Guangzhou exchange has rules of its own): an exchange, an option
// contract, option self-hedge or futures self-hedge after performance, a quantity, and 申请.
#include <string>
#include <utility>
#include <vector>

#include <json/value.h>

#include <KVCtrls/ZrComboBox2.h>
#include <ZarnOptions/DlgSelfHedgeBase.h>

class CDlgAutoHedge : public CDlgSelfHedgeBase {
    DECLARE_DYNAMIC(CDlgAutoHedge)

public:
    CDlgAutoHedge(CWnd* parent, const Json::Value& params);
    ~CDlgAutoHedge() override;

    BOOL OnInitDialog() override;
    void InitUI() override;
    void ChangingAccount(const Json::Value& account) override;
    bool OnChangeStock(const Zarn::STKPTR& record, const Json::Value& options, bool keepText) override;

    using ExchangeList = std::vector<std::pair<std::string, std::string>>;
    // The (code, name) pairs of a setting text "code,name|code,name"; the two Shanghai exchanges
    // for an empty text.
    static ExchangeList ParseExchangeList(const std::string& text);
    // The exchange box from the setting "AutoHedgeExchangeName", the first entry selected.
    void LoadExchangeList();
    void FillContractCombo();
    // The code of the selected exchange; "" when none is selected.
    std::string GetSelectedExchange() const;
    void UpdateControlStates();
    void SelectContract(const std::string& text);

    const ExchangeList& Exchanges() const { return m_exchanges; }
    const Json::Value& FirstGfexOption() const { return m_jsFirstGfexOption; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    std::pair<CZrButton2*, CZrButton2*> ThemedRadios() override { return {&m_btnOption, &m_btnAfter}; }

    void OnBtnReset();
    void OnContractSelChange();
    void OnContractEditChange();
    void OnBtnApply();
    void OnExchangeSelChange();
    void OnSelfHedgeTypeClicked();

    DECLARE_MESSAGE_MAP()

private:
    bool IsGfex() const { return GetSelectedExchange() == "GFEX"; }
    // The picker emptied and refilled for the exchange, with no contract held.
    void Refill();

public:
    CZrComboBox2 m_cmbExchange{0}; // 1706
    CZrButton2 m_btnOption;        // 2908 期权自对冲
    CZrButton2 m_btnAfter;         // 2909 履约后期货自对冲

private:
    ExchangeList m_exchanges;
    Json::Value m_jsFirstGfexOption;
};
