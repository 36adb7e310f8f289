#pragma once
// Cloud condition orders: the orders a cloud account keeps on its server, which sends them when the
// contract's latest price reaches their trigger. The add-in builds one condition-order document,
// wraps it and hands it to the trading engine's cloud request; it keeps no state of its own.
//
//     ConditionOrderParam param;
//     param.iAmount = 2;
//     param.iDestDirect = '0';
//     param.fRealPrice = 3500;
//     param.chHedgeFlag = u'1';
//     DoConditionInsert(owner, contract, account, param);    // checks, shows why it stops
#include <cstdint>

#include <json/value.h>

#include <ZarnInterface/EntityAccountI.h>
#include <ZarnInterface/StkPtr.h>
#include <ZarnPlatform/AfxWnd.h>
#include <ZarnUtility/Handle.h>

// The request record of one condition order; filled by the caller, only read by the requests.
struct ConditionOrderParam {
    std::int32_t iConditionID = 0; // 0 for a new order
    std::int32_t iAmount = 0;
    std::int32_t iDestDirect = 0;  // '0' buy, '1' sell
    double fRealPrice = 0.0;       // trigger price in displayed units
    bool bAutoStopLoss = false;    // honoured for an opening order only
    bool bClosePosition = false;
    bool bCloseTodayFirst = false; // the automatic stop closes today's position first
    char16_t chHedgeFlag = 0;      // '1' speculation, '2' arbitrage, '3' hedging; the insert reads it
};

// Sends a new condition order ("AddConditionOrder") after the login, engine, cloud and contract checks.
void DoConditionInsert(CWnd* owner, const Zarn::STKPTR& contract, const Json::Value& account,
                       const ConditionOrderParam& param);

// Sends the order `param.iConditionID` again, built afresh from the record ("ModifyConditionOrder").
void DoConditionModify(CWnd* owner, const Zarn::STKPTR& contract, const Json::Value& account,
                       const ConditionOrderParam& param);

// The account's condition orders for a contract ({"ContractCode", "ExchangeCode"}); null when the
// account manager or the account is missing.
Json::Value QueryContractConditions(const Json::Value& account, const Json::Value& contract);

// The common first check: an account manager, and a trading account logged in. Shows why not.
bool CheckTradeAccountLogin(CWnd* owner, const Json::Value& account,
                            Zarn::Utility::Handle<Zarn::Interface::EntityAccountI>& accountObject);

// Whether automatic stop-loss/take-profit parameters exist for the contract and a side ('0' or '1').
bool CheckAutoStopParam(const Zarn::STKPTR& contract, const Json::Value& account, int side);
