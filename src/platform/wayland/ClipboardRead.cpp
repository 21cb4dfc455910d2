/*
 * Reads another program's Clipboard one format at a time through a caller's open callback, with
 * one deadline shared by all formats. ownCopy wraps a Clipboard this program holds in the same
 * result type. Any ending other than a full read leaves formats and skipped empty, so a caller
 * never acts on part of a copy.
 */
#include "ClipboardRead.h"

#include "PipeReader.h"

#include <unistd.h>

namespace ClipboardRead {

ClipboardReadResult readFormats(const QStringList& offered, const ClipboardReadLimits& limits,
                                const QElapsedTimer& since,
                                const std::function<Opened(const QString& mime)>& open) {
    ClipboardReadResult result;
    result.status = ClipboardReadStatus::Read;
    for (const QString& mime : ClipboardFormats::toRead(offered)) {
        const Opened opened = open(mime);
        // Formats already read are dropped too, and the failure the callback named becomes the
        // status.
        if (opened.fd < 0) {
            result.formats.clear();
            result.skipped.clear();
            result.status = opened.failure;
            return result;
        }
        QByteArray bytes;
        // The bound is shared by all formats. With totalMs 10000 and 9500 ms gone since the read
        // began, this format gets at most 500 ms. At 10000 ms or more it is not read at all and
        // counts as OutOfTime.
        const int left = int(limits.totalMs - since.elapsed());
        const PipeReader::Outcome outcome =
            left > 0 ? PipeReader::readAll(opened.fd, limits.silenceMs, left, bytes)
                     : PipeReader::Outcome::OutOfTime;
        // The fd is closed whatever the outcome, a timeout included, as Opened promises the
        // caller.
        close(opened.fd);
        if (outcome == PipeReader::Outcome::Complete) {
            result.formats.push_back({mime, bytes});
            continue;
        }
        // A slow owner may still be rendering a picture after its text came: the copy goes on
        // without that format. Without the text there is nothing to go on.
        if (outcome != PipeReader::Outcome::OutOfTime && !ClipboardFormats::isTextFormat(mime)) {
            result.skipped << mime;
            continue;
        }
        result.formats.clear();
        result.skipped.clear();
        result.status = ClipboardReadStatus::TimedOut;
        return result;
    }
    return result;
}

ClipboardReadResult ownCopy(const ClipboardContents& held) {
    ClipboardReadResult result;
    result.status = ClipboardReadStatus::Read;
    // Pseudo-formats and empty names are dropped, while the formats kept stay in held order with
    // their held bytes.
    const QStringList wanted = ClipboardFormats::toRead(ClipboardFormats::namesOf(held));
    for (const ClipboardFormat& format : held)
        if (wanted.contains(format.mime))
            result.formats.push_back(format);
    return result;
}

} // namespace ClipboardRead
