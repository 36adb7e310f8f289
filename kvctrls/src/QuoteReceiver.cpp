#include <KVCtrls/QuoteReceiver.h>

#include <strings.h>

namespace Zarn::Kernel {

void QuoteHandler::SetStock(const Zarn::STKPTR& record)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_record = record;
}

void QuoteHandler::Clear()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_record = Zarn::STKPTR();
}

void QuoteHandler::Detach()
{
    m_detached.store(true);
    Clear();
}

bool QuoteHandler::Wants(const Zarn::QuoteKey& record) const
{
    if (m_detached.load())
        return false;
    std::lock_guard<std::mutex> lock(m_lock);
    return m_record.MarketID >= 0 && m_record.MarketID == record.MarketID &&
           strcasecmp(m_record.ZRCode.c_str(), record.ZRCode.c_str()) == 0;
}

QuoteReceiver::QuoteReceiver() : m_quoteHandler(new QuoteHandler) {}

QuoteReceiver::~QuoteReceiver()
{
    m_quoteHandler->Detach();
}

void QuoteReceiver::OnDynData(const Zarn::STKPTR&, const Json::Value&) {}
void QuoteReceiver::OnDynDataEx(const Zarn::STKPTR&, const Json::Value&) {}
void QuoteReceiver::OnTickData(const Zarn::STKPTR&, const Json::Value&) {}
void QuoteReceiver::OnStatData(const Zarn::STKPTR&, const Json::Value&) {}
void QuoteReceiver::OnStatusData(const Zarn::STKPTR&, const Json::Value&) {}

} // namespace Zarn::Kernel
