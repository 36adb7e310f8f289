// Arbitrary bytes as the settings file: loading must end (a file set aside, or loaded) without
// throwing, the store must answer for any section and key, and a change must reach the file
// as a settings file the next session loads as it was written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <ZarnHost/SettingsStore.h>

namespace {

const std::string& Folder()
{
    static const std::string* folder = [] {
        // In memory where the machine has it: every save syncs its file, which a disk makes slow.
        std::error_code error;
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string pattern = (base / "zarn-fuzz-settings-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        auto* made = new std::string(pattern);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(Folder(), ignored);
        });
        return made;
    }();
    return *folder;
}

Json::Value Defaults()
{
    Json::Value defaults;
    defaults["快鼠配置"]["平今优先"] = true;
    defaults["期货下单设置"]["下单无需确认"] = false;
    return defaults;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = Folder() + "/settings.json";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Json::Value loaded;
    {
        Zarn::Host::SettingsStore store(path, Defaults());
        const auto result = store.Load();
        for (const char* section : {"快鼠配置", "期货下单设置", "", "0"}) {
            (void)store.Section(section);
            (void)store.Get(section, "平今优先");
            (void)store.Get(section, "");
        }
        if (result == Zarn::Host::SettingsStore::LoadResult::Unreadable)
            std::abort(); // a regular file of this size is loaded or set aside, never refused
        if (!store.Set("快鼠配置", "按钮量1", 5))
            std::abort();
        loaded = store.Section("快鼠配置");
    }
    Zarn::Host::SettingsStore again(path, Defaults());
    if (again.Load() != Zarn::Host::SettingsStore::LoadResult::Loaded || again.Section("快鼠配置") != loaded)
        std::abort();
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), error))
        std::filesystem::remove(entry.path(), error);
    return 0;
}
