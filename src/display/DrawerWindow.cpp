#include "DrawerWindow.h"

#include "DrawerPlacement.h"
#include "DrawerSlide.h"

#include "Displays.h"
#include "core/MainPalette.h"
#include "core/Session.h"
#include "dropintake/DropTarget.h"
#include "dropintake/Drops.h"
#include "platform/Desktop.h"
#include "platform/Platform.h"
#include "platform/Timer.h"
#include "settings/Settings.h"

#include <QCursor>
#include <QMouseEvent>
#include <QScopedValueRollback>

namespace {
constexpr int kLeavePollMs = 50;
constexpr int kMaxCorrections = 3;
constexpr int kPlaceAgainMs = 300;
constexpr int kMaxRetries = 10;
} // namespace

DrawerWindow::DrawerWindow()
    : m_main(MainPalette::instance()), m_displays(*m_main.findChild<Displays*>()),
      slideUpTimer(new Timer(QStringLiteral("DrawerWindowUpTimer"), 3, this)),
      slideDownTimer(new Timer(QStringLiteral("DrawerWindowDownTimer"), 3, this)),
      m_slide(std::make_unique<DrawerSlide>(*this, *slideUpTimer, *slideDownTimer,
                                            m_displays.session().preferences)) {
    setObjectName(QStringLiteral("DrawerWindow"));
    // A utility window by its type, not a Qt::Tool, which would name an unmapped window as the
    // one it belongs to. Its size is the slide's, so the window manager offers no maximize.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint |
                   Qt::WindowDoesNotAcceptFocus);
    // Where the window manager would pull a utility window back onto the screen, the Drawer
    // could neither rest below the edge nor slide back down: it is a dock there, which such
    // managers leave where it is put, at the price of their title bar. Elsewhere it keeps the
    // title bar that shows at rest and that drags it sideways.
    if (desktop().keepsWindowsOnScreen())
        Platform::makeDockWindow(*this);
    else
        Platform::makeUtilityWindow(*this);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setWindowTitle(QStringLiteral("Vellora"));
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);
    DrawerSlide::setFrame(*this, 0, 0, DrawerSlide::kWideWidth, DrawerSlide::kExtendedHeight);

    buildPanel();
    connectButtons(m_main);

    m_leavePoll = new Timer(QStringLiteral("DrawerLeavePoll"), kLeavePollMs, this);
    m_leavePoll->setAction([this] { pollPointer(); });
    m_placeAgain = new Timer(QStringLiteral("DrawerPlaceAgain"), kPlaceAgainMs, this);
    m_placeAgain->setAction([this] { placeAgain(); });

    // The handler outlives the window: a drop's job runs after the drop event has returned.
    Drops* drops = m_main.findChild<Drops*>();
    DropTarget::install(
        this, [drops](const DragItem& item) { drops->take(item, Drops::Target::Drawer); });
    // Installed after the drop target, so it sees a drag coming and going before the target
    // takes the event.
    installEventFilter(this);
}

DrawerWindow::~DrawerWindow() = default;

void DrawerWindow::Open() {
    const QSize screen = desktop().screenSize();
    const DrawerPlacement::Placement at =
        DrawerPlacement::opening(Settings::readPosition(Settings::DrawerPosition), screen.width(),
                                 m_displays.session().preferences.drawerOpensNarrow, width());
    DrawerSlide::setFrame(*this, at.left, DrawerSlide::restTop(), at.width,
                          DrawerSlide::kCollapsedHeight);
}

void DrawerWindow::Close() {
    Settings::writePosition(Settings::DrawerPosition, QPoint(Left(), Top()));
    m_displays.drawerHidden();
}

void DrawerWindow::setWidth(int w) {
    DrawerSlide::setFrame(*this, Left(), Top(), w, height());
    repaint();
}

void DrawerWindow::setHeight(int h) {
    DrawerSlide::setFrame(*this, Left(), Top(), width(), h);
}

void DrawerWindow::entered() {
    m_leavePoll->setMode(Timer::ModeOff);
    m_corrections = 0;
    m_retries = 0;
    m_slide->pointerEntered();
}

void DrawerWindow::left() {
    m_corrections = 0;
    m_retries = 0;
    if (frameGeometry().contains(QCursor::pos())) {
        m_leavePoll->setMode(Timer::ModeMultiple);
        return;
    }
    m_leavePoll->setMode(Timer::ModeOff);
    m_slide->pointerLeft();
}

void DrawerWindow::pollPointer() {
    if (!frameGeometry().contains(QCursor::pos()))
        left();
}

void DrawerWindow::enterEvent(QEnterEvent* event) {
    entered();
    SingletonWindow::enterEvent(event);
}

void DrawerWindow::leaveEvent(QEvent* event) {
    left();
    SingletonWindow::leaveEvent(event);
}

bool DrawerWindow::eventFilter(QObject* watched, QEvent* event) {
    // During a drag the pointer belongs to the drag: its coming and going are the drag's.
    if (watched == this && event->type() == QEvent::DragEnter)
        entered();
    else if (watched == this && event->type() == QEvent::DragLeave)
        left();
    return SingletonWindow::eventFilter(watched, event);
}

void DrawerWindow::moveEvent(QMoveEvent* event) {
    SingletonWindow::moveEvent(event);
    // Qt reports our own requests at once, as if the window manager had taken them.
    if (m_ownMove || !m_slide->misplaced())
        return;
    if (m_corrections < kMaxCorrections) {
        ++m_corrections;
        const QScopedValueRollback<bool> own(m_ownMove, true);
        m_slide->moved();
    }
    // Some window managers overrule the corrections while they move the window themselves (a
    // drag by the title bar under xfwm4): ask again once their moves have stopped.
    m_placeAgain->setMode(Timer::ModeSingle);
}

void DrawerWindow::placeAgain() {
    m_corrections = 0;
    if (m_retries >= kMaxRetries)
        return;
    ++m_retries;
    const QScopedValueRollback<bool> own(m_ownMove, true);
    m_slide->placeAgain();
}

void DrawerWindow::mousePressEvent(QMouseEvent* event) {
    desktop().activateSelf();
    if (event->button() == Qt::LeftButton)
        m_dragFrom = QPoint(qRound(event->globalPosition().x()), Left());
    // The click goes on, as a click on the background does.
    event->ignore();
}

void DrawerWindow::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragFrom || !event->buttons().testFlag(Qt::LeftButton)) {
        SingletonWindow::mouseMoveEvent(event);
        return;
    }
    const int left = DrawerPlacement::dragged(
        m_dragFrom->y() + qRound(event->globalPosition().x()) - m_dragFrom->x(),
        desktop().screenSize().width(), width());
    // Only sideways: the top stays the slide's.
    const QScopedValueRollback<bool> own(m_ownMove, true);
    setGeometry(left, Top(), width(), height());
}

void DrawerWindow::mouseReleaseEvent(QMouseEvent* event) {
    m_dragFrom.reset();
    SingletonWindow::mouseReleaseEvent(event);
}
