/*
 * Builds the settings hub: a fixed header above a scrolling, centred column that holds either the
 * administrator or the staff view. The role getters pick the view, seccionesAjustes lists its
 * sections, and construir turns them into headings and cards with the widgets that pieza creates.
 * A role notifier repeats the choice, and the column is rebuilt only when the view differs. Rows
 * made by filaQueAbre push their screen on the enclosing PageStack, or a placeholder when there is
 * no opener. The first time the screen is shown it may also start the staff view's refresh of
 * modules and printers.
 */
#include "app/presentation/screens/ajustes/ajustes_screen.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/escritorio.h"
#include "app/presentation/providers/settings_provider.h"
#include "app/presentation/screens/ajustes/ajustes_kit.h"
#include "app/presentation/screens/ajustes/escalado_app_card.h"
#include "app/presentation/widgets/centered_message_screen.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace korvel::ui {

// Serves two cases: a row whose opener is empty, and a registry row for which no screen is
// registered at the moment of the click. The title goes to both the page and its message.
QWidget* paginaPendienteAjustes(const QString& titulo) {
    return makePage(
        QStringLiteral("paginaPendienteAjustes"), titulo,
        new CenteredMessageScreen(CenteredMessageScreen::Icon::info, titulo,
                                  QStringLiteral("Esta sección estará disponible en una próxima versión.")));
}

AjustesScreen::AjustesScreen(AjustesServicios servicios, QWidget* parent) : QWidget(parent), _s(std::move(servicios)) {
    setObjectName(QStringLiteral("AjustesScreen"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(theme::hoja("#AjustesScreen { background: @fondoPagina; }"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(new PageHeader(QStringLiteral("Ajustes")));
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("desplazamientoAjustes"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* lienzo = new QWidget;
    lienzo->setObjectName(QStringLiteral("lienzoAjustes"));
    lienzo->setStyleSheet(theme::hoja("#lienzoAjustes { background: @fondoPagina; }"));
    auto* centro = new QHBoxLayout(lienzo);
    centro->setContentsMargins(16, 8, 16, 24);
    auto* columna = new QWidget;
    columna->setMaximumWidth(720);
    _columna = new QVBoxLayout(columna);
    _columna->setContentsMargins(0, 0, 0, 0);
    _columna->setSpacing(0);
    centro->addStretch(1);
    // The weight of 100 against 1 on each side gives the column nearly all the width until it
    // reaches its 720 maximum; after that the two stretches share the rest equally. With 1000 free
    // the column takes 720 and about 140 stays on each side; with 600 free it takes about 588.
    centro->addWidget(columna, 100);
    centro->addStretch(1);
    scroll->setWidget(lienzo);
    col->addWidget(scroll, 1);
    // The notifiers are plain QObject pointers, so `changed()` is connected by name at run time;
    // each one that is not null must declare that signal, and alCambiarRol must remain a slot.
    for (QObject* aviso : _s.avisosRol) {
        if (aviso != nullptr) {
            connect(aviso, SIGNAL(changed()), this, SLOT(alCambiarRol()));
        }
    }
    _vista = vistaActual();
    // The first build is called directly: `_vista` now equals the current view, so alCambiarRol
    // would return early and leave the column empty.
    construir();
}

// A getter that is not set counts as no role. With both missing, the result is the staff view.
VistaAjustes AjustesScreen::vistaActual() const {
    return vistaAjustesPara(_s.rolOperador ? _s.rolOperador() : std::nullopt,
                            _s.rolPerfil ? _s.rolPerfil() : std::nullopt);
}

void AjustesScreen::alCambiarRol() {
    const VistaAjustes nueva = vistaActual();
    // Different roles can map to the same view, for example admin and superAdmin. Such a change
    // keeps the existing widgets and their state.
    if (nueva == _vista) {
        return;
    }
    _vista = nueva;
    construir();
}

void AjustesScreen::construir() {
    // Null on the first build. On later ones the old view is deleted from the event loop, not at
    // once, so a role change raised from inside one of its own handlers does not destroy a widget
    // still in use. It leaves the layout right away to make room for the new view.
    if (_contenido) {
        _contenido->deleteLater();
        _columna->removeWidget(_contenido);
    }
    auto* contenido = new QWidget;
    contenido->setObjectName(_vista == VistaAjustes::administrador ? QStringLiteral("vistaAdministrador")
                                                                   : QStringLiteral("vistaPersonal"));
    auto* v = new QVBoxLayout(contenido);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);
    for (const SeccionAjustes& seccion : seccionesAjustes(_vista)) {
        v->addWidget(encabezadoAjustes(seccion.titulo));
        // The row card that is currently open, or null when the next row has to start one. It
        // points into `tarjeta`, so the two are cleared together.
        TarjetaAjustes* filas = nullptr;
        std::unique_ptr<TarjetaAjustes> tarjeta;
        for (PiezaAjustes p : seccion.piezas) {
            QWidget* w = pieza(p);
            if (w == nullptr) {
                continue;
            }
            // Whole cards stand alone; rows share one card per section.
            const bool esTarjeta = p == PiezaAjustes::escalado || p == PiezaAjustes::inicioWindows ||
                                   p == PiezaAjustes::acercaDe || p == PiezaAjustes::tarjetaRol;
            if (esTarjeta) {
                // Closes the open row card so that display order holds: a row that follows a whole
                // card starts a new card below it. Resetting drops only the small struct; its
                // widgets are already in the layout and stay there.
                tarjeta.reset();
                filas = nullptr;
                v->addWidget(w);
                continue;
            }
            if (filas == nullptr) {
                tarjeta = std::make_unique<TarjetaAjustes>(QStringLiteral("tarjetaSeccion"));
                filas = tarjeta.get();
                v->addWidget(tarjeta->raiz);
            }
            filas->filas->addWidget(w);
        }
    }
    // Takes up spare height, so a short view stays at the top instead of spreading its cards over
    // the viewport.
    v->addStretch(1);
    _columna->addWidget(contenido);
    _contenido = contenido;
}

QWidget* AjustesScreen::filaQueAbre(const QString& id, core::MaterialIcon icono, const QString& titulo,
                                    const QString& subtitulo, RegistroAjustes::Fabrica abrir) {
    auto* fila = filaNavegacionAjustes(id, icono, titulo, subtitulo);
    // The title and the opener are captured by value because the arguments are gone by the time of
    // the click. The stack is looked up then too, from wherever the hub sits; outside a PageStack
    // the click does nothing.
    connect(fila, &QPushButton::clicked, this, [this, titulo, abrir = std::move(abrir)] {
        PageStack* pila = PageStack::of(this);
        if (pila == nullptr) {
            return;
        }
        // Rows backed by the registry pass a wrapper that is never empty and choose their own
        // placeholder, so this fallback is for openers taken straight from the services, such as
        // abrirModulos.
        pila->push(abrir ? abrir : RegistroAjustes::Fabrica([titulo] { return paginaPendienteAjustes(titulo); }));
    });
    return fila;
}

QWidget* AjustesScreen::pieza(PiezaAjustes p) {
    // Looked up at the tap, so a screen registered after the hub was built still opens.
    const auto registrada = [registro = _s.registro](const QString& id, const QString& titulo) {
        // The wrapper holds its own shared pointer to the registry, which keeps it alive for as
        // long as the row can be clicked. A null registry is treated like an id with no screen.
        return RegistroAjustes::Fabrica([registro, id, titulo]() -> QWidget* {
            const RegistroAjustes::Fabrica abrir = registro ? registro->pantalla(id) : RegistroAjustes::Fabrica();
            return abrir ? abrir() : paginaPendienteAjustes(titulo);
        });
    };
    switch (p) {
    case PiezaAjustes::escalado:
        return new EscaladoAppCard(_s.ajustes);
    case PiezaAjustes::inicioWindows:
        return new WindowsStartupCard(_s.inicioWindows);
    case PiezaAjustes::modulos:
        return filaQueAbre(QStringLiteral("ajustesModulos"), "extension", QStringLiteral("Módulos"),
                           QStringLiteral("Activar o desactivar módulos del sistema"), _s.abrirModulos);
    case PiezaAjustes::qrMesas:
        return filaQueAbre(QStringLiteral("ajustesQrMesas"), "qr_code_2", QStringLiteral("Códigos QR de Mesas"),
                           QStringLiteral("Descarga e imprime los QR para que los comensales pidan desde su mesa"),
                           _s.abrirQrMesas);
    case PiezaAjustes::notificacionesEscritorio:
    case PiezaAjustes::sonidoPedidos: {
        // Both switches share this branch; the flag selects the id, icon, texts and the setting
        // that is read and written.
        const bool escritorio = p == PiezaAjustes::notificacionesEscritorio;
        // Only a holder of pointers: it goes out of scope on return, while the widgets live on
        // under the returned `raiz`. The lambdas below therefore capture the switch pointer and
        // not `fila`.
        FilaInterruptor fila(
            escritorio ? QStringLiteral("notificacionesEscritorio") : QStringLiteral("sonidoPedidos"),
            escritorio ? core::MaterialIcon("notifications_active") : core::MaterialIcon("volume_up"),
            escritorio ? core::segunEscritorio(QStringLiteral("Notificaciones del sistema Windows (Toast)"),
                                               QStringLiteral("Notificaciones del sistema (escritorio)"))
                       : QStringLiteral("Sonido de alerta de nuevos pedidos"),
            escritorio ? core::segunEscritorio(
                             QStringLiteral("Muestra avisos interactivos en la esquina de Windows con datos del "
                                            "pedido (cliente, total y entrega) aunque la app esté minimizada."),
                             QStringLiteral("Muestra avisos interactivos en la esquina del escritorio con datos del "
                                            "pedido (cliente, total y entrega) aunque la app esté minimizada."))
                       : QStringLiteral("Reproduce campanilla acústica de comanda y hace parpadear el icono del POS en "
                                        "la barra de tareas al entrar pedidos."));
        auto ajustes = _s.ajustes;
        ToggleSwitch* interruptor = fila.interruptor;
        const auto mostrar = [ajustes, interruptor, escritorio] {
            interruptor->setChecked(escritorio ? ajustes->notificacionesSistemaEscritorio()
                                               : ajustes->sonidoNotificacionesPOS());
        };
        // Sets the initial state before `clicked` is connected, so filling in the stored value
        // cannot be taken for a user's choice. `_s.ajustes` must not be null here.
        mostrar();
        // The switch is the context object, so the connection ends when a rebuild destroys it and
        // the captured pointer is never used afterwards. Changes made elsewhere reach the switch
        // through this signal.
        connect(ajustes.get(), &SettingsProvider::changed, interruptor, mostrar);
        connect(interruptor, &ToggleSwitch::clicked, interruptor, [ajustes, escritorio](bool valor) {
            if (escritorio) {
                ajustes->setNotificacionesSistemaEscritorio(valor);
            } else {
                ajustes->setSonidoNotificacionesPOS(valor);
            }
        });
        return fila.raiz;
    }
    case PiezaAjustes::impresoras:
        return filaQueAbre(RegistroAjustes::kImpresoras, "print", QStringLiteral("Impresoras"),
                           QStringLiteral("Configura impresoras de tickets y comandas"),
                           registrada(RegistroAjustes::kImpresoras, QStringLiteral("Impresoras")));
    case PiezaAjustes::google:
        return new GoogleLinkCard(_s.cuenta);
    case PiezaAjustes::telefono:
        return new PhoneLinkCard(_s.cuenta);
    case PiezaAjustes::terminalesVinculadas:
        return filaQueAbre(RegistroAjustes::kTerminalesVinculadas, "devices", QStringLiteral("Terminales Vinculadas"),
                           QStringLiteral("Administra, renombra o revoca cajas y dispositivos QR"),
                           registrada(RegistroAjustes::kTerminalesVinculadas, QStringLiteral("Terminales Vinculadas")));
    case PiezaAjustes::eliminarCuenta:
        return new DeleteAccountCard(_s.eliminarCuenta);
    case PiezaAjustes::diagnostico: {
        auto* fila = filaNavegacionAjustes(QStringLiteral("ajustesDiagnostico"), "bug_report",
                                           QStringLiteral("Diagnóstico y Reporte de Fallos"),
                                           QStringLiteral("Rastro de acciones (Caja Negra) y reporte de incidencias"));
        // Unlike the other rows, this one pushes no page: the service gets the hub as the widget
        // to open over, and the click does nothing when the service is not set.
        connect(fila, &QPushButton::clicked, this, [this] {
            if (_s.abrirDiagnostico) {
                _s.abrirDiagnostico(this);
            }
        });
        return fila;
    }
    case PiezaAjustes::tarjetaRol: {
        // Looked up while the view is being built, not at a click as with the rows. A card
        // registered later appears only once the view is built again.
        if (_s.registro && _s.registro->tarjetaRol()) {
            return _s.registro->tarjetaRol()();
        }
        TarjetaAjustes tarjeta(QStringLiteral("tarjetaRolPendiente"));
        auto* texto = new QLabel(QStringLiteral("Aquí verás qué imprime este equipo para tu rol."));
        texto->setWordWrap(true);
        texto->setContentsMargins(12, 12, 12, 12);
        texto->setStyleSheet(theme::hoja("color: @textoSecundario;"));
        tarjeta.filas->addWidget(texto);
        return tarjeta.raiz;
    }
    case PiezaAjustes::acercaDe:
        return new AcercaDeCard(_s.acercaDe);
    }
    // Reached only by a value outside the enumeration; construir skips null widgets.
    return nullptr;
}

void AjustesScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!_primerCuadro) {
        return;
    }
    // Cleared before the timer is set, so the refresh is scheduled once per screen however often
    // it is shown again.
    _primerCuadro = false;
    QPointer<AjustesScreen> yo(this);
    // The zero delay lets the show event finish before the refresh starts. If the screen is hidden
    // by then, the refresh is skipped.
    QTimer::singleShot(0, this, [yo] {
        if (yo && yo->isVisible()) {
            yo->refrescarInfoOperativaSiAplica();
        }
    });
}

void AjustesScreen::refrescarInfoOperativaSiAplica() {
    // Reads the roles again instead of using `_vista`, since they may have changed between the
    // show event and the timer.
    if (vistaActual() != VistaAjustes::personal) {
        return;
    }
    // One block covers both calls: if the module refresh throws, the printer sync is skipped as
    // well. Without a business id only the module refresh is left out.
    try {
        const std::optional<QString> id = _s.idNegocio ? _s.idNegocio() : std::nullopt;
        if (id && !id->isEmpty() && _s.refrescarModulos) {
            _s.refrescarModulos(*id);
        }
        if (_s.sincronizarImpresoras) {
            _s.sincronizarImpresoras();
        }
    } catch (const std::exception& error) {
        // The refreshed holders report their own failures.
        qWarning().noquote() << "[AjustesScreen] refresco operativo omitido:" << error.what();
    }
}

} // namespace korvel::ui
