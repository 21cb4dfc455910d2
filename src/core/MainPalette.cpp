#include "MainPalette.h"

#include "platform/Desktop.h"
#include "platform/Platform.h"
#include "platform/Timer.h"

#include <QApplication>
#include <QMouseEvent>

namespace {
const QString kGeneva = QStringLiteral("Geneva");
} // namespace

MainPalette::MainPalette() {
    setObjectName(QStringLiteral("MainPalette"));
    // A palette above every application that never takes the activation from the one in front.
    // A utility window by its type, not a Qt::Tool: a tool window names an unmapped window as
    // the one it belongs to, which window managers reject. Its size is its display mode's, so
    // the window manager offers no maximize.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::NoFocus);
    setWindowTitle(QStringLiteral("Vellora"));
    Platform::makeUtilityWindow(*this);

    auto button = [this](const QString& name, const QString& caption, int size, int l, int t, int w,
                         int h) {
        auto* b = new PaletteButton(name, caption, this);
        setControlFont(b, kGeneva, size);
        place(b, l, t, w, h);
        return b;
    };
    auto label = [this](const QString& name, const QString& caption, int l, int t, int w, int h) {
        auto* text = new QLabel(caption, this);
        text->setObjectName(name);
        text->setAlignment(Qt::AlignCenter);
        setControlFont(text, kGeneva, 12);
        place(text, l, t, w, h);
        return text;
    };
    auto separator = [this](const QString& name, int l, int t, int w, int h) {
        auto* s = new Separator(name, this);
        place(s, l, t, w, h);
        return s;
    };

    QuitButton = new BevelButton(QStringLiteral("QuitButton"), QStringLiteral("Quit"), this);
    setControlFont(QuitButton, kGeneva, 11);
    place(QuitButton, 3, 7, 34, 37);
    LittleArrows1 = new LittleArrows(this);
    place(LittleArrows1, 81, 7, 13, 38);
    PrinterIconButton = new BevelButton(QStringLiteral("PrinterIconButton"), QString(), this);
    place(PrinterIconButton, 137, 7, 36, 38);
    PrintOneLabel =
        label(QStringLiteral("PrintOneLabel"), QStringLiteral("Print Selection:"), 34, 59, 108, 18);
    NoStampButton =
        button(QStringLiteral("NoStampButton"), QStringLiteral("No Stamp"), 10, 3, 81, 69, 20);
    DateStampButton = button(QStringLiteral("DateStampButton"), QStringLiteral("W/Date Stamp"), 10,
                             79, 81, 94, 20);
    DateNoteButton = button(QStringLiteral("DateNoteButton"), QStringLiteral("W/Date+Note"), 10, 45,
                            109, 88, 20);
    PrintMultipleCopiesLabel = label(QStringLiteral("PrintMultipleCopiesLabel"),
                                     QStringLiteral("Set Page Setup:"), 29, 135, 120, 18);
    PageSetUpPushButton = button(QStringLiteral("PageSetUpPushButton"),
                                 QStringLiteral("Page Setup"), 10, 45, 157, 88, 20);
    Separator3 = separator(QStringLiteral("Separator3"), 1, 184, 174, 4);
    Separator4 = separator(QStringLiteral("Separator4"), 1, 185, 184, 4);
    StaticText1 = label(QStringLiteral("StaticText1"), QStringLiteral("Clipboard Functions:"), 29,
                        190, 120, 18);
    ClipboardToPrintBoardPushButton =
        button(QStringLiteral("ClipboardToPrintBoardPushButton"),
               QStringLiteral("Save to PrintBoard"), 11, 30, 212, 116, 20);
    PrintClipboardPushButton = button(QStringLiteral("PrintClipboardPushButton"),
                                      QStringLiteral("Print"), 11, 14, 240, 69, 20);
    ClearClipboardPushButton = button(QStringLiteral("ClearClipboardPushButton"),
                                      QStringLiteral("Clear"), 11, 93, 240, 69, 20);
    Separator2 = separator(QStringLiteral("Separator2"), 1, 267, 174, 4);
    Separator5 = separator(QStringLiteral("Separator5"), 1, 268, 184, 4);
    OpenPrintBoardButton = button(QStringLiteral("OpenPrintBoardButton"),
                                  QStringLiteral("Open PrintBoard"), 11, 33, 277, 110, 20);
    Separator1 = separator(QStringLiteral("Separator1"), 1, 304, 174, 4);
    Separator6 = separator(QStringLiteral("Separator6"), 1, 305, 174, 4);
    PreferencesPushButton = button(QStringLiteral("PreferencesPushButton"),
                                   QStringLiteral("Preferences"), 11, 45, 314, 88, 20);
    HelpTagsCheckbox = new WrappingCheckBox(QStringLiteral("HelpTagsCheckbox"),
                                            QStringLiteral("   Show Help Tags"), this);
    setControlFont(HelpTagsCheckbox, kGeneva, 11);
    place(HelpTagsCheckbox, 101, 342, 72, 26);
    VLHelp = button(QStringLiteral("VLHelp"), QStringLiteral("Help"), 11, 3, 344, 69, 20);

    // The Page Setup group lies outside the 176-wide window; no code presses it.
    DateStampPageSetupButton = button(QStringLiteral("DateStampPageSetupButton"),
                                      QStringLiteral("W/Date Stamp"), 10, 211, 157, 94, 20);
    DateNotePageSetupButton = button(QStringLiteral("DateNotePageSetupButton"),
                                     QStringLiteral("W/Date+Note"), 10, 221, 185, 88, 20);
    NoStampPageSetupButton = button(QStringLiteral("NoStampPageSetupButton"),
                                    QStringLiteral("No Stamp"), 10, 211, 205, 69, 20);

    HelpTagTimer = timer(QStringLiteral("HelpTagTimer"), 500);

    setFixedSize(176, 374);
}

MainPalette::~MainPalette() = default;

Timer* MainPalette::timer(const QString& name, int periodMs) {
    return new Timer(name, periodMs, this);
}

void MainPalette::setLeft(int left) {
    setGeometry(left, Top(), width(), height());
}

void MainPalette::setTop(int top) {
    setGeometry(Left(), top, width(), height());
}

void MainPalette::setSize(int width, int height) {
    // Each display mode has its size; a fixed one, so that the window manager offers no
    // maximize or resize that would break the layout.
    setFixedSize(width, height);
}

void MainPalette::Open() {
    const QSize screen = desktop().screenSize();
    setGeometry(screen.width() - 300, int(screen.height() / 2.0 - 200), 176, 374);
}

bool MainPalette::CancelClose() {
    bool refuse = false;
    Q_EMIT CloseAsked(&refuse);
    return refuse;
}

void MainPalette::Close() {
    Q_EMIT Closing();
    // Closing the palette, by Quit or by the window manager's close button, ends the
    // application.
    closeOthersAndQuit(this);
}

void MainPalette::quitApplication() {
    // The main window's Close closes the others and quits; a refused close quits nothing.
    if (MainPalette* main = existing())
        main->close();
    else
        closeOthersAndQuit(nullptr);
}

void MainPalette::closeOthersAndQuit(QWidget* main) {
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows) {
        if (w->isWindow() && w != main)
            w->close();
    }
    QApplication::quit();
}

void MainPalette::mousePressEvent(QMouseEvent* event) {
    // A click on the background (never on a button, which takes its own clicks) brings us forward.
    desktop().activateSelf();
    SingletonWindow<MainPalette>::mousePressEvent(event);
}
