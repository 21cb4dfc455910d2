#pragma once

#include <optional>
#include <string>

// The options the program answers before it needs a desktop session. Qt's own options
// (-display, -platform, -style ...) pass through to the application object.
namespace CommandLine {

struct Answer {
    int exitCode = 0;
    std::string out;
    std::string err;
};

// Returns what to print and the exit code when the arguments ask the program to stop at once
// (help, version, an argument it does not know); nothing when the program should start.
std::optional<Answer> answer(int argc, const char* const* argv);

// Returns the command of "--press NAME", or an empty text when the arguments give none.
std::string pressedCommand(int argc, const char* const* argv);

// Prints the answer to the arguments and returns its exit code; nothing when the program
// should start.
std::optional<int> handle(int argc, const char* const* argv);

} // namespace CommandLine
