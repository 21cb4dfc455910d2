/*
 * An event filter that makes a widget a drop target. Drags whose data passes acceptsDrop are taken
 * as copies; a drop is read into a DragItem at once and handed to the handler on a later turn of
 * the clock's scheduler.
 */
#include "DropTarget.h"

#include "platform/Clock.h"
#include "platform/Desktop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

DropTarget::DropTarget(QWidget* control, Handler handler)
    : QObject(control), m_handler(std::move(handler)) {}

void DropTarget::install(QWidget* control, Handler handler) {
    control->setAcceptDrops(true);
    // The filter's parent is the control, so it lives as long as the control.
    control->installEventFilter(new DropTarget(control, std::move(handler)));
}

DragItem DropTarget::read(const QMimeData& data) {
    DragItem item = DragItem::from(data);
    item.moment = Clock::current().now();
    // Our targets never take the activation, so the active application is the one dragged from.
    item.source = desktop().frontWindow();
    return item;
}

bool DropTarget::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        if (acceptsDrop(*drag->mimeData())) {
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
        } else {
            drag->ignore();
        }
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        // The item is read while the drop event is alive, because Qt's MIME data lasts only that
        // long; the handler then gets its own copy from a zero-delay schedule, after the drop has
        // returned.
        const DragItem item = read(*drop->mimeData());
        Clock::current().schedule(0, [handler = m_handler, item] { handler(item); });
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}
