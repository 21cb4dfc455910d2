#pragma once

#include <QByteArray>
#include <memory>

class QMimeData;

// Reads another program's Clipboard (the CLIPBOARD selection) on an X connection of its own,
// under one deadline for the whole read: Qt's own reading waits up to five seconds for each
// format, so a program that stopped answering would hold the application for minutes.
namespace X11ClipboardReader {

// Returns every format the Clipboard's owner offers, byte for byte (the X text targets become
// "text/plain" in UTF-8), or an empty set when nobody owns it; nullptr when the owner does not
// hand over every format within about ms milliseconds. A display that cannot be opened reads
// the Clipboard through Qt instead.
std::unique_ptr<QMimeData> read(const QByteArray& displayName, int ms);

} // namespace X11ClipboardReader
