#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class WaylandSession;

// The seat's selection through a data-control protocol, without focus: ext_data_control_v1 where
// the compositor offers it, else the wlroots one it grew from. Both say the same, so one
// interface serves both; WaylandClipboard builds on it.
class DataControl {
public:
    // Returns the data-control device of the session's seat, or nullptr when the compositor
    // offers neither protocol or has no seat.
    static std::unique_ptr<DataControl> create(WaylandSession& session);
    virtual ~DataControl();

    // The protocol in use ("ext_data_control_v1", "zwlr_data_control_v1").
    virtual QString protocol() const = 0;

    // Whether someone owns the selection now, and the formats offered for it.
    bool hasSelection() const { return m_hasSelection; }
    const QStringList& offered() const { return m_offered; }

    // Asks the selection's owner to write that format to fd (the write end of a pipe, which the
    // caller still closes); false when nobody owns the selection.
    virtual bool receive(const QString& mime, int fd) = 0;
    // Takes the selection with a new source offering these formats, replacing an earlier own
    // source; an empty list empties the selection.
    virtual void setSelection(const QStringList& mimes) = 0;
    // Returns whether our last source still holds the selection.
    virtual bool sourceActive() const = 0;

    // Called when a new selection (or none) was announced.
    std::function<void()> onSelection;
    // Called when a reader wants a format of our source: write the bytes to fd and close it.
    std::function<void(const QString& mime, int fd)> onSend;
    // Called when another program took the selection from our source.
    std::function<void()> onCancelled;

protected:
    bool m_hasSelection = false;
    QStringList m_offered;
};
