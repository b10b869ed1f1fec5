// A headless terminal of the local-network sync, driven line by line on stdin, for process tests.
//   korvel_lan_peer --negocio N --secreto HEX --discovery-port P
// Commands: "activar", "desactivar", "publicar <entity id>", "salir".
// Output lines: "ROL <role>", "PUBLICADO <event id>", "EVENTO <event id> <origin device id>".

#include "app/data/services/lan_sync/lan_sync_service.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

using namespace korvel;

namespace {

// Flushes after each line: stdout is fully buffered when it goes to a pipe, so a process waiting
// for a line would otherwise not see it until the buffer filled or this one exited.
void linea(const QString& texto) {
    std::fprintf(stdout, "%s\n", texto.toUtf8().constData());
    std::fflush(stdout);
}

// `dormant` leaves the switch for the final return, which also answers for a value outside the
// enumerators.
const char* rolTexto(data::LanSyncRole r) {
    switch (r) {
    case data::LanSyncRole::hub:
        return "hub";
    case data::LanSyncRole::client:
        return "client";
    case data::LanSyncRole::dormant:
        break;
    }
    return "dormant";
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("negocio"), QStringLiteral("business id"), QStringLiteral("id")});
    parser.addOption({QStringLiteral("secreto"), QStringLiteral("secret, hex"), QStringLiteral("hex")});
    parser.addOption({QStringLiteral("discovery-port"), QStringLiteral("UDP port"), QStringLiteral("port")});
    parser.process(app);

    // Loopback only.
    const auto config =
        data::LanNetworkConfig::loopback(static_cast<quint16>(parser.value(QStringLiteral("discovery-port")).toUInt()));

    data::LanSyncService servicio(config);
    servicio.setSecreto(QByteArray::fromHex(parser.value(QStringLiteral("secreto")).toLatin1()));
    servicio.configureNegocio(parser.value(QStringLiteral("negocio")));
    auto suscripcion = servicio.events(
        [](const data::LanSyncEvent& e) { linea(QStringLiteral("EVENTO %1 %2").arg(e.eventId, e.originDeviceId)); });

    // Last role printed. It starts as `dormant`, so a service that is still dormant prints no ROL
    // line until its first change.
    auto rol = std::make_shared<data::LanSyncRole>(data::LanSyncRole::dormant);
    QTimer vigia;
    // Compares the role on each tick instead of waiting for a notice, so a role taken and left
    // between two ticks is never printed.
    QObject::connect(&vigia, &QTimer::timeout, [&servicio, rol] {
        if (servicio.role() != *rol) {
            *rol = servicio.role();
            linea(QStringLiteral("ROL ") + QLatin1String(rolTexto(*rol)));
        }
    });
    vigia.start(20);

    // `getline` blocks, so stdin is read on its own thread. Each command is posted to `app` and
    // runs on the main thread, in the order read; the service is never called from the reader.
    std::thread lector([&app, &servicio] {
        std::string texto;
        while (std::getline(std::cin, texto)) {
            const QString orden = QString::fromStdString(texto).trimmed();
            // `orden` is captured by value because the lambda runs later, when the reader may
            // already be on another line.
            QMetaObject::invokeMethod(&app, [&servicio, orden] {
                if (orden == u"activar") {
                    servicio.activateOfflineMode();
                } else if (orden == u"desactivar") {
                    servicio.deactivateToOnlineMode({});
                } else if (orden.startsWith(u"publicar ")) {
                    // `mid(9)` drops "publicar " with its space: "publicar v1" publishes entity
                    // "v1". A bare "publicar" does not match, since the line was trimmed.
                    const auto e = servicio.publish(orden.mid(9), core::json::Json{{"venta", {{"total", 10}}}},
                                                    data::LanSyncEventType::orderUpsert);
                    // A publish that returns nothing still answers, with "-" in place of the id,
                    // so the driver is not left waiting.
                    linea(QStringLiteral("PUBLICADO ") + (e ? e->eventId : QStringLiteral("-")));
                } else if (orden == u"salir") {
                    QCoreApplication::quit();
                }
            });
        }
        // End of input quits like "salir", so the process ends when its driver closes the pipe.
        QMetaObject::invokeMethod(&app, [] { QCoreApplication::quit(); });
    });
    lector.detach();
    linea(QStringLiteral("LISTO ") + servicio.deviceId());
    return app.exec();
}
