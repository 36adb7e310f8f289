// Where the text engine finds res/fonts.conf: an explicit setting first, then beside the
// library (build/<cfg>/bin reaches the source tree's res/).
#include "../../platform/gdi/FontsConf.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(GdiFontsConfTest, SettingWinsAndOtherwiseTheTreesFileIsFound)
{
    fs::path own = fs::path(::testing::TempDir()) / "gdi_fonts_test.conf";
    std::ofstream(own) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    ASSERT_EQ(setenv("ZARN_FONTS_CONF", own.c_str(), 1), 0);
    EXPECT_EQ(fs::path(Zarn::Platform::Gdi::FindFontsConf()), fs::weakly_canonical(own));

    // A setting that names no file is passed over.
    ASSERT_EQ(setenv("ZARN_FONTS_CONF", "/nonexistent/fonts.conf", 1), 0);
    std::string found = Zarn::Platform::Gdi::FindFontsConf();
    unsetenv("ZARN_FONTS_CONF");
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(fs::path(found).filename(), "fonts.conf");
    EXPECT_EQ(fs::path(found).parent_path().filename(), "res");
    // It is the file this tree keeps, whatever the working directory.
    std::ifstream in(found);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("WenQuanYi Micro Hei"), std::string::npos);
    EXPECT_NE(text.find("宋体"), std::string::npos);
    fs::remove(own);
}

} // namespace
