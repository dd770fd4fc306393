/*
 * Checks ParseUiScript on a script holding every verb and on one malformed line per kind of fault,
 * then checks StartUiHookFromEnvironment. A malformed or unreadable script named by
 * PARCELIO_UI_SCRIPT ends the process with kUiScriptFailure, while an empty file starts the hook
 * with no steps. Each environment test sets the variable, runs, then unsets it and removes its
 * temporary file, so later tests see no script.
 */
#include "platform/mfc/ui_script.h"

#include "platform/mfc/types.h"
#include "platform/mfc/ui_hook.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace mfc {
namespace {

using Verb = UiStep::Verb;

TEST(UiScript, ReadsEveryStep)
{
    std::string error;
    auto steps = ParseUiScript("# drive the dialog\n"
                               "\n"
                               "  click 1002\r\n"
                               "select 1004 3\n"
                               "type 237 Land  2 \n"
                               "type 238\n"
                               "syscmd 16\n"
                               "dump 1004\n"
                               "shot /tmp/a b.png \n"
                               "close\n"
                               "answer Cancel\n"
                               "files /tmp/a.cxf \"/tmp/with blank.cxf\"\n"
                               "files",
                               error);
    ASSERT_TRUE(steps) << error;
    // Thirteen lines, less the comment and the blank, give 11 steps.
    ASSERT_EQ(steps->size(), 11u);
    const auto& s = *steps;
    EXPECT_EQ(s[0].verb, Verb::Click);
    EXPECT_EQ(s[0].id, 1002);
    EXPECT_EQ(s[0].line, 3);
    EXPECT_EQ(s[1].row, 3);
    EXPECT_EQ(s[2].verb, Verb::Type);
    // The text of type keeps its inner and trailing blanks, "Land  2 ". The path of shot loses its
    // trailing blank, as s[6] shows.
    EXPECT_EQ(s[2].text, "Land  2 ");
    // A type with no text is a step with empty text, not a fault.
    EXPECT_EQ(s[3].text, "");
    EXPECT_EQ(s[4].verb, Verb::SysCmd);
    EXPECT_EQ(s[4].id, 16);
    EXPECT_EQ(s[5].verb, Verb::Dump);
    EXPECT_EQ(s[6].text, "/tmp/a b.png");
    EXPECT_EQ(s[7].verb, Verb::Close);
    EXPECT_EQ(s[8].id, IDCANCEL);
    // The quotes are removed and the blank inside them is kept.
    EXPECT_EQ(s[9].paths, (std::vector<std::string>{"/tmp/a.cxf", "/tmp/with blank.cxf"}));
    EXPECT_TRUE(s[10].paths.empty());
    // A last line without a newline is still read and numbered.
    EXPECT_EQ(s[10].line, 13);
}

TEST(UiScript, MalformedStepsNameTheirLine)
{
    // Each case checks one rule. Ids, rows and system commands take digits only, so '', '1x' and
    // '-1' are refused. The answer's name is case-sensitive, and any word after a complete step is
    // 'unexpected'.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"click 1\npress 2\n", "line 2: unknown step 'press'"},
        {"click\n", "line 1: the control id must be a number from 0: ''"},
        {"click 1x\n", "line 1: the control id must be a number from 0: '1x'"},
        {"dump -1\n", "line 1: the control id must be a number from 0: '-1'"},
        {"click 1 2\n", "line 1: unexpected '2'"},
        {"select 1004\n", "line 1: the row must be a number from 0: ''"},
        {"syscmd x\n", "line 1: the system command must be a number from 0: 'x'"},
        {"close now\n", "line 1: unexpected 'now'"},
        {"answer ok\n", "line 1: answer must be OK, Cancel, Yes or No: 'ok'"},
        {"answer OK Cancel\n", "line 1: unexpected 'Cancel'"},
        {"shot\n", "line 1: shot needs a path"},
        {"files \"/tmp/a\n", "line 1: unterminated quoted path"},
        {"type x text\n", "line 1: the control id must be a number from 0: 'x'"},
    };
    for (const auto& c : cases) {
        std::string error;
        // One bad line fails the whole parse, even after good lines, as in the first case.
        EXPECT_FALSE(ParseUiScript(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(UiScriptDeathTest, AMalformedScriptEndsTheProgramWithCode3)
{
    // The threadsafe style runs the death statement in a newly started copy of the test program,
    // which reads the variable set here.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto path = std::filesystem::path(::testing::TempDir()) / "malformed.script";
    std::ofstream(path) << "dump 1004\nclik 1\n";
    setenv("PARCELIO_UI_SCRIPT", path.c_str(), 1);
    EXPECT_EXIT(StartUiHookFromEnvironment(), ::testing::ExitedWithCode(kUiScriptFailure),
                "PARCELIO_UI_SCRIPT line 2: unknown step 'clik'");
    // A file that does not exist and a directory both end the run with the same code.
    for (const std::string& missing : {path.string() + ".missing", ::testing::TempDir()}) {
        setenv("PARCELIO_UI_SCRIPT", missing.c_str(), 1);
        EXPECT_EXIT(StartUiHookFromEnvironment(), ::testing::ExitedWithCode(kUiScriptFailure), "cannot read");
    }
    unsetenv("PARCELIO_UI_SCRIPT");
    std::filesystem::remove(path);
}

TEST(UiScript, AnEmptyScriptIsOneOfNoSteps)
{
    const auto path = std::filesystem::path(::testing::TempDir()) / "empty.script";
    // The temporary stream creates an empty file and closes it at once.
    std::ofstream{path};
    setenv("PARCELIO_UI_SCRIPT", path.c_str(), 1);
    StartUiHookFromEnvironment();
    // An empty script is no fault: the hook runs with no steps. StopUiHook ends it before the
    // variable is unset.
    EXPECT_TRUE(UiHookActive());
    StopUiHook();
    unsetenv("PARCELIO_UI_SCRIPT");
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace mfc
