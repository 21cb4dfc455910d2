/*
 * Gives each test a fresh run of the application: SetUp prepares the temporary folder, file
 * writes, manual clock, empty clipboard, simulated desktop and hot keys, and only then starts the
 * application, which finds them all in place. TearDown destroys the windows before removing the
 * hot keys and the clock. The free functions snapshot clipboards, build sample clipboard data and
 * pictures, and map preference names to drop actions.
 */
#include "VelloraTest.h"

#include "app/Startup.h"
#include "core/SingletonWindow.h"
#include "platform/Clipboard.h"
#include "platform/Files.h"
#include "platform/GlobalHotKey.h"
#include "platform/KeyCodes.h"
#include "platform/SourcePage.h"
#include "settings/PreferencesFile.h"

#include <QBuffer>
#include <QDir>

void VelloraTest::SetUp() {
    // A fatal failure here ends SetUp, and the test body does not run.
    ASSERT_TRUE(m_folder.isValid());
    QDir(m_folder.path()).mkdir(QStringLiteral("Vellora Resources"));
    Files::setApplicationFolder(m_folder.path());
    Files::setWritesFail(false);
    Clock::install(&clock);
    SourcePage::forget();
    // Each test starts with a new, empty clipboard.
    Clipboard::setMimeData(new QMimeData);
    installDesktop(std::make_unique<SimDesktop>());
    m_keys = &installSimHotKeys();
    // restartVellora replaces this pointer; the keyboard and desktop installed here stay the same.
    m_session = &startVellora();
    sim().addApp(QStringLiteral("mousepad"));
    sim().setFront(QStringLiteral("mousepad"));
}

void VelloraTest::TearDown() {
    // Windows go first, while the hot keys and clock they were started with are still installed.
    WindowRegistry::destroyAll();
    installHotKeys(nullptr);
    Clock::install(nullptr);
    Files::setWritesFail(false);
}

void VelloraTest::restartVellora() {
    m_session = &startVellora();
}

void VelloraTest::editorSelects(const QString& text, const QString& html) {
    sim().selectText(QStringLiteral("mousepad"), text, html);
    sim().setFront(QStringLiteral("mousepad"));
}

void VelloraTest::pressShortcut(char letter) {
    const int code = KeyCodes::forLetter(letter);
    // The two modifier values are added into one chord, Ctrl+Alt, with the letter's key code.
    keys().pressHotKey(GlobalHotKey::GetControlKeyValue() + GlobalHotKey::GetOptionKeyValue(),
                       code);
    keys().releaseHotKey(code);
}

Formats formatsOf(const QMimeData& data) {
    Formats out;
    const QStringList formats = data.formats();
    for (const QString& f : formats) {
        // This format is left out, so before-and-after maps are compared on the remaining formats.
        if (f != QLatin1String("application/x-qt-image"))
            out[f] = data.data(f);
    }
    return out;
}

Formats clipboardFormats() {
    return formatsOf(*Clipboard::mimeData());
}

QImage picture(int width, int height, QColor color) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

QMimeData* richUserClipboard() {
    // The caller owns the returned object.
    auto* data = new QMimeData;
    data->setText(QStringLiteral("the user's own text\nsecond line"));
    data->setHtml(QStringLiteral("<b>the user's own text</b><br>second line"));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // A 4x3 red picture is written as PNG bytes into png through the buffer.
    picture(4, 3, Qt::red).save(&buffer, "PNG");
    data->setData(QStringLiteral("image/png"), png);
    data->setData(QStringLiteral("text/uri-list"), "file:///home/user/report.odt\r\n");
    // The explicit length of 4 keeps the zero byte, which would otherwise end the string.
    data->setData(QStringLiteral("application/x-office-private"),
                  QByteArray("\x01\x02\x00\xff", 4));
    return data;
}

DropAction dropActionNamed(const QString& name) {
    for (DropAction action : {DropAction::NoStamp, DropAction::WithStamp, DropAction::WithNote}) {
        if (PreferencesFile::dropValue(action) == name)
            return action;
    }
    // An unknown name is recorded as a non-fatal failure, and NoStamp is returned so the test can
    // go on.
    ADD_FAILURE() << "no drag-and-drop preference is named " << name.toStdString();
    return DropAction::NoStamp;
}
