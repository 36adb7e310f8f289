/*
 * Supplies the JSON member names shared by the code that fills a trading record and the code that
 * reads it, so both sides must use the same constant. The keys are text because JsonCpp treats a
 * text subscript as an object member and an integer one as an array index. Each value here is
 * distinct, so fields can sit in one record without overwriting each other.
 */
#pragma once
// Field identifiers: the decimal keys of every trading record that crosses the host boundary
// (orders, working orders, positions, requests, step replies).
//
//     Json::Value order = MakeContractKey(contract);
//     order[FID_DIRECTION] = "0";
//     order[FID_VOLUME] = IntToText(ParseSizeText(text, maxOpen));

inline constexpr const char* FID_EXCHANGE = "54";
inline constexpr const char* FID_CONTRACT = "63";
// Members sort as text, not by number: in compact JSON "112" comes before "54".
inline constexpr const char* FID_DIRECTION = "112";
inline constexpr const char* FID_OFFSET_FLAG = "117";
inline constexpr const char* FID_HEDGE_FLAG = "119";
// A panel's order carries the price-mode code here, an engine's working order the price type.
inline constexpr const char* FID_PRICE_TYPE = "40";
inline constexpr const char* FID_PRICE = "129";
// The volume is stored as text, as IntToText yields it, so JsonGetInt on "5" returns its default;
// read it with JsonGetString and convert.
inline constexpr const char* FID_VOLUME = "130";
inline constexpr const char* FID_TIME_CONDITION = "41";
inline constexpr const char* FID_VOLUME_CONDITION = "42";
inline constexpr const char* FID_PRICE_TICK = "245";
inline constexpr const char* FID_POSITION_DATE = "742";
inline constexpr const char* FID_POSITION_VOLUME = "135";
inline constexpr const char* FID_POSITION_PRICE = "136";
inline constexpr const char* FID_CLOSABLE_VOLUME = "137";
inline constexpr const char* FID_PNL_ALT_PRICE = "139";
inline constexpr const char* FID_PNL_BASIS = "67";
inline constexpr const char* FID_CONTRACT_MULTIPLIER = "244";
inline constexpr const char* FID_TRADED_VOLUME = "113";
// Named by the key alone, so name and text must change together.
inline constexpr const char* FID_157 = "157";
inline constexpr const char* FID_159 = "159";
inline constexpr const char* FID_160 = "160";
inline constexpr const char* FID_65 = "65";
inline constexpr const char* FID_683 = "683";
inline constexpr const char* FID_REPLY_FUNC_ID = "3";
inline constexpr const char* FID_REPLY_CODE = "1";
inline constexpr const char* FID_REPLY_TEXT = "2";
inline constexpr const char* FID_REQUEST_NO = "5";
inline constexpr const char* FID_EXCH_ACCT_52 = "52";
inline constexpr const char* FID_EXCH_ACCT_161 = "161";
// LogOrderRequest prints this member after "63" and "54".
inline constexpr const char* FID_EXERCISE_VOLUME = "230";
inline constexpr const char* FID_EXERCISE_ACTION = "261";
inline constexpr const char* FID_EXERCISABLE_VOLUME = "262";
inline constexpr const char* FID_HEDGE_AFTER_EXERCISE = "633";
// LogPositionRequest prints this one after "130", before the hedge text.
inline constexpr const char* FID_SELF_HEDGE_TYPE = "981";
inline constexpr const char* FID_PRODUCT = "364";
inline constexpr const char* FID_UNDERLYING = "121";
inline constexpr const char* FID_APPLY_HEDGE = "7186";
inline constexpr const char* FID_813 = "813";
inline constexpr const char* FID_SEAT_NUMBER = "879";
inline constexpr const char* FID_CUSTOMER_ID = "895";
