#include <ZarnPanels/FamilyControls.h>

#include <ZarnFrame/ServiceAccess.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

namespace PanelFamily {

bool IsChecked(const CZrButton2& button)
{
    return button.GetSafeHwnd() != nullptr && button.GetCheck() == BST_CHECKED;
}

void SetChecked(CZrButton2& button, bool checked)
{
    if (button.GetSafeHwnd() != nullptr)
        button.SetCheck(checked ? BST_CHECKED : BST_UNCHECKED);
}

void SetQuantity(CZrAmountHSpinEdit& box, int quantity)
{
    if (box.GetSafeHwnd() != nullptr)
        box.SetValue(quantity);
}

void PlaceOver(CWnd& panel, CWnd& box, int placeId)
{
    CWnd* holder = panel.GetDlgItem(placeId);
    if (holder == nullptr || box.GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    holder->GetWindowRect(&rect);
    panel.ScreenToClient(&rect);
    box.MoveWindow(&rect);
}

void ClearSelection(CZrSpinEditBase& box)
{
    if (box.GetSafeHwnd() == nullptr)
        return;
    int start = 0;
    int end = 0;
    box.GetSel(start, end);
    box.SetSel(end, end);
}

void FocusPicker(CZrStockCombox2& picker)
{
    if (picker.GetSafeHwnd() != nullptr)
        picker.SetFocus();
}

void ForgetPosition(CZrDlgOrderPanelBase& panel)
{
    panel.m_jsSelPosition = Json::Value();
    panel.m_bSelPosition = false;
}

void ShowOffsetSets(CZrControlSet2& pair, CZrControlSet2& triple, const Json::Value& contract)
{
    Handle<ZRXContractI> contracts = GetZRXContractSvc();
    if (contracts != nullptr && contracts->IsShfeStyleContract(contract)) {
        pair.Hide();
        triple.Show();
    } else {
        triple.Hide();
        pair.Show();
    }
}

} // namespace PanelFamily
