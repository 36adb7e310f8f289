#pragma once
// Readers of the quote key, the identifying head of the host's contract record.
//
//     Zarn::QuoteKey key;                          // {-1, "", -1, -1}
//     ReadQuoteKey(params["STKPTR"], key);
//     ParseStockKeyText("(1,IF2312)", key);        // MarketID 1, code "IF2312"
#include <string_view>

#include <json/value.h>

#include <ZarnInterface/StkPtr.h>

// From "MarketID", "ZRCode", "Market" and "Serial" (-1, "", -1, -1 when absent or of another
// type). A value that is not an object leaves the key unchanged.
void ReadQuoteKey(const Json::Value& value, Zarn::QuoteKey& key);

// "(MarketID,code)", the parentheses optional: exactly two fields set MarketID (read as a
// decimal integer) and the code; any other text sets -1 and "". Market and Serial stay.
void ParseStockKeyText(std::string_view text, Zarn::QuoteKey& key);

// The same reading under the name the ladder's panels use.
inline void SplitToInts(Zarn::QuoteKey& key, std::string_view text)
{
    ParseStockKeyText(text, key);
}
