// The Dalian self-hedge page's maps from a catalogue shaped as the host gives it: one first-level
// entry per product, its series below it, their contracts below them.
#include <ZarnOptions/DceCodeMaps.h>

#include <map>

#include <gtest/gtest.h>

namespace {

// The tests build small catalogues in memory and check the maps that BuildDceCodeMaps makes of
// them. A test fills the three levels and one Entry per contract code in a FakeCatalogue; the
// builder then asks that catalogue for contracts, details and quotes, and each answer is looked up
// in the Entry of the code. An option has an underlying and a future has none, and this difference
// steers the fake's answers. The flags for the page's own contracts, for quotes and for negative
// prices let a test choose where the builder skips a contract or drops a whole entry.
struct Entry {
    std::string product;
    bool dce = true;
    std::string underlying;   // an option's underlying code ("" for a future)
    std::string underlyingId; // "121" of the option
    bool quoted = true;       // the option's underlying has quotes, or the future has
    bool negative = false;
};

// The fake holds no rules of its own: it only turns the stored entries into the form the interface
// asks for, so the selection under test stays in the builder.
class FakeCatalogue : public DceCatalogue {
public:
    // First-level key to group name; l2 leads from that key to its series, and l3 from a series to
    // its contracts. Futures have no l3 rows, since their second-level keys are the contracts
    // themselves.
    DceCodeMaps::TextMap l1;
    DceCodeMaps::TextListMap l2;
    DceCodeMaps::TextListMap l3;
    std::map<std::string, Entry> contracts;

    void Levels(DceCodeMaps::TextMap& a, DceCodeMaps::TextListMap& b, DceCodeMaps::TextListMap& c) override
    {
        a = l1;
        b = l2;
        c = l3;
    }
    Json::Value Contract(const std::string& code) override
    {
        const auto found = contracts.find(code);
        // An unknown code gives a null value, and Details hands the null on, so the builder can
        // also meet a key that is no contract.
        if (found == contracts.end())
            return Json::Value();
        Json::Value v(Json::objectValue);
        v["ContractCode"] = code;
        v["364"] = found->second.product;
        // A future gets no "121" at all, not an empty one.
        if (!found->second.underlying.empty())
            v["121"] = found->second.underlyingId;
        return v;
    }
    Json::Value Details(const Json::Value& contract) override
    {
        if (contract.isNull())
            return Json::Value();
        Json::Value d(Json::objectValue);
        d["63"] = contract["ContractCode"];
        return d;
    }
    // Goes back from the details to the stored entry through the code in "63". Null details or an
    // unknown code give nullptr, so each caller tests the result first. The pointer leads into
    // contracts and holds as long as that entry is not removed.
    const Entry* Of(const Json::Value& details) const
    {
        const auto found = contracts.find(details["63"].asString());
        return found != contracts.end() ? &found->second : nullptr;
    }
    bool IsDceSelfHedge(const Json::Value& details) override { return Of(details) != nullptr && Of(details)->dce; }
    bool AllowsNegativePrice(const Json::Value& details) override
    {
        return Of(details) != nullptr && Of(details)->negative;
    }
    // A future and an option whose underlying has no quotes both give nullopt.
    std::optional<std::string> QuotedUnderlying(const Json::Value& details) override
    {
        const Entry* e = Of(details);
        if (e == nullptr || e->underlying.empty() || !e->quoted)
            return std::nullopt;
        return e->underlying;
    }
    bool HasQuote(const Json::Value& details) override { return Of(details) != nullptr && Of(details)->quoted; }
    // The prefix keeps options and futures apart as keys, as in "期权:m_o" and "期货:m".
    std::string ProductName(int kind, const std::string& product) override
    {
        return (kind == 0 ? "期权:" : "期货:") + product;
    }
};

using List = std::vector<std::string>;

// The empty underlying is what marks the entry as a future for Contract and QuotedUnderlying.
Entry Future(const char* product, bool quoted = true, bool negative = false)
{
    return Entry{product, true, "", "", quoted, negative};
}

TEST(DceCodeMaps, AnOptionProductGivesItsCodeGroupSeriesAndUnderlyingsOnce)
{
    FakeCatalogue c;
    c.l1 = {{"m_o", "豆粕期权"}};
    c.l2 = {{"m_o", {"m2505", "m2509"}}};
    c.l3 = {{"m2505", {"m2505-C-2900", "m2505-P-2900"}}, {"m2509", {"m2509-C-3000", "m2509-C-3100"}}};
    c.contracts = {
        {"m2505-C-2900", {"m_o", true, "m2505", "u-m2505"}},
        {"m2505-P-2900", {"m_o", true, "m2505", "other id"}}, // the first option met gives the id
        {"m2509-C-3000", {"m_o", true, "m2509", "u-m2509", false}}, // no quotes: not listed
        {"m2509-C-3100", {"m_o", true, "m2509", "u2-m2509"}},
    };
    const DceCodeMaps maps = BuildDceCodeMaps(c);
    EXPECT_EQ(maps.optionProductCodes, (DceCodeMaps::TextMap{{"期权:m_o", "m_o"}}));
    EXPECT_EQ(maps.optionProductGroups, (DceCodeMaps::TextMap{{"期权:m_o", "豆粕期权"}}));
    EXPECT_EQ(maps.optionProductSeries.at("期权:m_o"), (List{"m2505", "m2509"}));
    // Lacking quotes does not remove m2509-C-3000 from its series; it is only passed over when the
    // underlying is determined.
    EXPECT_EQ(maps.optionSeriesContracts.at("m2509"), (List{"m2509-C-3000", "m2509-C-3100"}));
    EXPECT_EQ(maps.optionUnderlyings.at("期权:m_o"), (List{"m2505", "m2509"}));
    // m2505 takes the id of its first option. For m2509 the first option has no quotes, so the id
    // comes from the second, "u2-m2509".
    EXPECT_EQ(maps.underlyingIds, (DceCodeMaps::TextMap{{"m2505", "u-m2505"}, {"m2509", "u2-m2509"}}));
    EXPECT_TRUE(maps.futuresProductCodes.empty());
}

// The second contract would qualify, but the first one decides for the whole entry, so every map
// stays empty.
TEST(DceCodeMaps, AnOptionEntryWhoseFirstContractIsNotThePagesGivesNothing)
{
    FakeCatalogue c;
    c.l1 = {{"sc_o", "原油期权"}};
    c.l2 = {{"sc_o", {"sc2506"}}};
    c.l3 = {{"sc2506", {"sc2506C500", "sc2506C510"}}};
    c.contracts = {{"sc2506C500", {"sc_o", false, "sc2506", "x"}}, {"sc2506C510", {"sc_o", true, "sc2506", "x"}}};
    EXPECT_EQ(BuildDceCodeMaps(c), DceCodeMaps{});
}

TEST(DceCodeMaps, AFuturesEntryGivesOneProductAndANegativePriceEndsIt)
{
    FakeCatalogue c;
    // Futures entries: their second-level keys are contracts with nothing below them.
    c.l1 = {{"a", "豆一"}, {"i", "铁矿石"}, {"m", "豆粕"}, {"x", "重名"}};
    c.l2 = {{"a", {"a2505", "a2509"}}, {"i", {"i2505", "i2509"}}, {"m", {"m2505", "m2509"}}, {"x", {"x2505"}}};
    c.contracts = {
        {"a2505", Future("a", true, true)}, // negative prices: the entry ends here
        {"a2509", Future("a")},
        {"i2505", Future("i", false)},      // no quotes: the next key
        {"i2509", Future("i")},
        {"m2505", Future("m")},
        {"m2509", Future("m")},
        {"x2505", Future("m")}, // the same product again keeps the first values
    };
    const DceCodeMaps maps = BuildDceCodeMaps(c);
    // "a" is missing because a2505 allows negative prices, which ends the entry before a2509 is
    // tried. "i" gets in through i2509 after i2505 was skipped.
    EXPECT_EQ(maps.futuresProductCodes, (DceCodeMaps::TextMap{{"期货:i", "i"}, {"期货:m", "m"}}));
    EXPECT_EQ(maps.futuresProductGroups.at("期货:m"), "豆粕");
    // i2505 is listed although it has no quotes: once a product qualifies, its contracts are taken
    // over whole.
    EXPECT_EQ(maps.futuresProductContracts.at("期货:i"), (List{"i2505", "i2509"}));
    // Entry "x" leads to product m again, yet neither its name nor x2505 replaces what entry "m"
    // stored.
    EXPECT_EQ(maps.futuresProductContracts.at("期货:m"), (List{"m2505", "m2509"}));
    EXPECT_TRUE(maps.optionProductCodes.empty());
}

} // namespace
