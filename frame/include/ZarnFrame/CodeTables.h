#pragma once
// The Chinese texts of the one-character trading codes that panels show and logs write, and the
// predicates on those codes. Callers pass the first character of the field's text:
//
//     OffsetFlagText(FirstCodePoint(order[FID_OFFSET_FLAG].asString()))   // "平仓"
//
// A code outside its table gives "", except a price type, which defaults to "限价".
#include <string>

std::string PriceTypeText(char32_t code);
std::string DirectionText(char32_t code);
std::string OffsetFlagText(char32_t code);
std::string HedgeFlagText(char32_t code);
// Compares the whole text: "1" "执行", "2" "放弃", "3" "锁定", "4" "解锁".
std::string ExerciseActionText(const std::string& code);
// The price mode of the price edit ("" for the empty text).
std::string PriceModeText(const std::string& mode);

// "1" for a direction starting with '0', otherwise "0" (an empty direction included).
std::string OppositeDirection(const std::string& direction);
// The offset flag that closes a position row: "2" (close today) for the position date '2' or the
// whole text "今仓", "1" for anything else.
std::string CloseFlagForPosition(const std::string& positionDate);

bool IsMarketPriceMode(char32_t code);
bool IsMarketPriceType(char32_t code);
