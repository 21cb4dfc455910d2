/*
 * Keeps a control's help tag unchanged in its dynamic "helpTag" property and shows a converted
 * copy as its tool tip. of therefore returns the system's wording.
 */
#include "HelpTags.h"

#include "platform/Clipboard.h"
#include "platform/Wording.h"

#include <QWidget>

namespace HelpTags {

void set(QWidget* control, const QString& text) {
    control->setProperty("helpTag", text);
    control->setToolTip(MimeText::toDesktop(Wording::forDesktop(text)));
}

QString of(const QWidget* control) {
    return control->property("helpTag").toString();
}

} // namespace HelpTags
