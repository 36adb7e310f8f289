#include "AccountLists.h"

#include <ZarnHost/Host.h>

namespace Zarn::Host {

namespace {

constexpr ListColumn kPositionColumns[] = {
    {"合约", 96}, {"多空", 44}, {"持仓", 52, true}, {"可平", 52, true},
    {"今昨", 44}, {"均价", 80, true}, {"浮动盈亏", 96, true},
};

constexpr ListColumn kOrderColumns[] = {
    {"合约", 96}, {"买卖", 44}, {"开平", 48}, {"价格", 80, true},
    {"委托", 48, true}, {"成交", 48, true}, {"状态", 72}, {"时间", 72},
};

std::string Text(const Json::Value& record, const char* key)
{
    const Json::Value& value = record.isObject() ? record[key] : Json::Value::nullSingleton();
    return value.isString() ? value.asString() : value.isNumeric() ? value.asString() : std::string();
}

char First(const Json::Value& record, const char* key)
{
    const std::string text = Text(record, key);
    return text.empty() ? '\0' : text[0];
}

std::string OffsetText(char offset)
{
    switch (offset) {
    case '0': return "开仓";
    case '1': return "平仓";
    case '2': return "平今";
    case '3': return "平昨";
    default: return "";
    }
}

} // namespace

ListRow PositionRowTexts(const Json::Value& p)
{
    const char date = First(p, "742");
    return {Text(p, "63"),
            First(p, "112") == '1' ? "空" : "多",
            Text(p, "135"),
            Text(p, "137"),
            date == '2' ? "今" : date == '1' ? "昨" : "",
            Text(p, "136"),
            Text(p, "FloatProfit")};
}

ListRow OrderRowTexts(const Json::Value& o)
{
    return {Text(o, "63"),        First(o, "112") == '1' ? "卖" : "买", OffsetText(First(o, "117")),
            Text(o, "129"),       Text(o, "130"),                      Text(o, "113"),
            Text(o, "157"),       Text(o, "159")};
}

bool AccountList::Create(HWND parent, int id, Host& host, Kind kind)
{
    m_kind = kind;
    m_engine = host.Apis().Find<Zarn::Interface::ZRXEngineI>(std::string(Zarn::Interface::kServicePrefix) + "ZRXEngine");
    const bool made = kind == Kind::Positions ? m_table.Create(parent, id, kPositionColumns)
                                              : m_table.Create(parent, id, kOrderColumns);
    if (made)
        Refresh();
    return made;
}

void AccountList::Refresh()
{
    Json::Value records(Json::arrayValue);
    if (m_engine != nullptr) {
        const Json::Value account = m_engine->GetCurrentAccount();
        if (!account.isNull()) {
            Json::Value found;
            if (m_kind == Kind::Positions) {
                m_engine->QueryPositions(found, account, Json::Value(), Json::Value());
            } else {
                Json::Value options;
                options["CanBeCancelled"] = true;
                m_engine->QueryOrders(found, account, Json::Value(), options);
            }
            if (found.isArray())
                records = std::move(found);
        }
    }
    std::vector<ListRow> rows;
    for (const Json::Value& record : records)
        rows.push_back(m_kind == Kind::Positions ? PositionRowTexts(record) : OrderRowTexts(record));
    m_records = std::move(records);
    m_table.SetRows(rows);
}

const Json::Value& AccountList::Record(int row) const
{
    if (row < 0 || static_cast<Json::ArrayIndex>(row) >= m_records.size())
        return Json::Value::nullSingleton();
    return m_records[static_cast<Json::ArrayIndex>(row)];
}

} // namespace Zarn::Host
