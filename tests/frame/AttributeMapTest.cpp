/*
 * Checks reading typed values from a map of texts: a missing key gives an empty string, 0 or
 * false, and text that is no number gives 0.
 */
#include "ZarnFrame/AttributeMap.h"

#include <gtest/gtest.h>

namespace {

TEST(AttributeMapTest, Getters)
{
    const AttributeMap map{{"Type", "CWDlgTradeMini"}, {"PageHwnd", "1234"}, {"加粗", "TRUE"},
        {"斜体", "yes"}, {"Bad", "x1"}};
    EXPECT_EQ(MapGetString(map, "Type"), "CWDlgTradeMini");
    EXPECT_EQ(MapGetString(map, "Missing"), "");
    EXPECT_EQ(MapGetInt(map, "PageHwnd"), 1234);
    EXPECT_EQ(MapGetInt(map, "Bad"), 0);
    EXPECT_EQ(MapGetInt(map, "Missing"), 0);
    // Capital TRUE counts as true, but "yes" does not.
    EXPECT_TRUE(MapGetBool(map, "加粗"));
    EXPECT_FALSE(MapGetBool(map, "斜体"));
    EXPECT_FALSE(MapGetBool(map, "Missing"));
}

} // namespace
