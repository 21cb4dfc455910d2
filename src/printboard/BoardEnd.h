#pragma once

#include <QByteArray>
#include <optional>

// Where a board file's document ends, found in its bytes: an entry added at the end rewrites
// only the body's last top-level block and what follows it, and copies the bytes before as they
// are. Any whole HTML document is read so, whoever wrote it, when its body's tags pair up.
struct BoardEnd {
    // The end of the <body ...> tag: the file's head, whose styles the rest is read with.
    qsizetype headEnd = 0;
    // Where the rewritten part starts: the last top-level block of the body, with the blanks
    // before it.
    qsizetype lastBlock = 0;
    // Where the body's content ends (its </body> tag).
    qsizetype bodyEnd = 0;

    // Returns the end of file, or nothing when it has no body tag, does not end with
    // "</body></html>" (blanks aside, any case), has tags in its body that do not pair up, or no
    // top-level block after which the body may be rewritten. The caller then loads it whole.
    static std::optional<BoardEnd> find(const QByteArray& file);
};
