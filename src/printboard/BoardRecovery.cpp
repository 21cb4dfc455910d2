/*
 * Writes, checks and offers the copy of unsaved PrintBoard changes. write stamps the copy's head
 * with the identity of the board file the changes were made to, and versionIn reads that stamp
 * back. offerAtStart compares the stamp with the board's present identity to tell the user whether
 * the file has changed since. readCopy is the one check used by both offerAtStart and take: a copy
 * that cannot be read within the window's byte limit, is not a whole document, or holds more text
 * than the board bound is refused.
 */
#include "BoardRecovery.h"

#include "BoardParagraphs.h"
#include "PrintBoardFile.h"
#include "PrintBoardWindow.h"
#include "platform/Desktop.h"
#include "platform/Files.h"
#include "platform/StyledHtml.h"
#include "platform/StyledTextField.h"
#include "settings/Settings.h"

#include <QMessageBox>
#include <QPushButton>

namespace BoardRecovery {

namespace {

// The version of the board file the changes were made to, in the copy's head.
const QByteArray kVersionTag = QByteArrayLiteral("<meta name=\"vellora-board-version\" content=\"");

// The four numbers are separated by single blanks, in the order versionIn reads them back.
QByteArray versionText(const Files::Identity& version) {
    if (!version.exists)
        return QByteArrayLiteral("none");
    return QByteArray::number(version.size) + ' ' + QByteArray::number(version.modifiedNs) + ' ' +
           QByteArray::number(version.device) + ' ' + QByteArray::number(version.inode);
}

// The version noted in a copy; a missing board's when it notes none it can read, which any
// board file differs from.
Files::Identity versionIn(const QByteArray& copy) {
    // end stays -1 when the tag or its closing quote is absent, and either case gives the default
    // Identity.
    const qsizetype at = copy.indexOf(kVersionTag);
    const qsizetype end = at < 0 ? -1 : copy.indexOf('"', at + kVersionTag.size());
    if (end < 0)
        return Files::Identity{};
    const QList<QByteArray> words =
        copy.mid(at + kVersionTag.size(), end - at - kVersionTag.size()).split(' ');
    // The text "none" splits into a single word, so a copy made while no board existed also reads
    // as the default Identity.
    if (words.size() != 4)
        return Files::Identity{};
    // true marks the board as existing. A word that is not a number reads as 0 under Qt's
    // conversion.
    return Files::Identity{true, words[0].toLongLong(), words[1].toLongLong(),
                           words[2].toULongLong(), words[3].toULongLong()};
}

// The copy, when the window can open it; otherwise nothing, with *cause set.
std::optional<QByteArray> readCopy(QString* cause) {
    // The read is capped at the window's file limit; a failed or over-long read takes its cause
    // from Files::lastFailure.
    std::optional<QByteArray> bytes = Files::readAll(kFile, StyledTextField::kMaxFileBytes);
    if (!bytes) {
        *cause = Files::lastFailure();
        return std::nullopt;
    }
    if (!StyledHtml::isWholeDocument(*bytes, nullptr)) {
        *cause = QStringLiteral("it is not a whole PrintBoard document");
        return std::nullopt;
    }
    // Only body text is counted, against the same board bound that a load and a save use, so a
    // copy that the board could never hold is refused here.
    if (const qsizetype characters = BoardParagraphs::bodyCharacters(*bytes);
        characters > PrintBoardFile::bounds().board) {
        *cause = QStringLiteral("it holds ") + PrintBoardFile::moreTextThanShown(characters);
        return std::nullopt;
    }
    return bytes;
}

QString question(bool boardChanged) {
    QString text = QStringLiteral(
        "Vellora ended without saving your last changes to the PrintBoard (the session ended, or "
        "Vellora was stopped), and kept a copy of them.\n\nRecover them?  \"Recover\" opens the "
        "PrintBoard with your changes, not saved yet; \"Discard\" throws them away.");
    // boardChanged is true when the copy's stamp differs from the board file now on disk.
    if (boardChanged)
        text += QStringLiteral("\n\nThe PrintBoard file has changed since; Vellora will ask "
                               "before it saves your changes over it.");
    return text;
}

} // namespace

bool write(const QString& html) {
    QByteArray bytes = html.toUtf8();
    // The stamp goes right after "<head>", whose 6 bytes are skipped. Without a head the copy is
    // written unstamped, and versionIn then reads it as made from a missing board.
    const qsizetype head = bytes.indexOf("<head>");
    if (head >= 0)
        bytes.insert(head + 6, kVersionTag + versionText(PrintBoardFile::knownVersion()) + "\" />");
    return Files::writeAll(kFile, bytes);
}

// Only a regular file is removed; anything else at that name, such as a folder, is left as it is.
void discard() {
    if (Files::kind(kFile) == Files::Kind::Regular)
        Files::remove(kFile);
}

void offerAtStart() {
    // With no copy there, nothing is asked and the board opens as usual.
    if (Files::kind(kFile) == Files::Kind::Missing)
        return;
    Desktop& d = desktop();
    QString cause;
    const std::optional<QByteArray> copy = readCopy(&cause);
    // A copy that fails readCopy is renamed aside with "unreadable" in its name, when that works,
    // so it is not offered again at the next start.
    if (!copy) {
        QString renameCause;
        const auto aside =
            PrintBoardFile::setAside(kFile, QStringLiteral("unreadable"), &renameCause);
        d.beep();
        d.showMessage(
            QStringLiteral("Vellora kept a copy of unsaved PrintBoard changes when it last ended, "
                           "but cannot open it%1, so %2.")
                .arg(cause.isEmpty() ? QString() : QStringLiteral(" because ") + cause,
                     aside ? QStringLiteral("it has kept it as \"%1\" in the folder \"Vellora "
                                            "Resources\"; a web browser opens it")
                                 .arg(*aside)
                           : QStringLiteral("it has left it where it is")));
        return;
    }
    // The warning about a changed board is added whenever the copy's stamp and the board file's
    // identity differ, including when either one is missing.
    QMessageBox box(QMessageBox::Question, QStringLiteral("Unsaved PrintBoard Changes"),
                    question(versionIn(*copy) != Files::identity(Settings::PrintBoard)),
                    QMessageBox::NoButton);
    box.setObjectName(QStringLiteral("PrintBoardRecoveryQuestion"));
    QPushButton* recover = box.addButton(QStringLiteral("Recover"), QMessageBox::AcceptRole);
    QPushButton* dropIt = box.addButton(QStringLiteral("Discard"), QMessageBox::DestructiveRole);
    box.setDefaultButton(recover);
    // Closed without a choice, nothing is lost: the changes open, unsaved.
    box.setEscapeButton(recover);
    d.runModal(box);
    // Any outcome other than Discard, Recover or the escape key alike, opens the copy.
    if (box.clickedButton() == dropIt)
        discard();
    else
        PrintBoardWindow::openRecovered();
}

// The copy is read again here, and its cause is dropped because the caller gets only nothing. The
// stamped version becomes the known one, so a later save over a board changed since that stamp
// returns ChangedOnDisk.
std::optional<QByteArray> take() {
    QString cause;
    std::optional<QByteArray> copy = readCopy(&cause);
    if (copy)
        PrintBoardFile::setKnownVersion(versionIn(*copy));
    return copy;
}

} // namespace BoardRecovery
