/*
 * Fills a quote key either from a JSON record or from a short text. The record sets four fields,
 * the text two, so a key used again keeps its old Market and Serial after a text reading.
 */
#include "ZarnFrame/QuoteKeys.h"

#include <string>
#include <vector>

#include "ZarnFrame/FieldList.h"
#include "ZarnFrame/JsonAccess.h"
#include "ZarnFrame/TextFormat.h"

void ReadQuoteKey(const Json::Value& value, Zarn::QuoteKey& key)
{
    if (!value.isObject())
        return;
    key.MarketID = JsonGetInt(value, "MarketID", -1);
    key.ZRCode = JsonGetString(value, "ZRCode", "");
    key.Market = JsonGetInt(value, "Market", -1);
    key.Serial = JsonGetInt(value, "Serial", -1);
}

void ParseStockKeyText(std::string_view text, Zarn::QuoteKey& key)
{
    if (!text.empty() && text.front() == '(')
        text.remove_prefix(1);
    if (!text.empty() && text.back() == ')')
        text.remove_suffix(1);
    std::vector<std::string> fields;
    SplitQuoted(text, ",", fields);
    // SplitQuoted drops empty fields before they are counted: "(1,)" has one field and resets the
    // key.
    if (fields.size() == 2) {
        key.MarketID = TextToInt(fields[0]);
        key.ZRCode = fields[1];
    } else {
        key.MarketID = -1;
        key.ZRCode.clear();
    }
}
