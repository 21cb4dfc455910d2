/*
 * Drives the seat's selection through whichever data-control protocol the compositor binds, with
 * one template over the two traits structs. Device events arrive through static callbacks that
 * cast the listener data back to the object. Each new offer is tracked with the formats its events
 * name, and a selection event promotes one of them, fires onSelection and destroys the previous
 * selection offer. Our own source answers send and cancelled events, and create tries the ext
 * protocol before the wlroots one.
 */
#include "DataControl.h"

#include "DataControlTraits.h"
#include "WaylandSession.h"

#include <QHash>
#include <unistd.h>

namespace {

template <typename T> class DataControlOn final : public DataControl {
public:
    DataControlOn(WaylandSession& session, typename T::Manager* manager)
        : m_session(session), m_manager(manager) {
        m_device = T::device(m_manager, session.seat());
        T::listen(m_device, &kDeviceListener, this);
    }

    // Every tracked offer is destroyed before the device and the manager, the selection included
    // since it is a key of m_offers. flush then pushes these requests out before the object goes.
    ~DataControlOn() override {
        for (auto it = m_offers.begin(); it != m_offers.end(); ++it)
            T::destroy(it.key());
        if (m_source)
            T::destroy(m_source);
        if (m_device)
            T::destroy(m_device);
        T::destroy(m_manager);
        m_session.flush();
    }

    QString protocol() const override { return QString::fromLatin1(T::name); }

    bool receive(const QString& mime, int fd) override {
        if (!m_selection)
            return false;
        // The flush sends the request at once, so the owner can start writing while the caller
        // waits on the pipe.
        T::receive(m_selection, mime.toUtf8().constData(), fd);
        m_session.flush();
        return true;
    }

    void setSelection(const QStringList& mimes) override {
        // The old source is destroyed before a new one is made, so at most one source of ours
        // exists. With an empty list m_source stays null, and selecting null clears the selection.
        // After finished there is no device, and nothing is selected.
        if (m_source)
            T::destroy(m_source);
        m_source = nullptr;
        if (!mimes.isEmpty()) {
            m_source = T::source(m_manager);
            T::listen(m_source, &kSourceListener, this);
            for (const QString& mime : mimes)
                T::offer(m_source, mime.toUtf8().constData());
        }
        if (m_device)
            T::select(m_device, m_source);
        m_session.flush();
    }

    bool sourceActive() const override { return m_source != nullptr; }

private:
    using Offer = typename T::Offer;

    // The offer an event names becomes the selection; the one it replaces is done with.
    void takeSelection(Offer* offer) {
        // Selecting the same offer again keeps it alive. A null offer forgets the old one and
        // leaves no selection.
        if (m_selection && m_selection != offer)
            forget(m_selection);
        m_selection = offer;
        m_hasSelection = offer != nullptr;
        // Only the formats whose events came before this selection event are copied; later ones
        // reach m_offers but not m_offered.
        m_offered = offer ? m_offers.value(offer) : QStringList();
        if (onSelection)
            onSelection();
    }

    void forget(Offer* offer) {
        // Only offers still tracked are destroyed, so forgetting one twice destroys it once.
        if (offer && m_offers.remove(offer))
            T::destroy(offer);
    }

    static void dataOffer(void* data, typename T::Device*, Offer* offer) {
        auto* self = static_cast<DataControlOn*>(data);
        self->m_offers.insert(offer, QStringList());
        T::listen(offer, &kOfferListener, self);
    }
    static void selection(void* data, typename T::Device*, Offer* offer) {
        static_cast<DataControlOn*>(data)->takeSelection(offer);
    }
    static void finished(void* data, typename T::Device*) {
        auto* self = static_cast<DataControlOn*>(data);
        // The device is gone, and setting m_device to null makes setSelection skip select and
        // keeps the destructor from destroying it again.
        T::destroy(self->m_device);
        self->m_device = nullptr;
    }
    // Vellora works with the Clipboard only; the primary selection's offers are let go at once.
    static void primarySelection(void* data, typename T::Device*, Offer* offer) {
        static_cast<DataControlOn*>(data)->forget(offer);
    }
    static void offerMime(void* data, Offer* offer, const char* mime) {
        auto* self = static_cast<DataControlOn*>(data);
        auto it = self->m_offers.find(offer);
        if (it != self->m_offers.end())
            it->append(QString::fromUtf8(mime));
    }
    static void send(void* data, typename T::Source* source, const char* mime, int32_t fd) {
        auto* self = static_cast<DataControlOn*>(data);
        // A request for a replaced source, or one with no onSend, has its fd closed here so the
        // reader sees the end of the data; otherwise onSend owns the fd.
        if (source == self->m_source && self->onSend)
            self->onSend(QString::fromUtf8(mime), fd);
        else
            close(fd);
    }
    static void cancelled(void* data, typename T::Source* source) {
        auto* self = static_cast<DataControlOn*>(data);
        // Every cancelled source is destroyed, but only the current one clears m_source and calls
        // onCancelled.
        T::destroy(source);
        if (source != self->m_source)
            return;
        self->m_source = nullptr;
        if (self->onCancelled)
            self->onCancelled();
    }

    // The callbacks follow the member order of the generated listener structs; a different order
    // would call the wrong handler for an event.
    static constexpr typename T::DeviceListener kDeviceListener = {
        &DataControlOn::dataOffer, &DataControlOn::selection, &DataControlOn::finished,
        &DataControlOn::primarySelection};
    static constexpr typename T::SourceListener kSourceListener = {&DataControlOn::send,
                                                                   &DataControlOn::cancelled};
    static constexpr typename T::OfferListener kOfferListener = {&DataControlOn::offerMime};

    WaylandSession& m_session;
    typename T::Manager* m_manager;
    typename T::Device* m_device = nullptr;
    typename T::Source* m_source = nullptr;
    Offer* m_selection = nullptr;
    QHash<Offer*, QStringList> m_offers;
};

template <typename T> std::unique_ptr<DataControl> dataControlOn(WaylandSession& session) {
    // Binds the manager at version 2 and returns nullptr when the compositor lacks this protocol,
    // so create can try the next one.
    auto* manager = static_cast<typename T::Manager*>(session.bind(T::managerInterface(), 2));
    if (!manager)
        return nullptr;
    return std::make_unique<DataControlOn<T>>(session, manager);
}

} // namespace

DataControl::~DataControl() = default;

std::unique_ptr<DataControl> DataControl::create(WaylandSession& session) {
    if (!session.seat())
        return nullptr;
    if (auto control = dataControlOn<DataControlTraits::ExtTraits>(session))
        return control;
    return dataControlOn<DataControlTraits::WlrTraits>(session);
}
