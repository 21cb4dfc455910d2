#include "JobContext.h"

#include "ClipboardLoan.h"
#include "platform/Desktop.h"
#include "platform/SafeTextDocument.h"

JobContext::JobContext(Session& s) : session(s), m_plainStyle(initialPlainStyle()) {}

QTextCharFormat JobContext::initialPlainStyle() {
    QTextCharFormat style;
    style.setFontFamilies(QStringList{QStringLiteral("Lucida Grande")});
    style.setFontPointSize(12);
    style.setFontWeight(QFont::Normal);
    style.setFontItalic(false);
    style.setFontUnderline(false);
    style.setForeground(QBrush(Qt::black));
    return style;
}

bool JobContext::mayStart() const {
    if (*m_held == 0 && !ClipboardLoan::anyOutstanding())
        return true;
    desktop().beep();
    return false;
}

void JobContext::resetPlainStyle() {
    QTextCharFormat reset;
    reset.setFontWeight(QFont::Normal);
    reset.setFontItalic(false);
    reset.setFontUnderline(false);
    reset.setFontStrikeOut(false);
    reset.setFontFamilies(QStringList{QStringLiteral("Geneva")});
    reset.setFontPointSize(12);
    reset.setForeground(QBrush(QColor(0, 0, 0)));
    m_plainStyle.merge(reset);
}

std::unique_ptr<SafeTextDocument> JobContext::newDocument() {
    auto document = std::make_unique<SafeTextDocument>();
    document->setDefaultFont(QFont(QStringLiteral("Lucida Grande"), 12));
    return document;
}
