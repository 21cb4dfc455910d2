/*
 * Turns a list of named byte formats into one block and reads it back: a fixed start marker, then
 * a count, then each name and each byte string, each preceded by its length. Every number takes 8
 * bytes, least significant first; putNumber writes them and takeNumber reads them. takeNumber and
 * takeText consume from the view they are given, so decode walks the block front to back. decode
 * writes to formats only after the whole block has parsed with nothing left over.
 */
#include "KeeperPayload.h"

#include <cstdint>

namespace KeeperPayload {

namespace {

constexpr std::string_view kMagic = "VLKEEP1\n";

void putNumber(std::string& out, std::uint64_t value) {
    for (int i = 0; i < 8; ++i)
        out += char((value >> (8 * i)) & 0xff);
}

bool takeNumber(std::string_view& in, std::uint64_t& value) {
    if (in.size() < 8)
        return false;
    value = 0;
    for (int i = 0; i < 8; ++i)
        value |= std::uint64_t(static_cast<unsigned char>(in[size_t(i)])) << (8 * i);
    in.remove_prefix(8);
    return true;
}

bool takeText(std::string_view& in, std::string& text) {
    std::uint64_t size = 0;
    // A length beyond the bytes that remain fails here, before anything is copied.
    if (!takeNumber(in, size) || size > in.size())
        return false;
    text.assign(in.substr(0, size_t(size)));
    in.remove_prefix(size_t(size));
    return true;
}

} // namespace

std::string encode(const std::vector<Format>& formats) {
    std::string out(kMagic);
    putNumber(out, formats.size());
    for (const Format& f : formats) {
        putNumber(out, f.name.size());
        out += f.name;
        putNumber(out, f.bytes.size());
        out += f.bytes;
    }
    return out;
}

bool decode(std::string_view block, std::vector<Format>& formats) {
    if (block.substr(0, kMagic.size()) != kMagic)
        return false;
    block.remove_prefix(kMagic.size());
    std::uint64_t count = 0;
    // Each format takes at least its two lengths: a count beyond that is no payload.
    if (!takeNumber(block, count) || count > block.size() / 16)
        return false;
    // The count check above bounds this allocation to one entry per 16 bytes of the block.
    std::vector<Format> read(static_cast<size_t>(count));
    for (Format& f : read) {
        if (!takeText(block, f.name) || !takeText(block, f.bytes))
            return false;
    }
    if (!block.empty())
        return false;
    formats = std::move(read);
    return true;
}

} // namespace KeeperPayload
