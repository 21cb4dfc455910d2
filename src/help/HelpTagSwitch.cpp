#include "HelpTagSwitch.h"

#include "core/MainPalette.h"
#include "platform/Desktop.h"
#include "platform/Platform.h"
#include "platform/Timer.h"

#include <QMouseEvent>

namespace HelpTagSwitch {

const QString kExplanation = QStringLiteral(
    "Holding the cursor over a Vellora button for a couple of seconds will cause a Help Tag to "
    "appear for that button.  If the Help Tag closes before you have finished reading it, just "
    "place the cursor over the button again.\r\r"
    "Tip:  If the Help Tags aren't displaying, it's probably because OS X doesn't consider "
    "Vellora to be the frontmost program.  Clicking once on the Vellora icon that appears in the "
    "Dock (or on most Vellora windows) will reset Vellora as the frontmost program.\r\r"
    "Note:  Help Tags are available on all three of Vellora's display modes, the PrintBoard, and "
    "the Preferences window.");

QString failureMessage(int error) {
    return QStringLiteral("An error of type ") + QString::number(error) +
           QStringLiteral("occurred.");
}

namespace {

// The explanation comes with the press, before the click turns help tags on; the menu item and
// the keyboard never show it.
class ExplainOnPress final : public QObject {
public:
    explicit ExplainOnPress(QCheckBox& box) : QObject(&box), m_box(box) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_box && event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && !m_box.isChecked()) {
            desktop().activateSelf();
            desktop().beep();
            desktop().showMessage(kExplanation);
            // The message took the button's release: the click is finished here, once.
            m_box.click();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QCheckBox& m_box;
};

// The file manager comes forward while the switch waits; the timer applies the box's value.
void boxChanged(MainPalette& main) {
    desktop().activate(AppWindow(0, QString::fromLatin1(AppIdentity::kFileManager)));
    main.HelpTagTimer->setMode(Timer::ModeSingle);
}

void applySwitch(MainPalette& main) {
    desktop().activateSelf();
    const int error = Platform::setHelpTagsShown(main.HelpTagsCheckbox->isChecked());
    if (error != 0) {
        desktop().beep();
        desktop().showMessage(failureMessage(error));
    }
}

} // namespace

void install(MainPalette& main) {
    // The state query reports the help tags as shown, so the box shows it as it is.
    main.HelpTagsCheckbox->setChecked(Platform::helpTagsShown());
    main.HelpTagsCheckbox->installEventFilter(new ExplainOnPress(*main.HelpTagsCheckbox));
    QObject::connect(main.HelpTagsCheckbox, &QCheckBox::toggled, &main,
                     [&main] { boxChanged(main); });
    main.HelpTagTimer->setAction([&main] { applySwitch(main); });
}

bool TurnHelpTagsOnOff(MainPalette& main) {
    if (main.HelpTagsCheckbox->isChecked()) {
        main.HelpTagsCheckbox->setChecked(false);
    } else {
        main.HelpTagsCheckbox->setChecked(true);
        boxChanged(main);
    }
    return true;
}

} // namespace HelpTagSwitch
