/*
 * Decides, before any Qt application object exists, whether the arguments ask the program to stop.
 * handle() first lets PrintToPdf take the arguments; otherwise answer() scans them left to right.
 * It returns help or version text at the first -h or -v, checks --press names through
 * PressCommand, and skips Qt's own options along with the value after those that take one.
 * Anything else is refused with exit code 2. pressedCommand() separately pulls out the name after
 * the first --press.
 */
#include "CommandLine.h"

#include "AppInfo.h"
#include "PressCommand.h"
#include "PrintToPdf.h"

#include <cstdio>
#include <string_view>

namespace {

// Options the Qt application object and its X11 platform read; each may also be written with
// two dashes, as Qt accepts.
// clang-format off
constexpr std::string_view kQtOptionsWithValue[] = {
    "display", "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
    "geometry", "qwindowtitle", "title", "qwindowicon", "icon", "session", "style", "stylesheet",
    "name", "im", "visual"};
// These take no separate value, so nothing after them is skipped.
constexpr std::string_view kQtFlags[] = {
    "reverse", "widgetcount", "nograb", "dograb", "sync", "testability"};
// clang-format on

const std::string kHelp =
    "Usage: vellora [options]\n"
    "Print the selection of any application with one click.\n"
    "\n"
    "Options:\n"
    "  -h, --help     show this help and exit\n"
    "  -v, --version  show the version and exit\n"
    "  --print-to-pdf OUT.pdf FILE|- [--stamp]\n"
    "                 print a text or HTML file (- reads standard input) to a PDF\n"
    "                 file as Vellora prints a selection, with the time-date stamp\n"
    "                 if asked; needs no display and no running Vellora\n"
    "  --press COMMAND\n"
    "                 have the running Vellora carry out COMMAND and return at once\n"
    "                 (Vellora starts first when none runs): no-stamp, date-stamp,\n"
    "                 date-note, save-to-printboard, print-clipboard,\n"
    "                 clear-clipboard, open-printboard, show-hide. Bind it to a key\n"
    "                 in your desktop's keyboard settings where Vellora cannot\n"
    "                 register its shortcuts itself (GNOME before 48, for one)\n"
    "\n"
    "Vellora needs an X11 or a Wayland desktop session. Qt's own options (-display,\n"
    "-platform, -style ...) are accepted as well. An installed Vellora keeps your settings and\n"
    "PrintBoard in ~/.local/share/Vellora (under $XDG_DATA_HOME when it is set); one\n"
    "run from its build folder keeps them in the Vellora Resources folder beside the\n"
    "program.\n" VELLORA_SITE "\n";

const std::string kVersion = "Vellora " VELLORA_VERSION "\n";

enum class QtOption { None, Flag, WithValue };

// Strips one or two leading dashes and then matches. "--style" gives WithValue, so the caller
// skips the next argument. "-style=fusion" gives Flag. "-" alone or "file" gives None.
QtOption qtOption(std::string_view arg) {
    if (arg.size() < 2 || arg[0] != '-')
        return QtOption::None;
    arg.remove_prefix(arg.compare(0, 2, "--") == 0 ? 2 : 1);
    if (arg.compare(0, 14, "qmljsdebugger=") == 0)
        return QtOption::Flag;
    const auto equals = arg.find('=');
    for (std::string_view name : kQtOptionsWithValue) {
        if (arg == name)
            return QtOption::WithValue;
        // "-style=fusion" carries its value in the same argument.
        if (equals != std::string_view::npos && arg.substr(0, equals) == name)
            return QtOption::Flag;
    }
    for (std::string_view name : kQtFlags) {
        if (arg == name)
            return QtOption::Flag;
    }
    return QtOption::None;
}

// For example, what "unknown option" and "-q" give is exit code 2, no standard output, and
// "vellora: unknown option '-q'" followed by the help hint.
CommandLine::Answer refuse(std::string_view what, std::string_view arg) {
    std::string err = "vellora: ";
    err.append(what).append(" '").append(arg).append("'\nTry 'vellora --help'.\n");
    return {2, std::string(), err};
}

} // namespace

namespace CommandLine {

// The first deciding argument wins. "-h --bogus" prints help, while "--bogus -h" is refused before
// -h is reached.
std::optional<Answer> answer(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-h" || arg == "--help")
            return Answer{0, kHelp, std::string()};
        if (arg == "-v" || arg == "--version")
            return Answer{0, kVersion, std::string()};
        if (arg == "--press") {
            // With "--press" as the last argument there is no name, and it is refused.
            if (++i == argc)
                return refuse("missing command after", arg);
            const QString why = PressCommand::refusal(QString::fromLocal8Bit(argv[i]));
            if (!why.isEmpty())
                return Answer{2, std::string(),
                              "vellora: " + why.toStdString() + "\nTry 'vellora --help'.\n"};
            continue;
        }
        switch (qtOption(arg)) {
        case QtOption::WithValue:
            // Skips the option's value unseen. When such an option is the last argument, i passes
            // argc and the loop simply ends.
            ++i;
            break;
        case QtOption::Flag:
            break;
        case QtOption::None:
            // A dash followed by anything counts as an option. A lone "-" or a bare word such as
            // "file.txt" is reported as an unexpected argument.
            return refuse(
                arg.size() > 1 && arg[0] == '-' ? "unknown option" : "unexpected argument", arg);
        }
    }
    return std::nullopt;
}

std::string pressedCommand(int argc, const char* const* argv) {
    // Stops one short of the end, so a trailing "--press" with no name yields an empty text.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string_view(argv[i]) == "--press")
            return argv[i + 1];
    }
    return std::string();
}

std::optional<int> handle(int argc, const char* const* argv) {
    // Whenever --print-to-pdf appears anywhere, PrintToPdf answers for the whole argument list and
    // answer() is never consulted.
    if (const std::optional<int> printed = PrintToPdf::handle(argc, argv))
        return printed;
    const std::optional<Answer> a = answer(argc, argv);
    if (!a)
        return std::nullopt;
    // Each Answer built above fills only one of the two texts, so only one stream gets any output.
    std::fputs(a->out.c_str(), stdout);
    std::fputs(a->err.c_str(), stderr);
    return a->exitCode;
}

} // namespace CommandLine
