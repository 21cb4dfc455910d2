#pragma once

#include <QByteArray>
#include <QString>

// The configuration of a session bus of a test's own that starts no service by itself: the
// distribution's services (a desktop portal, kglobalaccel, the document portal's FUSE mount)
// would otherwise run behind the test's back and outlive it. A test starts what it needs.
inline QByteArray privateBusConfig(const QString& address) {
    return QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus "
                          "Configuration 1.0//EN\"\n"
                          " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                          "<busconfig>\n"
                          "  <type>session</type>\n"
                          "  <listen>%1</listen>\n"
                          "  <auth>EXTERNAL</auth>\n"
                          "  <policy context=\"default\">\n"
                          "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                          "    <allow eavesdrop=\"true\"/>\n"
                          "    <allow own=\"*\"/>\n"
                          "  </policy>\n"
                          "</busconfig>\n")
        .arg(address)
        .toUtf8();
}
