#pragma once
// Reading JSON that comes from outside the host: data files, the settings file, documents
// handed in by the add-in. Every failure is a message that names what was read, never an
// exception: nesting beyond the reader's limit, text after the value, a file that is not a
// regular file (a FIFO would block, /dev/zero would never end) or one larger than the limit.
//
//     Json::Value contracts;
//     std::string error;
//     if (!ReadJsonObjectFile(dir + "/contracts.json", contracts, error)) ... // error names the file
#include <cstddef>
#include <string>
#include <string_view>

#include <json/value.h>

namespace Zarn::Host {

// Deeper nesting is refused by the reader with a message.
constexpr int kJsonNestingLimit = 1000;
// The largest file the host reads as JSON.
constexpr std::size_t kJsonFileLimit = 16u << 20;

// One JSON value and nothing after it but blanks. False with `error` set (without a trailing
// line feed) otherwise.
bool ParseJsonText(std::string_view text, Json::Value& value, std::string& error);

enum class FileReadError { None, Missing, NotRegular, TooLarge, Unreadable };

// The whole of a regular file of at most `limit` bytes; links are followed. `error` names the
// path and the reason.
FileReadError ReadRegularFile(const std::string& path, std::size_t limit, std::string& text, std::string& error);

// A JSON object from a file: ReadRegularFile, then ParseJsonText; `error` names the path.
bool ReadJsonObjectFile(const std::string& path, Json::Value& value, std::string& error);

// The JSON object in `path`; an empty object, and `problem` set, when it cannot be read.
Json::Value ReadJsonFile(const std::string& path, std::string& problem);

} // namespace Zarn::Host
