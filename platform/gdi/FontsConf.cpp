/*
 * Builds a list of candidate paths in order of preference, takes the first that is a regular file
 * and layers it over the system Fontconfig setup. Finding and loading meet only in a path string:
 * an empty one means nothing was found, and loading goes on with the system setup alone. The
 * filesystem probes report through error codes, so a missing or unreadable path moves the search
 * on to the next candidate.
 */
#include "FontsConf.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace Zarn::Platform::Gdi {
namespace {

namespace fs = std::filesystem;

void AddBesides(std::vector<fs::path>& out, const fs::path& file)
{
    // An empty path means the module was not located; without this test the relative entries would
    // resolve against the working directory.
    if (file.empty())
        return;
    fs::path dir = file.parent_path();
    out.push_back(dir / "fonts.conf");
    out.push_back(dir / ".." / "share" / "zarn" / "fonts.conf");
    out.push_back(dir / ".." / ".." / ".." / "res" / "fonts.conf");
}

fs::path ThisLibrary()
{
    Dl_info info{};
    // dladdr names the module that contains an address, so a function defined here leads to this
    // library's own file.
    if (dladdr(reinterpret_cast<void*>(&FindFontsConf), &info) && info.dli_fname)
        return fs::path(info.dli_fname);
    return {};
}

fs::path ThisProgram()
{
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe;
}

} // namespace

std::string FindFontsConf()
{
    std::vector<fs::path> candidates;
    if (const char* env = std::getenv("ZARN_FONTS_CONF"); env && *env)
        candidates.emplace_back(env);
    AddBesides(candidates, ThisLibrary());
    AddBesides(candidates, ThisProgram());
    candidates.emplace_back(fs::path("res") / "fonts.conf");
    // This file is platform/gdi/FontsConf.cpp of the source tree.
    candidates.push_back(fs::path(__FILE__).parent_path() / ".." / ".." / "res" / "fonts.conf");
    for (const auto& c : candidates) {
        std::error_code ec;
        if (fs::is_regular_file(c, ec))
            return fs::weakly_canonical(c, ec).string();
    }
    return {};
}

FcConfig* LoadFontConfig(const std::string& fontsConf)
{
    FcConfig* config = FcInitLoadConfig();
    if (!config)
        config = FcConfigCreate();
    if (!fontsConf.empty())
        FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(fontsConf.c_str()), FcTrue);
    // Built after parsing, so that font directories named by the extra file are scanned too.
    FcConfigBuildFonts(config);
    return config;
}

} // namespace Zarn::Platform::Gdi
