#pragma once
// CString: a UTF-8 std::string with MFC's members.
//
// Lengths, indices and counts (GetLength, Left, Mid, Right, Find, Delete, Insert) are in
// Unicode code points, so a cut never splits a character; GetByteLength gives bytes.
// Format and AppendFormat follow snprintf: pass `const char*` (s.GetString()) for %s.
#include <ZarnPlatform/WinBase.h>

#include <cstdarg>
#include <string>
#include <string_view>

class CString {
public:
    CString() = default;
    CString(const char* text) : m_text(text ? text : "") {}
    CString(const char* text, int bytes) : m_text(text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string()) {}
    CString(std::string text) : m_text(std::move(text)) {}
    CString(std::string_view text) : m_text(text) {}
    CString(char ch, int repeat = 1) : m_text(static_cast<std::size_t>(repeat > 0 ? repeat : 0), ch) {}

    operator const char*() const noexcept { return m_text.c_str(); }
    const char* GetString() const noexcept { return m_text.c_str(); }
    const std::string& Str() const noexcept { return m_text; }

    int GetLength() const noexcept;
    int GetByteLength() const noexcept { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const noexcept { return m_text.empty(); }
    void Empty() noexcept { m_text.clear(); }
    // The code point at `index` (0 when out of range).
    char32_t GetAt(int index) const noexcept;

    CString Left(int count) const;
    CString Right(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    // Code-point index of the first match at or after `start`, -1 when none.
    int Find(const char* sub, int start = 0) const noexcept;
    int Find(char ch, int start = 0) const noexcept;
    int ReverseFind(char ch) const noexcept;
    int FindOneOf(const char* chars) const noexcept;

    // Without arguments they remove ASCII white space (space, \t, \r, \n, \v, \f).
    CString& Trim();
    CString& TrimLeft();
    CString& TrimRight();
    CString& Trim(const char* chars);
    CString& TrimLeft(const char* chars);
    CString& TrimRight(const char* chars);
    CString& MakeUpper();
    CString& MakeLower();
    int Replace(const char* from, const char* to);
    int Remove(char ch);
    int Insert(int index, const char* text);
    int Delete(int index, int count = 1);

    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* format, va_list args);
    void Append(const char* text) { m_text += text ? text : ""; }

    // Byte-wise comparison (code point order for UTF-8); NoCase folds ASCII letters.
    int Compare(const char* other) const noexcept;
    int CompareNoCase(const char* other) const noexcept;

    // Direct writing, as GetWindowText into a buffer: GetBuffer(n) gives room for n bytes and
    // a NUL; ReleaseBuffer(-1) takes the length up to the first NUL.
    char* GetBuffer(int minBytes);
    char* GetBuffer() { return GetBuffer(GetByteLength()); }
    void ReleaseBuffer(int newBytes = -1);

    CString& operator=(const char* text) { m_text = text ? text : ""; return *this; }
    CString& operator=(std::string text) { m_text = std::move(text); return *this; }
    CString& operator+=(const CString& o) { m_text += o.m_text; return *this; }
    CString& operator+=(const char* text) { Append(text); return *this; }
    CString& operator+=(char ch) { m_text += ch; return *this; }

    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_text + b.m_text); }
    friend CString operator+(const CString& a, const char* b) { return CString(a.m_text + (b ? b : "")); }
    friend CString operator+(const char* a, const CString& b) { return CString((a ? a : "") + b.m_text); }
    friend bool operator==(const CString& a, const CString& b) noexcept { return a.m_text == b.m_text; }
    friend bool operator==(const CString& a, const char* b) noexcept { return a.Compare(b) == 0; }
    friend bool operator!=(const CString& a, const CString& b) noexcept { return !(a == b); }
    friend bool operator!=(const CString& a, const char* b) noexcept { return !(a == b); }
    friend bool operator<(const CString& a, const CString& b) noexcept { return a.m_text < b.m_text; }

private:
    std::string m_text;
};
