#pragma once

#include "app/data/services/printing/lan_print_bridge_protocol.h"

#include <QDialog>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace korvel::ui {

class PrintersProvider;

// Whether this device serves its printers to the local network (host), backs network printers up (bridge)
// or only listens (client); the other print hosts it knows; and the search for hosts or a connection to one
// by its address. Redraws on every notice of the printers holder.
class LanPrintHostBanner : public QWidget {
    Q_OBJECT
public:
    enum class Estado {
        host,
        puente,
        cliente
    };
    struct FilaHost {
        QString deviceId;
        int bridgedNetCount = 0;
        std::optional<QString> ipPort;
        QString label;
        bool online = false;
        int printersCount = 0;

        // "<label> · <ip:port or IP pendiente> · <n> USB/BT · <n> puente red".
        QString texto() const;
    };

    explicit LanPrintHostBanner(PrintersProvider* printers, QWidget* parent = nullptr);

    static Estado estadoDe(const PrintersProvider& printers);
    static std::vector<FilaHost> filasHosts(const PrintersProvider& printers);

private:
    void reconstruir();
    void buscar();
    void conectar();

    PrintersProvider* _printers;
    QWidget* _cuerpo = nullptr;
};

// "Conectar a Host LAN por IP": an address and a port; closes with the host that answered.
class ConectarHostIpDialog : public QDialog {
    Q_OBJECT
public:
    explicit ConectarHostIpDialog(PrintersProvider* printers, QWidget* parent = nullptr);

    const std::optional<data::LanDiscoveredHost>& host() const { return _host; }
    QLineEdit* campoIp() const { return _ip; }
    QLineEdit* campoPuerto() const { return _puerto; }
    QPushButton* botonConectar() const { return _conectar; }
    QLabel* error() const { return _error; }

private:
    void intentar();

    PrintersProvider* _printers;
    std::optional<data::LanDiscoveredHost> _host;
    QLineEdit* _ip = nullptr;
    QLineEdit* _puerto = nullptr;
    QLabel* _error = nullptr;
    QPushButton* _conectar = nullptr;
    QPushButton* _cancelar = nullptr;
};

} // namespace korvel::ui
