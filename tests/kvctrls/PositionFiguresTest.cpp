// Held, closable and closable-today quantities from position rows.
#include <KVCtrls/PositionFigures.h>

#include <json/reader.h>

#include <gtest/gtest.h>

#include "../support/Json.h"

namespace {

using TestSupport::ParseJson;

// Field 112 picks the side, 119 the hedge kind, 135 adds to held and 137 to closable; 742 decides
// whether the closable part also counts for today. For hedge '1' the long rows give 5+2=7 held and
// 3+2=5 closable, but only the row with 742 "2" counts for today: 3.
TEST(PositionFigures, SumsBySideDateAndHedge)
{
    Json::Value rows = ParseJson(R"([
        {"112": "0", "119": "1", "135": "5", "137": "3", "742": "2"},
        {"112": "0", "119": "1", "135": "2", "137": "2", "742": "1"},
        {"112": "1", "119": "1", "135": "4", "137": "4", "742": "今仓"},
        {"112": "1", "119": "3", "135": "9", "137": "9", "742": "2"},
        {"112": "x", "119": "1", "135": "9", "137": "9"},
        "not a row"
    ])");
    // "2" and "今仓" both count as today, '\0' sums the hedge kinds together (short 4+9=13), and
    // side "x" or a row that is no object adds nothing.
    struct Case {
        char hedge;
        KVCtrls::PositionFigures expect;
    } cases[] = {
        {'1', {7, 4, 5, 4, 3, 4}},
        {'3', {0, 9, 0, 9, 0, 9}},
        {'\0', {7, 13, 5, 13, 3, 13}},
        {'2', {}},
    };
    for (const Case& c : cases) {
        KVCtrls::PositionFigures f = KVCtrls::SumPositions(rows, c.hedge);
        EXPECT_EQ(f.holdLong, c.expect.holdLong) << c.hedge;
        EXPECT_EQ(f.holdShort, c.expect.holdShort) << c.hedge;
        EXPECT_EQ(f.closeLong, c.expect.closeLong) << c.hedge;
        EXPECT_EQ(f.closeShort, c.expect.closeShort) << c.hedge;
        EXPECT_EQ(f.closeTodayLong, c.expect.closeTodayLong) << c.hedge;
        EXPECT_EQ(f.closeTodayShort, c.expect.closeTodayShort) << c.hedge;
    }
    EXPECT_EQ(KVCtrls::SumPositions(Json::Value(), '1').holdLong, 0);
}

} // namespace
