// The quote records callers read by byte offset, and the trading headers standing alone.
#include <ZarnInterface/ActiveStkServiceI.h>
#include <ZarnInterface/AdvanceDataSvcI.h>
#include <ZarnInterface/BaseQuoteDataSvcI.h>
#include <ZarnInterface/CloudServiceI.h>
#include <ZarnInterface/EntityAccountI.h>
#include <ZarnInterface/EntityAccountMgrI.h>
#include <ZarnInterface/OptionsDataSvcI.h>
#include <ZarnInterface/ZRXContractI.h>
#include <ZarnInterface/ZRXEngineI.h>

#include <cstring>

#include <gtest/gtest.h>

namespace Zarn::Interface {
namespace {

TEST(MarketQuoteRecord, ANewSnapshotIsAllZeroes)
{
    // Callers create the record and read fields the host may not fill.
    alignas(QuoteSnapshot) unsigned char raw[sizeof(QuoteSnapshot)];
    std::memset(raw, 0xA5, sizeof raw);
    auto* s = new (raw) QuoteSnapshot();
    unsigned char zero[sizeof(QuoteSnapshot)] = {};
    EXPECT_EQ(std::memcmp(raw, zero, sizeof raw), 0);
    s->~QuoteSnapshot();
}

TEST(MarketQuoteRecord, TheEntryKeepsItsPriceScaleAtByte80)
{
    ContractQuote q;
    q.PriceScale = 100;
    std::int32_t at80 = 0;
    std::memcpy(&at80, reinterpret_cast<const char*>(&q) + 80, sizeof at80);
    EXPECT_EQ(at80, 100);
}

} // namespace
} // namespace Zarn::Interface
