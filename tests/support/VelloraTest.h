#pragma once

#include "core/MainPalette.h"
#include "core/Session.h"
#include "display/Displays.h"
#include "platform/AppIdentity.h"
#include "platform/Clock.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimHotKeys.h"
#include "printjob/PrintJobs.h"

#include <QMimeData>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

// A fresh run of the application on the simulated desktop with the manual clock, in a
// temporary application folder that holds an empty "Vellora Resources".
class VelloraTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    SimDesktop& sim() { return simDesktop(); }
    // The keyboard of the system-wide shortcuts.
    SimHotKeys& keys() { return *m_keys; }
    MainPalette& main() { return MainPalette::instance(); }
    // What the run's parts share: the user's window among them.
    Session& session() { return *m_session; }
    // The run's displays.
    Displays& displays() { return *main().findChild<Displays*>(); }
    // The run's print jobs.
    PrintJobs& jobs() { return *main().findChild<PrintJobs*>(); }
    QString folder() const { return m_folder.path(); }
    QString resources() const { return m_folder.path() + QStringLiteral("/Vellora Resources"); }

    // A new run in the same folder, as the next start of the application finds it.
    void restartVellora();

    // Runs the clock until nothing is left to run.
    void settle() { clock.runUntilIdle(); }

    // The user works in an editor with creator code "mousepad" that has this selection.
    void editorSelects(const QString& text, const QString& html = {});

    // The user presses and lets go of Ctrl+Alt and the letter, wherever they work.
    void pressShortcut(char letter);

    ManualClock clock;

private:
    SimHotKeys* m_keys = nullptr;
    Session* m_session = nullptr;
    QTemporaryDir m_folder;
};

// This application's own creator code.
inline const QString kVelloraCreator = QString::fromLatin1(AppIdentity::kVellora);

// Every format of a Clipboard, byte for byte, to compare a Clipboard before and after.
using Formats = std::map<QString, QByteArray>;
Formats formatsOf(const QMimeData& data);
Formats clipboardFormats();

// A Clipboard as a user leaves it after copying in a file manager-like program: plain text,
// HTML, a picture, a file list and a program's own format.
QMimeData* richUserClipboard();

// A small picture of one colour.
QImage picture(int width, int height, QColor color);

// The drag-and-drop preference by its name in the settings file ("With Stamp").
DropAction dropActionNamed(const QString& name);

// Returns whether window exists and shows.
inline bool windowShowing(const QWidget* window) {
    return window && window->isVisible();
}

// Shows texts as text in test failures.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
