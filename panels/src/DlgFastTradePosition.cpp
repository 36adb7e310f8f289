// The fast panel's positions: the held quantities under the trade buttons, which of 平仓, 平多
// and 平空 stands on the close place and whether 平多 takes the reverse place, a position chosen
// by double-clicking its label, and the openable quantities taken by a double-click.
#include <ZarnPanels/DlgFastTrade.h>

#include <ZarnFrame/JsonAccess.h>
#include <ZarnPanels/FamilyControls.h>
#include <ZarnPanels/OrderFamily.h>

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
    return {m_btnBuy,        m_btnSell,    m_btnClosePlace, m_btnCloseLong,
            m_btnCloseShort, m_btnReverse, m_btnCloseAll,   m_btnCancelAll};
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

    const PanelFamily::OneClickButtons buttons = OneClick();
    // Nothing held: 平仓 and 反手 keep the column's places, disabled; the trade buttons open.
    if (!PanelFamily::ArrangeByHoldings(*this, buttons))
        PanelFamily::ArrangeButtons(
            *this, {&m_btnClosePlace, &m_btnReverse}, {&m_btnCloseShort, &m_btnCloseLong}, {&m_btnBuy, &m_btnSell},
            {&m_btnClosePlace, &m_btnReverse, &m_btnCloseShort, &m_btnCloseLong, &m_btnCloseAll});
    PanelFamily::RedrawOneClick(buttons);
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
