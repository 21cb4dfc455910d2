#include "printboard/BoardEnd.h"

#include <gtest/gtest.h>

namespace {

// Where the end of a board is found in its bytes: the last block at the body's top level, or
// nothing where that cannot be told safely (the board is then loaded whole). Markup inside
// comments, raw text and quoted values is no markup.
TEST(BoardEnd, FindsTheLastTopLevelBlockOrNothing) {
    const struct Row {
        const char* name;
        const char* file;
        // The text the last block starts with, blanks before it included; none: nothing found.
        const char* lastBlock;
    } rows[] = {
        {"the field's shape", "<html><head></head><body>\n<p>a</p>\n<p>b</p></body></html>",
         "\n<p>b"},
        {"capitals and blanks at the end",
         "<HTML><BODY><P>a</P><UL><LI>b</LI></UL></BODY>\n</HTML>\n", "<UL>"},
        {"inline text after the last block", "<html><body><p>a</p>b <i>c</i></body></html>",
         "<p>a"},
        {"a comment holding blocks", "<html><body><p>a</p><!-- <p>b</p> --></body></html>", "<p>a"},
        {"a script holding tags", "<html><body><p>a</p><script>x = '<p>';</script></body></html>",
         "<p>a"},
        {"a quoted '>' and '<'", "<html><body><p title=\"</p><p>\">a</p></body></html>",
         "<p title"},
        {"a body tag in the head's style",
         "<html><head><style>body{}</style><title><body></title>"
         "</head><body><p>a</p></body></html>",
         "<p>a"},
        {"an element left open", "<html><body><p>a<p>b</body></html>", nullptr},
        {"an end tag with no start", "<html><body></div><p>a</p></body></html>", nullptr},
        {"a non-void element closed by its start tag", "<html><body><p/>a</body></html>", nullptr},
        {"no block at the top level", "<html><body>a <b>b</b></body></html>", nullptr},
        {"no body", "<html><p>a</p></html>", nullptr},
        {"no end of the body", "<html><body><p>a</p></html>", nullptr},
        {"an unended comment", "<html><body><p>a</p><!-- </body></html>", nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const QByteArray file(r.file);
        const std::optional<BoardEnd> end = BoardEnd::find(file);
        ASSERT_EQ(end.has_value(), r.lastBlock != nullptr);
        if (!end)
            continue;
        EXPECT_EQ(end->lastBlock, file.indexOf(r.lastBlock));
        EXPECT_EQ(file.mid(end->bodyEnd, 7).toLower(), QByteArray("</body>"));
        EXPECT_EQ(file.at(end->headEnd - 1), '>');
        EXPECT_TRUE(file.left(end->headEnd).toLower().contains("<body"));
    }
}

} // namespace
