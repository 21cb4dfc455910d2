#pragma once

#include "../Desktop.h"
#include "../Printing.h"

#include <QColor>
#include <QImage>
#include <QMap>
#include <QMimeData>
#include <QPageLayout>
#include <QPointer>
#include <QStringList>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

// A model of a desktop for the tests: applications with creator codes and selections, one of
// them in front, a copy command that copies only when its four key events arrive in order,
// optional copy delays, and a record of every key, beep, message, dialog and printed document.
class SimDesktop final : public Desktop {
public:
    struct App {
        QString creator;
        QMap<QString, QByteArray> selection; // the formats its copy command puts on the Clipboard
        QImage selectedPicture;              // a picture it copies as a picture
        int copyDelayMs = 0;                 // how long its copy takes
        QString addressBar;                  // a browser's page address, copied by Ctrl+L, Ctrl+C
        bool refusesFront = false;           // the window manager never brings it forward
        bool terminal = false;               // a terminal emulator
        quint64 window = 0;                  // its window's id
    };

    struct StyleRun {
        int start = 0;
        int length = 0;
        QString family;
        qreal pointSize = 0;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        QColor color;
    };

    struct PrintedDocument {
        int code = 0;
        QString text; // CR line breaks, a picture as U+FFFC
        std::vector<QImage> pictures;
        std::vector<StyleRun> runs;
        QPageLayout layout;
        int pageCount = 0;
        bool throughDialog = true; // false when printed straight to the default printer
    };

    enum class EventKind { Beep, Message, Front, Key, Print, PageSetup, Dialog, Open };
    struct Event {
        EventKind kind;
        QString text;
    };

    SimDesktop();

    // Desktop
    AppWindow frontWindow() override;
    bool activate(const AppWindow& window) override;
    bool activateSelf() override;
    // Posts Command down, C down, C up, Command up; the application in front copies.
    bool postCopyCommand(const AppWindow& window) override;
    // Posts Ctrl+L, Ctrl+C and Escape; the browser in front copies its page address.
    void copyAddressBar(const AppWindow& browser) override;
    std::optional<ClipboardSnapshot> readClipboard(int ms) override;
    void beep() override;
    int print(const QTextDocument& document, const PageSetup& setup) override;
    // Records the document as print() does, without the dialog's moment (whilePrinting).
    int printWithoutDialog(const QTextDocument& document, const PageSetup& setup) override;
    int pageSetup(PageSetup& setup) override;
    void runModal(QDialog& dialog) override;
    // Records the document as opened (an Open event with its path); opens nothing.
    bool openDocument(const QString& path) override;
    QSize screenSize() const override { return m_screen; }
    bool commandKeyDown() const override { return m_command; }
    bool optionKeyDown() const override { return m_option; }
    bool openAddress(const QUrl& address) override;
    // True while a scripted action runs during a message, the Print dialog or a dialog.
    bool waitUnderWay() const override { return m_modalDepth > 0; }
    bool keepsWindowsOnScreen() const override { return m_keepsOnScreen; }

    // The model
    App& addApp(const QString& creator);
    App* app(const QString& creator);
    void setFront(const QString& creator) { m_front = creator; }
    // The creator code of the application in front (Vellora's own when Vellora is).
    const QString& frontCreator() const { return m_front; }
    // Returns the window of the application with this creator code, or no window.
    AppWindow windowOf(const QString& creator);
    // The application selects text (plain, and HTML when given) for its next copy.
    void selectText(const QString& creator, const QString& text, const QString& html = {});
    void setScreenSize(QSize size) { m_screen = size; }
    // A window manager that pulls ordinary windows back onto the screen.
    void setKeepsWindowsOnScreen(bool keeps) { m_keepsOnScreen = keeps; }
    void setCommandKey(bool down) { m_command = down; }
    void setOptionKey(bool down) { m_option = down; }
    // A desktop that cannot post key events: posting returns -1 and reaches no application.
    void setKeyPostingFails(bool fails) { m_keyPostingFails = fails; }

    // Scripts: the next Print / Page Setup results (0 when nothing is scripted), the page layout
    // a confirmed Page Setup chooses, and how a named dialog is answered.
    void scriptPrintResult(int code) { m_printResults.push_back(code); }
    void scriptPageSetupResult(int code) { m_pageSetupResults.push_back(code); }
    void setPageSetupChoice(const QPageLayout& layout) { m_pageSetupChoice = layout; }
    void answerDialog(const QString& objectName, std::function<void(QDialog&)> answer);
    // Another program puts content (taken over) on the Clipboard and then stops answering, so
    // reading its Clipboard runs out of time until some other content replaces it.
    // Takes ownership of content. Any read of it that does not go through readClipboard
    // is counted: on a real desktop it would wait on that program without end.
    void clipboardOwnerHangsWith(QMimeData* content);
    int unboundedReadsOfHungClipboard() const { return *m_unboundedReads; }
    // Another program puts content (taken over) on the Clipboard and is too slow to give the
    // formats named slow: a bounded read gives the others and says it is not whole.
    void clipboardOwnerIsSlowWith(QMimeData* content, const QStringList& slow);
    // The user copies content (taken over) in another program, which takes the Clipboard.
    void userCopies(QMimeData* content);
    // What the user does while the next Print dialog is up.
    void whilePrinting(std::function<void()> action) { m_whilePrinting = std::move(action); }
    // What the user does while the next message is up.
    void whileShowingMessage(std::function<void()> action) {
        m_whileShowingMessage = std::move(action);
    }

    // The record
    const std::vector<Event>& events() const { return m_events; }
    QStringList messages() const;
    int beeps() const;
    QStringList postedKeys() const;
    const std::vector<PrintedDocument>& prints() const { return m_prints; }
    // The web addresses opened in the browser, in order.
    const QStringList& openedAddresses() const { return m_opened; }
    void clearRecord();

    static PrintedDocument describe(const QTextDocument& document);

protected:
    void presentMessage(const QString& text) override;

private:
    void record(EventKind kind, const QString& text) { m_events.push_back({kind, text}); }
    int recordPrint(const QTextDocument& document, const PageSetup& setup);
    void copyFrom(const QString& creator);
    // Runs a scripted action as the user's, during a modal moment.
    void duringModalMoment(const std::function<void()>& action);

    std::map<QString, App> m_apps;
    QString m_front;
    QSize m_screen{1440, 900};
    bool m_keepsOnScreen = false;
    bool m_command = false;
    bool m_option = false;
    bool m_keyPostingFails = false;
    quint64 m_nextWindow = 1;
    std::deque<int> m_printResults;
    std::deque<int> m_pageSetupResults;
    std::optional<QPageLayout> m_pageSetupChoice;
    std::map<QString, std::function<void(QDialog&)>> m_dialogAnswers;
    std::function<void()> m_whilePrinting;
    std::function<void()> m_whileShowingMessage;
    int m_modalDepth = 0; // modal moments under way, while a scripted action runs in one
    QPointer<QMimeData> m_hungContent;
    QPointer<QMimeData> m_partContent;
    QStringList m_slowFormats;
    std::shared_ptr<int> m_unboundedReads = std::make_shared<int>(0);
    std::vector<Event> m_events;
    std::vector<PrintedDocument> m_prints;
    QStringList m_opened;
};

// Returns the installed desktop as the simulated one; only for tests that installed it.
SimDesktop& simDesktop();
