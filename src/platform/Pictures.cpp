/*
 * Turns a picture name and size into a pixmap, drawing the SVG from the resources or else scaling
 * the build-time PNG, and keeps each result, so every later call with the same name and size
 * returns the kept pixmap.
 */
#include "Pictures.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

namespace Pictures {

QPixmap get(const QString& name, const QSize& size) {
    static QHash<QString, QPixmap> cache;
    // The size is part of the key, so "MetalDark" at 32 by 16 ("MetalDark@32x16") and at 64 by 32
    // are drawn and kept apart.
    const QString key = QStringLiteral("%1@%2x%3").arg(name).arg(size.width()).arg(size.height());
    auto it = cache.find(key);
    if (it != cache.end())
        return *it;
    QPixmap pixmap;
    const QString drawing = QStringLiteral(":/art/%1.svg").arg(name);
    QSvgRenderer renderer;
    if (QFile::exists(drawing) && renderer.load(drawing)) {
        pixmap = QPixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
    } else {
        // Pictures drawn at build time come as PNG.
        const QPixmap drawn(QStringLiteral(":/art/%1.png").arg(name));
        // The PNG is stretched to exactly the size asked, whatever its own proportions.
        if (!drawn.isNull())
            pixmap = drawn.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // A null pixmap is kept too, so a missing picture is looked up only once.
    cache.insert(key, pixmap);
    return pixmap;
}

} // namespace Pictures
