// The ladder's condition cells open the condition-order editor or the list at one price.
#include <ZarnFastMouse/FastMousePanelDlg.h>

#include <KVCtrls/ZRUI.h>
#include <ZarnFastMouse/CloudCondition.h>
#include <ZarnFastMouse/DlgCondition.h>
#include <ZarnFastMouse/DlgConditionAll.h>
#include <ZarnFrame/JsonAccess.h>
#include <ZarnFrame/Log.h>
#include <ZarnFrame/ServiceAccess.h>

#include <sstream>

namespace {

// A click on a condition cell opens the editor for a new condition order if the row has none on
// that side, or the list of those at that price if it has. Both ways first pass the same checks
// for login, gate and contract support. While a dialog runs, m_pModalDlg points to it so that
// OnLockUnlock can cancel it when trading is locked. Only the editor leads to an insert from here,
// and only when it is closed with OK.
constexpr const char* kModule = "快鼠下单板";

// The row flags that say the row holds condition orders of a side.
constexpr int kLongConditionFlag = 0;
constexpr int kShortConditionFlag = 10;

} // namespace

void CFastMousePanelDlg::OnRowBuyCondition(FastMouseGridRow* row)
{
    if (row == nullptr)
        return;
    if (row->flags[kLongConditionFlag] == 0)
        PopupDlgConditionOne('0', row);
    else
        PopupDlgConditionAll('0', row);
}

void CFastMousePanelDlg::OnRowSellCondition(FastMouseGridRow* row)
{
    if (row == nullptr)
        return;
    if (row->flags[kShortConditionFlag] == 0)
        PopupDlgConditionOne('1', row);
    else
        PopupDlgConditionAll('1', row);
}

bool CFastMousePanelDlg::CheckConditionLogin()
{
    // The handle is there because the call takes one; only the yes or no is used.
    Zarn::Utility::Handle<Zarn::Interface::EntityAccountI> account;
    return CheckTradeAccountLogin(this, m_jsAccount, account);
}

bool CFastMousePanelDlg::ConditionEntryAllowed()
{
    // The checks run from the account to the contract, and the first failure ends them. Only the
    // unsupported contract is reported in this method.
    if (!CheckConditionLogin())
        return false;
    auto engine = GetZRXEngineSvc();
    if (!engine->CheckConditionGate(m_jsAccount, GetSafeHwnd()))
        return false;
    if (!engine->IsConditionOrderSupported(JsonGetString(m_jsContract, "ContractCode", ""))) {
        ZRUI_MsgBox(this, "该合约暂不支持设置条件单！", "提示", 0, 0x40);
        return false;
    }
    return true;
}

void CFastMousePanelDlg::PopupDlgConditionOne(char side, FastMouseGridRow* row)
{
    if (row == nullptr || !ConditionEntryAllowed())
        return;
    auto contracts = GetZRXContractSvc();
    const bool shfe = contracts->IsShfeStyleContract(m_jsContract);
    CDlgCondition dialog(this);
    // The dialog has to be prepared before the log text is built, because m_iLoginType is read
    // back from it below.
    PrepareNewCondition(dialog, side, this, shfe, GetZRXEngineSvc()->GetLoginType(m_jsAccount),
                        side == '0' ? "新建多方条件单" : "新建空方条件单");
    std::string text("m_iDestDirect=");
    // The side is logged as its character code: '0' appears as 48 and '1' as 49.
    text.append(std::to_string(static_cast<int>(side))).append("\r\n");
    text.append("m_bSHFEContract=").append(shfe ? "1" : "0").append("\r\n");
    text.append("m_iLoginType=").append(std::to_string(dialog.m_iLoginType)).append("\r\n");
    WriteLog(16, m_jsAccount, "CFastMousePanelDlg::PopupDlgConditionOne,CDlgCondition初始数据", text, kModule);

    // Taken before DoModal, whose message loop keeps the ladder running and its rows changing
    // while the editor is open. The row pointer is not read after that.
    const double price = row->priceValue;
    m_pModalDlg = &dialog;
    const INT_PTR result = dialog.DoModal();
    // The dialog lives on this stack frame, so the pointer must be cleared before any return;
    // otherwise a later lock would post to a destroyed object.
    m_pModalDlg = nullptr;
    if (result != IDOK)
        return;
    DoConditionInsert(this, m_stkCur, m_jsAccount,
                      MakeConditionParam(dialog, 0, price, GetZRXContractSvc()->IsShfeStyleContract(m_jsContract),
                                         static_cast<char16_t>(m_cHedgeFlag)));
}

void CFastMousePanelDlg::PopupDlgConditionAll(char side, FastMouseGridRow* row)
{
    if (row == nullptr || !ConditionEntryAllowed())
        return;
    CDlgConditionAll dialog(this);
    // The row's contents are assigned, not its address, so the list does not depend on the ladder
    // keeping that row while the dialog is open.
    dialog.m_row = *row;
    dialog.m_pFastMouseback = this;
    dialog.m_stkContract = m_stkCur;
    dialog.m_vContract = m_jsContract;
    dialog.m_jsAccount = m_jsAccount;
    dialog.m_dbPriceStep = m_dbPriceTick;
    // The side goes in as a character code, 48 or 49, not as 0 or 1.
    dialog.m_iDestDirect = side;
    dialog.m_chHedgeFlag = static_cast<char16_t>(m_cHedgeFlag);
    dialog.m_iPriceDecimals = m_iDeci;
    dialog.m_pContractDetail = GetZRXContractSvc()->GetContractDetail(m_stkCur);
    dialog.m_strCaption = side == '0' ? "此价位所有多方条件单" : "此价位所有空方条件单";

    // A stream writes a tick of 0.2 as 0.2, where std::to_string would give 0.200000.
    std::ostringstream tick;
    tick << m_dbPriceTick;
    std::string text("m_iDestDirect=");
    text.append(std::to_string(static_cast<int>(side))).append("\r\n");
    text.append("m_vContract=").append(JsonToCompactText(m_jsContract)).append("\r\n");
    text.append("m_dbPriceStep=").append(tick.str()).append("\r\n");
    WriteLog(16, m_jsAccount, "CFastMousePanelDlg::PopupDlgConditionAll,CDlgConditionAll初始数据", text, kModule);

    m_pModalDlg = &dialog;
    // The result is not looked at, since nothing is inserted from here once the list closes.
    dialog.DoModal();
    m_pModalDlg = nullptr;
}
