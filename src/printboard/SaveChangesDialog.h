#pragma once

#include "core/Controls.h"
#include "core/SingletonWindow.h"

#include <QDialog>
#include <QLabel>

// "Save Changes": asked when the PrintBoard closes with unsaved changes. Its buttons put their
// caption in ButtonPressed and hide the dialog.
class SaveChangesDialog final : public SingletonWindow<SaveChangesDialog, QDialog> {
    Q_OBJECT
public:
    SaveChangesDialog();

    QLabel* Canvas1;
    QLabel* StaticText1;
    QPushButton* PushButton1; // "Don't Save"
    QPushButton* PushButton3; // "Cancel"
    QPushButton* PushButton2; // "Save"
    QString ButtonPressed;

    static const QString kQuestion;
    static const QString kDropQuestion;

    // Asks the question of a board closing for a drop (no Cancel), or of a board closing.
    void askForDrop(bool drop);

protected:
    void Open() override;
    void Close() override;
    void reject() override;
};
