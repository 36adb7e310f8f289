#pragma once
// The hidden order panel behind the instruct "DragAndModifyOrder": when the user drags working
// orders to another price in the host's windows, it turns the instruct's parameters into one
// price modification for the order control, which confirms, withdraws the old orders and enters
// the new one. It is created once and never shown; it exists so that the order control has a
// panel and a window to work from and so that the modification's step replies reach it.
//
//     auto* dialog = new CHideOrderDlg();
//     if (dialog->Create(112, nullptr))
//         dialog->DragAndModifyOrder(params);   // {"STKPTR", "HWND", "OrdersToWithdraw", "NewOrder"}
#include <cstdint>

#include <json/value.h>

#include <KVCtrls/ZrDlgOrderPanelBase.h>

class CHideOrderDlg : public CZrDlgOrderPanelBase {
    DECLARE_DYNAMIC(CHideOrderDlg)

public:
    CHideOrderDlg();
    ~CHideOrderDlg() override;

    void DragAndModifyOrder(const Json::Value& params);

    // Only the step replies of withdrawals and order entries concern this dialog.
    bool StepFuncIdFilter(long id, const Json::Value& data) override;
    void OnZarnNotify(std::uint32_t id, const Json::Value& data, const Json::Value& extra) override;

    DECLARE_MESSAGE_MAP()
};
