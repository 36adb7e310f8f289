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
};

} // namespace BarTesting
