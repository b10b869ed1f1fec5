#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/impresoras/printer_config.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// What crosses the wire of the local-network print bridge and how a terminal names itself there. Pure.
namespace korvel::data {

// Where a job for a remote printer goes.
struct LanEndpoint {
    QString ip;
    int port = 19100;

    bool operator==(const LanEndpoint&) const = default;
};

// One network interface as the machine lists it: its name and IPv4 addresses.
struct LanInterfaz {
    QString nombre;
    QStringList direcciones;
};

// Another terminal of the business serving printers, as a client knows it from its health document.
struct LanDiscoveredHost {
    QString deviceId;
    QString deviceName;
    QString idNegocio;
    QString hostIp;
    int hostPort = 19100;
    std::optional<QString> stationName;
    std::optional<QString> hostname;
    std::optional<QString> platform;
    std::vector<domain::PrinterConfig> printers;
    QMap<QString, bool> networkReachability;

    // Never rejects a document: the caller checks business and device.
    static LanDiscoveredHost fromHealthJson(const core::json::Json& json, const QString& sourceAddress,
                                            std::optional<int> fallbackPort = std::nullopt);
    QString displayLabel() const;
};

namespace lan_print {

inline constexpr int kPuertoHttp = 19100;
inline constexpr int kPuertoDescubrimiento = 19101;
inline constexpr qsizetype kMaxTrabajo = 2 * 1024 * 1024;
inline constexpr char kPrefijoDescubrimiento[] = "KORVEL_PRINT_DISCOVER:";
inline constexpr char kPrefijoRespuesta[] = "KORVEL_PRINT_HOST:";

QByteArray solicitudDescubrimiento(const QString& idNegocio);
// The business a discovery request asks for, trimmed; none when the datagram is not one.
std::optional<QString> negocioSolicitado(const QByteArray& datagrama);
QByteArray respuestaDescubrimiento(const core::json::Json& health);
// The health document of a host's reply; none when the datagram is not one or does not hold an object.
std::optional<core::json::Json> leerRespuesta(const QByteArray& datagrama);

// Adapters of containers, VPNs and virtual machines: never the shop's network.
bool isVirtualOrTunnelInterface(const QString& nombre);
bool isPrivate172(const QString& ip);
// 1 for 192.168., 2 for 10., 3 for private 172, 50 for anything else.
int rangoDireccion(const QString& ip);
// This machine's LAN address among `interfaces`: best rank first, listing order among equals.
std::optional<QString> resolveLocalLanIp(const std::vector<LanInterfaz>& interfaces);
// The system's interfaces that are up, without loopback and link-local addresses.
std::vector<LanInterfaz> interfacesDelSistema();
// 255.255.255.255, then "<a>.<b>.<c>.255" of every usable address.
QStringList resolveBroadcastTargets(const std::vector<LanInterfaz>& interfaces);

// Trimmed; none when empty or "localhost".
std::optional<QString> safeHostname(const QString& hostName);
QString resolveDefaultDeviceName(const std::optional<QString>& stationName, const std::optional<QString>& hostName);
// "windows", "linux" or "macos".
QString platformName();

// Every address of the /24 of `ownIp` (or of `subnet`, "a.b.c", when given) but `ownIp`, on 9100 and on
// `extraPort` when it is another valid port; empty when there is no usable address.
std::vector<LanEndpoint> subnetCandidates(const QString& ownIp, std::optional<int> extraPort,
                                          const QString& subnet = {});
// Probes `candidates` in batches of `lote`, one batch after another, all of a batch at once; the hits sorted
// by last address part, then port.
std::vector<LanEndpoint> probeSubnet(const std::vector<LanEndpoint>& candidates,
                                     const std::function<bool(const LanEndpoint&)>& probe, int lote = 48);

// The printer id as one percent-encoded URI component, and back (trimmed).
QByteArray encodePrinterId(const QString& id);
QString decodePrinterId(const QByteArray& encoded);

} // namespace lan_print
} // namespace korvel::data
