#pragma once

#include <string>
#include <string_view>
#include <vector>

// How Vellora hands a Clipboard to the keeper process that serves it after Vellora has gone:
// each format's name and bytes, in order. Plain C++, so the keeper needs no Qt.
namespace KeeperPayload {

struct Format {
    std::string name;
    std::string bytes;
};

// Returns the formats as one block of bytes.
std::string encode(const std::vector<Format>& formats);

// Reads a block encode() made into formats; returns false (formats untouched) for anything
// else: a wrong start, a length beyond the block, bytes left over.
bool decode(std::string_view block, std::vector<Format>& formats);

} // namespace KeeperPayload
