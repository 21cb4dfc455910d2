#include "SingletonWindow.h"

#include <QApplication>

namespace {
std::vector<std::function<void()>>& destroyers() {
    static std::vector<std::function<void()>> list;
    return list;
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

} // namespace WindowRegistry
