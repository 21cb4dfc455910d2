#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>

// What every fuzz target shares: Qt on its offscreen platform, and a scratch folder that the
// readers of files are pointed at.
namespace FuzzSupport {

// Starts the application object once (the field is a widget), on the offscreen platform.
void start(int* argc, char*** argv);

// Writes the input as the file name in a scratch folder that lives for the run; returns its path.
QString writeInput(const uint8_t* data, size_t size, const QString& name);

// Returns the scratch folder's path.
QString folder();

// Stops the run at once: a reader broke a promise of its header. libFuzzer keeps the input.
[[noreturn]] void fail(const char* what);

} // namespace FuzzSupport

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
