#include <ZarnFrame/FlatJson.h>

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <functional>
#include <unordered_map>

namespace Zarn::Kernel::FlatJson {
namespace {

// One tag byte per value, then its body: integers and reals as their 8 bytes, lengths and
// counts as 8 bytes, string bytes as they are.
enum Tag : char { kNull, kInt, kUInt, kReal, kString, kFalse, kTrue, kArray, kObject };

// Deeper than the reader accepts when it parses a text; a packed buffer never nests more.
constexpr int kMaxDepth = 10000;

template <class N>
void PutNumber(std::string& out, N n)
{
    char bytes[sizeof(N)];
    std::memcpy(bytes, &n, sizeof(N));
    out.append(bytes, sizeof(N));
}

void PutText(std::string& out, const char* begin, const char* end)
{
    PutNumber(out, static_cast<std::uint64_t>(end - begin));
    out.append(begin, end);
}

void PackInto(const Json::Value& value, std::string& out)
{
    switch (value.type()) {
    case Json::nullValue:
        out.push_back(kNull);
        return;
    case Json::intValue:
        out.push_back(kInt);
        PutNumber(out, static_cast<std::int64_t>(value.asLargestInt()));
        return;
    case Json::uintValue:
        out.push_back(kUInt);
        PutNumber(out, static_cast<std::uint64_t>(value.asLargestUInt()));
        return;
    case Json::realValue:
        out.push_back(kReal);
        PutNumber(out, value.asDouble());
        return;
    case Json::stringValue: {
        out.push_back(kString);
        const char* begin = nullptr;
        const char* end = nullptr;
        value.getString(&begin, &end);
        PutText(out, begin, end);
        return;
    }
    case Json::booleanValue:
        out.push_back(value.asBool() ? kTrue : kFalse);
        return;
    case Json::arrayValue:
        out.push_back(kArray);
        PutNumber(out, static_cast<std::uint64_t>(value.size()));
        for (Json::ArrayIndex i = 0; i < value.size(); ++i)
            PackInto(value[i], out);
        return;
    case Json::objectValue:
        out.push_back(kObject);
        PutNumber(out, static_cast<std::uint64_t>(value.size()));
        // The keys together, then the values: the reader finds an object of a shape it has
        // seen by the key block alone.
        const auto last = value.end();
        for (auto it = value.begin(); it != last; ++it) {
            const char* end = nullptr;
            const char* begin = it.memberName(&end);
            PutText(out, begin, end);
        }
        for (auto it = value.begin(); it != last; ++it)
            PackInto(*it, out);
        return;
    }
}

class Reader {
public:
    explicit Reader(std::string_view in) : m_at(in.data()), m_end(in.data() + in.size()) {}

    bool AtEnd() const { return m_at == m_end; }

    bool Value(Json::Value& out, int depth)
    {
        if (m_at == m_end || depth > kMaxDepth)
            return false;
        char tag = *m_at++;
        switch (tag) {
        case kNull:
            out = Json::Value();
            return true;
        case kInt:
            return Scalar<std::int64_t, Json::LargestInt>(out);
        case kUInt:
            return Scalar<std::uint64_t, Json::LargestUInt>(out);
        case kReal:
            return Scalar<double, double>(out);
        case kString: {
            std::string_view text;
            if (!Text(text))
                return false;
            // A field that kept its text (an exchange, a contract, an account) costs nothing.
            if (!SameText(out, text))
                out = Json::Value(text.data(), text.data() + text.size());
            return true;
        }
        case kFalse:
        case kTrue:
            out = Json::Value(tag == kTrue);
            return true;
        case kArray: {
            std::uint64_t count;
            if (!Count(count))
                return false;
            // Elements an array already has are rebuilt in place.
            if (!out.isArray())
                out = Json::Value(Json::arrayValue);
            out.resize(static_cast<Json::ArrayIndex>(count));
            for (std::uint64_t i = 0; i < count; ++i) {
                if (!Value(out[static_cast<Json::ArrayIndex>(i)], depth + 1))
                    return false;
            }
            return true;
        }
        case kObject: {
            std::uint64_t count;
            std::string_view keys;
            if (!Count(count) || !KeyBlock(count, keys))
                return false;
            // An object of the same keys is rebuilt in place; otherwise it starts as a copy of
            // its shape: keys duplicated once, no lookups.
            if (!HasKeys(out, keys, count)) {
                const Json::Value* shape = Shape(keys, count);
                if (shape == nullptr)
                    return false;
                out = *shape;
            }
            for (auto it = out.begin(); it != out.end(); ++it) {
                if (!Value(*it, depth + 1))
                    return false;
            }
            return true;
        }
        default:
            return false;
        }
    }

private:
    static bool SameText(const Json::Value& value, std::string_view text)
    {
        const char* begin = nullptr;
        const char* end = nullptr;
        return value.isString() && value.getString(&begin, &end)
            && std::string_view(begin, static_cast<std::size_t>(end - begin)) == text;
    }

    // Whether `value` is an object whose members are exactly the `count` keys of the block, in
    // its order (the block was read whole before, so it is well formed).
    static bool HasKeys(const Json::Value& value, std::string_view keys, std::uint64_t count)
    {
        if (!value.isObject() || value.size() != count)
            return false;
        Reader reader(keys);
        for (auto it = value.begin(); it != value.end(); ++it) {
            std::string_view key;
            reader.Text(key);
            const char* end = nullptr;
            const char* begin = it.memberName(&end);
            if (std::string_view(begin, static_cast<std::size_t>(end - begin)) != key)
                return false;
        }
        return true;
    }

    // The order of an object's members: bytes compared as unsigned over the shorter length, then
    // the shorter first.
    static bool KeyBefore(std::string_view a, std::string_view b)
    {
        int order = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
        return order < 0 || (order == 0 && a.size() < b.size());
    }

    // Steps over `count` keys; `keys` is the block they fill.
    bool KeyBlock(std::uint64_t count, std::string_view& keys)
    {
        const char* start = m_at;
        for (std::uint64_t i = 0; i < count; ++i) {
            std::string_view key;
            if (!Text(key))
                return false;
        }
        keys = std::string_view(start, static_cast<std::size_t>(m_at - start));
        return true;
    }

    // An object with these keys and null members, built once per shape and thread: objects
    // from one source come in a handful of shapes, and copying one is cheaper than filing each
    // key anew. Null when the keys are not in an object's order (no packed value is).
    static const Json::Value* Shape(std::string_view keys, std::uint64_t count)
    {
        struct Hash {
            using is_transparent = void;
            std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
        };
        constexpr std::size_t kMaxShapes = 256;
        thread_local std::unordered_map<std::string, Json::Value, Hash, std::equal_to<>> shapes;
        if (auto found = shapes.find(keys); found != shapes.end())
            return &found->second;
        // Keys come in the order an object keeps them, each after the one before; anything else
        // (a repeat, or keys out of order) would put values under the wrong keys.
        Json::Value shape(Json::objectValue);
        Reader reader(keys);
        std::string_view previous;
        for (std::uint64_t i = 0; i < count; ++i) {
            std::string_view key;
            reader.Text(key);
            if (i > 0 && !KeyBefore(previous, key))
                return nullptr;
            shape.demand(key.data(), key.data() + key.size());
            previous = key;
        }
        if (shapes.size() >= kMaxShapes)
            shapes.clear();
        return &shapes.emplace(std::string(keys), std::move(shape)).first->second;
    }

    template <class Packed, class Held>
    bool Scalar(Json::Value& out)
    {
        Packed n;
        if (!Number(n))
            return false;
        out = Json::Value(static_cast<Held>(n));
        return true;
    }

    template <class N>
    bool Number(N& n)
    {
        if (static_cast<std::size_t>(m_end - m_at) < sizeof(N))
            return false;
        std::memcpy(&n, m_at, sizeof(N));
        m_at += sizeof(N);
        return true;
    }

    // A count of elements, each of which takes at least one byte: no more than are left, and
    // what an array index can hold.
    bool Count(std::uint64_t& count)
    {
        return Number(count) && count <= static_cast<std::uint64_t>(m_end - m_at)
            && count <= Json::Value::maxUInt;
    }

    bool Text(std::string_view& text)
    {
        std::uint64_t length;
        if (!Number(length) || length > static_cast<std::uint64_t>(m_end - m_at))
            return false;
        text = std::string_view(m_at, static_cast<std::size_t>(length));
        m_at += length;
        return true;
    }

    const char* m_at;
    const char* m_end;
};

} // namespace

void Pack(const Json::Value& value, std::string& out)
{
    out.clear();
    PackInto(value, out);
}

bool Unpack(std::string_view packed, Json::Value& out)
{
    Reader reader(packed);
    if (reader.Value(out, 0) && reader.AtEnd())
        return true;
    out = Json::Value();
    return false;
}

} // namespace Zarn::Kernel::FlatJson
