/*
 * Builds the window where the user picks the letter of each of the three system-wide shortcuts.
 * Each field and "Okay" button is named after its Shortcuts::Function row, and every later lookup
 * (the field, the button's connection) finds it again by that name, so the two must match. Open
 * fills the fields with the letters in force. A mouse press in a field records the old letter, and
 * "Okay" checks the typed letter against the other two. It then stores the letter in the session's
 * preferences and its file, and has ShortcutKeys register the hot keys again.
 */
#include "KeyboardShortcutWindow.h"

#include "ShortcutKeys.h"
#include "Shortcuts.h"
#include "core/MainPalette.h"
#include "platform/Desktop.h"
#include "platform/Pictures.h"
#include "platform/SameText.h"
#include "settings/Settings.h"

#include <QEvent>
#include <QRegularExpressionValidator>

namespace {

const QString kDuplicate =
    QStringLiteral("This shortcut already is being used by Vellora.  Please select a different "
                   "key to use for the shortcut.");

// The three rows in a fixed order: print, display, save. Every loop over this array visits them in
// that order.
const Shortcuts::Function* const kFunctions[] = {&Shortcuts::print(), &Shortcuts::display(),
                                                 &Shortcuts::save()};

QLabel* label(QWidget* parent, const QString& name, const QString& text, QRect at) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setWordWrap(true);
    setControlFont(l, QStringLiteral("Geneva"), 12);
    l->setGeometry(at);
    return l;
}

} // namespace

KeyboardShortcutWindow::KeyboardShortcutWindow() {
    setObjectName(QStringLiteral("KeyboardShortcutWindow"));
    // No collapse box: a fixed layout with only its close box, above the Preferences window
    // that opens it.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setWindowTitle(QStringLiteral("Set System-Wide Keyboard Shortcuts"));
    setFixedSize(320, 398);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    // The metal picture is used only when it loads; otherwise the white colour set above stays as
    // the background.
    const QPixmap metal = Pictures::get(QStringLiteral("LargeMetalpic"), QSize(320, 398));
    if (!metal.isNull())
        p.setBrush(QPalette::Window, QBrush(metal));
    setPalette(p);
    setAutoFillBackground(true);

    auto letterField = [this](const char* name, QRect at) {
        auto* f = new QLineEdit(this);
        f->setObjectName(QString::fromLatin1(name));
        setControlFont(f, QStringLiteral("Geneva"), 12);
        f->setGeometry(at);
        QPalette fp = f->palette();
        fp.setColor(QPalette::Base, Qt::white);
        f->setPalette(fp);
        // The window asks for one letter from a to z; anything else would register no key.
        f->setMaxLength(1);
        // The pattern also accepts an empty text, so the user can clear the field; an empty field
        // is how okay deletes a shortcut.
        f->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z]?")), f));
        // The window filters the field's events, so that a mouse press in it reaches eventFilter,
        // which records the old letter.
        f->installEventFilter(this);
        return f;
    };
    auto okButton = [this](const char* name, QRect at, int size) {
        auto* b = new QPushButton(QStringLiteral("Okay"), this);
        b->setObjectName(QString::fromLatin1(name));
        setControlFont(b, QStringLiteral("Geneva"), size);
        b->setGeometry(at);
        return b;
    };

    StaticText1 = label(
        this, QStringLiteral("StaticText1"),
        QStringLiteral("Type any key from a thru z for each shortcut you want to create.  This key "
                       "when used along with the Option and Control keys will be your customized "
                       "system-wide keyboard shortcut for that function."),
        {12, 10, 300, 64});
    Separator6 = new Separator(QStringLiteral("Separator6"), this);
    Separator6->setGeometry(0, 82, 320, 4);
    StaticText2 = label(this, QStringLiteral("StaticText2"),
                        QStringLiteral("Shortcut For Printing a Selection in Any Program"),
                        {0, 100, 320, 20});
    // The field's object name comes from the row's field string; field() finds it by that name, so
    // renaming one side breaks the lookup.
    PrintKeyboardShortcutEditField = letterField(Shortcuts::print().field, {120, 124, 80, 22});
    PrintShortcutOKPushButton = okButton(Shortcuts::print().okButton, {126, 156, 68, 20}, 12);
    Separator2 = new Separator(QStringLiteral("Separator2"), this);
    Separator2->setGeometry(0, 188, 320, 4);
    StaticText3 =
        label(this, QStringLiteral("StaticText3"),
              QStringLiteral("Shortcut For Saving Clipboard To PrintBoard"), {0, 206, 320, 20});
    ClipboardToPrintBoardEditField = letterField(Shortcuts::save().field, {120, 230, 80, 22});
    SaveClipToPrintOKPushButton = okButton(Shortcuts::save().okButton, {125, 262, 68, 20}, 12);
    Separator1 = new Separator(QStringLiteral("Separator1"), this);
    Separator1->setGeometry(0, 290, 320, 4);
    StaticText4 =
        label(this, QStringLiteral("StaticText4"),
              QStringLiteral("Shortcut For Displaying/Hiding Vellora"), {0, 308, 320, 20});
    CMKeyBoardShortcutEditField = letterField(Shortcuts::display().field, {120, 332, 80, 22});
    CMShortcutOKPushButtonPushButton =
        okButton(Shortcuts::display().okButton, {126, 364, 68, 20}, 12);
    for (QLabel* l : {StaticText2, StaticText3, StaticText4})
        l->setAlignment(Qt::AlignCenter);

    // Each row's button is found by its okButton name, and its click runs okay with that same row.
    for (const Shortcuts::Function* f : kFunctions) {
        connect(findChild<QPushButton*>(QString::fromLatin1(f->okButton)), &QPushButton::clicked,
                this, [this, f] { okay(*f); });
    }
}

QLineEdit* KeyboardShortcutWindow::field(const Shortcuts::Function& function) const {
    return findChild<QLineEdit*>(QString::fromLatin1(function.field));
}

// Rows are compared by address, which is stable because each row is a function-local static; any
// row other than print or display falls through to the save letter.
QString& KeyboardShortcutWindow::oldValue(const Shortcuts::Function& function) {
    if (&function == &Shortcuts::print())
        return OldPrintLetter;
    if (&function == &Shortcuts::display())
        return OldShowHideLetter;
    return OldSaveLetter;
}

// Runs each time the window opens, so the fields show the letters now in force rather than any
// text left from before.
void KeyboardShortcutWindow::Open() {
    for (const Shortcuts::Function* f : kFunctions)
        field(*f)->setText(Shortcuts::letter(*f));
}

bool KeyboardShortcutWindow::event(QEvent* event) {
    // Activation always puts the focus in the printing field, the first of the three.
    if (event->type() == QEvent::WindowActivate)
        PrintKeyboardShortcutEditField->setFocus();
    return SingletonWindow::event(event);
}

bool KeyboardShortcutWindow::eventFilter(QObject* watched, QEvent* event) {
    // Only a mouse press stores the old letter; a field reached with the keyboard keeps whatever
    // was stored before.
    if (event->type() == QEvent::MouseButtonPress) {
        for (const Shortcuts::Function* f : kFunctions) {
            if (watched == field(*f))
                oldValue(*f) = Shortcuts::letter(*f);
        }
    }
    return SingletonWindow::eventFilter(watched, event);
}

// Three cases. An empty field deletes the shortcut. A letter used by another function is refused:
// with print on "p" and display on "d", typing "d" in the print field shows the duplicate message
// and puts "p" back. Any other letter becomes the one in force.
void KeyboardShortcutWindow::okay(const Shortcuts::Function& f) {
    QLineEdit* typed = field(f);
    const QString text = typed->text();
    Desktop& d = desktop();
    if (text.isEmpty()) {
        // The letter is cleared before the refresh, so the new registration has no letter and
        // registers nothing.
        Shortcuts::letter(f).clear();
        ShortcutKeys::refresh();
        d.beep();
        d.activateSelf();
        d.showMessage(QString::fromLatin1(f.deleted));
    } else if (sameText(text, Shortcuts::firstOther(f)) ||
               sameText(text, Shortcuts::secondOther(f))) {
        d.beep();
        d.activateSelf();
        d.showMessage(kDuplicate);
        typed->setFocus();
        // The letter in force, not the one of the last click: the field may have been reached
        // by the keyboard, or a letter confirmed since, and the file is written from the field.
        typed->setText(Shortcuts::letter(f));
    } else {
        Shortcuts::letter(f) = text;
        d.beep();
        d.activateSelf();
        d.showMessage(QString::fromLatin1(f.confirmation) + text);
    }
    // Written from the field after any reset, so in every case the file holds the letter now in
    // force, empty for a deletion.
    Settings::writeLetter(*f.file, typed->text());
    // Passing this row makes the refresh report its combination again if another program holds it,
    // even when it was reported earlier in the run.
    ShortcutKeys::refresh(&f);
}

// Clears the record of reported combinations, points Shortcuts at this session's preferences and
// commands, and offers a factory for the window under its name.
void KeyboardShortcutWindow::install(Session& session) {
    ShortcutKeys::resetForNewRun();
    Shortcuts::use(session);
    // The Preferences window's "Set/View Keyboard Shortcuts" opens it.
    WindowRegistry::offer(QStringLiteral("KeyboardShortcutWindow"),
                          []() -> QWidget& { return instance(); });
}

// Only the printing and display files are rewritten here; the save file is left as it is. The
// refresh then registers all three.
void KeyboardShortcutWindow::registerAtLaunch() {
    // The files of the printing and display letters are written again as they stand, so that a
    // file holding anything but one letter is mended.
    for (const Shortcuts::Function* f : {&Shortcuts::print(), &Shortcuts::display()})
        Settings::writeLetter(*f->file, Shortcuts::letter(*f));
    ShortcutKeys::refresh();
}
