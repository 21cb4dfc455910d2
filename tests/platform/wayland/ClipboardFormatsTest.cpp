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

TEST(ClipboardFormats, TellsTextFormats) {
    for (const char* text : {"text/plain", "text/plain;charset=utf-8", "text/html", "text/uri-list",
                             "UTF8_STRING", "STRING", "TEXT", "COMPOUND_TEXT"})
        EXPECT_TRUE(ClipboardFormats::isTextFormat(QString::fromLatin1(text))) << text;
    for (const char* other : {"image/png", "application/x-qt-image", "application/octet-stream",
                              "x-special/gnome-copied-files", "SAVE_TARGETS"})
        EXPECT_FALSE(ClipboardFormats::isTextFormat(QString::fromLatin1(other))) << other;
}

} // namespace
