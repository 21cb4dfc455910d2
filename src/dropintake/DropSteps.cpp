#include "DropSteps.h"

#include "DragItem.h"
#include "core/Controls.h"
#include "core/Module1.h"
#include "core/SingletonWindow.h"
#include "platform/Clipboard.h"
#include "platform/CreatorCodes.h"
#include "platform/Desktop.h"
#include "platform/WASTEfield.h"
#include "printjob/ClipboardSteps.h"
#include "printjob/Stamp.h"

namespace DropSteps {

bool begin(const DragItem& item) {
    // Before anything is recorded: a refused drop must not change where the running job
    // returns the user to.
    if (!ClipboardSteps::mayStart())
        return false;
    if (!item.refusal.isEmpty()) {
        desktop().beep();
        desktop().showMessage(item.refusal);
        return false;
    }
    Module1::CheckForSafari = item.creator;
    Module1::CheckForFireFox = item.creator;
    // The application the material was dragged from goes back to the front when the job ends,
    // not the one an earlier selection job took its selection from.
    Module1::rememberUsersApplication(item.creator);
    return true;
}

void putOnClipboard(const DragItem& item, Canvas& holder) {
    if (item.hasPicture()) {
        holder.setBackdrop(item.picture);
        Clipboard::setPicture(holder.backdrop());
    } else {
        Clipboard::setText(item.text);
    }
}

void emptyPictureHolder(Canvas& holder) {
    holder.setBackdrop(QImage());
}

void closePreferences() {
    if (QWidget* prefs = WindowRegistry::openWindow(QStringLiteral("PreferencesWindow")))
        prefs->close();
}

bool isBrowser(const QString& creator) {
    return !CreatorCodes::addressScriptFor(creator).isEmpty();
}

bool runAddressScriptFor(const DragItem& item) {
    const QString script = CreatorCodes::addressScriptFor(item.creator);
    if (script.isEmpty())
        return false;
    ClipboardSteps::expectJobCopy();
    desktop().runAddressScript(script, item.sourceAddress);
    ClipboardSteps::markJobContent();
    return true;
}

} // namespace DropSteps
