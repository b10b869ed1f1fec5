#include "app/data/services/printing/lan_print_bridge_protocol.h"

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"
#include "app/core/utils/escritorio.h"
#include "app/core/utils/traspaso.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <QThreadPool>
#include <QUrl>

#include <algorithm>

namespace korvel::data {

using core::json::Json;

namespace {

QString textoDe(const Json& json, const char* clave) {
    const auto found = json.find(clave);
    if (found == json.end() || found->is_null()) {
        return {};
    }
    return core::json::textForm(*found);
}

std::optional<QString> noVacio(const QString& texto) {
    const QString limpio = texto.trimmed();
    return limpio.isEmpty() ? std::nullopt : std::optional(limpio);
}

} // namespace

LanDiscoveredHost LanDiscoveredHost::fromHealthJson(const Json& json, const QString& sourceAddress,
                                                    std::optional<int> fallbackPort) {
    LanDiscoveredHost host;
    const QString ip = textoDe(json, "hostIp").trimmed();
    host.hostIp = ip.isEmpty() ? sourceAddress : ip;
    const auto puerto = json.find("hostPort");
    bool numero = false;
    int leido = 0;
    if (puerto != json.end() && puerto->is_number_integer()) {
        leido = puerto->get<int>();
        numero = true;
    } else if (puerto != json.end() && !puerto->is_null()) {
        leido = core::json::textForm(*puerto).trimmed().toInt(&numero);
    }
    host.hostPort = numero ? leido : fallbackPort.value_or(lan_print::kPuertoHttp);
    host.deviceId = textoDe(json, "deviceId");
    host.deviceName = json.contains("deviceName") ? textoDe(json, "deviceName") : QStringLiteral("Equipo POS");
    host.idNegocio = textoDe(json, "idNegocio");
    host.stationName = noVacio(textoDe(json, "stationName"));
    host.hostname = noVacio(textoDe(json, "hostname"));
    host.platform = noVacio(textoDe(json, "platform"));
    if (const auto printers = json.find("printers"); printers != json.end() && printers->is_array()) {
        for (const Json& element : *printers) {
            if (!element.is_object()) {
                continue;
            }
            try {
                domain::PrinterConfig printer = domain::PrinterConfig::fromJson(element);
                if (printer.deviceId.value_or(QString()).isEmpty()) {
                    printer.deviceId = host.deviceId;
                }
                if (printer.deviceName.value_or(QString()).isEmpty()) {
                    printer.deviceName = host.deviceName;
                }
                if (!host.hostIp.isEmpty()) {
                    printer.hostIp = host.hostIp;
                }
                printer.hostPort = host.hostPort;
                host.printers.push_back(std::move(printer));
            } catch (const std::exception&) {
                // An unreadable printer is skipped.
            }
        }
    }
    if (const auto mapa = json.find("networkReachability"); mapa != json.end() && mapa->is_object()) {
        for (auto it = mapa->begin(); it != mapa->end(); ++it) {
            if (it.value().is_boolean()) {
                host.networkReachability.insert(QString::fromStdString(it.key()), it.value().get<bool>());
            }
        }
    }
    return host;
}

QString LanDiscoveredHost::displayLabel() const {
    const QString estacion = stationName.value_or(QString()).trimmed();
    const QString nombreHost = hostname.value_or(QString()).trimmed();
    const QString nombre = deviceName.toLower();
    if (!estacion.isEmpty() && !nombre.contains(estacion.toLower())) {
        return estacion + QStringLiteral(" (") + deviceName + u')';
    }
    if (nombreHost.isEmpty()) {
        return deviceName;
    }
    if (!nombre.contains(nombreHost.toLower())) {
        return deviceName + QStringLiteral(" · ") + nombreHost;
    }
    return deviceName;
}

namespace lan_print {

QByteArray solicitudDescubrimiento(const QString& idNegocio) {
    return QByteArray(kPrefijoDescubrimiento) + idNegocio.toUtf8();
}

std::optional<QString> negocioSolicitado(const QByteArray& datagrama) {
    const QString texto = QString::fromUtf8(datagrama).trimmed();
    if (!texto.startsWith(QLatin1String(kPrefijoDescubrimiento))) {
        return std::nullopt;
    }
    return texto.mid(static_cast<qsizetype>(sizeof(kPrefijoDescubrimiento) - 1)).trimmed();
}

QByteArray respuestaDescubrimiento(const Json& health) {
    return QByteArray(kPrefijoRespuesta) + QByteArray::fromStdString(core::json::dump(health));
}

std::optional<Json> leerRespuesta(const QByteArray& datagrama) {
    const QString texto = QString::fromUtf8(datagrama).trimmed();
    if (!texto.startsWith(QLatin1String(kPrefijoRespuesta))) {
        return std::nullopt;
    }
    try {
        Json json = core::json::parse(texto.mid(static_cast<qsizetype>(sizeof(kPrefijoRespuesta) - 1)).toStdString());
        if (json.is_object()) {
            return json;
        }
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

bool isVirtualOrTunnelInterface(const QString& nombre) {
    static const QStringList marcas{QStringLiteral("lo"),      QStringLiteral("docker"),    QStringLiteral("br-"),
                                    QStringLiteral("veth"),    QStringLiteral("virbr"),     QStringLiteral("vmnet"),
                                    QStringLiteral("vboxnet"), QStringLiteral("tailscale"), QStringLiteral("wg"),
                                    QStringLiteral("tun"),     QStringLiteral("tap"),       QStringLiteral("wsl"),
                                    QStringLiteral("hyper-v"), QStringLiteral("utun")};
    const QString minusculas = nombre.toLower();
    return std::any_of(marcas.begin(), marcas.end(), [&](const QString& m) { return minusculas.contains(m); });
}

bool isPrivate172(const QString& ip) {
    const QStringList partes = ip.split(u'.');
    if (partes.size() != 4 || partes[0] != u"172") {
        return false;
    }
    bool numero = false;
    const int segunda = partes[1].toInt(&numero);
    return numero && segunda >= 16 && segunda <= 31;
}

int rangoDireccion(const QString& ip) {
    if (ip.startsWith(QLatin1String("192.168."))) {
        return 1;
    }
    if (ip.startsWith(QLatin1String("10."))) {
        return 2;
    }
    return isPrivate172(ip) ? 3 : 50;
}

std::optional<QString> resolveLocalLanIp(const std::vector<LanInterfaz>& interfaces) {
    QStringList candidatas;
    for (const LanInterfaz& interfaz : interfaces) {
        if (isVirtualOrTunnelInterface(interfaz.nombre)) {
            continue;
        }
        for (const QString& ip : interfaz.direcciones) {
            if (!ip.startsWith(QLatin1String("127.")) && !ip.startsWith(QLatin1String("169.254."))) {
                candidatas << ip;
            }
        }
    }
    std::stable_sort(candidatas.begin(), candidatas.end(),
                     [](const QString& a, const QString& b) { return rangoDireccion(a) < rangoDireccion(b); });
    return candidatas.isEmpty() ? std::nullopt : std::optional(candidatas.first());
}

std::vector<LanInterfaz> interfacesDelSistema() {
    std::vector<LanInterfaz> out;
    for (const QNetworkInterface& interfaz : QNetworkInterface::allInterfaces()) {
        if (!interfaz.flags().testFlag(QNetworkInterface::IsUp)) {
            continue;
        }
        LanInterfaz li{interfaz.humanReadableName(), {}};
        for (const QNetworkAddressEntry& entrada : interfaz.addressEntries()) {
            const QHostAddress a = entrada.ip();
            if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback() && !a.isLinkLocal()) {
                li.direcciones << a.toString();
            }
        }
        out.push_back(std::move(li));
    }
    return out;
}

QStringList resolveBroadcastTargets(const std::vector<LanInterfaz>& interfaces) {
    QStringList out{QStringLiteral("255.255.255.255")};
    for (const LanInterfaz& interfaz : interfaces) {
        if (isVirtualOrTunnelInterface(interfaz.nombre)) {
            continue;
        }
        for (const QString& ip : interfaz.direcciones) {
            const QStringList partes = ip.split(u'.');
            if (partes.size() != 4 || ip.startsWith(QLatin1String("127."))) {
                continue;
            }
            const QString destino = QStringList{partes[0], partes[1], partes[2], QStringLiteral("255")}.join(u'.');
            if (!out.contains(destino)) {
                out << destino;
            }
        }
    }
    return out;
}

std::optional<QString> safeHostname(const QString& hostName) {
    const QString limpio = hostName.trimmed();
    if (limpio.isEmpty() || limpio.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) {
        return std::nullopt;
    }
    return limpio;
}

QString resolveDefaultDeviceName(const std::optional<QString>& stationName, const std::optional<QString>& hostName) {
    const std::optional<QString> host = safeHostname(hostName.value_or(QString()));
    const QString estacion = stationName.value_or(QString()).trimmed();
    const QString pc = core::nombreEquipoGenerico();
    if (!estacion.isEmpty()) {
        return estacion + QStringLiteral(" (") + host.value_or(pc) + u')';
    }
    return host ? *host + QStringLiteral(" (") + pc + u')' : pc;
}

QString platformName() {
#if defined(_WIN32)
    return QStringLiteral("windows");
#elif defined(__APPLE__)
    return QStringLiteral("macos");
#else
    return QStringLiteral("linux");
#endif
}

std::vector<LanEndpoint> subnetCandidates(const QString& ownIp, std::optional<int> extraPort, const QString& subnet) {
    const QStringList partes = ownIp.split(u'.');
    QString prefijo = subnet;
    if (prefijo.isEmpty()) {
        if (partes.size() != 4) {
            return {};
        }
        prefijo = QStringList{partes[0], partes[1], partes[2]}.join(u'.');
    }
    std::vector<int> puertos{9100};
    if (extraPort && *extraPort >= 1 && *extraPort <= 65535 && *extraPort != 9100) {
        puertos.push_back(*extraPort);
    }
    std::vector<LanEndpoint> out;
    for (int ultimo = 1; ultimo <= 254; ++ultimo) {
        const QString ip = prefijo + u'.' + QString::number(ultimo);
        if (ip == ownIp) {
            continue;
        }
        for (int puerto : puertos) {
            out.push_back({ip, puerto});
        }
    }
    return out;
}

std::vector<LanEndpoint> probeSubnet(const std::vector<LanEndpoint>& candidates,
                                     const std::function<bool(const LanEndpoint&)>& probe, int lote) {
    std::vector<LanEndpoint> hits;
    const std::size_t tam = static_cast<std::size_t>(std::max(1, lote));
    for (std::size_t inicio = 0; inicio < candidates.size(); inicio += tam) {
        const std::vector<LanEndpoint> grupo(
            candidates.begin() + static_cast<std::ptrdiff_t>(inicio),
            candidates.begin() + static_cast<std::ptrdiff_t>(std::min(candidates.size(), inicio + tam)));
        // The whole batch at once: each probe mostly waits for its connect.
        std::vector<char> respuestas(grupo.size(), 0);
        {
            QThreadPool pool;
            pool.setMaxThreadCount(static_cast<int>(grupo.size()));
            for (std::size_t i = 0; i < grupo.size(); ++i) {
                core::enHilos(&pool, [&probe, &grupo, &respuestas, i] {
                    bool responde = false;
                    try {
                        responde = probe(grupo[i]);
                    } catch (const std::exception&) {
                    }
                    // Handed back under the lock the reader takes below.
                    const auto entrega = core::traspaso();
                    respuestas[i] = responde ? 1 : 0;
                });
            }
            pool.waitForDone();
        }
        core::recibirTraspaso();
        for (std::size_t i = 0; i < grupo.size(); ++i) {
            if (respuestas[i] != 0) {
                hits.push_back(grupo[i]);
            }
        }
    }
    const auto ultimaParte = [](const LanEndpoint& e) { return e.ip.section(u'.', 3, 3).toInt(); };
    std::stable_sort(hits.begin(), hits.end(), [&](const LanEndpoint& a, const LanEndpoint& b) {
        return ultimaParte(a) != ultimaParte(b) ? ultimaParte(a) < ultimaParte(b) : a.port < b.port;
    });
    return hits;
}

QByteArray encodePrinterId(const QString& id) {
    return QUrl::toPercentEncoding(id);
}

QString decodePrinterId(const QByteArray& encoded) {
    return QUrl::fromPercentEncoding(encoded).trimmed();
}

} // namespace lan_print
} // namespace korvel::data
