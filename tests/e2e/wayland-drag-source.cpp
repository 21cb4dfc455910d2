// A native Wayland window that drags the text given on its command line, as an editor drags a
// selection: the drag starts when the button goes down in it. Prints "ready" once it is shown and
// "dropped" with the action once the drag has ended.
#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QRasterWindow>
#include <cstdio>

namespace {

class DragSource final : public QRasterWindow {
public:
    explicit DragSource(QString text) : m_text(std::move(text)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(QRect(QPoint(), size()), Qt::darkYellow);
    }
    void exposeEvent(QExposeEvent* event) override {
        QRasterWindow::exposeEvent(event);
        if (isExposed() && !m_told) {
            m_told = true;
            printf("ready\n");
            fflush(stdout);
        }
    }
    void mousePressEvent(QMouseEvent*) override {
        auto* drag = new QDrag(this);
        auto* data = new QMimeData;
        data->setText(m_text);
        drag->setMimeData(data);
        const Qt::DropAction action = drag->exec(Qt::CopyAction);
        printf("dropped %d\n", int(action));
        fflush(stdout);
    }

private:
    QString m_text;
    bool m_told = false;
};

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("e2e_drag_source"));
    if (argc < 2) {
        fprintf(stderr, "usage: wayland-drag-source TEXT\n");
        return 4;
    }
    DragSource window(QString::fromLocal8Bit(argv[1]));
    window.setTitle(QStringLiteral("Drag Source"));
    window.resize(240, 120);
    window.show();
    return app.exec();
}
