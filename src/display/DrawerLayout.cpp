// The Drawer's three-tab panel: every control at its place, with its caption, font and help tag.

#include "DrawerWindow.h"

#include "core/Controls.h"
#include "core/HelpTags.h"
#include "platform/Pictures.h"

#include <QLabel>
#include <QTabBar>
#include <QTabWidget>

namespace {

// Every control in the panel uses this family: 12 points for the tabs, 10 for the push buttons,
// and 11 for the label and the bevel buttons.
const QString kGeneva = QStringLiteral("Geneva");

// The controls of each tab, by tab.
QList<QList<QWidget*>> tabs(const DrawerWindow& w) {
    // The outer order must match the order of the tabs added in buildPanel (Print, Clipboard,
    // Misc.), because showTab compares the outer index with the tab index. A control moved to
    // another tab must move here too.
    return {{w.DWPrintOneNoStampPushButton, w.DwPrintOneWStampPushButton,
             w.QWPrintOneWDateNotePushButton, w.PageSetupDrawerButton},
            {w.ClipboardToPrintBoardDrawerWindowPushButton, w.PrintClipboardDrawerWindowPushButton,
             w.ClearClipboardDrawerButton},
            {w.DWOpenPrintBoardPushbutton, w.DWPreferencesPushbutton, w.DWHelpPushbutton,
             w.StaticText1, w.PrinterIconButton, w.BevelButton1}};
}

} // namespace

void DrawerWindow::buildPanel() {
    // The canvas is created first, so its siblings created later stack above it.
    Canvas1 = new Canvas(this);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    place(Canvas1, 5, 7, 230, 102);
    // The picture is scaled to the canvas size and is reused below as the backdrop of each page.
    const QPixmap metal = Pictures::get(QStringLiteral("LargeMetalpic"), QSize(230, 102));
    Canvas1->setPixmap(metal);

    // The panel is only its tabs and frame; its controls belong to the window, as the layout
    // places them. Its pages would cover the canvas, so they carry the same backdrop.
    TabPanel1 = new QTabWidget(this);
    TabPanel1->setObjectName(QStringLiteral("TabPanel1"));
    TabPanel1->setFocusPolicy(Qt::NoFocus);
    TabPanel1->tabBar()->setFocusPolicy(Qt::NoFocus);
    setControlFont(TabPanel1, kGeneva, 12);
    // The panel spans 2 to 110 vertically and the canvas 7 to 109, with the same left edge of 5
    // and the same width of 230, so the canvas lies inside the tabbed area.
    place(TabPanel1, 5, 2, 230, 108);
    for (const QString& caption :
         {QStringLiteral("Print"), QStringLiteral("Clipboard"), QStringLiteral("Misc.")}) {
        auto* page = new QWidget;
        QPalette backdrop = page->palette();
        backdrop.setBrush(QPalette::Window, QBrush(metal));
        page->setPalette(backdrop);
        // Without autoFillBackground, the Window brush set above would not be painted behind the
        // page.
        page->setAutoFillBackground(true);
        TabPanel1->addTab(page, caption);
    }

    // Builds a PaletteButton as a child of the window, not of a page, in the 10-point font, at l,t
    // with size w by h, and with its help tag. Every push button of the Drawer is made through
    // this helper.
    auto button = [this](const char* name, const char* caption, int l, int t, int w, int h,
                         const QString& tag) {
        auto* b = new PaletteButton(QString::fromLatin1(name), QString::fromLatin1(caption), this);
        setControlFont(b, kGeneva, 10);
        place(b, l, t, w, h);
        HelpTags::set(b, tag);
        return b;
    };
    // Print tab: a two-by-two grid with columns at 22 and 127 and rows at 43 and 73, each button
    // 90 by 20.
    DWPrintOneNoStampPushButton = button(
        "DWPrintOneNoStampPushButton", "No Stamp", 22, 43, 90, 20,
        QStringLiteral("Prints one copy of your selection without a time-date stamp.\r\rSelect "
                       "text or an image in your active application, then click this button."));
    DwPrintOneWStampPushButton = button(
        "DwPrintOneWStampPushButton", "W/Date Stamp", 127, 43, 90, 20,
        QStringLiteral("Prints one copy of your selection with a time-date stamp.\r\rWhen the "
                       "selection comes from Safari or FireFox, the address of the web page is "
                       "added to the stamp."));
    QWPrintOneWDateNotePushButton = button(
        "QWPrintOneWDateNotePushButton", "W/Date+Note", 22, 73, 90, 20,
        QStringLiteral("Prints one copy of your selection and allows you to add a note/comment."
                       "\r\rA window appears in which you can type a note of any length."));
    PageSetupDrawerButton =
        button("PageSetupDrawerButton", "Page Setup", 127, 73, 90, 20,
               QStringLiteral("Use this button before using one of the Print Selection "
                              "buttons to customize the Page Setup settings.\r\rThe "
                              "settings are used until you quit Vellora."));
    // Clipboard tab: one column with rows at 30, 57 and 84. The wider Save button starts at 57,
    // and the two 90-wide buttons start at 73.
    ClipboardToPrintBoardDrawerWindowPushButton =
        button("ClipboardToPrintBoardDrawerWindowPushButton", "Save to PrintBoard", 57, 30, 116, 20,
               QStringLiteral("Saves the contents of the Clipboard to the closed PrintBoard."
                              "\r\rWhen the PrintBoard is open, paste into it instead."));
    PrintClipboardDrawerWindowPushButton =
        button("PrintClipboardDrawerWindowPushButton", "Print", 73, 57, 90, 18,
               QStringLiteral("Clicking this button prints the contents of the Clipboard."));
    ClearClipboardDrawerButton =
        button("ClearClipboardDrawerButton", "Clear", 73, 84, 90, 18,
               QStringLiteral("Clicking this button deletes the contents of the Clipboard."));
    // Misc. tab, left column: rows at 30, 57 and 84 starting at 23, with Help narrower at 70 and
    // indented to 37.
    DWOpenPrintBoardPushbutton = button(
        "DWOpenPrintBoardPushbutton", "Open PrintBoard", 23, 30, 98, 18,
        QStringLiteral("Click once to access the PrintBoard.\r\rThe PrintBoard collects text and "
                       "images you want to print later.\r\rNOTE:  While holding down the Option "
                       "key, dropping material anywhere on the Drawer (including its Title Bar) "
                       "will add the material to the PrintBoard") +
            QChar(0x2014) + QStringLiteral("even when it's closed."));
    DWPreferencesPushbutton =
        button("DWPreferencesPushbutton", "Preferences", 23, 57, 98, 18,
               QStringLiteral("Click once to access Vellora's preference settings.\r\rThey "
                              "are kept when the Preferences window closes."));
    DWHelpPushbutton = button("DWHelpPushbutton", "Help", 37, 84, 70, 18,
                              QStringLiteral("Click once on this button to view Vellora's Help "
                                             "file (it includes many useful tips on using "
                                             "Vellora)."));

    StaticText1 = new QLabel(QStringLiteral("Switch to:"), this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    setControlFont(StaticText1, kGeneva, 11);
    // The right column of the Misc. tab stacks the label, the printer icon and the Full Display
    // button at tops 25, 44 and 87.
    place(StaticText1, 154, 25, 60, 18);

    // An icon-only button with no caption. The picture is made at the button's 36 by 38, drawn at
    // 32 by 34 and flat, so that only the icon shows.
    PrinterIconButton = new BevelButton(QStringLiteral("PrinterIconButton"), QString(), this);
    setControlFont(PrinterIconButton, kGeneva, 11);
    place(PrinterIconButton, 166, 44, 36, 38);
    PrinterIconButton->setIcon(QIcon(Pictures::get(QStringLiteral("NewPrinter2"), QSize(36, 38))));
    PrinterIconButton->setIconSize(QSize(32, 34));
    PrinterIconButton->setFlat(true);
    HelpTags::set(PrinterIconButton,
                  QStringLiteral("Click once to create a Desktop Printer. Click "
                                 "again to switch to the Full Display mode.\r\r"
                                 "Use the Title Bar to drag the Desktop Printer."));

    BevelButton1 =
        new BevelButton(QStringLiteral("BevelButton1"), QStringLiteral("Full Display"), this);
    setControlFont(BevelButton1, kGeneva, 11);
    place(BevelButton1, 147, 87, 74, 18);

    // showTab runs on each tab change and once here. Without the direct call, the controls of all
    // three tabs would show together until the first change.
    connect(TabPanel1, &QTabWidget::currentChanged, this, [this](int index) { showTab(index); });
    showTab(TabPanel1->currentIndex());
}

// Rebuilds the lists on each call and visits every control, showing those of the chosen tab and
// hiding the rest. An index outside the lists, such as -1 from a panel with no tabs, hides them
// all.
void DrawerWindow::showTab(int index) {
    const QList<QList<QWidget*>> pages = tabs(*this);
    for (int i = 0; i < pages.size(); ++i) {
        for (QWidget* control : pages[i]) {
            control->setVisible(i == index);
            // Each control is a sibling of the panel and the canvas, not a child of a page, so it
            // is raised to keep the page backdrop from covering it.
            control->raise();
        }
    }
}
