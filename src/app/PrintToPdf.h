#pragma once

#include <optional>

// "vellora --print-to-pdf OUT.pdf FILE|- [--stamp]": prints a text or HTML file (or standard
// input) to a PDF file as a print job prints a selection, without a dialog, a display or a
// running copy.
namespace PrintToPdf {

// Prints when the arguments ask for it and returns the exit code (0 printed, 1 failed, 2 the
// arguments are wrong); nothing when they do not ask for it.
std::optional<int> handle(int argc, const char* const* argv);

} // namespace PrintToPdf
