#pragma once

#include "platform/Printing.h"

#include <QString>
#include <QTextCharFormat>
#include <memory>

class SafeTextDocument;
class Session;

// What the print jobs and the drops share through a run: the page setup they print with, the
// text the last job copied, and the style plain material takes.
class JobContext final {
public:
    explicit JobContext(Session& session);

    Session& session;
    // Set by the Page Setup button and the Page Setup jobs; every job and drop prints with it.
    PageSetup pageSetup;
    // The text the last job copied: a job that copies the same text again is refused once.
    QString lastText;

    // The style plain material takes: "Lucida Grande" 12 until a job has ended, "Geneva" 12
    // after, as every job sets its material's style back to that when it ends.
    const QTextCharFormat& plainStyle() const { return m_plainStyle; }
    void resetPlainStyle();

    // Whether a job may start now: not while another has the user's Clipboard borrowed, nor
    // while a drop waits for its note. A refused start only beeps.
    bool mayStart() const;

    // Holds every start off while it lives: a drop waiting for its note. It may outlive the
    // context (the palette's children go in the order they were made), so it shares the count.
    class StartsHeld final {
    public:
        explicit StartsHeld(JobContext& context) : m_held(context.m_held) { ++*m_held; }
        ~StartsHeld() { --*m_held; }
        StartsHeld(const StartsHeld&) = delete;
        StartsHeld& operator=(const StartsHeld&) = delete;

    private:
        std::shared_ptr<int> m_held;
    };

    // The style plain material takes before any job has ended: "Lucida Grande" 12, plain, black.
    static QTextCharFormat initialPlainStyle();

    // Returns a new document for material, whose own font (what styled text without a font of
    // its own shows in) is "Lucida Grande" 12.
    static std::unique_ptr<SafeTextDocument> newDocument();

private:
    QTextCharFormat m_plainStyle;
    std::shared_ptr<int> m_held = std::make_shared<int>(0);
};
