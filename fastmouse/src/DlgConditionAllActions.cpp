// The list's buttons: new, modify (also a double-click), pause, start, delete and delete all.
// Pause, start and delete go to the engine's control operation, one order at a time.
#include <ZarnFastMouse/DlgConditionAll.h>

#include <KVCtrls/ZRUI.h>
#include <ZarnFastMouse/CloudCondition.h>
#include <ZarnFastMouse/DlgCondition.h>
#include <ZarnFrame/JsonAccess.h>
#include <ZarnFrame/Log.h>
#include <ZarnFrame/ServiceAccess.h>

namespace {

constexpr const char* kModule = "快鼠下单板";
// These values go to the engine unchanged as the op argument of ControlConditionOrder, so they
// must stay in step with its numbering.
constexpr int kOpStart = 0;
constexpr int kOpPause = 1;
constexpr int kOpDelete = 2;

constexpr const char* kPickOne = "必须选择一个条件单!";
constexpr const char* kPickAtLeastOne = "必须选择至少一个条件单!";

// Writes a boolean as 1 or 0 for the state dumps that the add and modify handlers put in the log.
std::string Flag(bool value)
{
    return value ? "1" : "0";
}

} // namespace

// Add, modify and pause ask this first and return at once on false, without a message box of their
// own. The window handle goes along with the account.
bool CDlgConditionAll::Gate()
{
    return GetZRXEngineSvc()->CheckConditionGate(m_jsAccount, m_hWnd);
}

bool CDlgConditionAll::IsShfeContract() const
{
    return GetZRXContractSvc()->IsShfeStyleContract(m_vContract);
}

int CDlgConditionAll::LoginType() const
{
    return GetZRXEngineSvc()->GetLoginType(m_jsAccount);
}

// Turns a list row into its condition ID and sends one operation for it. The row must still be in
// the list at this point, because the ID is looked up by row index. The log line is written before
// the order goes out, so the attempt is on record whatever the engine does with it.
void CDlgConditionAll::ControlRow(int op, int row, const char* title)
{
    const int id = RowConditionId(row);
    std::string line(title);
    line.append(std::to_string(row)).append(",iConditionID=").append(std::to_string(id));
    WriteLog(16, m_jsAccount, line, "", "");
    GetZRXEngineSvc()->ControlConditionOrder(m_jsAccount, op, id, m_hWnd);
}

// Checks the gate, fills the editor from the dialog's current direction and contract, logs that
// starting state, and sends the insert once the editor closes with OK. Cancel leaves everything as
// it was.
void CDlgConditionAll::OnBtnAdd()
{
    if (!Gate())
        return;
    const bool shfe = IsShfeContract();
    CDlgCondition editor(&m_wndListOrder);
    // The direction is held as a character code, not as a small number: '0' means buy here, and
    // the log line below therefore shows 48 for it.
    PrepareNewCondition(editor, m_iDestDirect, m_pFastMouseback, shfe, LoginType(),
                        m_iDestDirect == '0' ? "新建买方条件单" : "新建卖方条件单");
    std::string text("m_iDestDirect=");
    text.append(std::to_string(m_iDestDirect)).append("\r\n");
    text.append("m_bSHFEContract=").append(Flag(shfe)).append("\r\n");
    WriteLog(16, m_jsAccount, "CDlgConditionAll::OnBtnAdd,CDlgCondition初始数据", text, kModule);
    if (editor.DoModal() != IDOK)
        return;
    // The 0 stands where a modify passes the ID of an existing order. The contract style is asked
    // for again because DoModal runs its own message loop, during which the dialog's state can
    // change.
    DoConditionInsert(this, m_stkContract, m_jsAccount,
                      MakeConditionParam(editor, 0, m_row.priceValue, IsShfeContract(), m_chHedgeFlag));
    LoadConditions();
}

// Takes the ID from the chosen row, asks the account for the orders with that ID, and opens an
// editor for each returned record that fits the row's price and direction. The editor is filled
// from the queried record, not from the texts in the list.
void CDlgConditionAll::OnBtnModify()
{
    if (!Gate())
        return;
    // A negative result means that no row qualifies. It has to be caught before the ID lookup
    // below, which needs a real row index.
    const int row = FocusedSelectedRow();
    if (row < 0) {
        ZRUI_MsgBox(this, kPickOne, "提示", 0xFF0000, 0x40);
        return;
    }
    const int id = RowConditionId(row);
    std::string line("CDlgConditionAll::OnBtnModify,m_wndListOrder,sel index=");
    line.append(std::to_string(row)).append(",iConditionID=").append(std::to_string(id));
    WriteLog(16, m_jsAccount, line, "", "");

    Zarn::Utility::Handle<Zarn::Interface::EntityAccountI> account;
    auto accounts = GetEntityAccountMgrSvc();
    // The tests run from left to right: the service must exist before it is called, the lookup
    // must succeed, and the handle must really hold an account before it is used for the query.
    if (!accounts || !accounts->GetAccount(account, JsonGetValue(m_jsAccount, "EAccountID", Json::Value())) || !account)
        return;
    Json::Value request(Json::objectValue);
    // The query is narrowed to the chosen ID, and the answer arrives in orders. An answer that is
    // no array, or an empty one, ends the handler without opening an editor.
    request["ConditionID"] = id;
    Json::Value orders;
    account->QueryConditionOrders(orders, request, 0, 0);
    if (!orders.isArray() || orders.empty())
        return;

    for (const Json::Value& record : orders) {
        // A record that does not match the row's price, judged with the price step, or its
        // direction is passed over, and the loop goes on with the next one.
        if (!ConditionFitsRow(record, m_row.priceValue, m_dbPriceStep, m_iDestDirect))
            continue;
        const Json::Value& order = ConditionOrderOf(record);
        const bool shfe = IsShfeContract();
        CDlgCondition editor(&m_wndListOrder);
        editor.m_strCaption = m_iDestDirect == '0' ? "修改多方条件单" : "修改空方条件单";
        editor.m_iAmount = JsonGetInt(order, "Volume", 0);
        editor.m_bAutoStop = JsonGetBool(record, "PresetStopPosition", false);
        // Any flag other than "0" counts as closing. A record without the flag reads as "" and so
        // counts as closing too.
        editor.m_bClosePosition = JsonGetString(order, "OffsetFlag", "") != "0";
        const Json::Value stop = JsonGetValue(JsonGetValue(record, "PresetStopOrder", Json::Value()), "PositionStop",
                                              Json::Value());
        // Just the value "6" ticks close-today-first; with the default "" the option stays off.
        editor.m_bCloseTodayFirst = JsonGetString(stop, "OffsetFlag", "") == "6";
        editor.m_iDestDirect = m_iDestDirect;
        editor.m_pFastMouseback = m_pFastMouseback;
        editor.m_bSHFEContract = shfe;
        editor.m_iLoginType = LoginType();
        const bool haveStopParams = CheckAutoStopParam(m_stkContract, m_jsAccount, m_iDestDirect);
        std::string text;
        text.append("iAmount=").append(std::to_string(editor.m_iAmount)).append("\r\n");
        text.append("bAutoStop=").append(Flag(editor.m_bAutoStop)).append("\r\n");
        text.append("m_bIsHaveASLP=").append(Flag(haveStopParams)).append("\r\n");
        text.append("m_iDestDirect=").append(std::to_string(m_iDestDirect)).append("\r\n");
        text.append("m_bClosePosition=").append(Flag(editor.m_bClosePosition)).append("\r\n");
        text.append("m_bCloseTodayFirst=").append(Flag(editor.m_bCloseTodayFirst)).append("\r\n");
        text.append("m_bSHFEContract=").append(Flag(shfe)).append("\r\n");
        text.append("m_iLoginType=").append(std::to_string(editor.m_iLoginType)).append("\r\n");
        WriteLog(16, m_jsAccount, "CDlgConditionAll::OnBtnModify,CDlgCondition初始数据", text, kModule);
        // Cancel skips this record alone; a later record that fits still gets its editor.
        if (editor.DoModal() != IDOK)
            continue;
        // The ID sent is the record's own, or -1 if it has none. Both record and orders are local
        // to this handler, so the reload that follows does not disturb the loop.
        DoConditionModify(this, m_stkContract, m_jsAccount,
                          MakeConditionParam(editor, JsonGetInt(record, "ConditionID", -1), m_row.priceValue,
                                             IsShfeContract(), m_chHedgeFlag));
        LoadConditions();
    }
}

// The notification's data is ignored: the row comes from the list's focus and selection, just as
// with the button.
void CDlgConditionAll::OnListDblClk(NMHDR*, LRESULT*)
{
    OnBtnModify();
}

// Sends a pause for each selected row and then reloads the list. The count is checked first so
// that an empty selection gets a message instead of a loop that does nothing.
void CDlgConditionAll::OnBtnPause()
{
    if (!Gate())
        return;
    if (m_wndListOrder.GetSelectedCount() == 0) {
        ZRUI_MsgBox(this, kPickOne, "提示", 0xFF0000, 0x40);
        return;
    }
    // GetNextItem searches after the given index, so -1 starts at the top and a negative result
    // ends the loop. Pausing removes no rows, so the search can go on from the current one.
    for (int row = m_wndListOrder.GetNextItem(-1, LVNI_SELECTED); row >= 0;
         row = m_wndListOrder.GetNextItem(row, LVNI_SELECTED))
        ControlRow(kOpPause, row, "CDlgConditionAll::OnBtnPause,m_wndListOrder index=");
    LoadConditions();
}

// Sends a start for each selected row. With rows 1 and 3 selected, ControlRow runs for 1, then for
// 3, and the next search returns -1.
void CDlgConditionAll::OnBtnStart()
{
    if (m_wndListOrder.GetSelectedCount() == 0) {
        ZRUI_MsgBox(this, kPickAtLeastOne, "提示", 0xFF0000, 0x40);
        return;
    }
    // No reload: the account's change message refreshes the list.
    for (int row = m_wndListOrder.GetNextItem(-1, LVNI_SELECTED); row >= 0;
         row = m_wndListOrder.GetNextItem(row, LVNI_SELECTED))
        ControlRow(kOpStart, row, "CDlgConditionAll::OnBtnStart,m_wndListOrder index=");
}

// Asks for confirmation once for the whole selection, then sends a delete for each selected row
// and takes that row out of the list.
void CDlgConditionAll::OnBtnDelete()
{
    if (FocusedSelectedRow() < 0) {
        ZRUI_MsgBox(this, kPickAtLeastOne, "提示", 0xFF0000, 0x40);
        return;
    }
    if (ZRUI_MsgBox(this, "您确认要删除选中的条件单吗？", "提示", 0xFF, 0x41) != IDOK)
        return;
    // The search restarts at -1 because DeleteItem moves the later rows up. With rows 1 and 2
    // selected, deleting 1 turns the old row 2 into row 1; a search from 1 would begin at 2 and
    // miss it.
    for (int row = m_wndListOrder.GetNextItem(-1, LVNI_SELECTED); row >= 0;
         row = m_wndListOrder.GetNextItem(-1, LVNI_SELECTED)) {
        // The order must go out before the row is deleted, since afterwards the same index belongs
        // to another order.
        ControlRow(kOpDelete, row, "CDlgConditionAll::OnBtnDelete,m_wndListOrder,sel index=");
        m_wndListOrder.DeleteItem(row);
    }
    LoadConditions();
}

void CDlgConditionAll::OnBtnDeleteAll()
{
    if (ZRUI_MsgBox(this, "您确认要删除列表内的全部条件单吗？", "提示", 0xFF, 0x41) != IDOK)
        return;
    // Works from the top: each deletion makes the next order row 0, so the index stays 0 in the
    // log while the ID changes. The loop ends because each pass shortens the list by one.
    while (m_wndListOrder.GetItemCount() > 0) {
        ControlRow(kOpDelete, 0, "CDlgConditionAll::OnBtnDeleteAll,m_wndListOrder,sel index=");
        m_wndListOrder.DeleteItem(0);
    }
    LoadConditions();
}
