#pragma once

#include <QHostAddress>
#include <QString>

#include <map>
#include <string>

namespace korvel::data {

// Where and how the local-network sync talks, from settings; the defaults are those of a shop's network.
// Tests and scripts point the addresses at loopback.
struct LanNetworkConfig {
    // Off unless LAN_SYNC=1.
    bool habilitado = false;
    QHostAddress bindAddress = QHostAddress(QHostAddress::AnyIPv4);
    // 0 lets the system choose (several terminals on one machine); the announcement says the real port.
    quint16 hubPort = 19102;
    quint16 discoveryPort = 19103;
    QHostAddress broadcastAddress = QHostAddress(QStringLiteral("255.255.255.255"));
    // The address the hub announces; empty: the bind address when it is a specific one, else this machine's
    // first LAN address, else 127.0.0.1.
    QString anuncioIp;
    int descubrimientoMs = 1800;
    int conexionMs = 4000;
    int envioMs = 3000;
    int pingMs = 4000;
    int failoverMs = 2000;
    // How often a hub looks for a better-ranked hub to hand over to.
    int revisionHubMs = 5000;
    // Connections a hub holds at once (terminals' WebSockets and requests in flight); more are refused.
    int maxConexiones = 64;
    // The print bridge: its HTTP port (0 lets the system choose) and the UDP port its discovery uses.
    quint16 printPort = 19100;
    quint16 printDiscoveryPort = 19101;
    // The host name a print host shows; empty: the machine's.
    QString hostName;
    // The first three parts of the addresses the printer search probes ("192.168.1"); empty: this machine's.
    QString printSubnet;

    // LAN_SYNC, LAN_BIND_ADDRESS, LAN_HUB_PORT, LAN_DISCOVERY_PORT, LAN_BROADCAST_ADDRESS, LAN_ANNOUNCE_IP,
    // LAN_MAX_CONNECTIONS (1 to 1024), LAN_PRINT_PORT, LAN_PRINT_DISCOVERY_PORT, LAN_HOST_NAME,
    // LAN_PRINT_SUBNET; an unreadable value keeps the default.
    static LanNetworkConfig fromEntries(const std::map<std::string, std::string>& valores);
    // Every address on loopback and short timings, for terminals sharing one machine (tests, peers).
    static LanNetworkConfig loopback(quint16 discoveryPort);
    // Where the hub listens for discovery requests: every interface when bound to all, else only the
    // broadcast address the requests are sent to (a socket bound to the bind address itself never
    // receives a broadcast), so a hub bound to loopback hears loopback alone.
    QHostAddress direccionRespondedor() const;
    // The address to announce, resolved now.
    QString direccionAnunciada() const;
    // Whether a peer at this address may be answered or asked: a terminal bound to loopback keeps to
    // loopback, whatever a datagram from elsewhere claims.
    bool admitePar(const QHostAddress& direccion) const;
    // Bound to one address rather than all: the addresses come from settings alone, never from the interfaces.
    bool enlazadoAUnaDireccion() const { return bindAddress != QHostAddress(QHostAddress::AnyIPv4); }
};

} // namespace korvel::data
