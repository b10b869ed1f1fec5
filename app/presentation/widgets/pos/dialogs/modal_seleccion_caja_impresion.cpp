/*
 * Turns the cash stations and loose printers into tappable tiles and returns the printers the user
 * picks. tilesDestinosImpresion works out titles, states and messages from plain data; the widget
 * draws them and rebuilds the whole list when the provider reports a change. The answer travels by
 * two routes: elegir writes the printers into a struct shared with show, and the sheet's boolean
 * result says whether that struct counts. The write therefore has to come before the sheet
 * finishes. A close without a pick gives an empty, cancelled result.
 */
#include "app/presentation/widgets/pos/dialogs/modal_seleccion_caja_impresion.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/modal_adaptable.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QFontMetrics>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace korvel::ui {

using domain::PrinterConfig;
using domain::PrinterType;

namespace {

QString css(const QColor& c) {
    return c.name(QColor::HexRgb);
}

// Falls back to the stored copy when no live record matches, so a destination keeps its tile even
// if its printer has gone from the current list.
PrinterConfig registroVivo(const std::vector<PrinterConfig>& printers, const PrinterConfig& p) {
    return buscarImpresoraViva(printers, p).value_or(p);
}

// The remote flag only alters the USB and Bluetooth lines; a network printer shows its address
// either way. A missing or empty device name becomes "PC POS", so the remote text does not end in
// a bare separator.
QString lineaTipo(const PrinterConfig& p, bool remota) {
    const QString host = p.deviceName && !p.deviceName->isEmpty() ? *p.deviceName : QStringLiteral("PC POS");
    switch (p.type) {
    case PrinterType::network:
        return QStringLiteral("Red LAN (%1)").arg(p.address);
    case PrinterType::usb:
        return remota ? QStringLiteral("USB Remota (por internet) · ") + host : QStringLiteral("USB Local");
    case PrinterType::bluetooth:
        return remota ? QStringLiteral("BT Remota (por internet) · ") + host : QStringLiteral("Bluetooth Local");
    }
    return {};
}

// Collects the names for the detail line and the online subset that a tap will print to. Either
// predicate may be empty: without enLinea the printers count as offline, without remota as local.
TileDestinoImpresion tile(const QString& titulo, const QString& sinConexion, const std::vector<PrinterConfig>& lista,
                          const std::function<bool(const PrinterConfig&)>& enLinea,
                          const std::function<bool(const PrinterConfig&)>& remota) {
    TileDestinoImpresion t;
    t.titulo = titulo;
    t.mensajeSinConexion = sinConexion;
    QStringList nombres;
    for (const PrinterConfig& p : lista) {
        nombres << p.name;
        if (enLinea && enLinea(p)) {
            t.impresorasEnLinea.push_back(p);
        }
    }
    // front() below needs at least one printer. An empty station gets only its title and message,
    // and with enLinea still false a tap on it shows that message.
    if (lista.empty()) {
        return t;
    }
    // The reference printer speaks for the whole tile, deciding esRed and the offline wording. An
    // online one is preferred, so a station with USB printer A offline and network printer B
    // online is drawn as a network tile.
    const PrinterConfig& referencia = t.impresorasEnLinea.empty() ? lista.front() : t.impresorasEnLinea.front();
    const QString tipo =
        lista.size() == 1
            ? lineaTipo(referencia, remota && remota(referencia))
            : QStringLiteral("%1/%2 impresoras en línea").arg(t.impresorasEnLinea.size()).arg(lista.size());
    // Two printers named A and B with only B online give "A, B · 1/2 impresoras en línea"; a lone
    // local USB printer A gives "A · USB Local".
    t.detalle = nombres.join(QStringLiteral(", ")) + QStringLiteral(" · ") + tipo;
    t.enLinea = !t.impresorasEnLinea.empty();
    t.esRed = referencia.type == PrinterType::network;
    // One online printer is enough for the tile to count as online. When none is, the first
    // printer's type picks the wording: lost connection for a network printer, PC switched off for
    // USB or Bluetooth.
    t.estado = t.enLinea ? QStringLiteral("🟢 En línea")
                         : (t.esRed ? QStringLiteral("🔴 Sin conexión") : QStringLiteral("🔴 PC apagada"));
    return t;
}

QString entreComillas(const QString& nombre) {
    return u'"' + nombre + u'"';
}

} // namespace

std::vector<TileDestinoImpresion> tilesDestinosImpresion(const DestinosCajaResueltos& destinos,
                                                         const std::vector<PrinterConfig>& printers,
                                                         const std::function<bool(const PrinterConfig&)>& enLinea,
                                                         const std::function<bool(const PrinterConfig&)>& remota) {
    std::vector<TileDestinoImpresion> out;
    for (const domain::EstacionCaja& caja : destinos.estaciones) {
        std::vector<PrinterConfig> lista;
        for (const PrinterConfig& p : caja.impresorasActivas()) {
            lista.push_back(registroVivo(printers, p));
        }
        QString mensaje;
        // The size is tested first because one address and port cannot stand for several printers.
        // The emptiness test in the next branch protects front(), which leaves a station with no
        // active printers to the last message.
        if (lista.size() > 1) {
            mensaje = QStringLiteral("Las impresoras de %1 están desconectadas o sin respuesta.")
                          .arg(entreComillas(caja.nombre));
        } else if (!lista.empty() && lista.front().type == PrinterType::network) {
            mensaje = QStringLiteral("La impresora de red de %1 no responde (%2:%3).")
                          .arg(entreComillas(caja.nombre), lista.front().address)
                          .arg(lista.front().port);
        } else {
            mensaje = QStringLiteral("La PC de %1 está apagada. No se enviará a cola.").arg(entreComillas(caja.nombre));
        }
        out.push_back(tile(caja.nombre, mensaje, lista, enLinea, remota));
    }
    for (const PrinterConfig& suelta : destinos.impresoras) {
        const PrinterConfig p = registroVivo(printers, suelta);
        const QString mensaje =
            p.type == PrinterType::network
                ? QStringLiteral("La impresora de red %1 no responde (%2:%3).")
                      .arg(entreComillas(p.name), p.address)
                      .arg(p.port)
                : QStringLiteral("La PC de %1 está apagada. No se enviará a cola.").arg(entreComillas(p.name));
        out.push_back(tile(p.name, mensaje, {p}, enLinea, remota));
    }
    return out;
}

// Builds the fixed frame once; the tiles come from reconstruir, which uses _imprimir,
// _contenedorLista, _lista and _scroll and so must run last. eleccion is the struct that show
// reads after the sheet closes.
ModalSeleccionCajaImpresion::ModalSeleccionCajaImpresion(PrintersProvider* printers, const QString& documento,
                                                         std::shared_ptr<DestinoImpresionResult> eleccion,
                                                         QWidget* parent)
    : QWidget(parent), _printers(printers), _eleccion(std::move(eleccion)) {
    setObjectName(QStringLiteral("ModalSeleccionCajaImpresion"));
    setStyleSheet(theme::hoja("#ModalSeleccionCajaImpresion { background: @superficie; }"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(22, 20, 22, 18);
    col->setSpacing(14);

    auto* cabecera = new QHBoxLayout;
    auto* icono = new QLabel(this);
    icono->setPixmap(core::MaterialIcon("print").pixmap(28, core::brand::primary));
    cabecera->addWidget(icono, 0, Qt::AlignTop);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    auto* titulo = new QLabel(QStringLiteral("¿Dónde imprimir?"), this);
    titulo->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: bold; color: %1;").arg(css(core::brand::text)));
    textos->addWidget(titulo);
    if (!documento.trimmed().isEmpty()) {
        auto* sub = new QLabel(this);
        sub->setObjectName(QStringLiteral("documentoImpresion"));
        sub->setStyleSheet(QStringLiteral("font-size: 13px; color: %1;").arg(css(core::brand::textSecondary)));
        sub->setText(QFontMetrics(sub->font()).elidedText(documento.trimmed(), Qt::ElideRight, 300));
        sub->setToolTip(documento.trimmed());
        textos->addWidget(sub);
    }
    cabecera->addLayout(textos, 1);
    auto* etiquetaImprimir = new QLabel(QStringLiteral("Imprimir"), this);
    etiquetaImprimir->setStyleSheet(
        QStringLiteral("font-size: 14px; font-weight: bold; color: %1;").arg(css(core::brand::text)));
    cabecera->addWidget(etiquetaImprimir, 0, Qt::AlignVCenter);
    _imprimir = new ToggleSwitch(this);
    _imprimir->setObjectName(QStringLiteral("interruptorImprimir"));
    // Set before toggled is connected, so the initial state starts no animation.
    _imprimir->setChecked(true);
    cabecera->addWidget(_imprimir, 0, Qt::AlignVCenter);
    col->addLayout(cabecera);

    _contenedorLista = new QWidget(this);
    _lista = new QVBoxLayout(_contenedorLista);
    _lista->setContentsMargins(0, 0, 0, 0);
    _lista->setSpacing(8);
    _opacidad = new QGraphicsOpacityEffect(_contenedorLista);
    _opacidad->setOpacity(1.0);
    _contenedorLista->setGraphicsEffect(_opacidad);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(_contenedorLista);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    _scroll = scroll;
    col->addWidget(scroll, 1);

    _sinImprimir = new QPushButton(QStringLiteral("Continuar sin imprimir"), this);
    _sinImprimir->setObjectName(QStringLiteral("continuarSinImprimir"));
    _sinImprimir->setMinimumHeight(44);
    theme::aplicarEstilo(_sinImprimir, theme::Estilo::botonPrimario);
    // Its room is kept while hidden, so the card does not jump when the switch goes off.
    QSizePolicy reservado = _sinImprimir->sizePolicy();
    reservado.setRetainSizeWhenHidden(true);
    _sinImprimir->setSizePolicy(reservado);
    _sinImprimir->setVisible(false);
    col->addWidget(_sinImprimir);

    // Switching off has to block the tiles twice: mouse transparency stops taps, while keyboard
    // focus needs its own change or Tab and Space would still press them. No start value is set,
    // so the fade continues from the current opacity, for instance from 0.7 if toggled back
    // halfway.
    connect(_imprimir, &ToggleSwitch::toggled, this, [this](bool activo) {
        auto* animacion = new QPropertyAnimation(_opacidad, "opacity", this);
        animacion->setDuration(160);
        animacion->setEndValue(activo ? 1.0 : 0.4);
        animacion->start(QAbstractAnimation::DeleteWhenStopped);
        _contenedorLista->setAttribute(Qt::WA_TransparentForMouseEvents, !activo);
        for (QPushButton* t : _tiles) {
            t->setFocusPolicy(activo ? Qt::StrongFocus : Qt::NoFocus);
        }
        _sinImprimir->setVisible(!activo);
    });
    connect(_sinImprimir, &QPushButton::clicked, this, [this] { cerrar(false); });
    if (_printers) {
        connect(_printers, &PrintersProvider::changed, this, &ModalSeleccionCajaImpresion::reconstruir);
        // After the first frame: probe the printers so the tiles show whether they answer.
        QTimer::singleShot(0, this, [this] {
            if (_printers && isVisible()) {
                _printers->verificarEstadoImpresorasRed();
            }
        });
    }
    reconstruir();
}

// Replaces all tiles from the provider's current state instead of patching them. It runs at
// construction and on each changed signal, so button pointers obtained from tiles() are good only
// until the next change.
void ModalSeleccionCajaImpresion::reconstruir() {
    for (QPushButton* t : _tiles) {
        // Deferred deletion keeps a button valid if the rebuild happens while that button is still
        // delivering a signal.
        t->deleteLater();
    }
    _tiles.clear();
    if (!_printers) {
        return;
    }
    const PrintersProvider* printers = _printers;
    const auto todas = printers->printers();
    const auto destinos = resolverDestinosDisponibles(printers->cajas(), printers->cocinas(), todas);
    const auto tiles = tilesDestinosImpresion(
        destinos, todas, [printers](const PrinterConfig& p) { return printers->isPrinterOnline(p); },
        [printers](const PrinterConfig& p) { return printers->isPrinterRemote(p); });
    for (const TileDestinoImpresion& t : tiles) {
        auto* boton = new QPushButton(_contenedorLista);
        boton->setObjectName(QStringLiteral("tileDestino"));
        boton->setMinimumHeight(68);
        boton->setCursor(Qt::PointingHandCursor);
        // A rebuild while the switch is off must not bring back focusable tiles, so the policy
        // follows the switch here as well as in its handler.
        boton->setFocusPolicy(_imprimir->isChecked() ? Qt::StrongFocus : Qt::NoFocus);
        const QColor tono = t.enLinea ? core::brand::primary : core::brand::textSecondary;
        const core::MaterialIcon icono = !t.enLinea ? core::MaterialIcon("print_disabled")
                                         : t.esRed  ? core::MaterialIcon("lan")
                                                    : core::MaterialIcon("print");
        boton->setIcon(icono.icon(26, tono));
        boton->setIconSize(QSize(26, 26));
        auto* fila = new QHBoxLayout(boton);
        // The 50 pixel left margin clears the button's own icon: 14 of style padding plus 26 of
        // icon reach 40, leaving about 10 as a gap.
        fila->setContentsMargins(50, 8, 14, 8);
        auto* textos = new QVBoxLayout;
        textos->setSpacing(2);
        auto* titulo = new QLabel(t.titulo, boton);
        titulo->setStyleSheet(QStringLiteral("font-size: 14px; font-weight: bold; color: %1; background: transparent;")
                                  .arg(css(t.enLinea ? core::brand::text : core::brand::textSecondary)));
        auto* detalle = new QLabel(t.detalle, boton);
        detalle->setWordWrap(true);
        detalle->setMaximumHeight(QFontMetrics(detalle->font()).lineSpacing() * 2 + 2);
        detalle->setStyleSheet(QStringLiteral("font-size: 12px; color: %1; background: transparent;")
                                   .arg(css(core::brand::textSecondary)));
        textos->addWidget(titulo);
        textos->addWidget(detalle);
        fila->addLayout(textos, 1);
        auto* estado = new QLabel(t.estado, boton);
        estado->setObjectName(QStringLiteral("estadoDestino"));
        estado->setStyleSheet(QStringLiteral("font-size: 12px; font-weight: bold; color: %1; background: transparent;")
                                  .arg(css(t.enLinea ? core::brand::success : core::brand::danger)));
        fila->addWidget(estado, 0, Qt::AlignVCenter);
        for (QLabel* l : {titulo, detalle, estado}) {
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
        boton->setStyleSheet(QStringLiteral("QPushButton#tileDestino { background: %1; border: 1px solid %2; "
                                            "border-radius: 14px; text-align: left; padding-left: 14px; }")
                                 .arg(css(t.enLinea ? core::brand::neutralFill : core::brand::pageBackground),
                                      css(core::brand::neutralBorder)));
        // t is captured by copy because the tiles vector ends with this call. The handler thus
        // acts on the state the tile displays, not on a newer one.
        connect(boton, &QPushButton::clicked, this, [this, t] { elegir(t); });
        _lista->addWidget(boton);
        _tiles.push_back(boton);
    }
    // A few destinations show whole; a long list scrolls.
    _scroll->setMinimumHeight(std::min(_contenedorLista->sizeHint().height(), 360));
}

void ModalSeleccionCajaImpresion::elegir(const TileDestinoImpresion& t) {
    if (!_imprimir->isChecked()) {
        return;
    }
    // An offline destination keeps the modal open, so the user can read why and pick another.
    if (!t.enLinea) {
        SnackBar::show(this, t.mensajeSinConexion, SnackBar::Kind::warning);
        return;
    }
    // Must precede cerrar: finishing the sheet lets the continuation in show read this struct. All
    // online printers of the tile are stored, and false marks the choice as not cancelled.
    if (_eleccion) {
        *_eleccion = {t.impresorasEnLinea, false};
    }
    cerrar(true);
}

// Does nothing when the widget is not inside a BottomSheet, for example when it is built on its
// own.
void ModalSeleccionCajaImpresion::cerrar(bool elegido) {
    if (BottomSheet* hoja = BottomSheet::of(this)) {
        hoja->finish(elegido);
    }
}

QFuture<DestinoImpresionResult> ModalSeleccionCajaImpresion::show(QWidget* contexto, PrintersProvider* printers,
                                                                  const QString& documento) {
    // Starts out as cancelled with no printers. The modal and the continuation share ownership, so
    // the struct is still there if the modal is destroyed before the result is read.
    auto eleccion = std::make_shared<DestinoImpresionResult>(DestinoImpresionResult{{}, true});
    auto* modal = new ModalSeleccionCajaImpresion(printers, documento, eleccion);
    BottomSheet* hoja = abrirModalAdaptable(contexto, modal);
    return hoja->result().then([eleccion](const QVariant& v) {
        // A result without a value and the explicit false from "Continuar sin imprimir" both end
        // as cancelled; only true makes the stored choice count.
        return v.isValid() && v.toBool() ? *eleccion : DestinoImpresionResult{{}, true};
    });
}

} // namespace korvel::ui
