// Arbitrary JSON texts as the host might send them in a notification, a record or a setting:
// every reader of the framework must give its defaults and never crash, whatever the members
// and their types. Each member is read under every key the panels use and as each key type.
#include <json/reader.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ZarnFrame/CodeTables.h"
#include "ZarnFrame/ContractKey.h"
#include "ZarnFrame/FieldList.h"
#include "ZarnFrame/JsonAccess.h"
#include "ZarnFrame/Log.h"
#include "ZarnFrame/QuoteKeys.h"
#include "ZarnFrame/TextFormat.h"
#include "ZarnFrame/Theme.h"
#include "ZarnFrame/Utf8.h"

namespace {

const char* const kKeys[] = {"54", "63", "112", "117", "119", "129", "130", "3", "1", "2", "5", "230", "261", "981",
    "RawContent", "ExchangeCode", "ContractCode", "MarketID", "ZRCode", "Market", "Serial", "STKPTR", "HWND",
    "OrdersToWithdraw", "NewOrder", "Options", "SubscribeNow", "ActiveStock", "ChangeTypeEnabled", ""};

// Texts go through every text reader the panels feed host texts to.
void ReadText(const std::string& text)
{
    (void)IsNumeric(text);
    (void)TextToInt(text);
    (void)TextToDouble(text);
    (void)ParseSizeText(text, 100);
    (void)ParseSizeText(text, -1);
    (void)CountCodePoints(text);
    (void)PriceModeText(text);
    (void)CloseFlagForPosition(text);
    (void)OffsetFlagText(FirstCodePoint(text));
    std::string out;
    GetField(text, out, 260, 2, '-');
    (void)CountFields(text, '|');
    GetListItem(text, out, 32, 2, 2);
    std::vector<std::string> parts;
    SplitQuoted(text, ",", parts);
    Zarn::QuoteKey key;
    ParseStockKeyText(text, key);
    // Theme attributes are host texts too.
    (void)ParseColor({{"Color", text}}, "Color");
    (void)ParseFontDescription({{"大小", text}, {"加粗", text}, {"字体", text}});
}

void ReadValue(const Json::Value& value, int depth)
{
    for (const char* key : kKeys) {
        (void)JsonGetValue(value, key, Json::Value());
        ReadText(JsonGetString(value, key, ""));
        (void)JsonGetBool(value, key, true);
        (void)JsonGetInt(value, key, -1);
        (void)JsonHasMember(value, Json::Value(key));
    }
    (void)JsonValueToText(value);
    (void)MakeContractKey(value);
    (void)StepFuncIdIn(MSG_STEP_DATA, value, {0, 6021, 56005});
    Zarn::QuoteKey key;
    ReadQuoteKey(value, key);
    // Without a log service these only build their lines.
    LogOrderRequest(value, value, "行权");
    LogPositionRequest(value, value, "自对冲");
    if (value.isString())
        ReadText(value.asString());
    if (depth > 3 || !(value.isObject() || value.isArray()))
        return;
    for (const Json::Value& member : value) {
        (void)JsonHasMember(value, member);
        ReadValue(member, depth + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const char* begin = reinterpret_cast<const char*>(data);
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value value;
    std::string errors;
    try {
        // The parser is the JSON library's; only values it accepts reach the add-in.
        if (!reader->parse(begin, begin + size, &value, &errors))
            return 0;
    } catch (const std::exception&) {
        return 0;
    }
    ReadValue(value, 0);
    // The raw bytes as a text too: host texts are not always well-formed UTF-8.
    ReadText(std::string(begin, size));
    return 0;
}
