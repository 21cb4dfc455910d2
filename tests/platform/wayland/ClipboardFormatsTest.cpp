#include "platform/wayland/ClipboardFormats.h"

#include <gtest/gtest.h>

namespace {

TEST(ClipboardFormats, ReadsEveryDataFormatOnceInTheOfferedOrder) {
    struct Case {
        const char* from;
        QStringList offered;
        QStringList read;
    };
    const Case cases[] = {
        {"GTK 3 (mousepad)",
         {"text/plain;charset=utf-8", "UTF8_STRING", "COMPOUND_TEXT", "TEXT", "STRING",
          "text/plain", "SAVE_TARGETS"},
         {"text/plain;charset=utf-8", "UTF8_STRING", "COMPOUND_TEXT", "TEXT", "STRING",
          "text/plain"}},
        {"KWin listing a format twice",
         {"text/html", "text/plain", "text/html", "application/x-kde-cutselection"},
         {"text/html", "text/plain", "application/x-kde-cutselection"}},
        {"an X program through XWayland",
         {"TARGETS", "TIMESTAMP", "MULTIPLE", "DELETE", "INCR", "INSERT_PROPERTY",
          "INSERT_SELECTION", "ATOM_PAIR", "NULL", "image/png"},
         {"image/png"}},
        {"an empty name", {"", "text/plain"}, {"text/plain"}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClipboardFormats::toRead(c.offered), c.read) << c.from;
}

// What is offered when the Clipboard is given back: a name twice would be asked twice.
TEST(ClipboardFormats, OffersEachNamedFormatOnceWithItsFirstBytes) {
    const ClipboardContents given = {{QStringLiteral("text/plain"), "first"},
                                     {QString(), "no name"},
                                     {QStringLiteral("text/html"), "<b>x</b>"},
                                     {QStringLiteral("text/plain"), "second"}};
    const ClipboardContents offered = ClipboardFormats::toOffer(given);
    EXPECT_EQ(offered, ClipboardContents({{QStringLiteral("text/plain"), "first"},
                                          {QStringLiteral("text/html"), "<b>x</b>"}}));
    EXPECT_EQ(ClipboardFormats::namesOf(offered),
              QStringList({QStringLiteral("text/plain"), QStringLiteral("text/html")}));
    EXPECT_TRUE(ClipboardFormats::toOffer({}).empty());
}

TEST(ClipboardFormats, TellsTextFormats) {
    for (const char* text : {"text/plain", "text/plain;charset=utf-8", "text/html", "text/uri-list",
                             "UTF8_STRING", "STRING", "TEXT", "COMPOUND_TEXT"})
        EXPECT_TRUE(ClipboardFormats::isTextFormat(QString::fromLatin1(text))) << text;
    for (const char* other : {"image/png", "application/x-qt-image", "application/octet-stream",
                              "x-special/gnome-copied-files", "SAVE_TARGETS"})
        EXPECT_FALSE(ClipboardFormats::isTextFormat(QString::fromLatin1(other))) << other;
}

} // namespace
