/*
 * Tests how AutoLISP command lines are read and handed on as call arguments. Each case reads a
 * line, turns the atoms after the function name into a result-buffer list, and compares the result
 * with an expected string: the list's type numbers followed by its printed form, or the error
 * text.
 */
#include "platform/acad/host/lisp_text.h"

#include "platform/acad/result_values.h"

#include <gtest/gtest.h>

namespace acad {
namespace {

// Reads the list, hands its atoms after the name over as a call's arguments,
// and prints them back as AutoLISP would.
std::string RoundTrip(std::string_view line)
{
    std::string error;
    auto atoms = ReadLispList(line, error);
    if (!atoms)
        return "error: " + error;
    auto args = ArgumentList(*atoms, 1, error);
    if (!args)
        return "error: " + error;
    // The argument list is the test's to release, which ResbufList does with acutRelRb after
    // printing. A null list, as for "(f)", gives no types and prints as nil.
    ResbufList owned(*args);
    std::string types;
    for (const resbuf* rb = owned.get(); rb; rb = rb->rbnext)
        types += std::to_string(rb->restype) + " ";
    return types + PrintLisp(owned.get());
}

TEST(LispText, ReadsTextsNumbersAndNilAsTheHostPassesThem)
{
    // -32768 fits a short and stays 5003, 40000 needs a long (5010), and 5000000000 fits neither,
    // so it becomes a real (5001) printed as 5e+09. A single argument prints without parentheses.
    const std::pair<const char*, const char*> cases[] = {
        {"(f)", "nil"},
        {R"( (f "a \"b\" \\ c") )", R"(5005 "a \"b\" \\ c")"},
        {R"((f "x\ny"))", R"(5005 "x\ny")"},
        {"(f 12 -32768 40000 5000000000)", "5003 5003 5010 5001 (12 -32768 40000 5e+09)"},
        {"(f 2.5 3. nil NIL)", "5001 5001 5019 5019 (2.5 3.0 nil nil)"},
        {"(f \"città\")", "5005 \"città\""},
    };
    for (const auto& [line, printed] : cases)
        EXPECT_EQ(RoundTrip(line), printed) << line;
}

TEST(LispText, RefusesWhatItCannotRead)
{
    // An open text or list, input after the closing parenthesis, a head that is not a name, a
    // nested list and a symbol argument are each refused with AutoLISP's message.
    const std::pair<const char*, const char*> cases[] = {
        {"(f \"open", "error: malformed string on input"},
        {"(f 1", "error: malformed list on input"},
        {"(f (g))", "error: bad argument type: a list"},
        {"(f) x", "error: extra input after the list: x"},
        {"(1 2)", "error: bad function: (1 2)"},
        {"()", "error: bad function: nil"},
        {"f", "error: bad input: f"},
        {"(f x)", "error: bad argument type: symbol x"},
    };
    for (const auto& [line, message] : cases)
        EXPECT_EQ(RoundTrip(line), message) << line;
}

}  // namespace
}  // namespace acad
