#include "app/presentation/screens/settings/widgets/lan_print_host_banner.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/data/services/print_server_service.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

using domain::PrinterConfig;

namespace {

bool enLinea(const PrintersProvider& p, const QString& deviceId) {
    const auto servidor = p.printServer();
    return servidor && servidor->isHostOnline(deviceId, QString());
}

QString direccion(const PrintersProvider& p) {
    const auto ip = p.localLanIp();
    if (ip && !ip->isEmpty()) {
        return *ip + u':' + QString::number(p.localLanPort());
    }
    return QStringLiteral("Puerto ") + QString::number(p.localLanPort());
}

} // namespace

QString LanPrintHostBanner::FilaHost::texto() const {
    QStringList detalles{ipPort.value_or(QStringLiteral("IP pendiente"))};
    if (printersCount > 0) {
        detalles << QString::number(printersCount) + QStringLiteral(" USB/BT");
    }
    if (bridgedNetCount > 0) {
        detalles << QString::number(bridgedNetCount) + QStringLiteral(" puente red");
    }
    return label + QStringLiteral(" · ") + detalles.join(QStringLiteral(" · "));
}

LanPrintHostBanner::Estado LanPrintHostBanner::estadoDe(const PrintersProvider& p) {
    if (p.sharedLocalPrintersCount() >= 1) {
        return Estado::host;
    }
    if (p.isLanServerRunning()) {
        const auto alcance = p.networkReachabilityByPrinterId();
        for (const PrinterConfig& printer : p.printers()) {
            if (printer.type == domain::PrinterType::network && alcance.value(printer.id, false)) {
                return Estado::puente;
            }
        }
    }
    return Estado::cliente;
}

std::vector<LanPrintHostBanner::FilaHost> LanPrintHostBanner::filasHosts(const PrintersProvider& p) {
    std::vector<FilaHost> filas;
    const auto buscarFila = [&](const QString& id) {
        return std::find_if(filas.begin(), filas.end(), [&](const FilaHost& f) { return f.deviceId == id; });
    };
    for (const data::LanDiscoveredHost& host : p.discoveredLanHosts()) {
        if (host.deviceId.isEmpty() || host.deviceId == p.deviceId()) {
            continue;
        }
        FilaHost f;
        f.deviceId = host.deviceId;
        f.bridgedNetCount = static_cast<int>(
            std::count_if(host.networkReachability.begin(), host.networkReachability.end(), [](bool v) { return v; }));
        if (!host.hostIp.isEmpty()) {
            f.ipPort = host.hostIp + u':' + QString::number(host.hostPort);
        }
        f.label = host.displayLabel();
        f.online = enLinea(p, host.deviceId);
        f.printersCount = static_cast<int>(host.printers.size());
        if (auto it = buscarFila(host.deviceId); it != filas.end()) {
            *it = f;
        } else {
            filas.push_back(f);
        }
    }
    for (const PrinterConfig& printer : p.printers()) {
        const QString id = printer.deviceId.value_or(QString()).trimmed();
        if (printer.type == domain::PrinterType::network || id.isEmpty() || id == p.deviceId()) {
            continue;
        }
        if (auto it = buscarFila(id); it != filas.end()) {
            it->printersCount = std::max(it->printersCount, 1);
            continue;
        }
        FilaHost f;
        f.deviceId = id;
        if (printer.hostIp && !printer.hostIp->isEmpty()) {
            f.ipPort = *printer.hostIp + u':' + QString::number(printer.hostPort.value_or(19100));
        }
        const QString nombre = printer.deviceName.value_or(QString());
        f.label = nombre.isEmpty() ? QStringLiteral("Host POS") : nombre;
        f.online = enLinea(p, id);
        f.printersCount = 1;
        filas.push_back(f);
    }
    return filas;
}

LanPrintHostBanner::LanPrintHostBanner(PrintersProvider* printers, QWidget* parent)
    : QWidget(parent), _printers(printers) {
    setObjectName(QStringLiteral("LanPrintHostBanner"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    _cuerpo = new QWidget(this);
    _cuerpo->setObjectName(QStringLiteral("bannerLan"));
    _cuerpo->setAttribute(Qt::WA_StyledBackground, true);
    new QVBoxLayout(_cuerpo);
    col->addWidget(_cuerpo);
    if (_printers != nullptr) {
        auto* pendiente = new QTimer(this);
        pendiente->setSingleShot(true);
        pendiente->setInterval(0);
        connect(pendiente, &QTimer::timeout, this, &LanPrintHostBanner::reconstruir);
        connect(_printers, &PrintersProvider::changed, pendiente, qOverload<>(&QTimer::start));
    }
    reconstruir();
}

void LanPrintHostBanner::reconstruir() {
    auto* col = static_cast<QVBoxLayout*>(_cuerpo->layout());
    while (auto* item = col->takeAt(0)) {
        if (auto* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        if (auto* l = item->layout()) {
            while (auto* hijo = l->takeAt(0)) {
                if (auto* w = hijo->widget()) {
                    w->hide();
                    w->deleteLater();
                }
                delete hijo;
            }
        }
        delete item;
    }
    if (_printers == nullptr) {
        return;
    }
    const PrintersProvider& p = *_printers;
    const Estado estado = estadoDe(p);
    const int n = p.sharedLocalPrintersCount();
    const QString nombre = p.lanDisplayName();
    QString insignia, titulo, linea;
    switch (estado) {
    case Estado::host:
        insignia = QStringLiteral("HOST LAN (%1 física%2)").arg(n).arg(n == 1 ? QString() : QStringLiteral("s"));
        titulo = QStringLiteral("Este equipo es Host de Impresión");
        linea = nombre + QStringLiteral(" · IP: ") + direccion(p) +
                QStringLiteral(" · Comparte %1 impresora(s) USB/BT sin internet.").arg(n);
        _cuerpo->setStyleSheet(theme::hoja("#bannerLan { background: @exitoFondo; border: 1px solid @exitoBorde; "
                                           "border-radius: 14px; }"));
        break;
    case Estado::puente:
        insignia = QStringLiteral("PUENTE LAN ACTIVO");
        titulo = QStringLiteral("Puente de Impresión LAN Activo");
        linea = nombre + QStringLiteral(" · IP: ") + direccion(p) +
                QStringLiteral(" · Listo para respaldar impresoras de red en el Wi-Fi.");
        _cuerpo->setStyleSheet(theme::hoja("#bannerLan { background: @primarioFondo; border: 1px solid @primarioBorde; "
                                           "border-radius: 14px; }"));
        break;
    case Estado::cliente:
        insignia = QStringLiteral("CLIENTE (ESCUCHA LAN)");
        titulo = QStringLiteral("Modo Cliente · Red Local (LAN)");
        linea = nombre + QStringLiteral(" · Descubre impresoras de PCs o Tablets Host en el mismo Wi-Fi.");
        _cuerpo->setStyleSheet(theme::hoja("#bannerLan { background: @violetaFondo; border: 1px solid @violetaBorde; "
                                           "border-radius: 14px; }"));
        break;
    }
    auto* cabecera = new QHBoxLayout;
    auto* icono = new QLabel(_cuerpo);
    icono->setPixmap((estado == Estado::host     ? core::MaterialIcon("router")
                      : estado == Estado::puente ? core::MaterialIcon("lan")
                                                 : core::MaterialIcon("wifi_find"))
                         .pixmap(26, theme::color(estado == Estado::host     ? theme::Rol::exitoFuerte
                                                  : estado == Estado::puente ? theme::Rol::info
                                                                             : theme::Rol::indigo)));
    cabecera->addWidget(icono, 0, Qt::AlignTop);
    auto* textos = new QVBoxLayout;
    auto* badge = new QLabel(insignia, _cuerpo);
    badge->setObjectName(QStringLiteral("insigniaLan"));
    badge->setStyleSheet(theme::hoja("font-size: 10px; font-weight: bold; color: @textoMedio;"));
    textos->addWidget(badge);
    auto* t = new QLabel(titulo, _cuerpo);
    t->setObjectName(QStringLiteral("tituloLan"));
    t->setStyleSheet(theme::hoja("font-size: 15px; font-weight: bold; color: @textoPrincipal;"));
    textos->addWidget(t);
    auto* l = new QLabel(linea, _cuerpo);
    l->setObjectName(QStringLiteral("lineaLan"));
    l->setWordWrap(true);
    l->setStyleSheet(theme::hoja("font-size: 12px; color: @textoMedio;"));
    textos->addWidget(l);
    cabecera->addLayout(textos, 1);
    const auto ip = p.localLanIp();
    if (p.isLanServerRunning() && ip && !ip->isEmpty()) {
        auto* copiar = new QToolButton(_cuerpo);
        copiar->setObjectName(QStringLiteral("copiarIpLocal"));
        copiar->setToolTip(QStringLiteral("Copiar IP local"));
        copiar->setAutoRaise(true);
        copiar->setMinimumSize(44, 44);
        copiar->setIcon(core::MaterialIcon("content_copy").icon(20, theme::color(theme::Rol::textoMedio)));
        const QString texto = direccion(p);
        connect(copiar, &QToolButton::clicked, this, [this, texto] {
            QGuiApplication::clipboard()->setText(texto);
            SnackBar::show(this, QStringLiteral("IP local copiada: ") + texto, 2000);
        });
        cabecera->addWidget(copiar, 0, Qt::AlignTop);
    }
    col->addLayout(cabecera);
    if (const auto error = p.lanServerError(); error && !error->isEmpty()) {
        auto* e = new QLabel(*error, _cuerpo);
        e->setObjectName(QStringLiteral("errorLan"));
        e->setWordWrap(true);
        e->setStyleSheet(theme::hoja("font-size: 12px; color: @peligroFuerte;"));
        col->addWidget(e);
    }
    const auto filas = filasHosts(p);
    if (!filas.empty()) {
        auto* caja = new QWidget(_cuerpo);
        caja->setObjectName(QStringLiteral("hostsDetectados"));
        caja->setAttribute(Qt::WA_StyledBackground, true);
        caja->setStyleSheet(theme::hoja("#hostsDetectados { background: @superficie; border-radius: 10px; }"));
        auto* c = new QVBoxLayout(caja);
        auto* h = new QLabel(QStringLiteral("HOSTS DETECTADOS EN LA RED LOCAL"), caja);
        h->setStyleSheet(theme::hoja("font-size: 11px; font-weight: bold; color: @textoApagado;"));
        c->addWidget(h);
        for (const FilaHost& f : filas) {
            auto* fila = new QHBoxLayout;
            auto* texto = new QLabel(caja);
            texto->setObjectName(QStringLiteral("filaHost"));
            texto->setText(texto->fontMetrics().elidedText(f.texto(), Qt::ElideRight, 420));
            texto->setToolTip(f.texto());
            texto->setStyleSheet(theme::hoja("font-size: 12px; color: @textoPrincipal;"));
            fila->addWidget(texto, 1);
            auto* estadoHost =
                new QLabel(f.online ? QStringLiteral("En línea") : QStringLiteral("Sin respuesta"), caja);
            estadoHost->setObjectName(QStringLiteral("estadoHost"));
            estadoHost->setStyleSheet(f.online
                                          ? theme::hoja("font-size: 12px; font-weight: bold; color: @exitoFuerte;")
                                          : theme::hoja("font-size: 12px; font-weight: bold; color: @peligroFuerte;"));
            fila->addWidget(estadoHost);
            c->addLayout(fila);
        }
        col->addWidget(caja);
    }
    auto* botones = new QHBoxLayout;
    const bool buscando = p.isDiscoveringLanHosts();
    auto* buscarBtn =
        new QPushButton(buscando ? QStringLiteral("Buscando en LAN...") : QStringLiteral("Buscar Hosts LAN"), _cuerpo);
    buscarBtn->setObjectName(QStringLiteral("buscarHostsLan"));
    buscarBtn->setEnabled(!buscando);
    buscarBtn->setIcon((buscando ? core::MaterialIcon("hourglass_top") : core::MaterialIcon("travel_explore"))
                           .icon(18, theme::color(theme::Rol::primario)));
    theme::aplicarEstilo(buscarBtn, theme::Estilo::botonSecundario);
    connect(buscarBtn, &QPushButton::clicked, this, &LanPrintHostBanner::buscar);
    botones->addWidget(buscarBtn);
    auto* conectarBtn = new QPushButton(QStringLiteral("Conectar IP"), _cuerpo);
    conectarBtn->setObjectName(QStringLiteral("conectarIp"));
    conectarBtn->setIcon(core::MaterialIcon("link").icon(18, theme::color(theme::Rol::primario)));
    theme::aplicarEstilo(conectarBtn, theme::Estilo::botonSecundario);
    connect(conectarBtn, &QPushButton::clicked, this, &LanPrintHostBanner::conectar);
    botones->addWidget(conectarBtn);
    botones->addStretch(1);
    col->addLayout(botones);
}

void LanPrintHostBanner::buscar() {
    QPointer<LanPrintHostBanner> yo(this);
    _printers->buscarHostsLan().then(_printers, [yo](int n) {
        if (!yo) {
            return;
        }
        if (n == 0) {
            SnackBar::show(yo,
                           QStringLiteral("No se detectaron otros Hosts LAN por broadcast. Si tu router bloquea "
                                          "broadcast, usa \"Conectar IP\"."),
                           SnackBar::Kind::info, 3000);
        } else {
            SnackBar::show(yo, QStringLiteral("Se encontraron %1 equipo(s) Host en tu red Wi-Fi local.").arg(n),
                           SnackBar::Kind::success, 3000);
        }
    });
}

void LanPrintHostBanner::conectar() {
    auto* dialogo = new ConectarHostIpDialog(_printers, this);
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<LanPrintHostBanner> yo(this);
    connect(dialogo, &QDialog::accepted, this, [yo, dialogo] {
        if (!yo || !dialogo->host()) {
            return;
        }
        const auto& h = *dialogo->host();
        SnackBar::show(yo,
                       QStringLiteral("Conectado a \"%1\" (%2:%3) · %4 impresora(s) detectada(s).")
                           .arg(h.displayLabel(), h.hostIp)
                           .arg(h.hostPort)
                           .arg(h.printers.size()),
                       SnackBar::Kind::success);
    });
    dialogo->open();
}

ConectarHostIpDialog::ConectarHostIpDialog(PrintersProvider* printers, QWidget* parent)
    : QDialog(parent), _printers(printers) {
    setObjectName(QStringLiteral("ConectarHostIpDialog"));
    setWindowTitle(QStringLiteral("Conectar a Host LAN por IP"));
    auto* col = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Conectar a Host LAN por IP"), this);
    titulo->setStyleSheet(theme::hoja("font-size: 17px; font-weight: bold; color: @textoPrincipal;"));
    col->addWidget(titulo);
    auto* texto =
        new QLabel(QStringLiteral("Ingresa la IP local que aparece en la PC o Tablet Host donde está conectada "
                                  "la impresora USB (ambos deben estar en el mismo Wi-Fi)."),
                   this);
    texto->setWordWrap(true);
    texto->setStyleSheet(theme::hoja("color: @textoMedio;"));
    col->addWidget(texto);
    auto* campos = new QHBoxLayout;
    auto* colIp = new QVBoxLayout;
    colIp->addWidget(new QLabel(QStringLiteral("IP local del Host"), this));
    _ip = new QLineEdit(this);
    _ip->setObjectName(QStringLiteral("ipHost"));
    _ip->setPlaceholderText(QStringLiteral("Ej. 192.168.0.15"));
    _ip->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    theme::aplicarEstilo(_ip, theme::Estilo::campo);
    colIp->addWidget(_ip);
    campos->addLayout(colIp, 3);
    auto* colPuerto = new QVBoxLayout;
    colPuerto->addWidget(new QLabel(QStringLiteral("Puerto"), this));
    _puerto = new QLineEdit(QStringLiteral("19100"), this);
    _puerto->setObjectName(QStringLiteral("puertoHost"));
    _puerto->setInputMethodHints(Qt::ImhDigitsOnly);
    theme::aplicarEstilo(_puerto, theme::Estilo::campo);
    colPuerto->addWidget(_puerto);
    campos->addLayout(colPuerto, 1);
    col->addLayout(campos);
    _error = new QLabel(this);
    _error->setObjectName(QStringLiteral("errorConexion"));
    _error->setWordWrap(true);
    _error->setStyleSheet(theme::hoja("font-size: 12px; color: @peligroFuerte;"));
    _error->setVisible(false);
    col->addWidget(_error);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    _cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    theme::aplicarEstilo(_cancelar, theme::Estilo::botonSecundario);
    connect(_cancelar, &QPushButton::clicked, this, &QDialog::reject);
    botones->addWidget(_cancelar);
    _conectar = new QPushButton(QStringLiteral("Conectar"), this);
    _conectar->setObjectName(QStringLiteral("botonConectar"));
    _conectar->setDefault(true);
    theme::aplicarEstilo(_conectar, theme::Estilo::botonPrimario);
    connect(_conectar, &QPushButton::clicked, this, &ConectarHostIpDialog::intentar);
    botones->addWidget(_conectar);
    col->addLayout(botones);
}

void ConectarHostIpDialog::intentar() {
    const QString ip = _ip->text().trimmed();
    bool ok = false;
    int puerto = _puerto->text().trimmed().toInt(&ok);
    if (!ok) {
        puerto = 19100;
    }
    if (ip.isEmpty()) {
        _error->setText(QStringLiteral("Ingresa una dirección IP válida."));
        _error->setVisible(true);
        return;
    }
    _error->setVisible(false);
    _conectar->setEnabled(false);
    _cancelar->setEnabled(false);
    _conectar->setText(QStringLiteral("Conectando..."));
    QPointer<ConectarHostIpDialog> yo(this);
    _printers->conectarHostLanManual(ip, puerto)
        .then(_printers, [yo, ip, puerto](const std::optional<data::LanDiscoveredHost>& host) {
            if (!yo) {
                return;
            }
            if (host) {
                yo->_host = host;
                yo->accept();
                return;
            }
            yo->_conectar->setEnabled(true);
            yo->_cancelar->setEnabled(true);
            yo->_conectar->setText(QStringLiteral("Conectar"));
            yo->_error->setText(QStringLiteral("No se recibió respuesta en %1:%2. Verifica que Korvel Quillmar esté "
                                               "abierto en ese equipo y que el firewall permita el puerto %2.")
                                    .arg(ip)
                                    .arg(puerto));
            yo->_error->setVisible(true);
        });
}

} // namespace korvel::ui
