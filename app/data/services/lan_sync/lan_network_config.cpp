/*
 * Turns text settings into the LAN configuration and resolves the addresses derived from it.
 * fromEntries starts from the defaults and overwrites a field only when its text parses and is in
 * range, so one bad entry leaves the others working. The address methods read the finished fields,
 * and direccionAnunciada may also query the interfaces at each call.
 */
#include "app/data/services/lan_sync/lan_network_config.h"

#include <QNetworkInterface>

namespace korvel::data {

namespace {

QString valor(const std::map<std::string, std::string>& valores, const char* clave) {
    const auto it = valores.find(clave);
    return it == valores.end() ? QString() : QString::fromStdString(it->second).trimmed();
}

void puerto(const std::map<std::string, std::string>& valores, const char* clave, quint16& destino) {
    bool ok = false;
    const uint n = valor(valores, clave).toUInt(&ok);
    // "70000", "-1" and an empty text all leave destino alone, while "0" is accepted and stored.
    if (ok && n <= 65535) {
        destino = static_cast<quint16>(n);
    }
}

void direccion(const std::map<std::string, std::string>& valores, const char* clave, QHostAddress& destino) {
    const QHostAddress leida(valor(valores, clave));
    // An IPv6 address parses but is not taken: the default stays.
    if (!leida.isNull() && leida.protocol() == QAbstractSocket::IPv4Protocol) {
        destino = leida;
    }
}

} // namespace

LanNetworkConfig LanNetworkConfig::fromEntries(const std::map<std::string, std::string>& valores) {
    LanNetworkConfig c;
    const QString activo = valor(valores, "LAN_SYNC").toLower();
    c.habilitado = activo == u"1" || activo == u"true";
    direccion(valores, "LAN_BIND_ADDRESS", c.bindAddress);
    puerto(valores, "LAN_HUB_PORT", c.hubPort);
    puerto(valores, "LAN_DISCOVERY_PORT", c.discoveryPort);
    direccion(valores, "LAN_BROADCAST_ADDRESS", c.broadcastAddress);
    bool ok = false;
    const int maximo = valor(valores, "LAN_MAX_CONNECTIONS").toInt(&ok);
    if (ok && maximo >= 1 && maximo <= 1024) {
        c.maxConexiones = maximo;
    }
    puerto(valores, "LAN_PRINT_PORT", c.printPort);
    puerto(valores, "LAN_PRINT_DISCOVERY_PORT", c.printDiscoveryPort);
    c.hostName = valor(valores, "LAN_HOST_NAME");
    const QStringList subred = valor(valores, "LAN_PRINT_SUBNET").split(u'.');
    bool subredValida = subred.size() == 3;
    for (const QString& parte : subred) {
        bool numero = false;
        // toUInt sets numero before the last operand reads it, so the order matters. Text that
        // does not parse yields 0, which would pass the range test alone.
        subredValida = subredValida && parte.toUInt(&numero) <= 255 && numero;
    }
    if (subredValida) {
        c.printSubnet = subred.join(u'.');
    }
    const QHostAddress anuncio(valor(valores, "LAN_ANNOUNCE_IP"));
    if (!anuncio.isNull()) {
        c.anuncioIp = anuncio.toString();
    }
    return c;
}

LanNetworkConfig LanNetworkConfig::loopback(quint16 discoveryPort) {
    LanNetworkConfig c;
    c.habilitado = true;
    c.bindAddress = QHostAddress(QStringLiteral("127.0.0.1"));
    c.hubPort = 0;
    c.discoveryPort = discoveryPort;
    c.broadcastAddress = QHostAddress(QStringLiteral("127.255.255.255"));
    c.anuncioIp = QStringLiteral("127.0.0.1");
    c.descubrimientoMs = 300;
    c.conexionMs = 2000;
    c.envioMs = 1000;
    c.pingMs = 1000;
    c.failoverMs = 200;
    c.revisionHubMs = 500;
    c.printPort = 0;
    c.printDiscoveryPort = discoveryPort;
    c.hostName = QStringLiteral("terminal-prueba");
    return c;
}

QHostAddress LanNetworkConfig::direccionRespondedor() const {
    return bindAddress == QHostAddress(QHostAddress::AnyIPv4) ? bindAddress : broadcastAddress;
}

QString LanNetworkConfig::direccionAnunciada() const {
    if (!anuncioIp.isEmpty()) {
        return anuncioIp;
    }
    if (bindAddress != QHostAddress(QHostAddress::AnyIPv4)) {
        return bindAddress.toString();
    }
    // Takes the first IPv4 address that is not loopback, in the order the system lists them. With
    // several network cards, set LAN_ANNOUNCE_IP to choose one.
    for (const QHostAddress& a : QNetworkInterface::allAddresses()) {
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) {
            return a.toString();
        }
    }
    return QStringLiteral("127.0.0.1");
}

bool LanNetworkConfig::admitePar(const QHostAddress& direccion) const {
    return !bindAddress.isLoopback() || direccion.isLoopback();
}

} // namespace korvel::data
