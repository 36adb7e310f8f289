#pragma once
// A JSON value packed into one contiguous buffer and rebuilt from it.
//
// A Json::Value is a tree of separately allocated nodes. Handing one to another thread makes
// that thread chase pointers into memory another core wrote (a cache miss per node) and free
// memory another thread allocated. Packed, the hand-over moves a few cache lines that the
// reader streams through, and the rebuilt value is the reader's own memory.
//
// The packing keeps every type JsonCpp tells apart (signed and unsigned integers, reals bit
// for bit, strings and keys with embedded NULs, object members in key order); comments are
// not carried.
#include <string>
#include <string_view>

#include <json/value.h>

namespace Zarn::Kernel::FlatJson {

// Replaces the contents of `out` (its capacity is kept) with the packed form of `value`.
void Pack(const Json::Value& value, std::string& out);

// Rebuilds a packed value into `out`. Whatever `out` already holds of the same structure
// (objects with the same keys, arrays, equal texts) is kept and its memory reused, so a value
// handed back after use is refilled without allocating anew. False, with `out` null, when
// `packed` is not a whole packed value.
bool Unpack(std::string_view packed, Json::Value& out);

} // namespace Zarn::Kernel::FlatJson
