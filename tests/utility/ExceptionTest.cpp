/*
 * The tests pin down how an exception makes its text and keeps its type. Print writes the text,
 * what() builds it through Print on first use and caches it, and Clone and Raise work on the
 * dynamic type. Two local subclasses override Print, one to count the builds under threads and one
 * to make the build fail.
 */
#include "ZarnUtility/Exception.h"

#include <atomic>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

using Zarn::Utility::Exception;
using Zarn::Utility::NullHandleException;
using Zarn::Utility::ThrowNullHandleException;

namespace {

TEST(ExceptionTest, PrintGivesFileLineAndName)
{
    struct Case {
        const char* file;
        int line;
        const char* text;
    };
    const Case cases[] = {
        {"a/b.cpp", 12, "a/b.cpp:12: Zarn::Exception"},
        {nullptr, 12, "Zarn::Exception"},
        {"a/b.cpp", 0, "Zarn::Exception"},
        {"a/b.cpp", -3, "Zarn::Exception"},
    };
    for (const Case& c : cases) {
        Exception e(c.file, c.line);
        std::ostringstream out;
        e.Print(out);
        EXPECT_EQ(out.str(), c.text);
        EXPECT_STREQ(e.what(), c.text);
    }
}

TEST(ExceptionTest, WhatIsCachedAndSurvivesCopies)
{
    Exception e("f.cpp", 7);
    const char* first = e.what();
    // Comparing the two const char* values compares addresses, so a rebuilt text with equal
    // characters in another buffer would fail.
    EXPECT_EQ(first, e.what()) << "the second call returns the cached text";
    Exception copy(e);
    EXPECT_STREQ(copy.what(), "f.cpp:7: Zarn::Exception");
}

TEST(ExceptionTest, CloneAndRaiseKeepTheDynamicType)
{
    NullHandleException original;
    // The call goes through the base type, so only a virtual Clone can give back the derived one.
    // The caller owns the clone.
    std::unique_ptr<Exception> clone(static_cast<const Exception&>(original).Clone());
    EXPECT_EQ(clone->Name(), "Zarn::NullHandleException");
    EXPECT_NE(dynamic_cast<NullHandleException*>(clone.get()), nullptr);
    EXPECT_THROW(clone->Raise(), NullHandleException);

    Exception plain("x", 1);
    std::unique_ptr<Exception> plainClone(plain.Clone());
    // EXPECT_THROW below would also accept a derived type, so this cast is what shows that a plain
    // exception stays plain.
    EXPECT_EQ(dynamic_cast<NullHandleException*>(plainClone.get()), nullptr);
    EXPECT_THROW(plainClone->Raise(), Exception);
}

TEST(ExceptionTest, ThrowNullHandleExceptionNamesTheHandleHeader)
{
    try {
        ThrowNullHandleException();
    } catch (const std::exception& e) {
        // The expected text holds the line of the throw in Handle.h, so moving that line means
        // changing it here and in HandleTest.
        EXPECT_STREQ(e.what(), "include/ZarnUtility/Handle.h:36: Zarn::NullHandleException");
        return;
    }
    FAIL();
}

// Counts how often the text is printed, to show it is built once.
class CountingException : public Exception {
public:
    explicit CountingException(std::atomic<int>* prints) : Exception("c.cpp", 1), m_prints(prints) {}
    void Print(std::ostream& out) const override
    {
        m_prints->fetch_add(1);
        // Yielding in the middle of the build gives the other threads a chance to enter what()
        // before the text is cached.
        std::this_thread::yield();
        Exception::Print(out);
    }

private:
    std::atomic<int>* m_prints;
};

TEST(ExceptionTest, ConcurrentWhatBuildsTheTextOnce)
{
    for (int round = 0; round < 20; ++round) {
        std::atomic<int> prints{0};
        CountingException e(&prints);
        // The threads spin on this flag so that their first what() calls fall close together.
        std::atomic<bool> go{false};
        std::vector<std::thread> threads;
        // Sized before the threads start, so each writes its own element and the vector never
        // reallocates.
        std::vector<const char*> texts(8);
        for (int i = 0; i < 8; ++i)
            threads.emplace_back([&, i] {
                while (!go.load()) {
                }
                texts[i] = e.what();
            });
        go = true;
        for (auto& t : threads)
            t.join();
        EXPECT_EQ(prints.load(), 1);
        for (const char* t : texts)
            EXPECT_EQ(t, texts[0]);
    }
}

// A text that cannot be built gives the empty text instead of an exception.
class FailingException : public Exception {
public:
    FailingException() : Exception("f", 1) {}
    void Print(std::ostream&) const override { throw std::runtime_error("no text"); }
};

TEST(ExceptionTest, WhatNeverThrows)
{
    FailingException e;
    EXPECT_STREQ(e.what(), "");
}

} // namespace
