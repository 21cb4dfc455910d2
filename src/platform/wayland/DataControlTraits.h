/*
 * Wraps each generated data-control function in a static member of a traits struct.
 * DataControlOn<T> writes T::destroy, T::listen or T::receive, and the template argument picks the
 * protocol. Overloads by pointer type let one name serve the manager, device, source and offer
 * alike, so a call on the wrong kind of object does not compile. The aliases give the template the
 * matching object and listener types, so its callbacks have the exact signatures the generated
 * listeners expect.
 */
#pragma once

// The two data-control protocols, ext_data_control_v1 and the wlroots one it grew from, differ in
// their prefix only: each gets the same traits, so one template serves both. Plain C++ over the
// generated client code, for the Wayland layer and the Clipboard keeper alike.
#include <ext-data-control-v1-client-protocol.h>
#include <wayland-client.h>
#include <wlr-data-control-unstable-v1-client-protocol.h>

namespace DataControlTraits {

// Pastes p in front of each generated name. With p as ext_data_control, Manager becomes
// ext_data_control_manager_v1 and source() calls ext_data_control_manager_v1_create_data_source.
// protocolName is the text that protocol() reports, and managerInterface gives the interface a
// session binds the manager by. listen hands data on to every callback of that listener as its
// first argument.
#define VELLORA_DATA_CONTROL_TRAITS(Traits, p, protocolName)                                       \
    struct Traits {                                                                                \
        using Manager = p##_manager_v1;                                                            \
        using Device = p##_device_v1;                                                              \
        using Source = p##_source_v1;                                                              \
        using Offer = p##_offer_v1;                                                                \
        using DeviceListener = p##_device_v1_listener;                                             \
        using SourceListener = p##_source_v1_listener;                                             \
        using OfferListener = p##_offer_v1_listener;                                               \
        static constexpr const char* name = protocolName;                                          \
        static const wl_interface* managerInterface() { return &p##_manager_v1_interface; }        \
        static Device* device(Manager* m, wl_seat* s) {                                            \
            return p##_manager_v1_get_data_device(m, s);                                           \
        }                                                                                          \
        static Source* source(Manager* m) { return p##_manager_v1_create_data_source(m); }         \
        static void destroy(Manager* m) { p##_manager_v1_destroy(m); }                             \
        static void destroy(Device* d) { p##_device_v1_destroy(d); }                               \
        static void destroy(Source* s) { p##_source_v1_destroy(s); }                               \
        static void destroy(Offer* o) { p##_offer_v1_destroy(o); }                                 \
        static void listen(Device* d, const DeviceListener* l, void* data) {                       \
            p##_device_v1_add_listener(d, l, data);                                                \
        }                                                                                          \
        static void listen(Source* s, const SourceListener* l, void* data) {                       \
            p##_source_v1_add_listener(s, l, data);                                                \
        }                                                                                          \
        static void listen(Offer* o, const OfferListener* l, void* data) {                         \
            p##_offer_v1_add_listener(o, l, data);                                                 \
        }                                                                                          \
        static void offer(Source* s, const char* mime) { p##_source_v1_offer(s, mime); }           \
        static void select(Device* d, Source* s) { p##_device_v1_set_selection(d, s); }            \
        static void receive(Offer* o, const char* mime, int fd) {                                  \
            p##_offer_v1_receive(o, mime, fd);                                                     \
        }                                                                                          \
    };

// Two expansions give ExtTraits and WlrTraits. The macro is undefined right after, so it reaches
// no file that includes this one.
VELLORA_DATA_CONTROL_TRAITS(ExtTraits, ext_data_control, "ext_data_control_v1")
VELLORA_DATA_CONTROL_TRAITS(WlrTraits, zwlr_data_control, "zwlr_data_control_v1")
#undef VELLORA_DATA_CONTROL_TRAITS

} // namespace DataControlTraits
