/*
 * Gives a help window its object name, a plain top-level frame, a title, a fixed size and a
 * background colour.
 */
#pragma once

#include <QColor>
#include <QSize>
#include <QWidget>

// The help windows' fixed size, title and plain background.
inline void dressWindow(QWidget& window, const QString& name, const QString& title, QSize size,
                        const QColor& background) {
    window.setObjectName(name);
    window.setWindowFlags(Qt::Window);
    window.setWindowTitle(title);
    window.setFixedSize(size);
    // The colour only paints because autoFillBackground is set below; without it the palette
    // change would not show.
    QPalette p = window.palette();
    p.setColor(QPalette::Window, background);
    window.setPalette(p);
    window.setAutoFillBackground(true);
}
