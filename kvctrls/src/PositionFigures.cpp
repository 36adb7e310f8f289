/*
 * Adds up held and closable quantities of position rows, separately for long and short, and counts
 * the part closable as today's position once more on its own. Rows that are not objects or have no
 * direction of '0' or '1' are left out.
 */
#include <KVCtrls/PositionFigures.h>

#include <ZarnFrame/CodeTables.h>
#include <ZarnFrame/FieldIds.h>
#include <ZarnFrame/TextFormat.h>

namespace KVCtrls {

namespace {

std::string Text(const Json::Value& row, const char* key)
{
    const Json::Value& v = row[key];
    return v.isString() ? v.asString() : (v.isNumeric() ? v.asString() : std::string());
}

} // namespace

PositionFigures SumPositions(const Json::Value& rows, char hedge)
{
    PositionFigures f;
    if (!rows.isArray())
        return f;
    for (const Json::Value& row : rows) {
        if (!row.isObject())
            continue;
        const std::string rowHedge = Text(row, FID_HEDGE_FLAG);
        // A hedge of '\0' takes all rows, and a row without a hedge flag is counted under any
        // hedge asked for.
        if (hedge != '\0' && !rowHedge.empty() && rowHedge[0] != hedge)
            continue;
        const std::string direction = Text(row, FID_DIRECTION);
        if (direction.empty() || (direction[0] != '0' && direction[0] != '1'))
            continue;
        const bool isLong = direction[0] == '0';
        const int held = TextToInt(Text(row, FID_POSITION_VOLUME));
        const int closable = TextToInt(Text(row, FID_CLOSABLE_VOLUME));
        const bool today = CloseFlagForPosition(Text(row, FID_POSITION_DATE)) == "2";
        (isLong ? f.holdLong : f.holdShort) += held;
        (isLong ? f.closeLong : f.closeShort) += closable;
        // A subset of the totals, not an addition: closable rows of 3 for today and 2 for earlier
        // give closeLong 5 and closeTodayLong 3.
        if (today)
            (isLong ? f.closeTodayLong : f.closeTodayShort) += closable;
    }
    return f;
}

} // namespace KVCtrls
