#pragma once

#include <memory>

class SafeTextDocument;

// A piece of a document, from one position to another (either may fall inside a paragraph), as
// a document of its own to lay out for print: its text lays out as it does within the whole.
struct PrintPiece {
    std::unique_ptr<SafeTextDocument> document;
    // Where the piece begins in the whole document.
    int start = 0;
    // How many characters come before it in its own document: empty items laid out ahead of it,
    // so that a numbered list it begins inside counts on from where it was.
    int lead = 0;

    // Returns the piece of whole from start to end, its pictures and numbered lists with it, its
    // Latin, Greek and Cyrillic letters kept from becoming ligatures.
    static PrintPiece cut(const SafeTextDocument& whole, int start, int end);

    // Makes document, which is no one else's, the piece that is all of it, without a copy.
    static PrintPiece whole(std::unique_ptr<SafeTextDocument> document);

    // Returns the position in the whole document of a position in the piece's document.
    int wholePosition(int position) const { return start + position - lead; }
};
