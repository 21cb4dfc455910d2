// Draws a picture as PNG at build time: the application's icon for the desktop's icon theme (one
// PNG per size from the printer picture, centred on a transparent square so the picture keeps
// its proportions) and the About picture ("538x380").
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: render-icon <picture.svg> <output.png> <size>...\n"
                             "  a size is N (a square) or WxH; it replaces the text SIZE in the\n"
                             "  output path\n");
        return 2;
    }
    // No display is needed to draw into an image.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QSvgRenderer picture(QString::fromLocal8Bit(argv[1]));
    if (!picture.isValid()) {
        std::fprintf(stderr, "render-icon: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString output = QString::fromLocal8Bit(argv[2]);
    for (int i = 3; i < argc; ++i) {
        const QString name = QString::fromLocal8Bit(argv[i]);
        const QStringList sides = name.split(QLatin1Char('x'));
        const int width = sides.value(0).toInt();
        const int height = sides.size() == 2 ? sides.value(1).toInt() : width;
        if (width <= 0 || height <= 0 || sides.size() > 2) {
            std::fprintf(stderr, "render-icon: not a size: %s\n", argv[i]);
            return 2;
        }
        QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QSizeF drawn = picture.viewBoxF().size();
        drawn.scale(width, height, Qt::KeepAspectRatio);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        picture.render(
            &painter,
            QRectF(QPointF((width - drawn.width()) / 2, (height - drawn.height()) / 2), drawn));
        painter.end();
        const QString path = QString(output).replace(QStringLiteral("SIZE"), name);
        if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !image.save(path, "PNG")) {
            std::fprintf(stderr, "render-icon: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
