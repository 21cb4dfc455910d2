/*
 * Builds the Preferences window from a table of check boxes plus headings and separators, and ties
 * each box to a field of the session's Preferences. PreferenceBox makes a plain check box one
 * member of an exclusive group by overriding nextCheckState. The three display boxes form one such
 * group and the three drop boxes another, and a drop box's chosen signal stores its action at
 * once. Open copies the preferences into the boxes and sizes the Drawer; Close reads the chosen
 * start display back, writes the preferences file and sets the Drawer width again. install has to
 * run first, because preferences() asserts that g_session is set.
 */
#include "PreferencesWindow.h"

#include "core/HelpTags.h"
#include "core/MainPalette.h"
#include "core/Session.h"
#include "display/DrawerWindow.h"
#include "platform/Desktop.h"
#include "settings/PreferencesFile.h"

#include <QAction>

namespace {

// A trailing line break draws nothing but adds an empty line to the centred caption, which
// pushes its first line above the box.
QString withoutTrailingBreaks(QString caption) {
    // Every trailing newline goes, not just one: " Enable Keyboard\n      Shortcuts\n" loses its
    // last '\n' and keeps its two lines.
    while (caption.endsWith(QLatin1Char('\n')))
        caption.chop(1);
    return caption;
}

} // namespace

PreferenceBox::PreferenceBox(const QString& name, const QString& caption, QWidget* parent)
    : QCheckBox(withoutTrailingBreaks(caption), parent) {
    setObjectName(name);
    // Clicking the box does not move keyboard focus onto it.
    setFocusPolicy(Qt::NoFocus);
}

// The list is shared rather than copied: every box of a group holds the same pointer and adds
// itself once per call, so the list must outlive the boxes that point to it.
void PreferenceBox::joinGroup(QList<PreferenceBox*>* group, const QString& refusal) {
    m_group = group;
    m_refusal = refusal;
    group->append(this);
}

// QAbstractButton calls this on a click to move to the next state. Overriding it, rather than
// reacting to toggled, means a refused click never changes the state. setChecked does not pass
// through here, so Open can set any box directly.
void PreferenceBox::nextCheckState() {
    if (!m_group) {
        QCheckBox::nextCheckState();
        return;
    }
    // Clicking the checked box would leave the group empty, so it is refused and the state stays.
    // A group can have no checked box only when setChecked leaves it so, as Open does for
    // DisplayMode::Unset.
    if (isChecked()) {
        desktop().beep();
        desktop().showMessage(m_refusal);
        return;
    }
    for (PreferenceBox* other : *m_group) {
        if (other != this) {
            other->setChecked(false);
            // Redraws each unchecked box at once instead of waiting for a later paint.
            other->repaint();
        }
    }
    setChecked(true);
    // Emitted only for group boxes and only on a change from unchecked to checked.
    Q_EMIT chosen();
}

namespace {

// Shown on a refused click on the checked box of the display group or the drag-and-drop group.
const QString kDisplayRefusal = QStringLiteral(
    "To disable this preference item, you must select one of the other display preference items.");
const QString kDragAndDropRefusal = QStringLiteral(
    "To disable this preference item, you must select one of the other drag-and-drop preference "
    "items.");
// These tails are appended to several help tags in the table below.
const QString kSwitchLater = QStringLiteral(
    "\r\rYou can instantly switch to another display mode by using Vellora's View menu.");
const QString kDropNote = QStringLiteral(
    "\r\rThe same choice decides what is added when you drop selections onto the Drawer window "
    "with the Option key held down, which adds them to the PrintBoard.\r\rIt also decides how "
    "the keyboard shortcut for printing prints your selection.");
const QString kBrowserNote = QStringLiteral(
    "\r\rNOTE:  When working with selections from either Safari or FireFox, a URL stamp also will "
    "be added to your selections.");

// The window has a fixed size, so every control gets absolute geometry.
QLabel* heading(QWidget* parent, const QString& name, const QString& text, QRect at) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    setControlFont(label, QStringLiteral("Geneva"), 12);
    label->setGeometry(at);
    return label;
}

DrawerWindow* drawer() {
    return &DrawerWindow::instance();
}

// Set by install and null until then; every handler below reads it when it runs, not when it is
// connected.
Session* g_session = nullptr;

Preferences& preferences() {
    Q_ASSERT(g_session);
    return g_session->preferences;
}

} // namespace

PreferencesWindow::PreferencesWindow() {
    setObjectName(QStringLiteral("PreferencesWindow"));
    // No collapse box and no maximize: a fixed layout with only its close box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setWindowTitle(QStringLiteral("Vellora Preferences"));
    // All geometry below is absolute within this 254 by 398 area.
    setFixedSize(254, 398);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);

    // Creates a PreferenceBox as a child of this window, with Geneva 11, its place and its help
    // tag.
    auto box = [this](const QString& name, const QString& caption, QRect at, const QString& tag) {
        auto* b = new PreferenceBox(name, caption, this);
        setControlFont(b, QStringLiteral("Geneva"), 11);
        b->setGeometry(at);
        HelpTags::set(b, tag);
        return b;
    };

    // The boxes, each with its caption, place and help tag.
    const struct {
        // A pointer to a data member lets the loop below store each created box in its named
        // field.
        PreferenceBox* PreferencesWindow::*member;
        const char* name;
        const char* caption;
        QRect at;
        QString tag;
    } boxes[] = {
        {&PreferencesWindow::MainWindowDefaultViewCheckBox,
         "MainWindowDefaultViewCheckBox",
         " Full Display\n is Default View",
         {74, 32, 110, 26},
         QStringLiteral("When checked, this preference item causes Vellora to launch in its Full "
                        "Display mode.") +
             kSwitchLater},
        {&PreferencesWindow::DefaultViewPrefCheckbox,
         "DefaultViewPrefCheckbox",
         " Desktop Printer\n is Default View",
         {74, 66, 110, 26},
         QStringLiteral("When checked, this preference item will cause Vellora to launch as a "
                        "Desktop Printer that prints dragged and dropped selections of either text "
                        "or images, as well as clipping files.") +
             kSwitchLater},
        {&PreferencesWindow::DrawerWindowDefaultViewCheckBox,
         "DrawerWindowDefaultViewCheckBox",
         " Drawer Window\n is Default View",
         {74, 100, 110, 26},
         QStringLiteral("When checked, this preference item causes Vellora to launch in its Drawer "
                        "display mode.") +
             kSwitchLater},
        {&PreferencesWindow::MinDrawerWindowCheckBox,
         "MinDrawerWindowCheckBox",
         " Drawer Window\n Opens Minimized",
         {74, 134, 116, 26},
         QStringLiteral("Checking this preference item causes the Drawer display to minimize its "
                        "width when its retracted.\r\rWhen you place your cursor over the lower "
                        "part of the minimized dsiplay, the display automatically rises and "
                        "expands.")},
        {&PreferencesWindow::KeyboardShortcutPrefCheckbox,
         "KeyboardShortcutPrefCheckbox",
         " Enable Keyboard\n      Shortcuts\n",
         {74, 212, 116, 26},
         QStringLiteral("When checked, you can use the default Option-Control-p keyboard shortcut "
                        "to print your selected text/images, the default Option-Control-s "
                        "shortcut to save the contents of the Clipboard to the PrintBoard, and the "
                        "default Option-Control-h shortcut to hide/show Vellora.\r\rNOTE: These "
                        "keyboard shortcuts work even when Vellora is displayed as a Desktop "
                        "Printer and when Vellora is hidden.")},
        {&PreferencesWindow::DragNDropPrefNoStampCheckBox,
         "DragNDropPrefNoStampCheckBox",
         " No Stamp",
         {74, 316, 116, 20},
         QStringLiteral("Checking this preference item results in no stamp being added when you "
                        "drag-and-drop selections onto the Full Display's printer icon, the "
                        "Desktop Printer, and the Drawer window.") +
             kDropNote},
        {&PreferencesWindow::DragNDropPrefWithStampCheckBox,
         "DragNDropPrefWithStampCheckBox",
         "W/Date Stamp",
         {74, 344, 116, 20},
         QStringLiteral("Checking this preference item results in a time-date stamp being added "
                        "when you drag-and-drop selections onto the Full Display's printer icon, "
                        "the Desktop Printer, and the Drawer window.") +
             kDropNote + kBrowserNote},
        {&PreferencesWindow::DragNDropPrefWStampAndNoteStampCheckBox,
         "DragNDropPrefWStampAndNoteStampCheckBox",
         "W/Date+Note",
         {74, 372, 116, 20},
         QStringLiteral("Checking this preference item results in a time-date stamp being added "
                        "when you drag-and-drop selections onto the Full Display's printer icon, "
                        "the Desktop Printer, and the Drawer window.\r\rAdditionally, a window "
                        "will appear so you can add any size note to your selections.") +
             kDropNote + kBrowserNote},
    };
    // Has to run before the groups are joined and the signals connected further down, because
    // those read the fields it fills.
    for (const auto& b : boxes) {
        this->*b.member =
            box(QString::fromLatin1(b.name), QString::fromLatin1(b.caption), b.at, b.tag);
    }
    StaticText1 =
        heading(this, QStringLiteral("StaticText1"), QStringLiteral("Display"), {77, 2, 100, 20});
    Separator1 = new Separator(QStringLiteral("Separator1"), this);
    Separator1->setGeometry(0, 169, 254, 4);
    StaticText2 = heading(this, QStringLiteral("StaticText2"), QStringLiteral("Shortcuts"),
                          {77, 182, 100, 20});
    SetViewKeyboardShortcutsPushButton =
        new PaletteButton(QStringLiteral("SetViewKeyboardShortcutsPushButton"),
                          QStringLiteral("Set/View Keyboard Shortcuts"), this);
    setControlFont(SetViewKeyboardShortcutsPushButton, QStringLiteral("Geneva"), 11);
    SetViewKeyboardShortcutsPushButton->setGeometry(37, 246, 180, 18);
    HelpTags::set(SetViewKeyboardShortcutsPushButton,
                  QStringLiteral(
                      "Click this button to either view your current keyboard shortcuts or to set "
                      "new keyboard shortcuts.\r\rNOTE:  If you have more than one Korvane program "
                      "running at the same time, make sure they are not using any of the same "
                      "keyboard shortcuts."));
    // Reads g_session at click time and runs the session's shortcut-keys command.
    connect(SetViewKeyboardShortcutsPushButton, &QPushButton::clicked, this,
            [] { g_session->commands.shortcutKeys->trigger(); });
    Separator2 = new Separator(QStringLiteral("Separator2"), this);
    Separator2->setGeometry(0, 273, 254, 4);
    StaticText3 = heading(this, QStringLiteral("StaticText3"),
                          QStringLiteral("Drag and Drop Printing\t"), {60, 286, 132, 20});

    // The display choice is not stored on a click; Close reads it from whichever box is checked.
    for (PreferenceBox* b :
         {MainWindowDefaultViewCheckBox, DefaultViewPrefCheckbox, DrawerWindowDefaultViewCheckBox})
        b->joinGroup(&m_displayGroup, kDisplayRefusal);
    for (DropAction action : {DropAction::NoStamp, DropAction::WithStamp, DropAction::WithNote}) {
        PreferenceBox* b = dropBox(action);
        b->joinGroup(&m_dragAndDropGroup, kDragAndDropRefusal);
        // Unlike the display group, a drop choice is written to the preferences as soon as the
        // user picks it.
        connect(b, &PreferenceBox::chosen, this, [action] { preferences().dropAction = action; });
    }
    // clicked fires only on user clicks, so Open's setChecked does not resize the Drawer. A
    // checked box gives a width of 82; an unchecked one gives 240.
    connect(MinDrawerWindowCheckBox, &QCheckBox::clicked, this, [](bool narrow) {
        preferences().drawerOpensNarrow = narrow;
        drawer()->setWidth(narrow ? 82 : 240);
    });
    // toggled also fires on setChecked, so Open writes back the value it just read.
    connect(KeyboardShortcutPrefCheckbox, &QCheckBox::toggled, this,
            [](bool on) { preferences().shortcutsEnabled = on; });
}

// DisplayMode::Unset and any other value give nullptr, which matches no box.
PreferenceBox* PreferencesWindow::displayBox(DisplayMode mode) const {
    switch (mode) {
    case DisplayMode::DesktopPrinter:
        return DefaultViewPrefCheckbox;
    case DisplayMode::Drawer:
        return DrawerWindowDefaultViewCheckBox;
    case DisplayMode::FullDisplay:
        return MainWindowDefaultViewCheckBox;
    case DisplayMode::Unset:
        break;
    }
    return nullptr;
}

// A value outside the three actions gives nullptr, which matches no box.
PreferenceBox* PreferencesWindow::dropBox(DropAction action) const {
    switch (action) {
    case DropAction::NoStamp:
        return DragNDropPrefNoStampCheckBox;
    case DropAction::WithStamp:
        return DragNDropPrefWithStampCheckBox;
    case DropAction::WithNote:
        return DragNDropPrefWStampAndNoteStampCheckBox;
    }
    return nullptr;
}

void PreferencesWindow::Open() {
    const Preferences& p = preferences();
    KeyboardShortcutPrefCheckbox->setChecked(p.shortcutsEnabled);
    // Checks only the box for startIn and unchecks the others; for Unset every display box ends up
    // unchecked.
    for (PreferenceBox* b : m_displayGroup)
        b->setChecked(b == displayBox(p.startIn));
    MinDrawerWindowCheckBox->setChecked(p.drawerOpensNarrow);
    for (PreferenceBox* b : m_dragAndDropGroup)
        b->setChecked(b == dropBox(p.dropAction));
    DrawerWindow* d = drawer();
    const int screenHeight = desktop().screenSize().height();
    // Any Top above -2 resets the Drawer to full width. With a screen 800 high, a Top of 500 stays
    // 240 wide. A Top of 798 goes to 240 and then, if the Drawer is shown and narrow is preferred,
    // to 82. A Top of -2 or lower keeps its width.
    if (d->Top() > -2)
        d->setWidth(240);
    if (g_session->display.drawerShown() && p.drawerOpensNarrow && d->Top() == screenHeight - 2)
        d->setWidth(82);
    // The Drawer is hidden while the main palette is visible.
    if (MainPalette::instance().isVisible())
        d->hide();
}

void PreferencesWindow::Close() {
    Preferences& p = preferences();
    for (DisplayMode mode :
         {DisplayMode::DesktopPrinter, DisplayMode::Drawer, DisplayMode::FullDisplay}) {
        // displayBox is non-null for these three modes. If no box is checked, startIn keeps its
        // earlier value.
        if (displayBox(mode)->isChecked())
            p.startIn = mode;
    }
    // Drop, narrow and shortcut choices were already stored on each click, so only the display
    // choice is new here.
    PreferencesFile::write(p);
    // Undoes any width Open set, so the Drawer follows the stored preference again.
    drawer()->setWidth(p.drawerOpensNarrow ? 82 : 240);
}

// Has to run before the Preferences command is first triggered; the window itself is only built by
// instance() on that first trigger.
void PreferencesWindow::install(Session& session) {
    g_session = &session;
    // There is no context object, so the connection lasts as long as the action. Vellora is
    // activated first so that the window comes to the front.
    connect(session.commands.preferences, &QAction::triggered, [] {
        desktop().activateSelf();
        PreferencesWindow& w = instance();
        w.show();
        w.activateWindow();
    });
}
