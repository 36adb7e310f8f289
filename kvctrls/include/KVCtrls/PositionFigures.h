#pragma once
// The quantities an order panel shows for its contract, summed from the engine's position rows:
// held, closable and closable-today per side.
//
//     KVCtrls::PositionFigures f = KVCtrls::SumPositions(rows, '1');   // speculation rows only
//     label = FormatText("可平/今 %d/%d", f.closeLong, f.closeTodayLong);
#include <json/value.h>

namespace KVCtrls {

struct PositionFigures {
    int holdLong = 0;
    int holdShort = 0;
    int closeLong = 0;       // closable, today's and earlier together
    int closeShort = 0;
    int closeTodayLong = 0;  // closable of today's positions
    int closeTodayShort = 0;
};

// Rows: "112" '0' long / '1' short, "135" held, "137" closable, "742" '2' (or "今仓") today,
// "119" hedge flag. Rows of another hedge flag than `hedge` are left out; hedge '\0' takes all.
PositionFigures SumPositions(const Json::Value& rows, char hedge);

} // namespace KVCtrls
