/*
 * Qt widgets standing in for the controls the layouts expect. There are stacked arrow buttons
 * whose clicks become Up and Down, and a label that keeps the image it shows. There are push
 * buttons that never take focus, a bevel button that announces the mouse entering, a check box
 * that draws its own wrapped caption, and a sunken horizontal rule. place and setControlFont give
 * controls absolute geometry and pixel-sized fonts.
 */
#include "Controls.h"

#include <QEnterEvent>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolButton>
#include <QVBoxLayout>

LittleArrows::LittleArrows(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LittleArrows1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_up = new QToolButton(this);
    m_up->setObjectName(QStringLiteral("Up"));
    m_up->setArrowType(Qt::UpArrow);
    m_down = new QToolButton(this);
    m_down->setObjectName(QStringLiteral("Down"));
    m_down->setArrowType(Qt::DownArrow);
    // With no focus, equal expanding policies and zero spacing, each arrow takes half the height,
    // e.g. 19 of the 38 pixels the palette gives.
    for (QToolButton* b : {m_up, m_down}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(b);
    }
    // Forwards each click; the clicked bool is dropped because Up and Down take no argument.
    connect(m_up, &QToolButton::clicked, this, &LittleArrows::Up);
    connect(m_down, &QToolButton::clicked, this, &LittleArrows::Down);
}

void Canvas::setBackdrop(const QImage& picture) {
    m_backdrop = picture;
    // A null image clears the pixmap rather than converting it; m_backdrop keeps the QImage itself
    // so backdrop() returns it unchanged.
    setPixmap(picture.isNull() ? QPixmap() : QPixmap::fromImage(picture));
}

PaletteButton::PaletteButton(const QString& name, const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {
    setObjectName(name);
    setFocusPolicy(Qt::NoFocus);
    // With autoDefault off, the button never becomes a dialog's default button on its own.
    setAutoDefault(false);
}

BevelButton::BevelButton(const QString& name, const QString& caption, QWidget* parent)
    : PaletteButton(name, caption, parent) {
    setFlat(false);
}

void BevelButton::enterEvent(QEnterEvent* event) {
    PaletteButton::enterEvent(event);
    Q_EMIT MouseEnter();
}

WrappingCheckBox::WrappingCheckBox(const QString& name, const QString& caption, QWidget* parent)
    : QCheckBox(caption, parent) {
    setObjectName(name);
    setFocusPolicy(Qt::NoFocus);
}

// The caption is drawn by hand because the style would draw it on one unwrapped line.
void WrappingCheckBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // Clearing the text makes the style measure the indicator alone.
    option.text.clear();
    const QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    // Centres the indicator vertically: with height 26, an indicator 13 high at top 0 moves down
    // (26 - 13) / 2 - 0 = 6.
    option.rect = indicator.translated(0, (height() - indicator.height()) / 2 - indicator.top());
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, option);
    // The caption starts 3 pixels right of the indicator. trimmed drops the leading spaces of
    // captions such as "   Show Help Tags", which spaced the text in one-line drawing.
    const QRect text = rect().adjusted(option.rect.right() + 3, 0, 0, 0);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, caption.trimmed());
}

Separator::Separator(const QString& name, QWidget* parent) : QFrame(parent) {
    setObjectName(name);
    setFrameShape(QFrame::HLine);
    setFrameShadow(QFrame::Sunken);
}

void place(QWidget* control, int left, int top, int width, int height) {
    control->setGeometry(left, top, width, height);
}

void setControlFont(QWidget* control, const QString& family, int size) {
    // The layouts were drawn for a 72-dpi screen, where a point is a pixel; sized in points on a
    // 96-dpi desktop the captions would no longer fit their buttons.
    QFont font(family);
    font.setPixelSize(size);
    font.setStretch(QFont::SemiCondensed);
    control->setFont(font);
}
