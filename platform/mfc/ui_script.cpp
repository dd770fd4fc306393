/*
 * Parses script text into UiSteps, one line at a time. Leading blanks are dropped, and blank lines
 * and lines starting with # are skipped; every other line is split into a verb and its arguments
 * by Step. At the first bad line, its number and reason go into error, the later lines are
 * ignored, and the result is empty; otherwise each step keeps the file line it came from, for the
 * runner's messages.
 */
#include "platform/mfc/ui_script.h"

#include "platform/mfc/text_lines.h"
#include "platform/mfc/types.h"

#include <charconv>
#include <map>
#include <stdexcept>

namespace mfc {
namespace {

// Thrown only while parsing a line; ParseUiScript catches it and turns it into the error text.
struct StepError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Only space and tab count as blanks.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The next word of rest, which loses it and the blanks after it.
std::string_view Word(std::string_view& rest)
{
    // With rest "30 1" the word is "30" and rest becomes "1"; an empty rest gives an empty word.
    std::size_t end = 0;
    while (end < rest.size() && !IsBlank(rest[end]))
        ++end;
    std::string_view word = rest.substr(0, end);
    while (end < rest.size() && IsBlank(rest[end]))
        ++end;
    rest.remove_prefix(end);
    return word;
}

int Number(std::string_view word, const char* what)
{
    int value = -1;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // Rejects "" and "12x", "-1" (from_chars takes the sign, then value < 0), "+5" (from_chars
    // takes no plus), and values beyond int.
    if (word.empty() || ec != std::errc() || end != word.data() + word.size() || value < 0)
        throw StepError(std::string(what) + " must be a number from 0: '" + std::string(word) + "'");
    return value;
}

void ExpectEnd(std::string_view rest)
{
    if (!rest.empty())
        throw StepError("unexpected '" + std::string(rest) + "'");
}

std::vector<std::string> Paths(std::string_view rest)
{
    std::vector<std::string> paths;
    while (!rest.empty()) {
        // An unquoted path ends at the next blank; a quoted one may hold blanks and runs to the
        // next quote, with no escapes.
        if (rest[0] != '"') {
            paths.emplace_back(Word(rest));
            continue;
        }
        const std::size_t close = rest.find('"', 1);
        if (close == std::string_view::npos)
            throw StepError("unterminated quoted path");
        paths.emplace_back(rest.substr(1, close - 1));
        rest.remove_prefix(close + 1);
        // e.g. "\"a b\"c" fails here.
        if (!rest.empty() && !IsBlank(rest[0]))
            throw StepError("a blank must follow a quoted path");
        // Drops the blanks after the quoted path.
        Word(rest);
    }
    return paths;
}

int AnswerId(std::string_view button)
{
    // Button names are matched with case, so "ok" is rejected.
    static const std::map<std::string_view, int> answers = {
        {"OK", IDOK}, {"Cancel", IDCANCEL}, {"Yes", IDYES}, {"No", IDNO}};
    auto found = answers.find(button);
    if (found == answers.end())
        throw StepError("answer must be OK, Cancel, Yes or No: '" + std::string(button) + "'");
    return found->second;
}

// "type ID TEXT": the text is the rest of the line after the one blank that ends the id.
UiStep TypeStep(std::string_view afterVerb)
{
    UiStep step;
    step.verb = UiStep::Verb::Type;
    std::size_t end = 0;
    while (end < afterVerb.size() && !IsBlank(afterVerb[end]))
        ++end;
    step.id = Number(afterVerb.substr(0, end), "the control id");
    // Only that one blank is dropped: further leading blanks and trailing blanks stay in the text,
    // and "type 31" alone gives empty text.
    if (end < afterVerb.size())
        step.text = afterVerb.substr(end + 1);
    return step;
}

UiStep Step(std::string_view line)
{
    std::string_view rest = line;
    const std::string_view verb = Word(rest);
    UiStep step;
    // type is handled first, because splitting it into words would lose the blanks inside its
    // text.
    if (verb == "type")
        return TypeStep(rest);
    if (verb == "click" || verb == "syscmd" || verb == "dump") {
        step.verb = verb == "click" ? UiStep::Verb::Click : verb == "dump" ? UiStep::Verb::Dump : UiStep::Verb::SysCmd;
        step.id = Number(Word(rest), verb == "syscmd" ? "the system command" : "the control id");
    } else if (verb == "select") {
        step.verb = UiStep::Verb::Select;
        step.id = Number(Word(rest), "the control id");
        step.row = Number(Word(rest), "the row");
    } else if (verb == "shot") {
        step.verb = UiStep::Verb::Shot;
        // Trailing blanks are trimmed but inner ones stay, so "shot /tmp/hook shot.png" keeps the
        // space in the path.
        while (!rest.empty() && IsBlank(rest.back()))
            rest.remove_suffix(1);
        step.text = rest;
        if (step.text.empty())
            throw StepError("shot needs a path");
        // The whole remainder has been used, so rest is cleared for ExpectEnd.
        rest = {};
    } else if (verb == "close") {
        step.verb = UiStep::Verb::Close;
    } else if (verb == "answer") {
        step.verb = UiStep::Verb::Answer;
        step.text = Word(rest);
        step.id = AnswerId(step.text);
    } else if (verb == "files") {
        step.verb = UiStep::Verb::Files;
        step.paths = Paths(rest);
        rest = {};
    } else {
        throw StepError("unknown step '" + std::string(verb) + "'");
    }
    // Extra words, e.g. "click 20 21", fail here.
    ExpectEnd(rest);
    return step;
}

}  // namespace

std::optional<std::vector<UiStep>> ParseUiScript(std::string_view text, std::string& error)
{
    std::vector<UiStep> steps;
    bool failed = false;
    ForEachLine(text, [&](int number, std::string_view line) {
        while (!line.empty() && IsBlank(line.front()))
            line.remove_prefix(1);
        // Once a line has failed, every later line is skipped.
        if (failed || line.empty() || line.front() == '#')
            return;
        try {
            steps.push_back(Step(line));
            // The number counts every line of the file, blank and comment lines included.
            steps.back().line = number;
        } catch (const StepError& e) {
            error = "line " + std::to_string(number) + ": " + e.what();
            failed = true;
        }
    });
    if (failed)
        return std::nullopt;
    return steps;
}

}  // namespace mfc
