/*
 * Reads attributes by key as text, number or truth value. A missing key acts like an empty text,
 * which gives 0 and false.
 */
#include "ZarnFrame/AttributeMap.h"

#include "ZarnFrame/TextFormat.h"

// The reference points into the map, or to a shared empty string, so it must not outlive the map
// entry.
const std::string& MapGetString(const AttributeMap& map, const std::string& key)
{
    static const std::string empty;
    const auto found = map.find(key);
    return found == map.end() ? empty : found->second;
}

int MapGetInt(const AttributeMap& map, const std::string& key)
{
    return TextToInt(MapGetString(map, key));
}

bool MapGetBool(const AttributeMap& map, const std::string& key)
{
    const std::string& value = MapGetString(map, key);
    constexpr std::string_view kTrue = "true";
    // Equal lengths are settled first, so the loop can index both texts by the same position.
    if (value.size() != kTrue.size())
        return false;
    for (std::size_t i = 0; i < value.size(); ++i) {
        char c = value[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != kTrue[i])
            return false;
    }
    return true;
}
