#include "DropSupport.h"

#include "display/DrawerWindow.h"

#include <QClipboard>
#include <QFile>
#include <QUrl>

namespace {

// A drop never moves material through the user's Clipboard: whatever is dropped, on whichever
// target, the Clipboard is never written while the drop runs, and its content stays the
// user's. A browser's page address is the one exception, and it is left out here.
TEST_F(DropTest, ADropOnAnyTargetNeverWritesTheUsersClipboard) {
    const QString file = folder() + QStringLiteral("/dropped notes.txt");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("a file's first line\nand its second\n");
    }
    const struct {
        const char* name;
        std::function<QMimeData*()> material;
    } materials[] = {
        {"text",
         [] { return text(QStringLiteral("dropped words"), QStringLiteral("<b>dropped</b>")); }},
        {"picture", [] { return pictureDrop(true); }},
        {"file",
         [&file] {
             auto* d = new QMimeData;
             d->setUrls({QUrl::fromLocalFile(file)});
             return d;
         }},
    };
    const struct {
        const char* name;
        std::function<QWidget*()> target;
    } targets[] = {
        {"printer icon", [this] { return main().PrinterIconButton; }},
        {"Open PrintBoard", [this] { return main().OpenPrintBoardButton; }},
        {"Drawer",
         [this] {
             displays().viewDrawer();
             return static_cast<QWidget*>(&DrawerWindow::instance());
         }},
    };
    for (const auto& target : targets) {
        for (const auto& material : materials) {
            SCOPED_TRACE(std::string(target.name) + ", " + material.name);
            int writes = 0;
            const auto counting = QObject::connect(QGuiApplication::clipboard(),
                                                   &QClipboard::dataChanged, [&] { ++writes; });
            std::unique_ptr<QMimeData> data(material.material());
            drop(target.target(), *data);
            settle();
            QObject::disconnect(counting);
            EXPECT_EQ(writes, 0);
            EXPECT_EQ(clipboardFormats(), before);
            sim().clearRecord();
        }
    }
}

} // namespace
