#pragma once
// The framework's exceptions: a source file and line, and a text built once on first `what`.
#include <exception>
#include <ostream>
#include <string>

namespace Zarn::Utility {

class Exception : public virtual std::exception {
public:
    // `file` is a static literal; the exception does not own it.
    Exception(const char* file, int line) noexcept : m_file(file), m_line(line) {}
    Exception(const Exception& other);
    ~Exception() override = default;

    virtual std::string Name() const;
    // "<file>:<line>: <Name>", or just the name without a file or with a line of 0 or less.
    virtual void Print(std::ostream& out) const;
    virtual Exception* Clone() const;
    [[noreturn]] virtual void Raise() const;

    // Built once under the process-wide exception-text lock; never throws. The pointer lives
    // as long as the exception.
    const char* what() const noexcept override;

    const char* File() const noexcept { return m_file; }
    int Line() const noexcept { return m_line; }

private:
    const char* m_file;
    int m_line;
    mutable std::string m_wideText;
    mutable std::string m_narrowText;
};

class NullHandleException : public Exception {
public:
    // Where the handle header says the throw happens; every instance carries these.
    static constexpr const char* kHandleHeader = "include/ZarnUtility/Handle.h";
    static constexpr int kHandleLine = 36;

    NullHandleException() noexcept : Exception(kHandleHeader, kHandleLine) {}

    std::string Name() const override;
    Exception* Clone() const override;
    [[noreturn]] void Raise() const override;
};

[[noreturn]] void ThrowNullHandleException();

} // namespace Zarn::Utility
