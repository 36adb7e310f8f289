#pragma once
// Readers of list-like texts: fields at one separator character ("ZRXConfig,-1535-@"), two-level
// lists with rows at "|" and columns at "," ("|SHFE,上海期货交易所|INE,SHFE-INE|"), and a splitter
// that honours quotes.
//
//     std::string panel;
//     GetField("ZRXConfig,-1535-@", panel, 260, 2, '-');   // "1535"
//
// `size` stands for the caller's buffer in characters: a result holds at most size - 1 code
// points and is cut, never overrun, when it is longer.
#include <string>
#include <string_view>
#include <vector>

// The n-th field (from 1) at `separator`; empty when the text has fewer fields.
void GetField(std::string_view source, std::string& destination, int size, int n, char separator);

// 0 for the empty text; a separator at the very start does not open a field, and one at the
// very end does not close an empty one ("-a-b-" has 2 fields, "a-b-c" 3).
int CountFields(std::string_view source, char separator);

// The length in bytes of the text before the first `separator` (or of the whole text, less a
// trailing separator character); -1 for an empty source. At most size - 1 code points of that
// text are copied into `destination`.
int CopyToSeparator(std::string_view source, std::string_view separator, std::string& destination, int size);

// The cell at `row` and `column` (both from 1) of a two-level list; empty when absent. Returns 0.
int GetListItem(std::string_view source, std::string& destination, int size, int row, int column);

// Splits at any of `separators`, dropping empty tokens. An apostrophe or a double quote opens a
// quote in which separators are kept; a backslash before a quote character takes it literally.
// Tokens are appended to `out`; false when a quote is left open.
bool SplitQuoted(std::string_view text, std::string_view separators, std::vector<std::string>& out);
