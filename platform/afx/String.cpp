// CString: UTF-8 text counted in code points.
#include <ZarnPlatform/AfxString.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx. Counting the bytes that are not of that form
// counts code points.
bool IsContinuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Byte offset of the code point at `index` (clamped to the text).
std::size_t ByteAt(const std::string& s, int index)
{
    if (index <= 0)
        return 0;
    std::size_t i = 0;
    int n = 0;
    // For "aéb", bytes 61 C3 A9 62, index 2 passes 61 and C3, skips the continuation byte A9 and
    // returns offset 3.
    while (i < s.size()) {
        if (!IsContinuation(s[i])) {
            if (n == index)
                return i;
            ++n;
        }
        ++i;
    }
    return s.size();
}

// The inverse of ByteAt: counts the code points that start before `byte`, so offset 3 in "aéb" is
// index 2.
int IndexAt(const std::string& s, std::size_t byte)
{
    int n = 0;
    for (std::size_t i = 0; i < byte && i < s.size(); ++i) {
        if (!IsContinuation(s[i]))
            ++n;
    }
    return n;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

} // namespace

int CString::GetLength() const noexcept
{
    // Scans the whole text at each call, so keep the result when looping.
    return IndexAt(m_text, m_text.size());
}

char32_t CString::GetAt(int index) const noexcept
{
    if (index < 0)
        return 0;
    std::size_t i = ByteAt(m_text, index);
    if (i >= m_text.size())
        return 0;
    auto c = static_cast<unsigned char>(m_text[i]);
    // The lead byte gives the sequence length: 110xxxxx is two bytes, 1110xxxx three, 11110xxx
    // four, and other bytes are taken alone. The mask 0x7F >> n keeps its payload bits. For C3 A9
    // that is 3, then 3 << 6 | 0x29 gives 0xE9.
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    char32_t cp = n == 1 ? c : (c & (0x7F >> n));
    for (int k = 1; k < n && i + static_cast<std::size_t>(k) < m_text.size(); ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(m_text[i + static_cast<std::size_t>(k)]) & 0x3F);
    return cp;
}

CString CString::Left(int count) const
{
    return CString(m_text.substr(0, ByteAt(m_text, std::max(0, count))));
}

CString CString::Right(int count) const
{
    int length = GetLength();
    count = std::clamp(count, 0, length);
    return CString(m_text.substr(ByteAt(m_text, length - count)));
}

CString CString::Mid(int first) const
{
    // ByteAt returns at most the size, which substr accepts and answers with an empty text.
    return CString(m_text.substr(ByteAt(m_text, std::max(0, first))));
}

CString CString::Mid(int first, int count) const
{
    first = std::max(0, first);
    std::size_t a = ByteAt(m_text, first);
    std::size_t b = ByteAt(m_text, first + std::max(0, count));
    return CString(m_text.substr(a, b - a));
}

int CString::Find(const char* sub, int start) const noexcept
{
    if (!sub || start < 0)
        return -1;
    // A start beyond the end becomes the size, where only an empty `sub` can match.
    std::size_t from = ByteAt(m_text, start);
    if (from > m_text.size())
        return -1;
    std::size_t at = m_text.find(sub, from);
    return at == std::string::npos ? -1 : IndexAt(m_text, at);
}

// `ch` is a single byte, so a character outside ASCII needs the string overload.
int CString::Find(char ch, int start) const noexcept
{
    char s[2] = {ch, '\0'};
    return Find(s, start);
}

int CString::ReverseFind(char ch) const noexcept
{
    std::size_t at = m_text.rfind(ch);
    return at == std::string::npos ? -1 : IndexAt(m_text, at);
}

int CString::FindOneOf(const char* chars) const noexcept
{
    if (!chars)
        return -1;
    std::size_t at = m_text.find_first_of(chars);
    return at == std::string::npos ? -1 : IndexAt(m_text, at);
}

CString& CString::TrimLeft()
{
    std::size_t i = 0;
    while (i < m_text.size() && IsBlank(m_text[i]))
        ++i;
    m_text.erase(0, i);
    return *this;
}

CString& CString::TrimRight()
{
    std::size_t n = m_text.size();
    while (n > 0 && IsBlank(m_text[n - 1]))
        --n;
    m_text.erase(n);
    return *this;
}

CString& CString::Trim()
{
    // Cutting the end first leaves fewer bytes to shift when the front is erased.
    return TrimRight().TrimLeft();
}

CString& CString::TrimLeft(const char* chars)
{
    // When every byte is in `chars` the search gives npos, which min turns into the full size, and
    // the text becomes empty.
    if (chars)
        m_text.erase(0, std::min(m_text.size(), m_text.find_first_not_of(chars)));
    return *this;
}

CString& CString::TrimRight(const char* chars)
{
    if (chars) {
        std::size_t last = m_text.find_last_not_of(chars);
        m_text.erase(last == std::string::npos ? 0 : last + 1);
    }
    return *this;
}

CString& CString::Trim(const char* chars)
{
    return TrimRight(chars).TrimLeft(chars);
}

CString& CString::MakeUpper()
{
    // Only ASCII letters change, so multi-byte sequences stay intact.
    for (char& c : m_text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return *this;
}

CString& CString::MakeLower()
{
    for (char& c : m_text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return *this;
}

int CString::Replace(const char* from, const char* to)
{
    // An empty `from` would match at every position and the loop would not end.
    if (!from || !*from)
        return 0;
    std::string replacement = to ? to : "";
    std::size_t fromLength = std::strlen(from);
    int count = 0;
    // The search resumes behind the inserted text, so a replacement containing `from` is not
    // replaced again: "a" to "aa" turns "aba" into "aabaa" with a count of 2.
    for (std::size_t at = m_text.find(from); at != std::string::npos; at = m_text.find(from, at + replacement.size())) {
        m_text.replace(at, fromLength, replacement);
        ++count;
    }
    return count;
}

int CString::Remove(char ch)
{
    auto before = m_text.size();
    std::erase(m_text, ch);
    return static_cast<int>(before - m_text.size());
}

int CString::Insert(int index, const char* text)
{
    // An index past the end appends.
    if (text)
        m_text.insert(ByteAt(m_text, std::max(0, index)), text);
    return GetLength();
}

int CString::Delete(int index, int count)
{
    if (index >= 0 && count > 0) {
        std::size_t a = ByteAt(m_text, index);
        std::size_t b = ByteAt(m_text, index + count);
        m_text.erase(a, b - a);
    }
    return GetLength();
}

void CString::FormatV(const char* format, va_list args)
{
    // The old text is gone before the arguments are read, so none of them may point into this
    // string.
    m_text.clear();
    if (!format)
        return;
    va_list copy;
    // Measuring uses up an argument list, so it works on a copy and leaves `args` for the writing
    // pass.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n <= 0)
        return;
    // vsnprintf also writes a terminator: a result of 3 bytes needs room for 4, and the extra one
    // is dropped afterwards.
    m_text.resize(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(m_text.data(), m_text.size(), format, args);
    m_text.resize(static_cast<std::size_t>(n));
}

void CString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::AppendFormat(const char* format, ...)
{
    // FormatV replaces m_text, so the old text is set aside first. If formatting yields nothing,
    // it comes back unchanged.
    std::string before = std::move(m_text);
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
    m_text = before + m_text;
}

int CString::Compare(const char* other) const noexcept
{
    // Reduced to -1, 0 or 1, since strcmp promises only the sign.
    int r = std::strcmp(m_text.c_str(), other ? other : "");
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::CompareNoCase(const char* other) const noexcept
{
    int r = strcasecmp(m_text.c_str(), other ? other : "");
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// Sizes here are bytes, not code points. The pointer holds until the string next changes, and
// ReleaseBuffer must follow to set the real length.
char* CString::GetBuffer(int minBytes)
{
    if (minBytes > static_cast<int>(m_text.size()))
        m_text.resize(static_cast<std::size_t>(minBytes));
    return m_text.data();
}

void CString::ReleaseBuffer(int newBytes)
{
    // A negative size means the buffer holds a terminated string and cuts at the first NUL.
    // Otherwise the text can only get shorter.
    if (newBytes < 0)
        m_text.resize(std::strlen(m_text.c_str()));
    else
        m_text.resize(std::min(static_cast<std::size_t>(newBytes), m_text.size()));
}
