#pragma once
// The toolbar bar inside a frame window wide enough for its row, with the stand-in host behind
// it (the order panels' fixture), a quote and the contract rb2505 given.
#include <ZarnBars/DlgFutureMini.h>

#include "../panels/PanelFixture.h"

namespace BarTesting {

class BarFixture : public PanelTesting::PanelFixtureOf<CDlgFutureMini, IDD_FUTURE_MINI> {
protected:
    void SetUp() override
    {
        PanelFixtureOf::SetUp();
        // The frame of the shared fixture is an order panel's size; the bar is one long row.
        CRect bar;
        panel->GetWindowRect(&bar);
        frame->SetWindowPos(nullptr, 0, 0, bar.Width() + 8, bar.Height() + 8, SWP_NOMOVE | SWP_NOZORDER);
        PushQuote("SHFE", "rb2505", 3119, 3121, 3120);
        GiveContract("rb2505");
    }

    bool Enabled(int id) const { return ::IsWindowEnabled(Control(id)) != FALSE; }

    // A row of the host's position list of rb2505.
    static Json::Value PositionRow(const char* side, const char* date, const char* closable)
    {
        Json::Value row(Json::objectValue);
        row["54"] = "SHFE";
        row["63"] = "rb2505";
        row["112"] = side;
        row["742"] = date;
        row["119"] = "1";
        row["137"] = closable;
        return row;
    }
    void DoubleClickRow(const Json::Value& row)
    {
        Json::Value options(Json::objectValue);
        options["ListDblClicked"] = true;
        options["RowData"] = row;
        GiveContract("rb2505", options);
    }
};

} // namespace BarTesting
