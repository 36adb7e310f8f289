#pragma once
// The stand-in host's cloud condition-order book on the engine fixture, with the document the
// add-in's condition-order dialogs send (a buy or sell of rb2505 on its last price).
#include <memory>

#include <json/value.h>
#include <json/writer.h>

#include "../../host/cloud/ConditionOrderBook.h"
#include "EngineFixture.h"

namespace Zarn::Host::Testing {

struct ConditionBookFixture : EngineFixture {
    std::unique_ptr<ConditionOrderBook> book;

    void SetUp() override
    {
        EngineFixture::SetUp();
        book = std::make_unique<ConditionOrderBook>(*engine);
        engine->SetPriceHook([this](const Contract& k) { book->OnPrice(k); });
    }

    // A document whose order of `volume` rb2505 goes when the last price `op` `trigger`.
    static Json::Value Document(const char* op, double trigger, const char* direction, const char* offset,
                                int volume, const Json::Value& category)
    {
        Json::Value doc(Json::objectValue);
        Json::Value key(Json::objectValue);
        key["ExchangeCode"] = "SHFE";
        key["ContractCode"] = "rb2505";
        doc["Contracts"].append(key);
        Json::Value price(Json::objectValue);
        price["Type"] = "最新价";
        price["Operator"] = op;
        price["Value"] = trigger;
        doc["ConditionList"].append(Json::Value(Json::objectValue));
        doc["ConditionList"][0]["Price"] = price;
        Json::Value order(Json::objectValue);
        order["Contract"] = key;
        order["Volume"] = volume;
        order["Direction"] = direction;
        order["OffsetFlag"] = offset;
        order["PriceType"] = "2";
        order["LimitPriceType"] = category;
        order["ExtRawData"]["119"] = "1";
        doc["OrderAction"]["SmartOrder"]["Order"] = order;
        return doc;
    }

    // The wrapper the engine's cloud request carries: the compact document and the binding.
    Json::Value Wrap(const Json::Value& doc) const
    {
        Json::StreamWriterBuilder writer;
        writer["indentation"] = "";
        Json::Value wrapper(Json::objectValue);
        wrapper["conditionValue"] = Json::writeString(writer, doc);
        wrapper["bindID"] = book->BindingOf(account["EAccountID"]);
        wrapper["type"] = "1";
        return wrapper;
    }

    // The book's record of one condition order; null when there is none.
    Json::Value One(int id) const
    {
        Json::Value request(Json::objectValue);
        request["ConditionID"] = id;
        Json::Value list = book->Query(account, request);
        return list.empty() ? Json::Value() : list[0];
    }
};

} // namespace Zarn::Host::Testing
