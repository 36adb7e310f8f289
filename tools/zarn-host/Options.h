#pragma once
// The command line of zarn-host.
#include <string>
#include <vector>

namespace Zarn::Host {

// The range of --snapshot-every, in seconds: faster would spend the session on pictures.
constexpr double kSnapshotEveryMin = 0.2;
constexpr double kSnapshotEveryMax = 3600;

struct Options {
    std::string component;     // the library to load; empty: next to the program
    std::string config;        // --config
    std::string log;           // --log
    std::string data;          // --data
    std::string transcript;    // --transcript
    std::string script;        // --script: run it and exit
    std::vector<std::string> open;      // --open TYPE (live mode)
    std::vector<std::string> instructs; // --instruct NAME (live mode)
    double snapshotEvery = 0;  // --snapshot-every SECONDS
    std::string snapshots;     // --snapshots DIR
    std::string login;         // --login ACCOUNT (live mode; the password comes from the environment or stdin)
    bool headless = false;     // --headless: a live session shows no windows even on a desktop
    bool help = false;
};

// False with `error` set for an unknown option, a missing or malformed value.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error);
std::string HelpText();

} // namespace Zarn::Host
