#pragma once
// An order panel inside a frame window, with the stand-in host's trading engine behind it:
// logged in, the centres delivered by the test (Settle), the window system on a manual clock,
// and the order confirmation answered by the automation hook. PanelFixture holds a traditional
// panel, SpeedPanelFixture a lightning one, ThreePanelFixture a three-key one, FastPanelFixture
// a fast one.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <json/value.h>

#include <KVCtrls/ZrDlg2.h>
#include <ZarnHost/Host.h>
#include <ZarnPanels/DlgFastTrade.h>
#include <ZarnPanels/DlgTradeNormal.h>
#include <ZarnPanels/DlgTradeSpeed.h>
#include <ZarnPanels/DlgTradeThree.h>
#include <ZarnPlatform/Testing.h>
#include <ZarnPlatform/Windows.h>

#include "../host/TempDir.h"
#include "RecordingEngine.h"

namespace PanelTesting {

class OrderPanelFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Delivers what the centres hold and runs the window's queue until both are quiet.
    void Settle();

    HWND Control(int id) const;
    // A key pressed and released, run through the pre-translation of the host's message loop.
    void PressKeyInLoop(UINT key);
    // A press and release in the middle of a control, then Settle.
    void ClickControl(int id);
    void DoubleClickControl(int id);
    // A control's rectangle in the panel's client coordinates.
    CRect PanelRect(HWND hwnd) const;
    bool Checked(int id) const;
    bool Visible(int id) const;
    std::string Text(int id) const;
    // Typed into the contract picker as a person would (the picker's own text is replaced).
    void TypeContract(const std::string& code);
    // The panel takes the contract as the host gives it (the host's contract switch).
    void GiveContract(const std::string& code, const Json::Value& options = Json::Value());
    Zarn::STKPTR Record(const std::string& code) const;
    // The quantity box's text replaced by `text` as typed.
    void TypeQuantity(const std::string& text);
    void TypePrice(const std::string& text);
    // Empties the box's edit, clicks into it as a person would and types.
    void TypeInto(HWND edit, const std::string& text);

    // A quote of one level each side, in display prices.
    void PushQuote(const std::string& exchange, const std::string& code, double bid, double ask, double last);
    // Opens a position of `volume` on `direction` ('0' long, '1' short) by trading against the
    // book the test set, then lets the panel hear of it.
    void OpenPosition(const std::string& exchange, const std::string& code, char direction, int volume, double price);

    // The host's position list double-clicked on a row of `code`: side "112", date "742",
    // closable "137", speculation.
    void DoubleClickPositionRow(const std::string& exchange, const std::string& code, const char* side,
                                const char* date, const char* quantity);

    // The order JSON of each InsertOrderWithConfirmProcess since the test began.
    std::vector<Json::Value> Orders() const;
    std::vector<Json::Value> InsertCalls() const;
    // "产品参数"/"期货"/key in the host's settings.
    void SetFuturesSetting(const std::string& key, const Json::Value& value);

    Zarn::Host::Testing::TempDir dir;
    std::int64_t nowMs = 1741915800000; // 2025-03-14 09:30 China Standard Time
    std::unique_ptr<Zarn::Platform::Testing::ManualClock> clock;
    std::unique_ptr<Zarn::Host::Host> host;
    Zarn::Utility::Handle<RecordingEngine> engine;
    Json::Value account;
    INT_PTR confirmAnswer = IDOK;
    std::vector<Zarn::Platform::Testing::ModalInfo> boxes; // message boxes shown
    std::unique_ptr<Zarn::Platform::Testing::ModalAnswerer> answerer;
    std::unique_ptr<CZrDlg2> frame;

    // The panel of the fixture, created inside `frame`, and its boxes.
    virtual bool MakePanel() = 0;
    virtual void DropPanel() = 0;
    virtual CZrDlgOrderPanelBase* Panel() const = 0;
    virtual HWND PickerEdit() const = 0;
    virtual HWND QuantityEdit() const = 0;
    virtual HWND PriceEdit() const = 0;
};

// A panel of class P made from template `Id` as its creators make it.
template <class P, UINT Id>
class PanelFixtureOf : public OrderPanelFixture {
protected:
    static constexpr UINT kTemplate = Id;
    std::unique_ptr<P> panel;

    bool MakePanel() override
    {
        panel = std::make_unique<P>(Id, frame.get(), account);
        panel->SetAccountID(account);
        return panel->Create(Id, frame.get()) != FALSE;
    }
    void DropPanel() override
    {
        if (panel && panel->GetSafeHwnd() != nullptr)
            panel->DestroyWindow();
        panel.reset();
    }
    CZrDlgOrderPanelBase* Panel() const override { return panel.get(); }
    HWND PickerEdit() const override { return panel->m_cmbContract.GetEditWnd(); }
    HWND QuantityEdit() const override { return panel->m_editVolume.GetEditWnd(); }
    HWND PriceEdit() const override { return panel->m_editPrice.GetEditWnd(); }
};

using PanelFixture = PanelFixtureOf<CDlgTradeNormal, 2905>;
using SpeedPanelFixture = PanelFixtureOf<CDlgTradeSpeed, 2902>;
using ThreePanelFixture = PanelFixtureOf<CDlgTradeThree, 2903>;
using FastPanelFixture = PanelFixtureOf<CDlgFastTrade, 4026>;

} // namespace PanelTesting
