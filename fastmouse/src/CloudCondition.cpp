// Cloud condition-order requests: the document, its wrapper and the checks before sending.
#include <ZarnFastMouse/CloudCondition.h>

void DoConditionInsert(CWnd*, const Zarn::STKPTR&, const Json::Value&, const ConditionOrderParam&) {}

void DoConditionModify(CWnd*, const Zarn::STKPTR&, const Json::Value&, const ConditionOrderParam&) {}

Json::Value QueryContractConditions(const Json::Value&, const Json::Value&) { return Json::Value(); }

bool CheckTradeAccountLogin(CWnd*, const Json::Value&, Zarn::Utility::Handle<Zarn::Interface::EntityAccountI>&)
{
    return false;
}

bool CheckAutoStopParam(const Zarn::STKPTR&, const Json::Value&, int) { return false; }
