#include "app/presentation/screens/settings/widgets/impresora_card.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/domain/services/kds_filtro.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/screens/settings/widgets/impresora_form_sheet.h"
#include "app/presentation/widgets/kit_formulario.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace korvel::ui {

using domain::PrinterConfig;
using domain::PrinterType;
using theme::Rol;

namespace {

// What the holder knows of the printer at this moment.
struct Estado {
    bool remota = false;
    bool enLinea = false;
    NetworkPrinterReachabilityMode alcance = NetworkPrinterReachabilityMode::unknown;
    std::optional<QString> etiquetaPuente;
    std::optional<bool> presente;

    bool hostApagado() const { return remota && !enLinea; }
    bool redApagada(const PrinterConfig& p) const {
        return p.type == PrinterType::network && alcance == NetworkPrinterReachabilityMode::offline;
    }
    bool desconectada() const { return presente.has_value() && !*presente; }
    bool tenue(const PrinterConfig& p) const { return hostApagado() || redApagada(p) || desconectada(); }
    bool puente(const PrinterConfig& p) const {
        return p.type == PrinterType::network && alcance == NetworkPrinterReachabilityMode::hostBridgedOnline;
    }
};

Estado estadoDe(const PrintersProvider& printers, const PrinterConfig& p) {
    Estado e;
    e.remota = printers.isPrinterRemote(p);
    e.enLinea = printers.isPrinterOnline(p);
    if (p.type == PrinterType::network) {
        e.alcance = printers.hardware()->getNetworkReachabilityMode(p);
        e.etiquetaPuente = printers.hardware()->getNetworkBridgeHostLabel(p);
    } else if (!e.remota) {
        e.presente = printers.hardware()->getLocalHardwareStatus(p);
    }
    return e;
}

QString nombreAnfitrion(const PrinterConfig& p) {
    const QString n = p.deviceName.value_or(QString()).trimmed();
    return n.isEmpty() ? QStringLiteral("Equipo POS") : n;
}

QLabel* insignia(QWidget* padre, const QString& nombre) {
    auto* l = new QLabel(padre);
    l->setObjectName(nombre);
    theme::aplicarEstilo(l, theme::Estilo::insignia);
    return l;
}

QPushButton* botonIcono(QWidget* padre, const QString& nombre, const core::MaterialIcon& icono, const QString& ayuda,
                        Rol color) {
    auto* b = new QPushButton(padre);
    b->setObjectName(nombre);
    b->setToolTip(ayuda);
    b->setIcon(icono.icon(20, theme::color(color)));
    b->setMinimumSize(44, 44);
    theme::aplicarEstilo(b, theme::Estilo::botonDiscreto);
    return b;
}

} // namespace

ImpresoraCard::ImpresoraCard(ImpresorasServicios servicios, PrinterConfig impresora, std::function<void()> editar,
                             QWidget* parent)
    : QFrame(parent), _s(std::move(servicios)), _printer(std::move(impresora)), _accionEditar(std::move(editar)) {
    setObjectName(QStringLiteral("ImpresoraCard"));
    setAttribute(Qt::WA_StyledBackground, true);
    _grid = new QGridLayout(this);
    _grid->setContentsMargins(14, 12, 14, 12);
    _grid->setHorizontalSpacing(12);
    _grid->setVerticalSpacing(8);

    _icono = new QLabel(this);
    _icono->setObjectName(QStringLiteral("iconoImpresora"));
    _icono->setFixedSize(44, 44);
    _icono->setAlignment(Qt::AlignCenter);

    _textos = new QWidget(this);
    auto* textos = new QVBoxLayout(_textos);
    textos->setContentsMargins(0, 0, 0, 0);
    textos->setSpacing(4);
    auto* cabecera = new QHBoxLayout;
    cabecera->setSpacing(6);
    _nombre = new QLabel(_textos);
    _nombre->setObjectName(QStringLiteral("nombreImpresora"));
    _nombre->setMinimumWidth(60);
    cabecera->addWidget(_nombre, 1);
    _apagada = insignia(_textos, QStringLiteral("insigniaApagada"));
    _apagada->setText(QStringLiteral("Apagada"));
    cabecera->addWidget(_apagada);
    _tipo = insignia(_textos, QStringLiteral("insigniaTipo"));
    cabecera->addWidget(_tipo);
    _papel = insignia(_textos, QStringLiteral("insigniaPapel"));
    _papel->setStyleSheet(theme::hoja("color: @textoMedio; background: @superficieApagada;"));
    _apagada->setStyleSheet(theme::hoja("color: @peligroTexto; background: @peligroSuave;"));
    cabecera->addWidget(_papel);
    textos->addLayout(cabecera);
    _detalle = new QLabel(_textos);
    _detalle->setObjectName(QStringLiteral("detalleImpresora"));
    _detalle->setWordWrap(true);
    _detalle->setStyleSheet(theme::hoja("color: @textoApagado; font-size: 12px;"));
    textos->addWidget(_detalle);
    _uso = new QLabel(_textos);
    _uso->setObjectName(QStringLiteral("usoImpresora"));
    _uso->setWordWrap(true);
    _uso->setStyleSheet(theme::hoja("color: @textoMedio; font-size: 12px; font-weight: 600;"));
    textos->addWidget(_uso);

    _divisor = new QFrame(this);
    _divisor->setFrameShape(QFrame::HLine);
    _divisor->setStyleSheet(theme::hoja("color: @borde;"));

    _controles = new QWidget(this);
    auto* controles = new QHBoxLayout(_controles);
    controles->setContentsMargins(0, 0, 0, 0);
    controles->setSpacing(4);
    controles->addStretch(1);
    _switch = new ToggleSwitch(_controles);
    _switch->setObjectName(QStringLiteral("interruptorImpresora"));
    connect(_switch, &QAbstractButton::clicked, this, [this](bool activa) {
        if (_s.printers) {
            (void)_s.printers->togglePrinterActiva(_printer, activa);
        }
    });
    controles->addWidget(_switch);
    _probar = new QPushButton(_controles);
    _probar->setObjectName(QStringLiteral("probarImpresora"));
    _probar->setMinimumHeight(40);
    _probar->setMinimumWidth(130);
    theme::aplicarEstilo(_probar, theme::Estilo::botonSecundario);
    connect(_probar, &QPushButton::clicked, this, &ImpresoraCard::probar);
    controles->addWidget(_probar);
    _info = botonIcono(_controles, QStringLiteral("infoImpresora"), core::MaterialIcon("info_outline"),
                       QStringLiteral("Información de impresora remota"), Rol::indigoClaro);
    connect(_info, &QPushButton::clicked, this, &ImpresoraCard::mostrarInfoRemota);
    controles->addWidget(_info);
    _editar = botonIcono(_controles, QStringLiteral("editarImpresora"), core::MaterialIcon("edit"),
                         QStringLiteral("Editar impresora"), Rol::primario);
    connect(_editar, &QPushButton::clicked, this, [this] {
        if (_accionEditar) {
            _accionEditar();
        }
    });
    controles->addWidget(_editar);
    _eliminar = botonIcono(_controles, QStringLiteral("eliminarImpresora"), core::MaterialIcon("delete_outline"),
                           QStringLiteral("Eliminar impresora"), Rol::peligro);
    connect(_eliminar, &QPushButton::clicked, this, &ImpresoraCard::eliminar);
    controles->addWidget(_eliminar);

    colocar(false);
    if (_s.printers) {
        connect(_s.printers.get(), &PrintersProvider::changed, this, &ImpresoraCard::actualizar);
    }
    actualizar();
}

void ImpresoraCard::setImpresora(const PrinterConfig& impresora) {
    _printer = impresora;
    actualizar();
}

void ImpresoraCard::colocar(bool enFila) {
    if (_colocada && enFila == _enFila) {
        return;
    }
    _colocada = true;
    _enFila = enFila;
    for (QWidget* w : {static_cast<QWidget*>(_icono), _textos, static_cast<QWidget*>(_divisor), _controles}) {
        _grid->removeWidget(w);
    }
    _grid->addWidget(_icono, 0, 0, Qt::AlignTop);
    if (enFila) {
        _grid->addWidget(_textos, 0, 1);
        _grid->addWidget(_controles, 0, 2, Qt::AlignVCenter);
        _divisor->hide();
    } else {
        _grid->addWidget(_textos, 0, 1, 1, 2);
        _grid->addWidget(_divisor, 1, 0, 1, 3);
        _grid->addWidget(_controles, 2, 0, 1, 3, Qt::AlignRight);
        _divisor->show();
    }
    _grid->setColumnStretch(1, 1);
}

void ImpresoraCard::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    colocar(event->size().width() >= kAnchoFila);
}

QString ImpresoraCard::nombre() const {
    return _nombre->text();
}
QString ImpresoraCard::insigniaTipo() const {
    return _tipo->text();
}
QString ImpresoraCard::detalle() const {
    return _detalle->text();
}
QString ImpresoraCard::uso() const {
    return _uso->isHidden() ? QString() : _uso->text();
}

void ImpresoraCard::actualizar() {
    if (!_s.printers) {
        return;
    }
    const PrinterConfig& p = _printer;
    const Estado e = estadoDe(*_s.printers, p);
    const bool admin = _s.esAdministrador();
    const bool tenue = e.tenue(p);
    Rol acento = Rol::exitoFuerte;
    if (e.puente(p)) {
        acento = Rol::avisoFuerte;
    } else if (e.remota) {
        acento = Rol::indigoClaro;
    } else if (p.type == PrinterType::network) {
        acento = Rol::primario;
    }
    if (tenue) {
        acento = Rol::textoApagado;
    }
    setStyleSheet(tenue ? theme::hoja("#ImpresoraCard { background: @superficieApagada; border: 1px solid @borde; "
                                      "border-radius: 14px; }")
                        : theme::hoja("#ImpresoraCard { background: @superficie; border: 1px solid @borde; "
                                      "border-radius: 14px; }"));
    const core::MaterialIcon icono = tenue                              ? core::MaterialIcon("link_off")
                                     : p.type == PrinterType::network   ? core::MaterialIcon("wifi")
                                     : p.type == PrinterType::bluetooth ? core::MaterialIcon("bluetooth")
                                                                        : core::MaterialIcon("usb");
    _icono->setPixmap(icono.pixmap(24, theme::color(acento), devicePixelRatioF()));
    _icono->setStyleSheet(QStringLiteral("background: %1; border-radius: 22px;").arg(cssConAlfa(acento, 30)));

    _nombre->setText(p.name);
    const bool gris = !p.activa || tenue;
    _nombre->setStyleSheet(gris ? theme::hoja("font-size: 15px; font-weight: 700; color: @textoApagado;")
                                : theme::hoja("font-size: 15px; font-weight: 700; color: @textoPrincipal;"));
    _apagada->setVisible(!p.activa);

    QString tipo;
    if (e.remota) {
        tipo = p.type == PrinterType::bluetooth ? QStringLiteral("BT Remota") : QStringLiteral("USB Remota");
        if (e.hostApagado()) {
            tipo = QStringLiteral("PC apagada (") + tipo + u')';
        }
    } else if (p.type == PrinterType::network) {
        tipo = e.puente(p) ? QStringLiteral("Red IP (Puente LAN)") : QStringLiteral("Red IP");
    } else {
        tipo = p.type == PrinterType::bluetooth ? QStringLiteral("Bluetooth · Este equipo")
                                                : QStringLiteral("USB · Este equipo");
    }
    _tipo->setText(tipo);
    _tipo->setStyleSheet(QStringLiteral("color: %1; background: %2;").arg(theme::css(acento), cssConAlfa(acento, 28)));
    _papel->setText(p.paperWidth == QStringLiteral("58mm") ? QStringLiteral("58 mm") : QStringLiteral("80 mm"));

    QString detalle;
    if (e.remota) {
        detalle = (p.type == PrinterType::usb ? QStringLiteral("USB LAN") : QStringLiteral("BT LAN")) +
                  QStringLiteral(" · En Host: ") + nombreAnfitrion(p);
        if (const auto host = _s.printers->resolveLanHostEndpoint(p)) {
            detalle += QStringLiteral(" · ") + host->ip;
        }
        detalle +=
            e.hostApagado() ? QStringLiteral(" · 🔴 Sin conexión LAN") : QStringLiteral(" · 🟢 En línea (LAN)");
    } else if (p.type != PrinterType::network) {
        detalle = p.address.isEmpty() ? QStringLiteral("Conectada físicamente a este equipo")
                                      : p.address + QStringLiteral(" · Conectada a este equipo");
        if (e.presente) {
            detalle += *e.presente ? QStringLiteral(" · 🟢 Activa") : QStringLiteral(" · 🔴 Desconectada");
        }
    } else {
        detalle = p.address + u':' + QString::number(p.port);
        switch (e.alcance) {
        case NetworkPrinterReachabilityMode::directOnline:
            detalle += QStringLiteral(" · 🟢 En línea (Directa)");
            break;
        case NetworkPrinterReachabilityMode::hostBridgedOnline:
            detalle += QStringLiteral(" · 🟡 Vía Host ") + e.etiquetaPuente.value_or(QStringLiteral("LAN"));
            break;
        case NetworkPrinterReachabilityMode::offline:
            detalle += QStringLiteral(" · 🔴 Sin conexión");
            break;
        case NetworkPrinterReachabilityMode::unknown:
            break;
        }
    }
    _detalle->setText(detalle);
    const QStringList usos = _s.printers->getEstacionesUsandoImpresora(p.id);
    _uso->setVisible(!usos.isEmpty());
    _uso->setText(QStringLiteral("Usada en: ") + usos.join(QStringLiteral(" · ")));

    _switch->setChecked(p.activa);
    _switch->setAccent(theme::color(acento));
    QString etiquetaPrueba = QStringLiteral("Probar");
    if (e.hostApagado()) {
        etiquetaPrueba = QStringLiteral("Host apagado");
    } else if (e.redApagada(p)) {
        etiquetaPrueba = QStringLiteral("Sin conexión");
    } else if (e.desconectada()) {
        etiquetaPrueba = QStringLiteral("Desconectada");
    }
    _probar->setText(_probando ? QStringLiteral("Probando...") : etiquetaPrueba);
    _probar->setEnabled(!_probando);
    _info->setVisible(admin && e.remota);
    _editar->setVisible(admin && !e.remota);
    _eliminar->setVisible(admin);
}

void ImpresoraCard::probar() {
    if (!_s.printers || _probando) {
        return;
    }
    const PrinterConfig p = _printer;
    if (!p.activa) {
        SnackBar::show(
            this, QStringLiteral("Esta impresora está desactivada (apagada). Actívala con el switch para probarla."),
            SnackBar::Kind::warning, 4000);
        return;
    }
    if (estadoDe(*_s.printers, p).hostApagado()) {
        SnackBar::show(this,
                       QStringLiteral("Impresora fuera de línea: El equipo anfitrión \"%1\" donde está conectada "
                                      "físicamente esta impresora está apagado o desconectado.")
                           .arg(nombreAnfitrion(p)),
                       SnackBar::Kind::info, 4000);
        return;
    }
    _probando = true;
    actualizar();
    QPointer<ImpresoraCard> yo(this);
    const auto enviar = [yo, p] {
        if (!yo || !yo->_s.printers) {
            return;
        }
        PruebaImpresion prueba;
        if (yo->_s.empleados) {
            for (const domain::Empleado& e : yo->_s.empleados->empleados()) {
                if (e.id != p.idEmpleadoCocina.value_or(QString()) && e.id != p.idEmpleadoCajero.value_or(QString())) {
                    continue;
                }
                prueba.empleadoNombre = e.nombre;
                if (e.filtroKds && e.filtroKds->is_object() && yo->_s.catalogo) {
                    const domain::FiltroKdsLeido f = domain::leerFiltroKds(e.filtroKds);
                    const auto r = yo->_s.catalogo->resolverFiltroParaPrueba(f.categorias, f.productos, f.todoElMenu);
                    prueba.todoElMenu = f.todoElMenu;
                    prueba.categoriasAsignadas = r.categorias.value_or(QStringList());
                    prueba.productosAsignados = r.productos.value_or(QStringList());
                    prueba.categoriasHuerfanasCount = r.categoriasSinResolver;
                    prueba.productosHuerfanosCount = r.productosSinResolver;
                }
                break;
            }
        }
        yo->_s.printers->sendTestPrint(p, prueba).then(yo.data(), [yo](const data::PrintResult& r) {
            if (!yo) {
                return;
            }
            yo->_probando = false;
            yo->actualizar();
            if (r.impreso()) {
                SnackBar::show(yo, QStringLiteral("Prueba de impresión enviada exitosamente"), SnackBar::Kind::success,
                               4000);
            } else {
                SnackBar::show(yo, QStringLiteral("Fallo en la prueba: ") + r.motivo, SnackBar::Kind::error, 4000);
            }
        });
    };
    const auto negocio = _s.idNegocio();
    if (_s.catalogo && _s.catalogo->productos().empty() && negocio && !negocio->isEmpty() &&
        _s.catalogo->status() != CatalogoProvider::Status::loading) {
        _s.catalogo->cargarCatalogo(*negocio).then(this, enviar);
    } else {
        enviar();
    }
}

void ImpresoraCard::eliminar() {
    if (!_s.printers) {
        return;
    }
    QPointer<ImpresoraCard> yo(this);
    QPointer<QWidget> ventana = window();
    const PrinterConfig p = _printer;
    confirmarEliminarImpresora(this, p.name, _s.printers->getEstacionesVinculadas(p.id), [yo, ventana, p] {
        if (!yo || !yo->_s.printers) {
            return;
        }
        yo->_s.printers->removePrinter(p.id).then(ventana ? static_cast<QObject*>(ventana.data()) : yo.data(),
                                                  [ventana, p] {
                                                      if (ventana) {
                                                          SnackBar::show(ventana,
                                                                         QStringLiteral("Impresora \"%1\" eliminada "
                                                                                        "exitosamente")
                                                                             .arg(p.name),
                                                                         SnackBar::Kind::info, 2000);
                                                      }
                                                  });
    });
}

void ImpresoraCard::mostrarInfoRemota() {
    if (!_s.printers) {
        return;
    }
    const PrinterConfig& p = _printer;
    const bool enLinea = _s.printers->isPrinterOnline(p);
    QString anfitrion = p.deviceName.value_or(QString()).trimmed();
    if (anfitrion.isEmpty()) {
        anfitrion = p.deviceId.value_or(QString()).trimmed();
    }
    if (anfitrion.isEmpty()) {
        anfitrion = QStringLiteral("otro equipo");
    }
    QString direccion = QStringLiteral("Por descubrir en Wi-Fi");
    if (const auto host = _s.printers->resolveLanHostEndpoint(p)) {
        direccion = host->ip + u':' + QString::number(host->port);
    }
    auto* caja = new QMessageBox(this);
    caja->setObjectName(QStringLiteral("dialogoImpresoraRemota"));
    caja->setAttribute(Qt::WA_DeleteOnClose);
    caja->setWindowTitle(QStringLiteral("Impresora Compartida (LAN)"));
    caja->setIconPixmap((enLinea ? core::MaterialIcon("print") : core::MaterialIcon("print_disabled"))
                            .pixmap(36, theme::color(enLinea ? Rol::indigoClaro : Rol::textoApagado)));
    caja->setText(QStringLiteral("Esta impresora está conectada físicamente al equipo \"%1\" y se comparte "
                                 "directamente por la red Wi-Fi local (sin internet).")
                      .arg(anfitrion));
    const QString tipo = p.type == PrinterType::usb ? QStringLiteral("USB") : QStringLiteral("BLUETOOTH");
    const QStringList lineas{
        QStringLiteral("• Nombre: ") + p.name,
        QStringLiteral("• Tipo: ") + tipo + QStringLiteral(" (Puente LAN)"),
        QStringLiteral("• Ancho de papel: ") + p.paperWidth,
        QStringLiteral("• Anfitrión: %1 (%2)").arg(anfitrion, direccion),
        QStringLiteral("• Estado LAN: ") +
            (enLinea ? QStringLiteral("En línea (LAN)") : QStringLiteral("Host no accesible en Wi-Fi")),
    };
    const QString cierre =
        enLinea ? QStringLiteral("El equipo anfitrión responde en la red local. Puedes mandar tickets y comandas con "
                                 "normalidad incluso sin internet.")
                : QStringLiteral("Verifica que \"%1\" tenga abierto Korvel Quillmar y que ambos dispositivos estén en "
                                 "la misma red Wi-Fi.")
                      .arg(anfitrion);
    caja->setInformativeText(lineas.join(u'\n') + QStringLiteral("\n\n") + cierre);
    auto* entendido = caja->addButton(QStringLiteral("Entendido"), QMessageBox::AcceptRole);
    theme::aplicarEstilo(entendido, theme::Estilo::botonPrimario);
    caja->setMaximumWidth(480);
    caja->open();
}

} // namespace korvel::ui
