/*
 * Filters format names on both sides of the Clipboard. toRead picks which offered names to ask
 * for, and toOffer picks which held formats to announce. namesOf turns held formats back into
 * names so a held Clipboard can go through toRead too. isPseudoFormat feeds toRead, and
 * isTextFormat tells a reader which silence ends the whole read.
 */
#include "ClipboardFormats.h"

namespace ClipboardFormats {

bool isPseudoFormat(const QString& name) {
    // The ICCCM's requests and side-effect targets: none of them is data of the selection.
    static const QStringList pseudo = {
        QStringLiteral("SAVE_TARGETS"),    QStringLiteral("TARGETS"),
        QStringLiteral("MULTIPLE"),        QStringLiteral("TIMESTAMP"),
        QStringLiteral("DELETE"),          QStringLiteral("INCR"),
        QStringLiteral("INSERT_PROPERTY"), QStringLiteral("INSERT_SELECTION"),
        QStringLiteral("ATOM_PAIR"),       QStringLiteral("NULL")};
    return pseudo.contains(name);
}

bool isTextFormat(const QString& name) {
    static const QStringList xText = {QStringLiteral("UTF8_STRING"), QStringLiteral("STRING"),
                                      QStringLiteral("TEXT"), QStringLiteral("COMPOUND_TEXT")};
    // Any MIME type under text/ counts, so "text/html" is text as much as "text/plain"; an X name
    // must match one of the four exactly.
    return name.startsWith(QLatin1String("text/")) || xText.contains(name);
}

QStringList toRead(const QStringList& offered) {
    QStringList formats;
    for (const QString& name : offered) {
        // A name seen earlier is dropped, so its first place decides the order: ["TARGETS", "a",
        // "b", "a"] gives ["a", "b"].
        if (name.isEmpty() || isPseudoFormat(name) || formats.contains(name))
            continue;
        formats << name;
    }
    return formats;
}

ClipboardContents toOffer(const ClipboardContents& formats) {
    ClipboardContents offer;
    QStringList names;
    for (const ClipboardFormat& format : formats) {
        // Only the first format of each name is kept: given ("a", x) and then ("a", y), the offer
        // holds ("a", x).
        if (format.mime.isEmpty() || names.contains(format.mime))
            continue;
        names << format.mime;
        offer.push_back(format);
    }
    return offer;
}

QStringList namesOf(const ClipboardContents& formats) {
    QStringList names;
    // Unlike toRead and toOffer, empty names and repeats stay in.
    for (const ClipboardFormat& format : formats)
        names << format.mime;
    return names;
}

} // namespace ClipboardFormats
