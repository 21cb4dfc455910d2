#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// One format of a Clipboard: its name as offered (a MIME type, or an X target name such as
// UTF8_STRING that XWayland and GTK offer too) and its bytes.
struct ClipboardFormat {
    QString mime;
    QByteArray bytes;
    bool operator==(const ClipboardFormat& other) const {
        return mime == other.mime && bytes == other.bytes;
    }
};
using ClipboardContents = std::vector<ClipboardFormat>;

namespace ClipboardFormats {

// Returns whether a format name is a request about the selection rather than its data
// (SAVE_TARGETS, TARGETS, MULTIPLE, TIMESTAMP, DELETE, INCR and the like): GTK offers
// SAVE_TARGETS and never answers it.
bool isPseudoFormat(const QString& name);

// Returns whether a format holds text, whose silence ends a read: without its text a copy is
// of no use.
bool isTextFormat(const QString& name);

// Returns the offered formats worth reading, in the order offered: pseudo-formats, empty names
// and repeats (KWin lists some formats twice) left out.
QStringList toRead(const QStringList& offered);

// Returns the formats to offer of those given: each name once, with the bytes first given for
// it, and no empty name.
ClipboardContents toOffer(const ClipboardContents& formats);

// Returns the names of formats, in their order.
QStringList namesOf(const ClipboardContents& formats);

} // namespace ClipboardFormats
