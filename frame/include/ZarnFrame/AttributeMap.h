#pragma once
// Getters of attribute maps (ordered maps from text to text: content-window parameters, theme
// attributes). A missing key reads as the empty text.
#include <string>

#include <ZarnInterface/ParamMap.h>

using AttributeMap = Zarn::Interface::ParamMap;

// The value, or a reference to a static empty text when the key is absent.
const std::string& MapGetString(const AttributeMap& map, const std::string& key);
// The value read by TextToInt; 0 when absent.
int MapGetInt(const AttributeMap& map, const std::string& key);
// True when the value is "true" in any letter case.
bool MapGetBool(const AttributeMap& map, const std::string& key);
