/*
 * Shows and edits how a business appears in the customer app: a master switch on top, the
 * catalogue panel, and cards for delivery, payments, deposits and tables. construirCuerpo builds
 * the body for the visibility holder's status (error, loading or loaded), in a wide form with two
 * views or a narrow one with four tabs. Holder signals then either rebuild the body, when the
 * status or the business changed, or just repaint the header and refresh the cards. The widget
 * pointers belong to the current body, so they are cleared on each rebuild and tested before use.
 * The data is requested once, after the screen is first shown.
 */
#include "app/presentation/screens/configuracion/visibilidad_b2c_screen.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/providers/negocio_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/providers/visibilidad_b2c_provider.h"
#include "app/presentation/screens/configuracion/widgets/b2c_anticipos_reservas_card.h"
#include "app/presentation/screens/configuracion/widgets/b2c_catalogo_panel.h"
#include "app/presentation/screens/configuracion/widgets/b2c_entregas_envio_card.h"
#include "app/presentation/screens/configuracion/widgets/b2c_reservas_mesa_card.h"
#include "app/presentation/screens/configuracion/widgets/configurar_transferencia_screen.h"
#include "app/presentation/utils/al_terminar_futuro.h"
#include "app/presentation/widgets/kit_formulario.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/rueda_carga.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

namespace korvel::ui {

using theme::Rol;

namespace {

// Shown for a failed change in place of the error's own text, both by the master switch and by the
// actions of the catalogue panel.
const QString kFalloCambio = QStringLiteral("No se pudo guardar el cambio. Intenta de nuevo.");

// The consumer app's icon while its image is not shipped: its glyph on a rounded tile.
QLabel* iconoApp(int lado) {
    // Twice the pixels with a ratio of 2 keeps the icon sharp on dense displays: for `lado` 22 the
    // pixmap is 44 by 44, yet the painting below still works in 22 by 22 units.
    QPixmap mapa(lado * 2, lado * 2);
    mapa.setDevicePixelRatio(2);
    mapa.fill(Qt::transparent);
    {
        // The painter lives in its own block so that it has finished with the pixmap before the
        // label takes it.
        QPainter p(&mapa);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(theme::color(Rol::primario));
        p.drawRoundedRect(QRectF(0, 0, lado, lado), lado / 4.0, lado / 4.0);
        core::MaterialIcon("storefront").paint(p, QRectF(3, 3, lado - 6, lado - 6), theme::color(Rol::textoInverso));
    }
    auto* l = new QLabel;
    l->setObjectName(QStringLiteral("iconoApp"));
    l->setPixmap(mapa);
    l->setFixedSize(lado, lado);
    return l;
}

// Used as the whole body while the data loads, and as the wide settings view while there is no
// business yet.
QWidget* cargando() {
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    v->addStretch(1);
    auto* rueda = new RuedaCarga(theme::color(Rol::primario), 32);
    rueda->setObjectName(QStringLiteral("cargandoAppKorvel"));
    v->addWidget(rueda, 0, Qt::AlignCenter);
    v->addStretch(1);
    return w;
}

// Created without text or colours; pintarChip gives it both once the business is known. Wrapping
// is off so that the pill stays on one line.
QLabel* chip(const QString& nombre) {
    QLabel* l = etiquetaFormulario({}, 12, core::FontWeight::semiBold, Rol::textoMedio, nombre);
    l->setWordWrap(false);
    return l;
}

// Sets text and colours together, so a chip cannot say "ON" in the colours of "OFF".
void pintarChip(QLabel* l, const QString& texto, bool encendido) {
    l->setText(texto);
    l->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border: 1px solid %3; border-radius: 12px; "
                                    "padding: 4px 10px; }")
                         .arg(theme::css(encendido ? Rol::exitoFondo : Rol::superficieApagada),
                              theme::css(encendido ? Rol::exitoTexto : Rol::textoApagado),
                              theme::css(encendido ? Rol::exitoBorde : Rol::borde)));
}

QPushButton* segmento(const QString& texto, const QString& nombre) {
    auto* b = botonEleccion(texto, nombre, Rol::primario);
    b->setMinimumWidth(160);
    return b;
}

// Stacks the cards in the order given. The column becomes their parent, and the final stretch
// keeps short columns at the top.
QWidget* enColumna(std::initializer_list<QWidget*> tarjetas) {
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(16);
    for (QWidget* t : tarjetas) {
        v->addWidget(t);
    }
    v->addStretch(1);
    return w;
}

} // namespace

VisibilidadB2cScreen::VisibilidadB2cScreen(VisibilidadB2cServicios servicios, QWidget* parent)
    : QWidget(parent), _s(std::move(servicios)) {
    setObjectName(QStringLiteral("VisibilidadB2cScreen"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(theme::hoja("#VisibilidadB2cScreen { background: @superficieTenue; }"));
    _raiz = new QVBoxLayout(this);
    _raiz->setContentsMargins(0, 0, 0, 0);
    _raiz->setSpacing(0);
    auto* cabecera = new PageHeader(QStringLiteral("App Korvel"));
    // The title gives up its stretch, and two equal stretches on either side of the icon share the
    // free width. If the header uses another kind of layout, it stays as it is, without the icon.
    if (auto* fila = qobject_cast<QHBoxLayout*>(cabecera->layout())) {
        QLabel* titulo = cabecera->findChild<QLabel*>(QStringLiteral("pageTitle"));
        fila->setStretchFactor(titulo, 0);
        fila->insertStretch(1, 1);
        fila->insertWidget(2, iconoApp(22));
        fila->addStretch(1);
        fila->addSpacing(44);
    }
    _raiz->addWidget(cabecera);
    // Resolved before construirCuerpo, which needs the id to build the loaded body.
    _idNegocio = resolverIdNegocio();
    // The visibility holder is required: it is used without a test here and in the rest of the
    // screen. The business and profile holders may be null.
    connect(_s.visibilidad.get(), &VisibilidadB2cProvider::changed, this, &VisibilidadB2cScreen::alCambiarVisibilidad);
    if (_s.negocio) {
        connect(_s.negocio.get(), &NegocioProvider::changed, this, &VisibilidadB2cScreen::alCambiarNegocio);
    }
    construirCuerpo();
}

VisibilidadB2cScreen::~VisibilidadB2cScreen() = default;

// Tries the active business of the profile, then the business of the profile's data, then the
// loaded business; a source is consulted only if the earlier ones gave no value. Trimming comes
// last, so an id made of spaces ends as nullopt and callers need not test for blank text.
std::optional<QString> VisibilidadB2cScreen::resolverIdNegocio() const {
    std::optional<QString> id;
    if (_s.perfil) {
        id = _s.perfil->idNegocioActivo();
        if (!id && _s.perfil->profile()) {
            id = _s.perfil->profile()->idNegocio;
        }
    }
    if (!id && _s.negocio && _s.negocio->negocio()) {
        id = _s.negocio->negocio()->id;
    }
    if (id) {
        id = id->trimmed();
    }
    return id && !id->isEmpty() ? id : std::nullopt;
}

void VisibilidadB2cScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time the screen appears again, and the flag limits the load to
    // the first.
    if (_cargaPedida) {
        return;
    }
    _cargaPedida = true;
    // After the first frame, so the screen shows at once.
    QTimer::singleShot(0, this, [yo = QPointer<VisibilidadB2cScreen>(this)] {
        if (!yo) {
            return;
        }
        // The profile may have arrived after the constructor ran, so a missing id is looked up
        // once more.
        if (!yo->_idNegocio) {
            yo->_idNegocio = yo->resolverIdNegocio();
        }
        if (yo->_idNegocio) {
            (void)yo->_s.visibilidad->cargar(*yo->_idNegocio);
        }
    });
}

void VisibilidadB2cScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // _amplio has a value just while the loaded body is on view, so resizing during loading or an
    // error rebuilds nothing. With a body present, it is rebuilt when the width crosses the limit,
    // not on every resize.
    if (_amplio && *_amplio != (event->size().width() >= kAnchoMinimoAmplio)) {
        construirCuerpo();
    }
}

// Runs the action at once and reports only a failure; success stays silent. The answer may come
// after the screen is gone, which the QPointer covers.
void VisibilidadB2cScreen::reportarFallo(std::function<QFuture<void>()> accion) {
    QPointer<VisibilidadB2cScreen> yo(this);
    alTerminarFuturo(this, accion(), [yo](const std::optional<QString>& error) {
        if (yo && error) {
            SnackBar::show(yo, kFalloCambio, SnackBar::Kind::error);
        }
    });
}

// A new status needs another body. With the same status a repaint of the header is enough, and the
// catalogue panel is left in place.
void VisibilidadB2cScreen::alCambiarVisibilidad() {
    if (static_cast<int>(_s.visibilidad->status()) != _estadoMostrado) {
        construirCuerpo();
        return;
    }
    pintarCabecera();
}

void VisibilidadB2cScreen::alCambiarNegocio() {
    const auto& negocio = _s.negocio->negocio();
    // True when the business arrived after the body was built, or when the cards belong to another
    // business. _entregas can stand for the other cards because both layouts create it whenever
    // they create cards.
    const bool faltanTarjetas = negocio && (!_entregas || _idTarjetas != negocio->id);
    // _amplio is an optional: this asks whether a loaded body exists, not whether it is wide. In
    // the narrow layout it holds false and the test still passes.
    if (_amplio && faltanTarjetas) {
        construirCuerpo();
        return;
    }
    // Same business with new data: the existing cards receive it without a rebuild. In the loading
    // and error bodies the pointers are null, so the calls are skipped.
    if (negocio) {
        if (_entregas) {
            _entregas->setNegocio(*negocio);
        }
        if (_anticipos) {
            _anticipos->setNegocio(*negocio);
        }
        if (_mesas) {
            _mesas->setNegocio(*negocio);
        }
    }
    pintarCabecera();
}

// Discards the body and builds the one for the current status. It runs on construction, on a
// status change, when the cards no longer match the business and when the width crosses the wide
// limit.
void VisibilidadB2cScreen::construirCuerpo() {
    // Deletion is deferred because the call can start from a button inside this body, such as
    // "Reintentar". Hiding it first keeps the old and new bodies from being seen together.
    if (_cuerpo) {
        _cuerpo->hide();
        _cuerpo->deleteLater();
    }
    // These point into the body just discarded. Clearing them matters for the error and loading
    // bodies, which do not set them again: pintarCabecera, for one, returns early when _maestro is
    // null.
    _banda = nullptr;
    _maestro = nullptr;
    _iconoBanda = nullptr;
    _chipDomicilio = _chipRecoger = _chipTransferencia = nullptr;
    _panel = nullptr;
    _entregas = nullptr;
    _pagos = nullptr;
    _anticipos = nullptr;
    _mesas = nullptr;
    _amplio.reset();
    const VisibilidadB2cStatus status = _s.visibilidad->status();
    // Recorded for alCambiarVisibilidad, which compares it with the holder's status to choose
    // between a rebuild and a repaint.
    _estadoMostrado = static_cast<int>(status);

    if (status == VisibilidadB2cStatus::error) {
        _cuerpo = new QWidget;
        auto* v = new QVBoxLayout(_cuerpo);
        v->addStretch(1);
        auto* icono = new QLabel;
        icono->setPixmap(core::MaterialIcon("error_outline").pixmap(48, theme::color(Rol::peligroFuerte), 2));
        v->addWidget(icono, 0, Qt::AlignCenter);
        QLabel* titulo = etiquetaFormulario(QStringLiteral("No se pudo cargar App Korvel"), 16, core::FontWeight::bold,
                                            Rol::textoPrincipal, QStringLiteral("errorTitulo"));
        titulo->setAlignment(Qt::AlignCenter);
        v->addWidget(titulo);
        if (const auto& mensaje = _s.visibilidad->errorMessage()) {
            QLabel* detalle = etiquetaFormulario(*mensaje, 12, core::FontWeight::regular, Rol::textoSecundario,
                                                 QStringLiteral("errorDetalle"));
            detalle->setAlignment(Qt::AlignCenter);
            v->addWidget(detalle);
        }
        QPushButton* reintentar =
            botonEleccion(QStringLiteral("Reintentar"), QStringLiteral("reintentar"), Rol::primario);
        // Retrying is an action and not a choice, so the button must not stay pressed.
        reintentar->setCheckable(false);
        connect(reintentar, &QPushButton::clicked, this, [this] {
            if (const auto id = _idNegocio ? _idNegocio : resolverIdNegocio()) {
                (void)_s.visibilidad->cargar(*id);
            }
        });
        v->addWidget(reintentar, 0, Qt::AlignCenter);
        v->addStretch(1);
    } else if (status != VisibilidadB2cStatus::loaded || !_idNegocio) {
        // Also covers a loaded status without a business id, since the branch below dereferences
        // *_idNegocio.
        _cuerpo = cargando();
    } else {
        // Measured now and kept in _amplio; resizeEvent compares later widths with it, so a body
        // built before the screen has its final size is corrected then.
        const bool amplio = width() >= kAnchoMinimoAmplio;
        _amplio = amplio;
        _cuerpo = new QWidget;
        auto* v = new QVBoxLayout(_cuerpo);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(0);
        // Adding the header to this layout makes it a child of _cuerpo. The search for the segment
        // buttons further down depends on that.
        v->addWidget(cabeceraMaestra(amplio));
        auto reportar = [yo = QPointer<VisibilidadB2cScreen>(this)](std::function<QFuture<void>()> accion) {
            if (yo) {
                yo->reportarFallo(std::move(accion));
            }
        };
        _panel = new B2cCatalogoPanel(_s.visibilidad, *_idNegocio, amplio, reportar, _s.elegirHora);
        auto* paginas = new QStackedWidget;
        paginas->setObjectName(QStringLiteral("paginasAppKorvel"));
        paginas->addWidget(_panel);
        if (amplio) {
            paginas->addWidget(vistaConfiguracion(true, 0));
            // _vistaEscritorio belongs to the screen and not to the body, so the chosen view
            // survives a rebuild.
            paginas->setCurrentIndex(_vistaEscritorio);
            for (int i = 0; i < 2; ++i) {
                auto* b = _cuerpo->findChild<QPushButton*>(i == 0 ? QStringLiteral("segCatalogo")
                                                                  : QStringLiteral("segConfiguracion"));
                // pintarCabecera marks one segment and unmarks the other, which makes the two
                // buttons behave as an exclusive pair.
                connect(b, &QPushButton::clicked, this, [this, paginas, i] {
                    _vistaEscritorio = i;
                    paginas->setCurrentIndex(i);
                    pintarCabecera();
                });
            }
        } else {
            auto* pestanas = new QTabBar;
            pestanas->setObjectName(QStringLiteral("pestanasAppKorvel"));
            for (const char* t : {"Catálogo", "Entregas", "Pagos", "Reservas"}) {
                pestanas->addTab(QString::fromUtf8(t));
            }
            pestanas->setExpanding(true);
            pestanas->setDrawBase(false);
            pestanas->setStyleSheet(
                theme::hoja("QTabBar::tab { background: @superficie; color: @textoSecundario; border: none; "
                            "border-bottom: 2px solid transparent; padding: 10px 8px; font-weight: 600; }"
                            "QTabBar::tab:selected { color: @primario; border-bottom: 2px solid @primario; }"));
            v->addWidget(pestanas);
            // Tab and page share the same index: the panel is page 0 under "Catálogo", and pages 1
            // to 3 match "Entregas", "Pagos" and "Reservas". Reordering one list without the other
            // would open the wrong page.
            for (int pagina = 1; pagina <= 3; ++pagina) {
                paginas->addWidget(vistaConfiguracion(false, pagina));
            }
            connect(pestanas, &QTabBar::currentChanged, paginas, &QStackedWidget::setCurrentIndex);
        }
        v->addWidget(paginas, 1);
        pintarCabecera();
    }
    _raiz->addWidget(_cuerpo, 1);
    // A layout shows a widget added to a shown screen only on the next turn of the loop.
    _cuerpo->setVisible(true);
}

// Creates the band with the master switch and, in the wide layout, the segments and chips. It sets
// no state: pintarCabecera fills in colours, marks and texts afterwards. In the narrow layout the
// chip pointers stay null.
QWidget* VisibilidadB2cScreen::cabeceraMaestra(bool amplio) {
    auto* contenedor = new QWidget;
    auto* v = new QVBoxLayout(contenedor);
    v->setContentsMargins(12, 12, 12, 4);
    v->setSpacing(8);
    _banda = new QFrame;
    _banda->setObjectName(QStringLiteral("bandaMaestra"));
    auto* h = new QHBoxLayout(_banda);
    h->setContentsMargins(14, 10, 10, 10);
    _iconoBanda = new QLabel;
    _iconoBanda->setFixedSize(32, 32);
    h->addWidget(_iconoBanda);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    textos->addWidget(
        etiquetaFormulario(QStringLiteral("Vender con Korvel"), 15, core::FontWeight::bold, Rol::textoPrincipal));
    textos->addWidget(
        etiquetaFormulario(QStringLiteral("Interruptor maestro: si lo apagas, tu negocio no aparece en Marevia."), 12,
                           core::FontWeight::regular, Rol::textoSecundario));
    h->addLayout(textos, 1);
    _maestro = new ToggleSwitch;
    _maestro->setObjectName(QStringLiteral("interruptorMaestro"));
    // Connected to clicked, which setChecked does not emit, so repainting the switch from the
    // state does not start another save.
    connect(_maestro, &ToggleSwitch::clicked, this, &VisibilidadB2cScreen::cambiarMaestro);
    h->addWidget(_maestro);
    v->addWidget(_banda);
    if (amplio) {
        auto* fila = new QHBoxLayout;
        fila->setSpacing(8);
        fila->addWidget(segmento(QStringLiteral("Catálogo en App"), QStringLiteral("segCatalogo")));
        fila->addWidget(segmento(QStringLiteral("Configuración Korvel"), QStringLiteral("segConfiguracion")));
        fila->addStretch(1);
        _chipDomicilio = chip(QStringLiteral("chipDomicilio"));
        _chipRecoger = chip(QStringLiteral("chipRecoger"));
        _chipTransferencia = chip(QStringLiteral("chipTransferencia"));
        fila->addWidget(_chipDomicilio);
        fila->addWidget(_chipRecoger);
        fila->addWidget(_chipTransferencia);
        v->addLayout(fila);
    }
    return contenedor;
}

QWidget* VisibilidadB2cScreen::vistaConfiguracion(bool amplio, int pagina) {
    const auto& negocio = _s.negocio ? _s.negocio->negocio() : std::nullopt;
    // Without a business there is nothing to put in the cards. The placeholder is replaced when
    // the business arrives, because alCambiarNegocio then finds the cards missing and rebuilds.
    if (!negocio) {
        return amplio ? cargando() : new QWidget;
    }
    _idTarjetas = negocio->id;
    // Creates a card by number and stores its pointer as it does: 1 delivery, 2 payments, 3
    // deposits, and any other value tables, which the calls below write as 4.
    const auto crear = [&](int cual) -> QWidget* {
        switch (cual) {
        case 1:
            return _entregas = new B2cEntregasEnvioCard(_s.negocio, _s.settings, *negocio);
        case 2: {
            std::optional<QString> telefono;
            if (_s.perfil && _s.perfil->profile()) {
                telefono = _s.perfil->profile()->telefono;
            }
            return _pagos = new B2cPagosTransferenciaCard(_s.negocio, negocio, telefono);
        }
        case 3:
            return _anticipos = new B2cAnticiposReservasCard(_s.negocio, _s.modulos, *negocio, _s.abrirHorarios);
        default:
            return _mesas = new B2cReservasMesaCard(_s.negocio, *negocio);
        }
    };
    auto* contenido = new QWidget;
    auto* fila = new QHBoxLayout(contenido);
    fila->setContentsMargins(16, 16, 16, 16);
    fila->setSpacing(16);
    if (amplio) {
        // Two columns of 500, the gap of 16 and the side margins of 32 add up to 1048, so both fit
        // at full width within 1080.
        contenido->setMaximumWidth(1080);
        QWidget* izquierda = enColumna({crear(1), crear(4)});
        QWidget* derecha = enColumna({crear(2), crear(3)});
        izquierda->setMaximumWidth(500);
        derecha->setMaximumWidth(500);
        fila->addStretch(1);
        fila->addWidget(izquierda, 1);
        fila->addWidget(derecha, 1);
        fila->addStretch(1);
    } else {
        // Three narrow pages hold four cards: pages 1 and 2 show one each, and page 3 puts
        // deposits above tables.
        fila->addWidget(pagina == 3 ? enColumna({crear(3), crear(4)}) : enColumna({crear(pagina)}));
    }
    return areaDesplazable(contenido, amplio ? QStringLiteral("configuracionAppKorvel")
                                             : QStringLiteral("paginaAppKorvel_%1").arg(pagina));
}

// Brings the header in line with the holders and changes no data, so it can be called after any
// signal. It does nothing when the body on view has no header.
void VisibilidadB2cScreen::pintarCabecera() {
    if (!_maestro) {
        return;
    }
    const bool publicado = _s.visibilidad->negocioPublicado();
    // Sets the switch to the stored value. This is also what takes back a click whose save failed.
    _maestro->setChecked(publicado);
    _banda->setStyleSheet(QStringLiteral("#bandaMaestra { background: %1; border: 1px solid %2; border-radius: 14px; }")
                              .arg(theme::css(publicado ? Rol::exitoFondo : Rol::superficie),
                                   theme::css(publicado ? Rol::exitoBorde : Rol::borde)));
    _iconoBanda->setPixmap(
        core::MaterialIcon("storefront").pixmap(28, theme::color(publicado ? Rol::exitoFuerte : Rol::textoTenue), 2));
    // The segments exist in the wide layout only and are created together, so finding the first is
    // enough to use the second. Setting both also restores the mark when the active one is clicked
    // and unchecks itself.
    if (auto* catalogo = _cuerpo->findChild<QPushButton*>(QStringLiteral("segCatalogo"))) {
        catalogo->setChecked(_vistaEscritorio == 0);
        _cuerpo->findChild<QPushButton*>(QStringLiteral("segConfiguracion"))->setChecked(_vistaEscritorio == 1);
    }
    const auto& negocio = _s.negocio ? _s.negocio->negocio() : std::nullopt;
    // The three chips are created together, so one test covers them. They stay hidden until there
    // is a business to describe.
    if (_chipDomicilio) {
        _chipDomicilio->setVisible(negocio.has_value());
        _chipRecoger->setVisible(negocio.has_value());
        _chipTransferencia->setVisible(negocio.has_value());
        if (negocio) {
            pintarChip(_chipDomicilio,
                       negocio->b2cDomicilioHabilitado ? QStringLiteral("Domicilio: ON")
                                                       : QStringLiteral("Domicilio: OFF"),
                       negocio->b2cDomicilioHabilitado);
            // With pickup on, the chip shows the margin instead of "ON": 20 minutes gives
            // "Recoger: 20m".
            pintarChip(_chipRecoger,
                       negocio->b2cRecogerHabilitado
                           ? QStringLiteral("Recoger: %1m").arg(negocio->b2cMargenRecogerMinutos)
                           : QStringLiteral("Recoger: OFF"),
                       negocio->b2cRecogerHabilitado);
            const bool transferencia = negocio->tieneTransferenciaConfigurada();
            pintarChip(_chipTransferencia,
                       transferencia ? QStringLiteral("Transferencia: ON") : QStringLiteral("Transferencia: OFF"),
                       transferencia);
        }
    }
}

void VisibilidadB2cScreen::cambiarMaestro(bool publicado) {
    if (!_idNegocio) {
        return;
    }
    // A copy for the callback, so the reload concerns the business that was switched even if
    // _idNegocio has changed meanwhile.
    const QString id = *_idNegocio;
    QPointer<VisibilidadB2cScreen> yo(this);
    alTerminarFuturo(this, _s.visibilidad->toggleNegocio(id, publicado), [yo, id](const std::optional<QString>& error) {
        if (!yo) {
            return;
        }
        // The click has already moved the switch, so on failure the header is repainted from the
        // state before the message is shown. On success the business is loaded again through its
        // own holder.
        if (error) {
            yo->pintarCabecera();
            SnackBar::show(yo, kFalloCambio, SnackBar::Kind::error);
            return;
        }
        if (yo->_s.negocio) {
            (void)yo->_s.negocio->cargarNegocio(id);
        }
    });
}

} // namespace korvel::ui
