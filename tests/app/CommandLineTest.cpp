/*
 * Tests CommandLine::answer, which returns nothing when the program should go on to start, or an
 * Answer with an exit code and texts when it should stop; it also tests pressedCommand. answerTo
 * prepends a program name as argv[0], so each case lists only the arguments. Each case's name
 * becomes its test's name. Start cases cover Qt options and valid press commands; stop cases check
 * the exit code, the text found in out and err, and that only one stream carries output.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Taken by value, so inserting the program name leaves the case's own list untouched; element 0 is
// then the program, as main receives it.
std::optional<CommandLine::Answer> answerTo(std::vector<const char*> args) {
    args.insert(args.begin(), "vellora");
    return CommandLine::answer(static_cast<int>(args.size()), args.data());
}

struct StartCase {
    const char* name;
    std::vector<const char*> args;
};

class CommandLineStarts : public testing::TestWithParam<StartCase> {};

// Qt's own options and their values must reach the application object untouched.
TEST_P(CommandLineStarts, LetsTheProgramStart) {
    EXPECT_FALSE(answerTo(GetParam().args).has_value());
}

// ValueLooksLikeAnOption shows a Qt option's value is skipped whole: "--version" after "-style" is
// a style name, not a request. The shortcut cases show that a lowercase letter or a digit after
// ctrl-alt- is a valid command.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineStarts,
    testing::Values(StartCase{"None", {}}, StartCase{"Display", {"-display", ":3"}},
                    StartCase{"PlatformTwoDashes", {"--platform", "offscreen"}},
                    StartCase{"ValueLooksLikeAnOption", {"-style", "--version"}},
                    StartCase{"StyleWithEquals", {"-style=fusion"}},
                    StartCase{"Flags", {"-reverse", "-sync", "-qmljsdebugger=port:1234"}},
                    StartCase{"PressCommand", {"--press", "no-stamp"}},
                    StartCase{"PressLastCommand", {"--press", "show-hide"}},
                    StartCase{"PressAfterQtOption",
                              {"-platform", "wayland", "--press", "date-note"}},
                    // What sway's bindings run for a shortcut.
                    StartCase{"PressShortcut", {"--press", "ctrl-alt-p"}},
                    StartCase{"PressDigitShortcut", {"--press", "ctrl-alt-7"}}),
    [](const testing::TestParamInfo<StartCase>& p) { return p.param.name; });

struct StopCase {
    const char* name;
    std::vector<const char*> args;
    int exitCode;
    const char* out;
    const char* err;
};

class CommandLineStops : public testing::TestWithParam<StopCase> {};

TEST_P(CommandLineStops, AnswersAndStops) {
    const StopCase& c = GetParam();
    const std::optional<CommandLine::Answer> a = answerTo(c.args);
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(a->exitCode, c.exitCode);
    // find("") is 0, so an empty expected text checks nothing; the stream rule below is what
    // requires the other stream to stay empty.
    EXPECT_NE(a->out.find(c.out), std::string::npos) << a->out;
    EXPECT_NE(a->err.find(c.err), std::string::npos) << a->err;
    // An answer goes to one stream only, so scripts can read the version cleanly.
    EXPECT_TRUE(a->out.empty() || a->err.empty());
}

// Version and help end with 0 and any misuse with 2. The wrong-case and upper-case cases show that
// commands are compared with exact case.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineStops,
    testing::Values(
        StopCase{"Version", {"--version"}, 0, "Vellora 4.", ""},
        StopCase{"ShortVersion", {"-v"}, 0, "Vellora 4.", ""},
        StopCase{"Help", {"--help"}, 0, "Usage: vellora [options]", ""},
        StopCase{"HelpAfterQtOption", {"-display", ":0", "-h"}, 0, "--version", ""},
        StopCase{
            "HelpSaysWhereAnInstalledCopyKeepsFiles", {"--help"}, 0, "~/.local/share/Vellora", ""},
        StopCase{"UnknownOption", {"--bogus"}, 2, "", "unknown option '--bogus'"},
        StopCase{"UnknownSingleDash", {"-x"}, 2, "", "unknown option '-x'"},
        StopCase{"FileArgument", {"notes.txt"}, 2, "", "unexpected argument 'notes.txt'"},
        StopCase{"QtOptionNameAsArgument", {"display"}, 2, "", "unexpected argument"},
        StopCase{"HelpNamesPress", {"--help"}, 0, "--press COMMAND", ""},
        StopCase{"PressUnknown", {"--press", "no-stmp"}, 2, "", "unknown command 'no-stmp'"},
        StopCase{"PressUnknownListsCommands", {"--press", "x"}, 2, "", "save-to-printboard"},
        StopCase{"PressWrongCase", {"--press", "No-Stamp"}, 2, "", "unknown command"},
        StopCase{"PressShortcutUpperCase", {"--press", "ctrl-alt-P"}, 2, "", "unknown command"},
        StopCase{"PressShortcutTwoKeys", {"--press", "ctrl-alt-pp"}, 2, "", "unknown command"},
        StopCase{"PressEmpty", {"--press", ""}, 2, "", "unknown command ''"},
        StopCase{"PressWithoutCommand", {"--press"}, 2, "", "missing command after '--press'"}),
    [](const testing::TestParamInfo<StopCase>& p) { return p.param.name; });

} // namespace

TEST(CommandLinePress, FindsTheCommandAmongOtherArguments) {
    const std::vector<const char*> args = {"vellora", "-display", ":1", "--press", "date-stamp"};
    // The word after --press is found behind Qt options, and an empty string comes back when there
    // is no --press.
    EXPECT_EQ(CommandLine::pressedCommand(int(args.size()), args.data()), "date-stamp");
    const std::vector<const char*> none = {"vellora", "-display", ":1"};
    EXPECT_EQ(CommandLine::pressedCommand(int(none.size()), none.data()), "");
}
