// The self-hedge page of the listed exchanges: exchange list, option picker by exchange rules,
// the Guangzhou exchange's account-wide request, checks, confirmation and the request.
#include <ZarnOptions/DlgAutoHedge.h>

#include <KVCtrls/ZRUI.h>
#include <KVCtrls/ZRXCtrlConfig2.h>
#include <ZarnFrame/FieldIds.h>
#include <ZarnFrame/FieldList.h>
#include <ZarnFrame/JsonAccess.h>
#include <ZarnFrame/QuoteSubscription.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnFrame/TextFormat.h>
#include <ZarnPanels/FamilyContract.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

// Turns a choice of exchange, option contract and self-hedge type into one self-hedge request. The
// selected exchange decides which entries the picker offers, and a contract that is typed or
// picked goes through SelectContract to OnChangeStock, which may move the exchange box to match
// it. UpdateControlStates then derives what is enabled from the exchange, the radios and
// m_bContractValid, so it has to run after any of these change. Most exchanges need a contract and
// a quantity. GFEX sends no quantity, and for futures self-hedge after performance it needs no
// chosen contract either, because FillContractCombo has kept one in m_jsFirstGfexOption.
IMPLEMENT_DYNAMIC(CDlgAutoHedge, CDlgSelfHedgeBase)

CDlgAutoHedge::CDlgAutoHedge(CWnd* parent, const Json::Value& params) : CDlgSelfHedgeBase(2809, parent, params) {}

CDlgAutoHedge::~CDlgAutoHedge() = default;

const AFX_MSGMAP* CDlgAutoHedge::GetThisMessageMap()
{
    using namespace Zarn::Afx;
    using T = CDlgAutoHedge;
    static constexpr AFX_MSGMAP_ENTRY entries[] = {
        OnBnClicked<1804, &T::OnBtnReset>(),
        OnCbnSelChange<1609, &T::OnContractSelChange>(),
        OnBnClicked<2907, &T::OnBtnApply>(),
        OnCbnSelChange<1706, &T::OnExchangeSelChange>(),
        OnBnClicked<2908, &T::OnSelfHedgeTypeClicked>(),
        OnBnClicked<2909, &T::OnSelfHedgeTypeClicked>(),
        OnCbnEditChange<1609, &T::OnContractEditChange>(),
    };
    // Messages without an entry here pass to the base page's map, which handles the follow-up
    // timers, focus and showing.
    static constexpr AFX_MSGMAP map{&CDlgSelfHedgeBase::GetThisMessageMap, entries, std::size(entries)};
    return &map;
}

void CDlgAutoHedge::DoDataExchange(CDataExchange* dx)
{
    CDlgSelfHedgeBase::DoDataExchange(dx);
    DDX_Control(dx, 1706, m_cmbExchange);
    DDX_Control(dx, 2908, m_btnOption);
    DDX_Control(dx, 2909, m_btnAfter);
    m_bControlsBound = true;
}

BOOL CDlgAutoHedge::OnInitDialog()
{
    CDlgSelfHedgeBase::OnInitDialog();
    m_cmbExchange.SetEditSel(0, 0);
    FocusPicker();
    return FALSE; // the page set the focus
}

// The order matters: the exchange list and the catalogue are both read for m_jsAccount, the picker
// is filtered by the exchange LoadExchangeList selects, and UpdateControlStates needs the quantity
// box, the radios and the contract state in place.
void CDlgAutoHedge::InitUI()
{
    CDlgSelfHedgeBase::InitUI();
    if (Handle<ZRXEngineI> engine = GetZRXEngineSvc())
        engine->GetCurrentAccount(m_jsAccount);
    CreateQuantityBox();
    SetChecked(m_btnOption, false);
    SetChecked(m_btnAfter, false);
    m_btnOption.SetBkColor(CZRXCtrlConfig2::m_sclrBackGround);
    m_btnAfter.SetBkColor(CZRXCtrlConfig2::m_sclrBackGround);
    LoadExchangeList();
    ClearPicker();
    FillContractCombo();
    InitMemberData();
    UpdateControlStates();
}

// Rows and fields count from 1: "GFEX,A|INE,B" has two entries and gives (GFEX, A) and (INE, B).
// With no entries the two defaults are added and the loop does not run.
CDlgAutoHedge::ExchangeList CDlgAutoHedge::ParseExchangeList(const std::string& text)
{
    ExchangeList list;
    const int entries = CountFields(text, '|');
    if (entries == 0) {
        list.emplace_back("SHFE", "上海期货交易所");
        list.emplace_back("INE", "SHFE-INE");
    }
    for (int row = 1; row <= entries; ++row) {
        std::string code;
        std::string name;
        GetListItem(text, code, 260, row, 1);
        GetListItem(text, name, 260, row, 2);
        list.emplace_back(code, name);
    }
    return list;
}

// Without an engine the text stays empty, so the default exchanges are used. m_exchanges is filled
// even when the box has no window yet.
void CDlgAutoHedge::LoadExchangeList()
{
    std::string text;
    if (Handle<ZRXEngineI> engine = GetZRXEngineSvc())
        engine->ReadProfileString("Data", "AutoHedgeExchangeName", "", text, 512, 3, m_jsAccount);
    m_exchanges = ParseExchangeList(text);
    if (m_cmbExchange.GetSafeHwnd() == nullptr)
        return;
    m_cmbExchange.ResetContent();
    // The item data is the index into m_exchanges, not the row, so the code is still found if the
    // box orders its rows differently. GetSelectedExchange and the FindData call in OnChangeStock
    // depend on this.
    for (std::size_t i = 0; i < m_exchanges.size(); ++i)
        m_cmbExchange.SetItemData(m_cmbExchange.AddString(m_exchanges[i].second), i);
    m_cmbExchange.SetCurSel(0);
}

std::string CDlgAutoHedge::GetSelectedExchange() const
{
    if (m_cmbExchange.GetSafeHwnd() == nullptr)
        return {};
    const int selected = m_cmbExchange.GetCurSel();
    if (selected < 0)
        return {};
    const DWORD_PTR index = m_cmbExchange.GetItemData(selected);
    // The bound check also covers a failed GetItemData, whose -1 becomes a huge unsigned index and
    // gives "".
    return index < m_exchanges.size() ? m_exchanges[index].first : std::string();
}

// Only the first level is filtered; products and contracts go to the picker whole. With no
// exchange selected nothing is filtered, not even entries without 期权 in their name. The kept GFEX
// option is cleared first, so it stays null when there is no catalogue.
void CDlgAutoHedge::FillContractCombo()
{
    m_jsFirstGfexOption = Json::Value();
    Handle<ZRXContractI> catalogue = GetZRXContractSvc();
    if (catalogue == nullptr)
        return;
    TextMap exchanges;
    TextListMap products;
    TextListMap contracts;
    catalogue->GetExchangeMap(exchanges, m_jsAccount);
    catalogue->GetProductMap(products, m_jsAccount);
    catalogue->GetContractMap(contracts, m_jsAccount);
    const std::string exchange = GetSelectedExchange();

    if (!exchange.empty()) {
        for (auto entry = exchanges.begin(); entry != exchanges.end();) {
            bool keep = entry->first.find("期权") != std::string::npos;
            Json::Value details;
            // The first contract of the entry's first product stands for the whole entry. If there
            // is none, details stays null and the entry is kept on its name alone.
            if (keep) {
                const auto product = products.find(entry->first);
                if (product != products.end() && !product->second.empty()) {
                    const auto codes = contracts.find(product->second.front());
                    if (codes != contracts.end() && !codes->second.empty()) {
                        Json::Value contract;
                        catalogue->FindContract(contract, m_jsAccount, codes->second.front());
                        catalogue->GetContractInfo(details, contract);
                    }
                }
            }
            if (keep && !details.isNull()) {
                // An entry that passes both the SHFE-style and the INE test is listed under INE
                // only. A code other than these three keeps all the option entries.
                if (exchange == "SHFE")
                    keep = catalogue->IsShfeStyleContract(details) && !catalogue->IsIneContract(details);
                else if (exchange == "GFEX")
                    // Other exchanges' automatic-exercise options are not Guangzhou's: their
                    // first contract would become the account-wide request's contract.
                    keep = catalogue->IsAutoExerciseOption(details) && JsonGetString(details, FID_EXCHANGE, "") == "GFEX";
                else if (exchange == "INE")
                    keep = catalogue->IsIneContract(details);
            }
            // An entry with null details leaves this null, so a later entry can still supply the
            // contract.
            if (keep && exchange == "GFEX" && m_jsFirstGfexOption.isNull())
                m_jsFirstGfexOption = details;
            // erase returns the following entry, so the loop header must not advance as well.
            entry = keep ? std::next(entry) : exchanges.erase(entry);
        }
    }
    m_cmbContract.SetLevel1(exchanges);
    m_cmbContract.SetLevel2(products);
    m_cmbContract.SetLevel3(contracts);
    ClearPicker();
}

// Everything is enabled first and then taken away by case, so the result does not depend on the
// previous state. The quantity goes back to 1 on each call, even if the user had typed another.
void CDlgAutoHedge::UpdateControlStates()
{
    EnableControl(m_cmbContract, true);
    EnableControl(m_stcContract, true);
    EnableControl(m_editVolume, true);
    EnableControl(m_stcQuantity, true);
    SetQuantity(1);
    const bool gfex = IsGfex();
    const bool after = IsChecked(m_btnAfter);
    if (gfex) {
        if (after) {
            ClearPicker();
            EnableControl(m_cmbContract, false);
            EnableControl(m_stcContract, false);
        }
        EnableControl(m_stcQuantity, false);
        EnableControl(m_editVolume, false);
        if (m_editVolume.GetSafeHwnd() != nullptr)
            m_editVolume.SetWindowText("");
    }
    const bool typed = after || IsChecked(m_btnOption);
    // GFEX with m_btnAfter checked can be applied with no contract. Otherwise a type must be
    // checked and a valid contract held: SHFE with a contract but neither radio checked stays
    // disabled.
    EnableControl(m_btnApply, (gfex && after) || (typed && m_bContractValid));
}

void CDlgAutoHedge::OnSelfHedgeTypeClicked()
{
    if (IsChecked(m_btnAfter) && IsGfex()) {
        ClearPicker();
        InitMemberData();
    }
    UpdateControlStates();
}

// InitMemberData comes before UpdateControlStates, which would otherwise judge the apply button by
// the contract of the previous exchange.
void CDlgAutoHedge::Refill()
{
    ClearPicker();
    FillContractCombo();
    InitMemberData();
    UpdateControlStates();
}

void CDlgAutoHedge::OnExchangeSelChange()
{
    Refill();
}

// The exchange selection is kept. The empty text at the end takes the same path as a text that
// names no contract.
void CDlgAutoHedge::OnBtnReset()
{
    ClearPicker();
    EnableControl(m_cmbContract, true);
    EnableControl(m_stcContract, true);
    SetChecked(m_btnOption, false);
    SetChecked(m_btnAfter, false);
    EnableControl(m_btnApply, false);
    SelectContract("");
}

// The base runs first because the null test and the refill work on m_jsAccount as it leaves it.
// Refill does not touch the radios, so the reset follows to uncheck them.
void CDlgAutoHedge::ChangingAccount(const Json::Value& account)
{
    CDlgSelfHedgeBase::ChangingAccount(account);
    if (m_jsAccount.isNull() && m_cmbExchange.GetSafeHwnd() != nullptr)
        m_cmbExchange.SetCurSel(0);
    Refill();
    OnBtnReset();
}

// Without either service the held contract stays as it is. A negative MarketID is tested first, so
// the later tests see only a record that was found.
void CDlgAutoHedge::SelectContract(const std::string& text)
{
    Handle<ZRXContractI> catalogue = GetZRXContractSvc();
    Handle<OptionsDataSvcI> options = GetOptionsDataSvc();
    if (catalogue == nullptr || options == nullptr)
        return;
    const PanelFamily::ContractOfText found = PanelFamily::LookUpContract(m_jsAccount, text);
    if (found.record.MarketID < 0 || !options->IsOptionContract(found.record) ||
        catalogue->GetContractState(found.record) == 0 || catalogue->IsDceSelfHedgeContract(found.details)) {
        RefuseContract();
        return;
    }
    OnChangeStock(found.record, Json::Value(), true);
}

void CDlgAutoHedge::OnContractSelChange()
{
    const std::string code = PanelFamily::PickedCode(m_cmbContract);
    if (!code.empty())
        SelectContract(code);
}

// This runs on each edit, so a half-typed code drops the held contract until the text names one
// again.
void CDlgAutoHedge::OnContractEditChange()
{
    PanelFamily::NarrowPicker(m_cmbContract);
    SelectContract(PickerText());
}

// Returns true without taking the record when it is no option or its state is 0, and false when
// the page refuses it: a Dalian self-hedge contract, or a GFEX one while the account-wide request
// is chosen.
bool CDlgAutoHedge::OnChangeStock(const Zarn::STKPTR& record, const Json::Value& options, bool keepText)
{
    if (record.MarketID < 0) {
        InitMemberData();
        GetQuoteHandler()->Clear();
        RefreshQuoteSubscription();
        if (IsEnabled(m_editVolume))
            SetQuantity(1);
    }
    Handle<OptionsDataSvcI> optionsData = GetOptionsDataSvc();
    Handle<ZRXContractI> catalogue = GetZRXContractSvc();
    if (optionsData == nullptr || !optionsData->IsOptionContract(record) || catalogue == nullptr ||
        catalogue->GetContractState(record) == 0)
        return true;
    Json::Value inAccount;
    catalogue->GetAccountContractInfo(inAccount, m_jsAccount, record);
    Json::Value details;
    catalogue->GetContractInfo(details, inAccount);
    if (catalogue->IsDceSelfHedgeContract(details))
        return false;

    if (CDlgSelfHedgeBase::OnChangeStock(record, options, keepText) && m_bContractValid) {
        const std::string exchange = JsonGetString(m_jsContractInfo, FID_EXCHANGE, "");
        const std::string selected = GetSelectedExchange();
        // That request covers the whole account, so a single contract is dropped again and the
        // picker left empty.
        if (exchange == selected && IsChecked(m_btnAfter) && exchange == "GFEX") {
            InitMemberData();
            ClearPicker();
            return false;
        }
        if (exchange != selected) {
            for (std::size_t i = 0; i < m_exchanges.size(); ++i) {
                if (m_exchanges[i].first != exchange)
                    continue;
                m_cmbExchange.SetCurSel(m_cmbExchange.FindData(i));
                // Refill would not do here, as its InitMemberData would drop the contract just
                // taken.
                FillContractCombo();
                break;
            }
        }
    }
    // FillContractCombo ends by clearing the picker, so the code is written back after an exchange
    // switch. For example, an INE contract arriving under SHFE moves the box to INE, refills the
    // list and shows its code again.
    m_cmbContract.SetWindowText(JsonGetString(m_jsContract, "ContractCode", "").c_str());
    UpdateControlStates();
    return true;
}

void CDlgAutoHedge::OnBtnApply()
{
    if (!OptionRequest::PassTradingGate(m_jsAccount, GetSafeHwnd()))
        return;
    const std::string exchange = GetSelectedExchange();
    if (exchange.empty())
        return;
    const bool gfex = exchange == "GFEX";
    const bool after = IsChecked(m_btnAfter);
    const bool option = IsChecked(m_btnOption);
    // Without a type there is nothing to request (the button stays disabled then).
    if (!after && !option)
        return;
    const std::string contract = PickerText();
    // Only GFEX with m_btnAfter checked goes on without a contract.
    if (contract.empty() && (!gfex || option)) {
        Notice("请选择自对冲合约！", m_cmbContract);
        return;
    }
    const int quantity = m_editVolume.GetValue();
    // For GFEX the quantity box is blank and disabled, so its value is not checked.
    if (quantity <= 0 && !gfex) {
        Notice("请输入对冲数量！", m_editVolume);
        return;
    }

    std::string text;
    if (gfex)
        text = after ? std::string("对账户内所有广期所期权合约，申请履约后期货自对冲，确认吗？")
                     : FormatText("对所有%s期权合约，申请期权自对冲，确认吗？", contract.c_str());
    else
        text = FormatText(after ? "对%s期权合约，申请履约后期货自对冲(%d手)，确认吗？"
                                : "对%s期权合约，申请期权自对冲(%d手)，确认吗？",
                          contract.c_str(), quantity);
    if (!Confirm(text, "提示"))
        return;
    if (!OptionRequest::RecheckPassword(m_jsAccount, "自对冲入口", "自对冲：密码验证失败，自对冲申请终止。"))
        return;

    Json::Value item(Json::objectValue);
    item[FID_EXCHANGE] = exchange;
    if (gfex && after) {
        // The catalogue's details name their contract by "63" where a contract value says
        // "ContractCode".
        item[FID_CONTRACT] = JsonGetString(m_jsFirstGfexOption, "ContractCode",
                                           JsonGetString(m_jsFirstGfexOption, FID_CONTRACT, ""));
        item[FID_PRODUCT] = "";
    } else {
        item[FID_CONTRACT] = contract;
    }
    // Five lots on SHFE with m_btnAfter checked send volume "5" and type "3"; GFEX with
    // m_btnOption checked sends "0" and "1".
    item[FID_VOLUME] = gfex ? std::string(1, '0') : IntToText(quantity);
    item[FID_SELF_HEDGE_TYPE] = after ? "3" : "1";

    Handle<EntityAccountI> account = Account();
    if (account == nullptr)
        return;
    item[FID_APPLY_HEDGE] = "0";
    SendSelfHedge(*account, item);
    // Resetting disables the apply button, so another request needs a new choice of type.
    OnBtnReset();
    StartFollowUps();
}
