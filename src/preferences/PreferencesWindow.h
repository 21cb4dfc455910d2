#pragma once

#include "core/Controls.h"
#include "core/Preferences.h"
#include "core/SingletonWindow.h"

#include <QCheckBox>
#include <QLabel>

class PreferencesWindow;

// A check box of the Preferences window. The boxes of an exclusive group work like radio
// buttons: a click on an unchecked box checks it and unchecks the others; a click on the checked
// box is refused with a beep and a message.
class PreferenceBox final : public QCheckBox {
    Q_OBJECT
public:
    PreferenceBox(const QString& name, const QString& caption, QWidget* parent);

    // Makes the box one of an exclusive group: refusal is the group's message.
    void joinGroup(QList<PreferenceBox*>* group, const QString& refusal);

Q_SIGNALS:
    // The user chose the box of an exclusive group.
    void chosen();

protected:
    void nextCheckState() override;

private:
    QList<PreferenceBox*>* m_group = nullptr;
    QString m_refusal;
};

class Session;
class MainPalette;

// "Vellora Preferences": the display Vellora starts in, the narrow Drawer, the system-wide
// shortcuts and what a drag-and-drop print adds. It shows the session's preferences when it
// opens, changes them as the user clicks, and writes them to their files when it closes.
class PreferencesWindow final : public SingletonWindow<PreferencesWindow> {
    Q_OBJECT
public:
    PreferencesWindow();

    QLabel* StaticText1;
    PreferenceBox* MainWindowDefaultViewCheckBox;
    PreferenceBox* DefaultViewPrefCheckbox;
    PreferenceBox* DrawerWindowDefaultViewCheckBox;
    PreferenceBox* MinDrawerWindowCheckBox;
    Separator* Separator1;
    QLabel* StaticText2;
    PreferenceBox* KeyboardShortcutPrefCheckbox;
    PaletteButton* SetViewKeyboardShortcutsPushButton;
    Separator* Separator2;
    QLabel* StaticText3;
    PreferenceBox* DragNDropPrefNoStampCheckBox;
    PreferenceBox* DragNDropPrefWithStampCheckBox;
    PreferenceBox* DragNDropPrefWStampAndNoteStampCheckBox;

    // The Preferences command, and the session whose preferences the window edits.
    static void install(Session& session);

protected:
    void Open() override;
    void Close() override;

private:
    // The box of each choice, in the order of the enums' values.
    PreferenceBox* displayBox(DisplayMode mode) const;
    PreferenceBox* dropBox(DropAction action) const;

    QList<PreferenceBox*> m_displayGroup;
    QList<PreferenceBox*> m_dragAndDropGroup;
};
