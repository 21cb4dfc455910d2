#pragma once

#include <QList>
#include <functional>

class QObject;

// Qt hands a D-Bus signal to its receiver as an event of the receiver's thread. A step that must
// wait for a service's signal handles those of its own objects alone, so no other part of the
// program runs in the middle of it (the Wayland layer's waits do the same with its events).
namespace DBusSignals {

// Handles the D-Bus signals queued for these receivers, and nothing else.
void take(const QList<QObject*>& receivers);

// Handles them until done() holds or timeoutMs pass; returns whether done() held.
bool waitUntil(const QList<QObject*>& receivers, const std::function<bool()>& done, int timeoutMs);

} // namespace DBusSignals
