#include "PrintPiece.h"

#include "SafeTextDocument.h"

#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextList>
#include <utility>
#include <vector>

namespace {

// The smallest letter spacing Qt's layout keeps (one 64th of a pixel): too small to see, but
// any spacing turns the font's ligatures off, so a printed "fi" stays two characters that a
// reader of the PDF can copy and search, not the code point of the ligature.
constexpr qreal kNoLigatureSpacing = 1.0 / 64;

// The scripts whose ligatures are the font's choice. The letters of the others join or combine
// as their writing needs, and any spacing parts them: printed letter by letter, Arabic comes
// out of the PDF as single letters.
bool ligaturesAreOptional(QChar::Script script) {
    switch (script) {
    case QChar::Script_Common:
    case QChar::Script_Latin:
    case QChar::Script_Greek:
    case QChar::Script_Cyrillic:
    case QChar::Script_Armenian:
        return true;
    default:
        return false;
    }
}

// For each character of a paragraph's text: whether the ligatures of its script are optional.
// Blanks, digits, punctuation and marks have no script of their own: they go with the letters
// before them, and at the start of the paragraph with the first letter.
std::vector<bool> optionalLigatures(const QString& text) {
    std::vector<QChar::Script> scripts(size_t(text.size()), QChar::Script_Common);
    QChar::Script current = QChar::Script_Common;
    qsizetype firstLetter = -1;
    for (qsizetype i = 0; i < text.size();) {
        char32_t c = text.at(i).unicode();
        qsizetype units = 1;
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            units = 2;
        }
        const QChar::Script script = QChar::script(c);
        if (script != QChar::Script_Common && script != QChar::Script_Inherited &&
            script != QChar::Script_Unknown) {
            current = script;
            if (firstLetter < 0)
                firstLetter = i;
        }
        for (qsizetype u = 0; u < units; ++u)
            scripts[size_t(i + u)] = current;
        i += units;
    }
    for (qsizetype i = 0; i < firstLetter; ++i)
        scripts[size_t(i)] = scripts[size_t(firstLetter)];
    std::vector<bool> optional(scripts.size());
    for (size_t i = 0; i < scripts.size(); ++i)
        optional[i] = ligaturesAreOptional(scripts[i]);
    return optional;
}

void keepCharactersApart(QTextDocument& document) {
    // Ranges, not formats: only the spacing is merged in, so ranges that meet (across a
    // paragraph mark, which takes the spacing harmlessly) become one, and plain text of any
    // length is one edit rather than one per paragraph.
    std::vector<std::pair<int, int>> ranges;
    // Where a range may begin and still join the one before: at its end, or past the paragraph
    // mark that the one before ends at.
    int joins = -1;
    const auto add = [&ranges, &joins](int from, int to) {
        if (!ranges.empty() && (ranges.back().second == from || joins == from))
            ranges.back().second = to;
        else
            ranges.emplace_back(from, to);
    };
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (!ranges.empty() && ranges.back().second == block.position() - 1)
            joins = block.position();
        const std::vector<bool> optional = optionalLigatures(block.text());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            // A spacing of its own already keeps the characters apart.
            const bool percent = format.fontLetterSpacingType() == QFont::PercentageSpacing;
            if (format.hasProperty(QTextFormat::FontLetterSpacing) &&
                format.fontLetterSpacing() != (percent ? 100 : 0))
                continue;
            const int from = fragment.position() - block.position();
            const int to = from + fragment.length();
            for (int i = from; i < to;) {
                int j = i;
                while (j < to && optional[size_t(j)] == optional[size_t(i)])
                    ++j;
                if (optional[size_t(i)])
                    add(block.position() + i, block.position() + j);
                i = j;
            }
        }
    }
    QTextCharFormat spacing;
    spacing.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    spacing.setFontLetterSpacing(kNoLigatureSpacing);
    QTextCursor cursor(&document);
    for (const auto& [from, to] : ranges) {
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(spacing);
    }
}

// The rest of a paragraph that an earlier piece began: its first line is no first line (no
// indent, no space or page break above, no list marker again), at the place and in the
// direction the paragraph has.
void continueParagraph(QTextDocument& piece, const QTextBlock& paragraph) {
    QTextBlockFormat format = paragraph.blockFormat();
    format.clearProperty(QTextFormat::ObjectIndex);
    format.setTextIndent(0);
    format.setTopMargin(0);
    format.setPageBreakPolicy(format.pageBreakPolicy() & ~QTextFormat::PageBreak_AlwaysBefore);
    format.setMarker(QTextBlockFormat::MarkerType::NoMarker);
    format.setLayoutDirection(paragraph.textDirection());
    if (const QTextList* list = paragraph.textList())
        format.setIndent(format.indent() + list->format().indent());
    QTextCursor(piece.begin()).setBlockFormat(format);
}

// Only a safe document may be asked for its pictures: a plain one would read the files they
// name.
void takePictures(QTextDocument& piece, const SafeTextDocument& whole) {
    for (QTextBlock block = piece.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QUrl name(format.toImageFormat().name());
            const QVariant picture = whole.resource(QTextDocument::ImageResource, name);
            if (picture.isValid())
                piece.addResource(QTextDocument::ImageResource, name, picture);
        }
    }
}

bool numbered(const QTextList& list) {
    switch (list.format().style()) {
    case QTextListFormat::ListDecimal:
    case QTextListFormat::ListLowerAlpha:
    case QTextListFormat::ListUpperAlpha:
    case QTextListFormat::ListLowerRoman:
    case QTextListFormat::ListUpperRoman:
        return true;
    default:
        return false;
    }
}

// Numbered lists that began before the piece count on: as many empty items as they had before
// it are laid out ahead of it, on pages of their own that are not printed. Returns how many.
int countOn(QTextDocument& piece, const QTextDocument& whole, int start) {
    std::vector<std::pair<QTextList*, int>> earlier;
    QSet<QTextList*> seen;
    for (QTextBlock block = piece.begin(); block.isValid(); block = block.next()) {
        QTextList* list = block.textList();
        if (!list || seen.contains(list))
            continue;
        seen.insert(list);
        const QTextBlock original = whole.findBlock(start + block.position());
        const QTextList* originalList = original.textList();
        const int before = originalList ? originalList->itemNumber(original) : 0;
        if (numbered(*list) && before > 0)
            earlier.emplace_back(list, before);
    }
    if (earlier.empty())
        return 0;
    QTextBlockFormat own = piece.begin().blockFormat();
    const QTextCharFormat ownCharacters = piece.begin().charFormat();
    own.setPageBreakPolicy(own.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
    QTextBlockFormat empty;
    empty.setLineHeight(1, QTextBlockFormat::FixedHeight);
    int lead = 0;
    for (const auto& [list, count] : earlier) {
        for (int i = 0; i < count; ++i, ++lead) {
            // A paragraph mark before the piece's first paragraph: that paragraph moves on with
            // its own format, and the empty one before it becomes the item.
            QTextCursor at(&piece);
            at.setPosition(lead);
            at.insertBlock(own, ownCharacters);
            const QTextBlock item = piece.findBlock(lead);
            QTextCursor(item).setBlockFormat(empty);
            list->add(item);
        }
    }
    return lead;
}

} // namespace

PrintPiece PrintPiece::whole(std::unique_ptr<SafeTextDocument> document) {
    keepCharactersApart(*document);
    PrintPiece piece;
    piece.document = std::move(document);
    return piece;
}

PrintPiece PrintPiece::cut(const SafeTextDocument& whole, int start, int end) {
    PrintPiece piece;
    piece.start = start;
    piece.document = std::make_unique<SafeTextDocument>();
    SafeTextDocument& into = *piece.document;
    into.setUndoRedoEnabled(false);
    into.setDefaultFont(whole.defaultFont());
    into.setDefaultStyleSheet(whole.defaultStyleSheet());
    into.setDefaultTextOption(whole.defaultTextOption());
    into.setIndentWidth(whole.indentWidth());
    into.setUseDesignMetrics(whole.useDesignMetrics());
    const QTextBlock first = whole.findBlock(start);
    QTextCursor from(first);
    from.setPosition(start);
    from.setPosition(end, QTextCursor::KeepAnchor);
    QTextCursor(&into).insertFragment(QTextDocumentFragment(from));
    // A piece that begins with a paragraph brings the paragraph mark before it along, as an
    // empty paragraph of its own.
    if (into.characterCount() == end - start + 2) {
        QTextCursor mark(&into);
        mark.setPosition(1, QTextCursor::KeepAnchor);
        mark.removeSelectedText();
    }
    if (start != first.position())
        continueParagraph(into, first);
    into.rootFrame()->setFrameFormat(whole.rootFrame()->frameFormat());
    takePictures(into, whole);
    piece.lead = countOn(into, whole, start);
    keepCharactersApart(into);
    return piece;
}
