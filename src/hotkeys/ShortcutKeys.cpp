/*
 * Keeps the three system-wide hot keys in a window that is never left on screen. Each GlobalHotKey
 * control is named after its Shortcuts::Function row, and its release is passed on to
 * ShortcutReleases. Open registers each control with its letter and Control+Option, and Close
 * unregisters them all. refresh closes any existing instance and takes a fresh one, so the
 * registrations follow the letters in force. It then reports, at most once per run, each
 * combination the desktop says another program holds.
 */
#include "ShortcutKeys.h"

#include "ShortcutReleases.h"
#include "Shortcuts.h"
#include "platform/Desktop.h"
#include "platform/GlobalHotKey.h"

#include <QSet>
#include <QTimer>

namespace {

// Lives until resetForNewRun, so a combination is reported once per run however many refreshes
// happen.
QSet<QString> g_told; // the combinations the user was told another program holds

// The registration step of one control.
void registerFunction(GlobalHotKey& control, const Shortcuts::Function& f) {
    // The code is worked out first, but the old registration is removed whatever it is. For an
    // empty letter the code is -1, so the control ends up with no hot key.
    const int code = Shortcuts::keyCodeOf(Shortcuts::letter(f));
    control.UnregisterHotkey();
    // Anything but one letter registers nothing.
    if (code < 0)
        return;
    control.RegisterHotKey(QStringLiteral("Test"), QString::fromLatin1(f.id), code,
                           Shortcuts::modifiers());
}

const Shortcuts::Function* const kFunctions[] = {&Shortcuts::print(), &Shortcuts::display(),
                                                 &Shortcuts::save()};

} // namespace

ShortcutKeys::ShortcutKeys() {
    setObjectName(QStringLiteral("ShortcutKeys"));
    setWindowTitle(QStringLiteral("Untitled"));
    resize(200, 200);
    GlobalHotKey1 = new GlobalHotKey(QString::fromLatin1(Shortcuts::print().control), this);
    GlobalHotKey3 = new GlobalHotKey(QString::fromLatin1(Shortcuts::display().control), this);
    GlobalHotKeySave = new GlobalHotKey(QString::fromLatin1(Shortcuts::save().control), this);
    connect(GlobalHotKey1, &GlobalHotKey::HotKeyReleased, this,
            [] { ShortcutReleases::printReleased(); });
    connect(GlobalHotKey3, &GlobalHotKey::HotKeyReleased, this,
            [] { ShortcutReleases::displayReleased(); });
    connect(GlobalHotKeySave, &GlobalHotKey::HotKeyReleased, this,
            [] { ShortcutReleases::saveReleased(); });
}

GlobalHotKey* ShortcutKeys::control(const Shortcuts::Function& function) const {
    if (&function == &Shortcuts::print())
        return GlobalHotKey1;
    if (&function == &Shortcuts::display())
        return GlobalHotKey3;
    return GlobalHotKeySave;
}

void ShortcutKeys::Open() {
    // Moves the window 250 pixels left of the screen's edge, keeping its vertical position.
    move(-250, y());
    for (const Shortcuts::Function* f : kFunctions)
        registerFunction(*control(*f), *f);
}

void ShortcutKeys::Close() {
    for (const Shortcuts::Function* f : kFunctions)
        control(*f)->UnregisterHotkey();
}

// The window only hosts the controls; shown, it would flash a window on the screen.
void ShortcutKeys::showEvent(QShowEvent* event) {
    SingletonWindow::showEvent(event);
    // The hide is queued with a zero delay, so it runs after the show has finished rather than
    // inside it.
    QTimer::singleShot(0, this, &QWidget::hide);
}

void ShortcutKeys::refresh(const Shortcuts::Function* justSet) {
    // The old instance is closed before instance() is asked for, so the window used below is a
    // fresh one.
    if (ShortcutKeys* old = existing())
        old->close();
    ShortcutKeys& w = instance();
    w.hide();
    // A registration the desktop refused would leave the user pressing a shortcut that does
    // nothing; the others keep working.
    for (const Shortcuts::Function* f : kFunctions) {
        // Only a HeldElsewhere result is reported; any other result is passed over silently.
        if (w.control(*f)->registration() != HotKeyResult::HeldElsewhere)
            continue;
        const QString combination =
            QStringLiteral("Option-Control-") + Shortcuts::letter(*f).toUpper();
        // With print on "p" held elsewhere, the first refresh reports "Option-Control-P", a later
        // refresh() skips it, and refresh(&print()) reports it again.
        if (g_told.contains(combination) && f != justSet)
            continue;
        g_told.insert(combination);
        Desktop& d = desktop();
        d.activateSelf();
        d.beep();
        d.showMessage(QStringLiteral("Another program already uses %1, so Vellora's keyboard "
                                     "shortcut for %2 cannot work.\r\rYou can choose another "
                                     "letter for it in Vellora's Preferences window by clicking "
                                     "on \"Set/View Keyboard Shortcuts\".")
                          .arg(combination, QString::fromLatin1(f->purpose)));
    }
}

void ShortcutKeys::resetForNewRun() {
    g_told.clear();
}
