/*
 * Ties a unique directory to the lifetime of a TempDir object: the constructor makes it, Path
 * turns names into full paths inside it, and Write and Read go through Path.
 */
#pragma once
// A fresh folder for one test, removed with everything in it afterwards.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace Zarn::Host::Testing {

class TempDir {
public:
    TempDir()
    {
        // mkdtemp overwrites the six X characters in place, so it needs a writable string. The
        // name is stored only if the call succeeds.
        std::string pattern = (std::filesystem::temp_directory_path() / "zarn-host-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr)
            m_path = pattern;
    }
    ~TempDir()
    {
        // The overload with an error code does not throw on a failed removal, which matters inside
        // a destructor.
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    // A copy would share the path, and whichever object died first would delete the folder under
    // the other.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string Path(const std::string& name = "") const { return name.empty() ? m_path : m_path + "/" + name; }

    void Write(const std::string& name, const std::string& content) const
    {
        // The stream is a temporary, so the file is flushed and closed by the end of the statement
        // and can be read at once.
        std::ofstream(Path(name), std::ios::binary) << content;
    }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(Path(name), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::string m_path;
};

} // namespace Zarn::Host::Testing
