/*
 * Tells Vellora's own windows apart from others by their creator code, compared through sameText.
 */
#include "AppWindow.h"

#include "SameText.h"

bool AppWindow::isVellora() const {
    return sameText(m_creator, QLatin1String(AppIdentity::kVellora));
}
