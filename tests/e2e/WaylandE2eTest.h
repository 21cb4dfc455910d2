#pragma once

#include "PrivateDesktop.h"
#include "PrivateWaylandDesktop.h"
#include "platform/wayland/KeyChords.h"
#include "platform/wayland/WaylandSession.h"

#include <QDBusConnection>
#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>

class QProcess;

// A native Wayland editor from the distribution, opened on a file.
struct WaylandEditor {
    std::string name; // the test case's name
    QString program;
    QString appId; // the app_id its window gets
};

extern const WaylandEditor kGtkEditor; // mousepad, GTK 3
extern const WaylandEditor kQtEditor;  // featherpad, Qt

// A fresh headless compositor for each test, and the Wayland layer's own connection to it. Skips
// with the reason when the compositor cannot start here.
class WaylandE2eTest : public ::testing::Test {
protected:
    using Compositor = PrivateWaylandDesktop::Compositor;

    void TearDown() override;

    // Starts the compositor; on failure the test is skipped with the reason (check IsSkipped()).
    void startCompositor(Compositor compositor);
    // Connects the Wayland layer. On KWin, privileged asks for its privileged protocols: this
    // test program is named in an installed .desktop file first, and the connection is made again
    // until KWin offers them. Fails the test and returns nullptr when it cannot connect.
    std::unique_ptr<WaylandSession> connect(bool privileged = false);
    // Writes text into a file of the home folder and opens it in the editor; returns the editor
    // once its window has the focus, or nullptr (the test failed).
    QProcess* openInEditor(const WaylandEditor& editor, const QByteArray& text);
    // Writes bytes into a file of the home folder; returns its path.
    QString writeFile(const QString& name, const QByteArray& bytes) const;
    // A connection of this program to the desktop's session bus, closed when the test ends.
    QDBusConnection bus();

    PrivateWaylandDesktop m_desktop;
    QString m_busName;
};

// Parameters print as names in test lists and failures.
void PrintTo(PrivateWaylandDesktop::Compositor compositor, std::ostream* out);
void PrintTo(const WaylandEditor& editor, std::ostream* out);

// Names a test case by its compositor.
std::string
compositorCaseName(const testing::TestParamInfo<PrivateWaylandDesktop::Compositor>& info);

// A chord of keysym names: chordOf({"Control_L", "c"}).
KeyChord chordOf(std::initializer_list<const char*> keys);

// The Wayland layer's waits run on the event loop of this process.
void ensureApplication();
