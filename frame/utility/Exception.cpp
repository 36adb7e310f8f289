#include "ZarnUtility/Exception.h"

#include <mutex>
#include <sstream>

#include "ZarnUtility/RecursiveLock.h"

namespace Zarn::Utility {

namespace {
// Created at library load and gone at unload; `what` is its only user.
RecursiveLock& ExceptionTextLock()
{
    static RecursiveLock lock;
    return lock;
}
} // namespace

Exception::Exception(const Exception& other)
    : std::exception(other)
    , m_file(other.m_file)
    , m_line(other.m_line)
{
    RecursiveLock::Guard guard(ExceptionTextLock());
    m_wideText = other.m_wideText;
    m_narrowText = other.m_narrowText;
}

std::string Exception::Name() const { return "Zarn::Exception"; }

void Exception::Print(std::ostream& out) const
{
    if (m_file != nullptr && m_line > 0)
        out << m_file << ':' << m_line << ": ";
    out << Name();
}

Exception* Exception::Clone() const { return new Exception(*this); }

void Exception::Raise() const { throw Exception(*this); }

const char* Exception::what() const noexcept
{
    RecursiveLock::Guard guard(ExceptionTextLock());
    try {
        if (m_wideText.empty()) {
            std::ostringstream text;
            Print(text);
            m_wideText = text.str();
            // The narrow form is the ANSI code page's, which is UTF-8 here like the wide one.
            m_narrowText = m_wideText;
        }
    } catch (...) {
        m_narrowText.clear();
    }
    return m_narrowText.c_str();
}

std::string NullHandleException::Name() const { return "Zarn::NullHandleException"; }

Exception* NullHandleException::Clone() const { return new NullHandleException(*this); }

void NullHandleException::Raise() const { throw NullHandleException(*this); }

void ThrowNullHandleException() { throw NullHandleException(); }

} // namespace Zarn::Utility
