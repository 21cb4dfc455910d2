/*
 * Holds the registry's two process-wide tables, the window destroyers and the windows offered by
 * name, as function-local statics so that they exist on first use whatever the order of static
 * initialisation.
 */
#include "SingletonWindow.h"

#include <QApplication>
#include <map>

namespace {
std::vector<std::function<void()>>& destroyers() {
    static std::vector<std::function<void()>> list;
    return list;
}
std::map<QString, std::function<QWidget&()>>& offered() {
    static std::map<QString, std::function<QWidget&()>> windows;
    return windows;
}
} // namespace

namespace WindowRegistry {

void destroyAll() {
    for (auto& destroy : destroyers())
        destroy();
}

void track(std::function<void()> destroy) {
    destroyers().push_back(std::move(destroy));
}

QWidget* openWindow(const QString& name) {
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows) {
        if (w->objectName() == name)
            return w;
    }
    return nullptr;
}

void offer(const QString& name, std::function<QWidget&()> instance) {
    // A second offer under the same name replaces the first.
    offered()[name] = std::move(instance);
}

QWidget* instanceOf(const QString& name) {
    const auto it = offered().find(name);
    // An empty function counts as no offer, the same as no entry.
    return it == offered().end() || !it->second ? nullptr : &it->second();
}

} // namespace WindowRegistry
