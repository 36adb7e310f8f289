// The fast panel's positions: the held quantities under the trade buttons, which of 平仓, 平多
// and 平空 stands on the close place and whether 平多 takes the reverse place, a position chosen
// by double-clicking its label, and the openable quantities taken by a double-click.
#include <ZarnPanels/DlgFastTrade.h>

#include <ZarnFrame/ContractKey.h>
#include <ZarnFrame/JsonAccess.h>
#include <ZarnFrame/ServiceAccess.h>
#include <ZarnPanels/FamilyControls.h>
#include <ZarnPanels/OrderFamily.h>

using Zarn::Utility::Handle;
using namespace Zarn::Interface;

void CDlgFastTrade::MoveCloseLongToClosePlace()
{
    PanelFamily::MoveOnto(*this, m_btnCloseLong, m_btnClosePlace);
}

void CDlgFastTrade::MoveCloseLongToReversePlace()
{
    PanelFamily::MoveOnto(*this, m_btnCloseLong, m_btnReverse);
}

void CDlgFastTrade::EnableTradeButtons(bool enable)
{
    PanelFamily::EnableEach({&m_btnBuy, &m_btnSell}, enable);
}

PanelFamily::OneClickButtons CDlgFastTrade::OneClick()
{
    return {m_btnBuy, m_btnSell, m_btnClosePlace, m_btnCloseLong, m_btnCloseShort, m_btnReverse, m_btnCloseAll};
}

void CDlgFastTrade::UpdatePosition()
{
    CZrDlgOrderPanelBase::UpdatePosition();
    if (!m_bControlsBound)
        return;
    SetLabel(m_stcLong, "持买 --");
    SetLabel(m_stcShort, "持卖 --");
    const bool valid = !m_jsContract.isNull();
    EnableTradeButtons(valid);

    bool cancellable = false;
    if (valid) {
        const Json::Value orders = OrderFamily::CancellableOrders(*this, OrderFamily::HedgedContractKey(*this));
        cancellable = orders.isArray() && !orders.empty();
    }
    m_btnCancelAll.EnableWindow(valid && cancellable ? TRUE : FALSE);

    if (!m_jsSelPosition.isNull()) {
        const std::string side = JsonGetString(m_jsSelPosition, "112", "");
        const bool nothing = m_iCloseLong <= 0 && m_iCloseShort <= 0;
        if (nothing || (side == "0" && m_iCloseLong < 1) || (side == "1" && m_iCloseShort < 1)) {
            PanelFamily::ForgetPosition(*this);
            QueryMaxOpenVolume(false);
        } else {
            // Only the side of the row is closed.
            if (side == "0")
                m_iCloseShort = 0;
            else if (side == "1")
                m_iCloseLong = 0;
            m_btnReverse.EnableWindow(valid ? TRUE : FALSE);
            EnableTradeButtons(false);
        }
    }

    if (m_iHoldLong > 0)
        SetLabel(m_stcLong, "持买" + std::to_string(m_iHoldLong));
    if (m_iHoldShort > 0)
        SetLabel(m_stcShort, "持卖" + std::to_string(m_iHoldShort));

    CWnd* const place = &m_btnClosePlace;
    CWnd* const closeShort = &m_btnCloseShort;
    CWnd* const closeLong = &m_btnCloseLong;
    CWnd* const reverse = &m_btnReverse;
    CWnd* const closeAll = &m_btnCloseAll;
    if (m_iCloseLong > 0 && m_iCloseShort < 1) {
        MoveCloseLongToClosePlace();
        PanelFamily::ArrangeButtons(*this, {closeLong, reverse}, {place, closeShort}, {closeAll, closeLong, reverse},
                                    {place, closeShort});
    } else if (m_iCloseLong > 0) {
        MoveCloseLongToReversePlace();
        PanelFamily::ArrangeButtons(*this, {closeShort, closeLong}, {place, reverse}, {closeShort, closeLong, closeAll},
                                    {place, reverse});
    } else if (m_iCloseShort < 1) {
        PanelFamily::ArrangeButtons(*this, {place, reverse}, {closeShort, closeLong}, {&m_btnBuy, &m_btnSell},
                                    {place, reverse, closeShort, closeLong, closeAll});
    } else {
        PanelFamily::ArrangeButtons(*this, {closeShort, reverse}, {place, closeLong}, {closeAll, closeShort, reverse},
                                    {place, closeLong});
    }

    for (CWnd* button : {place, static_cast<CWnd*>(&m_btnBuy), static_cast<CWnd*>(&m_btnSell), closeShort, closeLong,
                         reverse, closeAll, static_cast<CWnd*>(&m_btnCancelAll)})
        button->Invalidate();
    RefreshPrices();
}

bool CDlgFastTrade::OnPosChanged(const Json::Value& data)
{
    if (!CZrDlgOrderPanelBase::OnPosChanged(data))
        return false;
    UpdatePosition();
    return true;
}

void CDlgFastTrade::OnBuyMaxOpenClicked()
{
    PanelFamily::TakeOpenable(*this, m_nCloseSide, m_editVolume, m_iMaxOpenBuy);
}

void CDlgFastTrade::OnSellMaxOpenClicked()
{
    PanelFamily::TakeOpenable(*this, m_nCloseSide, m_editVolume, m_iMaxOpenSell);
}

void CDlgFastTrade::OnLongClosableClicked()
{
    PanelFamily::ChooseHeldSide(*this, m_nCloseSide, '0', m_editVolume, OneClick());
}

void CDlgFastTrade::OnShortClosableClicked()
{
    PanelFamily::ChooseHeldSide(*this, m_nCloseSide, '1', m_editVolume, OneClick());
}
