/*
 * Shows what is happening at an occupied table and runs the actions offered on it. An opener picks
 * one sale and places the sheet, which rereads that sale by id and rebuilds its whole content for
 * each state: loading, error, active order or table without a sale. Buttons lead to confirmations
 * and then to service calls whose results come back asynchronously, so callbacks hold guarded
 * pointers to sheet and page plus copies of the table and sale. A flow that leaves the page closes
 * the sheet first and then hands the page its result. The quick state menu works on the page
 * alone, without a sheet.
 */
#include "app/presentation/screens/mesas/mesa_ocupada_sheet.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/montos.h"
#include "app/domain/services/paquete_display_helper.h"
#include "app/presentation/providers/mesas_provider.h"
#include "app/presentation/screens/mesas/hoja_opciones.h"
#include "app/presentation/screens/mesas/mesas_dialogos.h"
#include "app/presentation/screens/mesas/modal_propina_mesa.h"
#include "app/presentation/screens/mesas/selector_mesas_page.h"
#include "app/presentation/widgets/modal_adaptable.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace korvel::ui {

using domain::EstadoPedido;
using domain::EstadoVenta;
using domain::Mesa;
using domain::Venta;

namespace {

// Amber marks cleaning, line notes and forced release; green marks charging and freeing a table;
// blue marks ordinary actions; red marks an occupied table, errors and cancelling. The icon, text
// and button of one state share a constant, so a change here moves them together.
const QColor kAmbar = theme::color(theme::Rol::aviso);
const QColor kVerde = core::brand::success;
const QColor kAzul = core::brand::primaryLight;
const QColor kRojo = core::brand::danger;

// Builds both button styles from one colour. With relleno the colour fills the button and icon and
// text are inverted; without it the colour goes to icon, text and border, which is why %1 stands
// twice in that sheet and a single arg fills both. The object name is how a button is told apart,
// as two footer variants share the name "agregarMas".
QPushButton* botonPie(const QString& nombre, const QString& texto, core::MaterialIcon icono, const QColor& color,
                      bool relleno) {
    auto* b = new QPushButton(texto);
    b->setObjectName(nombre);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(46);
    b->setIcon(icono.icon(20, relleno ? theme::color(theme::Rol::textoInverso) : color));
    b->setStyleSheet(relleno ? theme::hoja("QPushButton { background: %1; color: @textoInverso; border: none; "
                                           "border-radius: 12px; font-size: 15px; font-weight: bold; }")
                                   .arg(color.name())
                             : theme::hoja("QPushButton { background: @superficie; color: %1; border: 1px solid %1; "
                                           "border-radius: 12px; font-size: 14px; font-weight: 600; }")
                                   .arg(color.name()));
    return b;
}

// The style sheet holds bare declarations and ends in a semicolon because callers append more to
// it, such as the border of a badge or the italics of a note. Adding a selector or dropping the
// semicolon here would break those joined strings.
QLabel* texto(const QString& t, int puntos, core::FontWeight peso, const QColor& color) {
    auto* l = new QLabel(t);
    l->setFont(core::AppFonts::font(puntos, peso));
    l->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    return l;
}

QString comillas(const QString& t) {
    return u'"' + t + u'"';
}

// Paid but not yet delivered is what counts as waiting for cleaning: the bill is settled and the
// table is still held by the order. No sale gives false, so a table without an order never takes
// this path, whatever its stored status says.
bool esperandoLimpieza(const std::optional<Venta>& v) {
    return v && v->estadoVenta == EstadoVenta::pagada && v->estadoPedido != EstadoPedido::entregado;
}

// Accepts null because callers pass guarded page pointers that may have been cleared while a
// service call was running. In that case the message is dropped, as there is nowhere left to show
// it.
void avisar(QWidget* donde, const QString& t, SnackBar::Kind tipo) {
    if (donde != nullptr) {
        SnackBar::show(donde, t, tipo, 4000);
    }
}

// A confirmation whose buttons the flow names ("Volver", "Cancelar").
void confirmar(QWidget* anchor, const QString& titulo, const QString& cuerpo, const QString& accion,
               const QColor& color, std::function<void()> si, const QString& volver = QStringLiteral("Volver")) {
    confirmarMesas(anchor, titulo, cuerpo, accion, color, std::move(si), volver);
}

} // namespace

// Picks the one sale the sheet will work on when several are active. A sale pending payment wins
// over a paid one, and a paid one over the rest; within a group the first in the given order wins.
// With a paid sale A followed by a pending sale B the result is B, so the bill still open is the
// one shown. An empty list gives no value, which puts the sheet in its mode without an order.
std::optional<Venta> ventaMostrada(const std::vector<Venta>& activas) {
    for (const auto& v : activas) {
        if (v.estadoVenta == EstadoVenta::pendientePago) {
            return v;
        }
    }
    for (const auto& v : activas) {
        if (v.estadoVenta == EstadoVenta::pagada) {
            return v;
        }
    }
    return activas.empty() ? std::nullopt : std::optional(activas.front());
}

// Works out what cancelling means in cash. The wallet part is taken off what was paid and the rest
// never drops below zero: 200 paid with 50 from the wallet leaves 150 in cash, and 200 paid with
// 250 recorded as wallet leaves 0. A cash refund is asked for only when the sale is paid, is not
// scheduled and that cash part is above zero.
ReembolsoCancelacion reembolsoCancelacion(const Venta& venta) {
    ReembolsoCancelacion r;
    r.pagada = venta.estadoVenta == EstadoVenta::pagada;
    r.agendada = venta.tipoEntrega == domain::TipoEntrega::agendar;
    r.montoPagado = venta.montoPagado;
    r.parteBilletera = venta.montoBilletera > 0 ? venta.montoBilletera : 0.0;
    r.efectivo = std::max(0.0, r.montoPagado - r.parteBilletera);
    // compararMontos is used in place of a plain comparison, so this test follows the same rule
    // for amounts as the later one in cancelarAutorizado. The two must stay alike, or the
    // confirmation would announce a refund that the activity log does not record, or the reverse.
    r.requiereReembolso = !r.agendada && r.pagada && core::compararMontos(r.efectivo, 0.0) > 0;
    return r;
}

// Administrators and cashiers may start a cancellation; this does not mean that a cashier may
// finish one. cancelarPedido sends a requester who is not an administrator through autorizarAdmin
// before anything is cancelled.
bool puedeCancelarPedidoMesa(const SolicitanteMesa& solicitante) {
    return solicitante.esAdmin() || solicitante.rol == domain::UserRole::cajero;
}

// --- the lines

MesaItemsComandaList::MesaItemsComandaList(const std::vector<domain::DetalleVentaDraft>& lineas, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("MesaItemsComandaList"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // An empty order ends the constructor here, with a centred message between two stretches and
    // no header, count or scroll area. Code that looks up those children by name must allow for
    // their absence.
    if (lineas.empty()) {
        v->addStretch();
        auto* icono = new QLabel;
        icono->setPixmap(core::MaterialIcon("receipt_long").pixmap(40, core::brand::textSecondary));
        v->addWidget(icono, 0, Qt::AlignCenter);
        auto* nada = texto(QStringLiteral("No hay productos registrados en la comanda"), 14, core::FontWeight::medium,
                           core::brand::textSecondary);
        nada->setObjectName(QStringLiteral("comandaVacia"));
        v->addWidget(nada, 0, Qt::AlignCenter);
        v->addStretch();
        return;
    }
    // Counts units, not lines: one line of 2 and one line of 1 give 3, shown as "3 artículos". The
    // singular word is used only when the sum is exactly 1.
    int articulos = 0;
    for (const auto& l : lineas) {
        articulos += l.cantidad;
    }
    auto* cabecera = new QHBoxLayout;
    cabecera->setContentsMargins(16, 8, 16, 8);
    auto* icono = new QLabel;
    icono->setPixmap(core::MaterialIcon("receipt_long").pixmap(18, core::brand::textSecondary));
    cabecera->addWidget(icono);
    cabecera->addWidget(texto(QStringLiteral("Comanda de la mesa"), 14, core::FontWeight::bold, core::brand::text));
    cabecera->addStretch();
    auto* chip = texto(QStringLiteral("%1 %2").arg(articulos).arg(articulos == 1 ? QStringLiteral("artículo")
                                                                                 : QStringLiteral("artículos")),
                       12, core::FontWeight::bold, kAzul);
    chip->setObjectName(QStringLiteral("chipArticulos"));
    // setStyleSheet replaces the whole sheet, so the text colour set by texto is read back and
    // kept in front of the new declarations. The badges and notes further down are extended in the
    // same way.
    chip->setStyleSheet(chip->styleSheet() + QStringLiteral(" background: %1; border-radius: 10px; padding: 2px 10px;")
                                                 .arg(core::brand::neutralFill.name()));
    cabecera->addWidget(chip);
    v->addLayout(cabecera);
    auto* division = new QFrame;
    division->setFrameShape(QFrame::HLine);
    division->setStyleSheet(QStringLiteral("color: %1;").arg(core::brand::neutralBorder.name()));
    v->addWidget(division);

    auto* area = new QScrollArea;
    // Lets the scroll area stretch its content to the available width, so titles with word wrap
    // break at the edge of the sheet instead of forcing a horizontal scroll.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    auto* cuerpo = new QWidget;
    cuerpo->setObjectName(QStringLiteral("lineasComanda"));
    // The id selector limits the background to this container. A bare declaration would be
    // inherited by the labels and rows inside it.
    cuerpo->setStyleSheet(theme::hoja("#lineasComanda { background: @superficie; }"));
    auto* filas = new QVBoxLayout(cuerpo);
    filas->setContentsMargins(16, 0, 16, 0);
    filas->setSpacing(0);
    // The loop goes by index because the separator below needs to know whether another line
    // follows.
    for (std::size_t i = 0; i < lineas.size(); ++i) {
        const auto& l = lineas[i];
        // The helper splits quantity, title and options of the line, so packages and plain
        // products go through the same row layout. The quantity is drawn in the badge, which is
        // why the title is asked for without it.
        const auto display =
            domain::PaqueteDisplayHelper::fromOpcionesMap(l.cantidad, l.nombreProducto, l.nombreVariante, l.opciones);
        auto* fila = new QWidget;
        fila->setObjectName(QStringLiteral("lineaComanda"));
        auto* h = new QHBoxLayout(fila);
        h->setContentsMargins(0, 10, 0, 10);
        h->setSpacing(10);
        auto* badge = texto(display.badgeCantidad(), 13, core::FontWeight::extraBold, kAzul);
        badge->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
        badge->setMinimumWidth(34);
        h->addWidget(badge, 0, Qt::AlignTop);
        auto* medio = new QVBoxLayout;
        medio->setSpacing(2);
        auto* titulo = texto(display.tituloSinCantidad(), 14, core::FontWeight::semiBold, core::brand::text);
        titulo->setWordWrap(true);
        medio->addWidget(titulo);
        // The extra label and the options are gathered first and joined into one small text, so a
        // line without either gets no empty label and no gap under its title.
        QStringList detalles;
        if (const auto extra = display.etiquetaExtraUi()) {
            detalles << *extra;
        }
        for (const auto& o : display.todasLasOpciones()) {
            detalles << o.formatLabel(false, QStringLiteral("×"));
        }
        if (!detalles.isEmpty()) {
            auto* d =
                texto(detalles.join(QStringLiteral(" · ")), 12, core::FontWeight::regular, core::brand::textSecondary);
            d->setWordWrap(true);
            medio->addWidget(d);
        }
        // A note holding only spaces is treated like no note. The text is trimmed again when
        // shown, since the test does not change the stored value.
        if (l.notas && !l.notas->trimmed().isEmpty()) {
            auto* nota = texto(QStringLiteral("✎ ") + l.notas->trimmed(), 12, core::FontWeight::medium, kAmbar);
            nota->setObjectName(QStringLiteral("notaLinea"));
            nota->setStyleSheet(nota->styleSheet() + QStringLiteral(" font-style: italic;"));
            nota->setWordWrap(true);
            medio->addWidget(nota);
        }
        medio->addStretch();
        h->addLayout(medio, 1);
        auto* derecha = new QVBoxLayout;
        derecha->setSpacing(0);
        // The amount is the stored subtotal of the line and is not recomputed from unit price and
        // quantity. Change the price calculation where the line is made, not here.
        auto* importe = texto(core::formatMoney(l.subtotal), 14, core::FontWeight::bold, core::brand::text);
        importe->setObjectName(QStringLiteral("importeLinea"));
        importe->setAlignment(Qt::AlignRight);
        derecha->addWidget(importe);
        // The unit price is worth showing only when it can differ from the amount above it. A line
        // of 3 at 50 shows its subtotal and "c/u" with the 50; a line of 1 shows the subtotal
        // alone.
        if (l.cantidad > 1) {
            auto* unidad = texto(QStringLiteral("(%1 c/u)").arg(core::formatMoney(l.precioUnitario)), 11,
                                 core::FontWeight::regular, core::brand::textSecondary);
            unidad->setObjectName(QStringLiteral("precioUnitario"));
            unidad->setAlignment(Qt::AlignRight);
            derecha->addWidget(unidad);
        }
        derecha->addStretch();
        h->addLayout(derecha);
        filas->addWidget(fila);
        // Separators go between rows and not after the last one: 3 lines give 2 separators.
        if (i + 1 < lineas.size()) {
            auto* sep = new QFrame;
            sep->setFrameShape(QFrame::HLine);
            sep->setStyleSheet(QStringLiteral("color: %1;").arg(core::brand::neutralBorder.name()));
            filas->addWidget(sep);
        }
    }
    filas->addStretch();
    area->setWidget(cuerpo);
    v->addWidget(area, 1);
}

// --- the sheet

MesaOcupadaSheet::MesaOcupadaSheet(SelectorMesasPage* pagina, Mesa mesa, std::optional<Venta> venta, bool compacto,
                                   QWidget* parent)
    : QWidget(parent), _pagina(pagina), _mesa(std::move(mesa)), _ventaInicial(std::move(venta)), _compacto(compacto) {
    setObjectName(QStringLiteral("MesaOcupadaSheet"));
    setMinimumWidth(360);
    setMaximumWidth(540);
    // The compact form is used when the sheet opens as a dialog, and its cap of 720 matches the
    // height that mostrarResumenMesaOcupada allows for the dialog.
    if (_compacto) {
        setMaximumHeight(720);
    }
    // The layout is created once and must stay a QVBoxLayout, because construir casts it back to
    // that type each time it replaces the content. It has to exist before either call below.
    new QVBoxLayout(this);
    layout()->setContentsMargins(0, 0, 0, 0);
    if (_ventaInicial) {
        recargarVenta();
    } else {
        construir();
    }
}

// Reads the sale again by the id of the sale the sheet was opened with, and rebuilds the content
// twice: once to show progress and once with the outcome. It serves the first load, the retry
// button and the refresh after a tip is saved. Without an initial sale or a page there is nothing
// to read, so it only rebuilds.
void MesaOcupadaSheet::recargarVenta() {
    if (!_ventaInicial || !_pagina) {
        construir();
        return;
    }
    const auto& s = _pagina->servicios().acciones;
    if (!s.cargarVenta) {
        _error = QStringLiteral("No se puede leer el pedido en este equipo.");
        construir();
        return;
    }
    // Numbers each load so that only the newest one may change the sheet. If load 1 is still
    // running when load 2 starts, _carga is 2, and the late answer of load 1 finds 1 != 2 and is
    // dropped. Without this an older reading could overwrite a newer one.
    const quint64 numero = ++_carga;
    _cargando = true;
    // The old error has to go before construir runs and before the new answer arrives, because an
    // error left behind would win over a sale that was read correctly. _cargada is not cleared: it
    // stays as the last good reading but is not drawn while loading or after an error.
    _error.reset();
    construir();
    QPointer<MesaOcupadaSheet> yo(this);
    esperarFuturo(this, s.cargarVenta(_ventaInicial->idVenta),
                  [yo, numero](const Resultado<domain::VentaParaEditar>& r) {
                      // The sheet may have been closed in the meantime, so the guarded pointer is
                      // tested before the load number, which lives in the sheet.
                      if (!yo || numero != yo->_carga) {
                          return;
                      }
                      yo->_cargando = false;
                      if (r.ok()) {
                          yo->_cargada = *r.valor;
                      } else {
                          yo->_error = r.error;
                      }
                      yo->construir();
                  });
}

// Throws away the whole content and builds it again from the current state instead of updating
// widgets one by one. Pointers to child widgets must therefore not be kept across a call.
void MesaOcupadaSheet::construir() {
    auto* v = static_cast<QVBoxLayout*>(layout());
    while (QLayoutItem* item = v->takeAt(0)) {
        if (item->widget()) {
            // Deletion is deferred because construir can run inside the click of a widget it is
            // removing: the retry button calls recargarVenta, which calls this. Deleting that
            // button at once would destroy it while it is still emitting its signal. The layout
            // item has no such problem; takeAt hands over its ownership, so it is deleted
            // directly.
            item->widget()->deleteLater();
        }
        delete item;
    }
    auto* cuerpo = new QWidget;
    auto* cv = new QVBoxLayout(cuerpo);
    cv->setContentsMargins(0, 0, 0, 0);
    cv->setSpacing(0);
    v->addWidget(cuerpo, 1);
    // The order of the branches is the rule for which state wins. No initial sale comes first, as
    // nothing will be loaded; loading hides an old reading; an error hides it too, so after a
    // failed reload the sheet does not offer actions on old data. Only a loaded sale with no error
    // reaches construirActiva.
    if (!_ventaInicial) {
        construirVacia(cv);
    } else if (_cargando) {
        cv->addStretch();
        auto* barra = new QProgressBar;
        barra->setObjectName(QStringLiteral("cargandoVenta"));
        // An equal minimum and maximum puts QProgressBar in its busy mode, since the duration of
        // the load is not known.
        barra->setRange(0, 0);
        barra->setTextVisible(false);
        barra->setMaximumWidth(180);
        cv->addWidget(barra, 0, Qt::AlignCenter);
        cv->addStretch();
    } else if (_error || !_cargada) {
        construirError(cv);
    } else {
        construirActiva(cv);
    }
    // Waits until control is back in the event loop before asking for new geometry, so the request
    // is made after the new content has been put in place. The parent is told as well, because the
    // size of the sheet inside it may have changed with the new state.
    QTimer::singleShot(0, this, [yo = QPointer<MesaOcupadaSheet>(this)] {
        if (yo) {
            yo->updateGeometry();
            if (yo->parentWidget()) {
                yo->parentWidget()->updateGeometry();
            }
        }
    });
}

QToolButton* MesaOcupadaSheet::botonCerrar() {
    auto* cerrar = new QToolButton;
    cerrar->setObjectName(QStringLiteral("cerrarResumen"));
    cerrar->setToolTip(QStringLiteral("Cerrar"));
    cerrar->setAutoRaise(true);
    cerrar->setIcon(core::MaterialIcon("close").icon(22, core::brand::textSecondary));
    connect(cerrar, &QToolButton::clicked, this, &MesaOcupadaSheet::cerrarHoja);
    return cerrar;
}

// An empty result stands for everything that can be missing here: sale, page, employee id, lookup
// service or a blank name. The header then leaves out the "Atiende" line, so callers need just one
// test.
QString MesaOcupadaSheet::nombreAtiende() const {
    if (!_cargada || !_pagina) {
        return {};
    }
    const QString id = _cargada->venta.idUsuario.value_or(QString()).trimmed();
    if (id.isEmpty()) {
        return {};
    }
    const auto& s = _pagina->servicios().acciones;
    return s.nombreEmpleado ? s.nombreEmpleado(id).trimmed() : QString();
}

// Covers a table that is taken but has no sale. The texts, icon and button depend on the stored
// status of the table, not on an order: porLimpiar asks for cleaning and anything else reads as
// occupied without products. Both variants of the button do the same thing, which is to free the
// table.
void MesaOcupadaSheet::construirVacia(QVBoxLayout* v) {
    const bool porLimpiar = _mesa.estatus == domain::MesaEstatus::porLimpiar;
    auto* cabecera = new QHBoxLayout;
    cabecera->setContentsMargins(20, 16, 12, 4);
    auto* titulos = new QVBoxLayout;
    titulos->addWidget(texto(_mesa.nombre, 20, core::FontWeight::bold, core::brand::text));
    auto* estado = texto(porLimpiar ? QStringLiteral("Por limpiar") : QStringLiteral("Ocupada · Sin productos"), 13,
                         core::FontWeight::bold, porLimpiar ? kAmbar : kRojo);
    estado->setObjectName(QStringLiteral("estadoMesa"));
    titulos->addWidget(estado);
    cabecera->addLayout(titulos, 1);
    cabecera->addWidget(botonCerrar(), 0, Qt::AlignTop);
    v->addLayout(cabecera);

    auto* centro = new QVBoxLayout;
    centro->setContentsMargins(24, 16, 24, 16);
    centro->setSpacing(8);
    auto* icono = new QLabel;
    icono->setPixmap((porLimpiar ? core::MaterialIcon("cleaning_services") : core::MaterialIcon("table_restaurant"))
                         .pixmap(48, porLimpiar ? kAmbar : kRojo));
    centro->addWidget(icono, 0, Qt::AlignCenter);
    auto* mensaje = texto(porLimpiar ? QStringLiteral("Mesa pendiente de limpieza.")
                                     : QStringLiteral("Mesa ocupada sin productos aún."),
                          16, core::FontWeight::bold, core::brand::text);
    mensaje->setObjectName(QStringLiteral("mensajeMesa"));
    centro->addWidget(mensaje, 0, Qt::AlignCenter);
    auto* explica = texto(porLimpiar ? QStringLiteral("El pedido previo ya fue liquidado.\nLimpia la mesa para dejarla "
                                                      "disponible en verde.")
                                     : QStringLiteral("Toca \"Agregar productos\" para abrir el POS con esta mesa,\no "
                                                      "márcala como disponible si se desocupó."),
                          13, core::FontWeight::regular, core::brand::textSecondary);
    explica->setAlignment(Qt::AlignCenter);
    explica->setWordWrap(true);
    centro->addWidget(explica);
    auto* boton = botonPie(QStringLiteral("liberarVacia"),
                           porLimpiar ? QStringLiteral("Limpiar mesa") : QStringLiteral("Marcar como disponible"),
                           porLimpiar ? core::MaterialIcon("cleaning_services") : core::MaterialIcon("check_circle"),
                           kVerde, porLimpiar);
    boton->setMaximumWidth(400);
    QPointer<MesaOcupadaSheet> yo(this);
    connect(boton, &QPushButton::clicked, this, [yo] {
        if (!yo || !yo->_pagina) {
            return;
        }
        QPointer<MesaOcupadaSheet> hoja = yo;
        // The sheet closes only after the service reports success. On an error it stays open with
        // the button still usable, so the same request can be sent again.
        esperarFuturo(yo.data(), yo->_pagina->servicios().mesas->liberarMesa(yo->_mesa.id),
                      [hoja](const Resultado<std::monostate>& r) {
                          if (hoja && r.ok()) {
                              hoja->cerrarHoja();
                          }
                      });
    });
    centro->addWidget(boton, 0, Qt::AlignCenter);
    v->addLayout(centro);
    // The spare space at the bottom is taken up only in the tall form; in the compact dialog no
    // stretch is added after the centre block.
    if (!_compacto) {
        v->addStretch();
    }
    // With no sale loaded the footer comes down to the button for adding products, which opens
    // with the table and no order lines.
    construirPie(v);
}

void MesaOcupadaSheet::construirError(QVBoxLayout* v) {
    // A sale that could not be read is not an empty table: nothing here may free it or seat a second order.
    auto* cabecera = new QHBoxLayout;
    cabecera->setContentsMargins(20, 16, 12, 4);
    cabecera->addWidget(texto(_mesa.nombre, 20, core::FontWeight::bold, core::brand::text), 1);
    cabecera->addWidget(botonCerrar(), 0, Qt::AlignTop);
    v->addLayout(cabecera);
    auto* centro = new QVBoxLayout;
    centro->setContentsMargins(24, 24, 24, 24);
    centro->setSpacing(10);
    auto* icono = new QLabel;
    icono->setPixmap(core::MaterialIcon("error_outline").pixmap(44, kRojo));
    centro->addWidget(icono, 0, Qt::AlignCenter);
    auto* mensaje = texto(QStringLiteral("No se pudo cargar el pedido de la mesa."), 15, core::FontWeight::bold, kRojo);
    mensaje->setObjectName(QStringLiteral("errorVenta"));
    centro->addWidget(mensaje, 0, Qt::AlignCenter);
    // The heading above is fixed, and the detail comes from the failed call or from the missing
    // service. An empty error text adds no blank label.
    if (_error && !_error->isEmpty()) {
        auto* detalle = texto(*_error, 12, core::FontWeight::regular, core::brand::textSecondary);
        detalle->setWordWrap(true);
        detalle->setAlignment(Qt::AlignCenter);
        centro->addWidget(detalle);
    }
    auto* reintentar =
        botonPie(QStringLiteral("reintentarVenta"), QStringLiteral("Reintentar"), "refresh", kAzul, true);
    reintentar->setMaximumWidth(300);
    // Goes through the normal load, so a retry gets a new load number and clears the error first.
    connect(reintentar, &QPushButton::clicked, this, &MesaOcupadaSheet::recargarVenta);
    centro->addWidget(reintentar, 0, Qt::AlignCenter);
    v->addLayout(centro);
    // construirPie is not called in this state. That is how the rule at the top of the method is
    // kept: without the footer there is no button to add products, clean, charge or open the
    // management menu.
    v->addStretch();
}

// Needs _cargada to hold a sale, which construir checks before calling. The header uses the table
// given at opening, while the order lines and the footer amounts come from the sale just read.
void MesaOcupadaSheet::construirActiva(QVBoxLayout* v) {
    const Venta& venta = _cargada->venta;
    auto* cabecera = new QHBoxLayout;
    cabecera->setContentsMargins(20, 16, 12, 8);
    auto* titulos = new QVBoxLayout;
    titulos->setSpacing(2);
    auto* fila = new QHBoxLayout;
    auto* nombre = texto(_mesa.nombre, 20, core::FontWeight::bold, core::brand::text);
    nombre->setObjectName(QStringLiteral("nombreMesa"));
    fila->addWidget(nombre);
    if (esperandoLimpieza(venta)) {
        auto* badge = texto(QStringLiteral("Cobrada · Por limpiar"), 12, core::FontWeight::bold, kAmbar);
        badge->setObjectName(QStringLiteral("badgePorLimpiar"));
        badge->setStyleSheet(badge->styleSheet() + QStringLiteral(" border: 1px solid %1; border-radius: 8px; "
                                                                  "padding: 2px 8px;")
                                                       .arg(kAmbar.name()));
        fila->addWidget(badge);
    }
    fila->addStretch();
    titulos->addLayout(fila);
    const QString atiende = nombreAtiende();
    if (!atiende.isEmpty()) {
        auto* a =
            texto(QStringLiteral("Atiende: ") + atiende, 13, core::FontWeight::medium, core::brand::textSecondary);
        a->setObjectName(QStringLiteral("atiende"));
        titulos->addWidget(a);
    }
    cabecera->addLayout(titulos, 1);
    cabecera->addWidget(botonCerrar(), 0, Qt::AlignTop);
    v->addLayout(cabecera);
    std::vector<domain::DetalleVentaDraft> lineas;
    lineas.reserve(_cargada->lineas.size());
    // The loaded lines come as pairs of key and line. The list widget needs only the lines, in the
    // same order, so the keys are dropped here.
    for (const auto& [clave, linea] : _cargada->lineas) {
        lineas.push_back(linea);
    }
    auto* lista = new MesaItemsComandaList(lineas);
    lista->setMinimumHeight(160);
    v->addWidget(lista, 1);
    construirPie(v);
}

// Chooses the actions from two things: who is asking and how far the sale has got. A paid,
// undelivered sale gets the cleaning button; a pending one gets "Cobrar" and "Agregar más", except
// for waiters and washers; the rest get "Agregar más productos". A waiter at a table with a
// pending bill can thus add products, print the pre-bill and set a tip, but cannot charge.
void MesaOcupadaSheet::construirPie(QVBoxLayout* v) {
    if (!_pagina) {
        return;
    }
    const auto& s = _pagina->servicios().acciones;
    // Without a service to name the requester, a default SolicitanteMesa is used and its own role
    // tests decide what is offered.
    const SolicitanteMesa yoMismo = s.solicitante ? s.solicitante() : SolicitanteMesa{};
    const std::optional<Venta> venta = _cargada ? std::optional(_cargada->venta) : std::nullopt;
    const bool mesero = yoMismo.esMeseroOLavador();
    const bool limpieza = esperandoLimpieza(venta);
    const bool cobrable = !mesero && venta && venta->estadoVenta == EstadoVenta::pendientePago;

    auto* pie = new QWidget;
    pie->setObjectName(QStringLiteral("MesaAccionesFooter"));
    // Makes Qt paint the background and top border from the style sheet on this plain container
    // widget.
    pie->setAttribute(Qt::WA_StyledBackground, true);
    pie->setStyleSheet(theme::hoja("#MesaAccionesFooter { background: @superficie; border-top: 1px solid %1; }")
                           .arg(core::brand::neutralBorder.name()));
    auto* p = new QVBoxLayout(pie);
    p->setContentsMargins(16, 12, 16, 16);
    p->setSpacing(8);

    if (venta) {
        const auto filaTotal = [p](const QString& etiqueta, const QString& valor, const QString& nombre, bool fuerte) {
            auto* f = new QHBoxLayout;
            f->addWidget(texto(etiqueta, fuerte ? 16 : 13, fuerte ? core::FontWeight::bold : core::FontWeight::medium,
                               fuerte ? core::brand::text : core::brand::textSecondary));
            f->addStretch();
            auto* l = texto(valor, fuerte ? 18 : 13, fuerte ? core::FontWeight::extraBold : core::FontWeight::semiBold,
                            fuerte ? core::brand::text : core::brand::textSecondary);
            l->setObjectName(nombre);
            f->addWidget(l);
            p->addLayout(f);
        };
        // The breakdown appears only when there is a tip; otherwise the total stands alone.
        // Subtotal, tip and total are each shown as stored in the sale, and no sum is made here.
        if (venta->propina > 0) {
            filaTotal(QStringLiteral("Subtotal consumo"), core::formatMoney(venta->subtotal),
                      QStringLiteral("subtotalConsumo"), false);
            filaTotal(QStringLiteral("Propina asignada"), QStringLiteral("+") + core::formatMoney(venta->propina),
                      QStringLiteral("propinaAsignada"), false);
        }
        filaTotal(QStringLiteral("Total a pagar"), core::formatMoney(venta->total), QStringLiteral("totalAPagar"),
                  true);
    }

    const Mesa mesa = _mesa;
    QPointer<MesaOcupadaSheet> yo(this);
    // Shared by both versions of the add button. The table and sale are captured by value because
    // the click comes after this method has returned and the sheet may have reloaded or closed by
    // the time they are used.
    const auto agregarMas = [yo, mesa, venta] {
        if (!yo || !yo->_pagina) {
            return;
        }
        // No value means that no sale was loaded, and an empty vector means a loaded sale without
        // lines. The distinction reaches the page inside MesaAction, so do not merge the two.
        std::optional<std::vector<domain::DetalleVentaDraft>> lineas;
        if (yo->_cargada) {
            lineas.emplace();
            for (const auto& [clave, l] : yo->_cargada->lineas) {
                lineas->push_back(l);
            }
        }
        // The page pointer is taken out of the sheet before closing it, as the sheet may be gone
        // afterwards. The page is closed last, because it hands its result to whoever opened it.
        QPointer<SelectorMesasPage> pagina = yo->_pagina;
        yo->cerrarHoja();
        pagina->cerrarCon(MesaAction{mesa, venta, lineas, QString::fromLatin1(MesaAction::kAgregarMas)});
    };
    // Cleaning is tested first. It cannot overlap with charging, since one needs a paid sale and
    // the other a pending one, but it must come before the general case, or a settled table would
    // be offered more products.
    if (limpieza) {
        auto* b = botonPie(QStringLiteral("limpiarMesa"), QStringLiteral("Limpiar mesa (Dejar disponible)"),
                           "cleaning_services", kVerde, true);
        connect(b, &QPushButton::clicked, this, &MesaOcupadaSheet::limpiarMesa);
        p->addWidget(b);
    } else if (cobrable) {
        auto* fila = new QHBoxLayout;
        auto* cobrar = botonPie(QStringLiteral("cobrarMesa"), QStringLiteral("Cobrar"), "point_of_sale", kVerde, true);
        connect(cobrar, &QPushButton::clicked, this, [yo, mesa, venta] {
            if (!yo || !yo->_pagina) {
                return;
            }
            QPointer<SelectorMesasPage> pagina = yo->_pagina;
            yo->cerrarHoja();
            pagina->cerrarCon(MesaAction{mesa, venta, std::nullopt, QString::fromLatin1(MesaAction::kCobrar)});
        });
        auto* mas =
            botonPie(QStringLiteral("agregarMas"), QStringLiteral("Agregar más"), "add_shopping_cart", kAzul, true);
        connect(mas, &QPushButton::clicked, this, agregarMas);
        fila->addWidget(cobrar, 1);
        fila->addWidget(mas, 1);
        p->addLayout(fila);
    } else {
        auto* mas = botonPie(QStringLiteral("agregarMas"), QStringLiteral("Agregar más productos"), "add_shopping_cart",
                             kAzul, true);
        connect(mas, &QPushButton::clicked, this, agregarMas);
        p->addWidget(mas);
    }

    // This row depends on the sale alone and not on the role, unlike the charge button above. It
    // disappears once the sale is paid, since neither a pre-bill nor a tip change applies to a
    // settled bill here.
    if (venta && venta->estadoVenta == EstadoVenta::pendientePago) {
        auto* fila = new QHBoxLayout;
        auto* precuenta = botonPie(QStringLiteral("imprimirPrecuenta"), QStringLiteral("Imprimir precuenta"), "print",
                                   core::brand::text, false);
        connect(precuenta, &QPushButton::clicked, this, [yo, venta] {
            if (!yo || !yo->_pagina) {
                return;
            }
            // The function is copied out before the sheet closes, so the print call no longer
            // depends on the sheet. It is given the page, which stays open behind it.
            const auto imprimir = yo->_pagina->servicios().acciones.imprimirPrecuenta;
            QPointer<SelectorMesasPage> pagina = yo->_pagina;
            yo->cerrarHoja();
            if (imprimir) {
                imprimir(pagina, *venta);
            }
        });
        const QString textoPropina = venta->propina > 0
                                         ? QStringLiteral("Propina (+%1)").arg(core::formatMetaMoney(venta->propina))
                                         : QStringLiteral("Agregar propina");
        auto* propina = botonPie(QStringLiteral("botonPropina"), textoPropina, "volunteer_activism", kAzul, false);
        connect(propina, &QPushButton::clicked, this, [yo, venta] {
            if (!yo || !yo->_pagina) {
                return;
            }
            const auto& acciones = yo->_pagina->servicios().acciones;
            const QString solicitante = acciones.solicitante ? acciones.solicitante().id : QString();
            // The tip dialog sits over the sheet, which stays open. Only a saved sale triggers a
            // reload, so total, breakdown and button text come from a fresh reading; closing the
            // dialog without saving changes nothing.
            ModalPropinaMesa::show(yo, *venta, acciones.propina, solicitante)
                .then(yo.data(), [yo](const std::optional<Venta>& guardada) {
                    if (yo && guardada) {
                        yo->recargarVenta();
                    }
                });
        });
        fila->addWidget(precuenta, 1);
        fila->addWidget(propina, 1);
        p->addLayout(fila);
    }

    if (venta) {
        auto* fila = new QHBoxLayout;
        auto* detalles = botonPie(QStringLiteral("verDetalles"), QStringLiteral("Ver detalles"), "receipt_long",
                                  core::brand::text, false);
        connect(detalles, &QPushButton::clicked, this, [yo, venta] {
            if (!yo || !yo->_pagina) {
                return;
            }
            const auto ver = yo->_pagina->servicios().acciones.verDetalles;
            QPointer<SelectorMesasPage> pagina = yo->_pagina;
            yo->cerrarHoja();
            if (ver) {
                ver(pagina, *venta);
            }
        });
        // Without a service for details the button stays visible but disabled, so the row keeps
        // its two columns.
        detalles->setEnabled(static_cast<bool>(s.verDetalles));
        auto* gestionar = botonPie(QStringLiteral("gestionarMesa"), QStringLiteral("Gestionar mesa"), "tune",
                                   core::brand::text, false);
        connect(gestionar, &QPushButton::clicked, this, &MesaOcupadaSheet::mostrarMenuGestion);
        fila->addWidget(detalles, 1);
        fila->addWidget(gestionar, 1);
        p->addLayout(fila);
    }
    v->addWidget(pie);
}

// Ends the bottom sheet that holds this widget. When the widget is not inside one, nothing
// happens, so the flows may call it without checking.
void MesaOcupadaSheet::cerrarHoja() {
    if (auto* hoja = BottomSheet::of(this)) {
        hoja->finish(QVariant(true));
    }
}

// Closes the sheet and then the page with SinMesa, so the caller is told that no table is
// selected. It is for flows after which the table no longer holds the order. The page pointer is
// copied first because _pagina belongs to the sheet being closed.
void MesaOcupadaSheet::cerrarPaginaLimpiando() {
    QPointer<SelectorMesasPage> pagina = _pagina;
    cerrarHoja();
    if (pagina) {
        pagina->cerrarCon(SinMesa{});
    }
}

// --- footer flows

void MesaOcupadaSheet::limpiarMesa() {
    QPointer<MesaOcupadaSheet> yo(this);
    confirmar(this, QStringLiteral("¿Limpiar mesa?"),
              QStringLiteral("La mesa %1 quedará disponible en verde para recibir a nuevos clientes.")
                  .arg(comillas(_mesa.nombre)),
              QStringLiteral("Limpiar mesa"), kVerde, [yo] {
                  if (!yo || !yo->_pagina) {
                      return;
                  }
                  const auto& ps = yo->_pagina->servicios();
                  std::vector<Venta> porEntregar;
                  // All paid orders of the table are collected, not just the one shown, because
                  // several bills may have been settled there. Orders already delivered or
                  // cancelled are left out. A board without an order service counts as an empty
                  // list.
                  for (const auto& v : ps.ventas ? ps.ventas() : std::vector<Venta>{}) {
                      if (v.idMesa == yo->_mesa.id && v.estadoVenta == EstadoVenta::pagada &&
                          v.estadoPedido != EstadoPedido::entregado && v.estadoPedido != EstadoPedido::cancelado) {
                          porEntregar.push_back(v);
                      }
                  }
                  // The board's list may not contain the sale that the sheet read by itself. If
                  // nothing was found there, the loaded sale is used, so the order on screen is
                  // still marked as delivered.
                  if (porEntregar.empty() && yo->_cargada) {
                      porEntregar.push_back(yo->_cargada->venta);
                  }
                  // These copies let the chain go on without reading the members of the sheet at
                  // each step.
                  auto mesas = ps.mesas;
                  const auto acciones = ps.acciones;
                  const QString idMesa = yo->_mesa.id;
                  const QString nombre = yo->_mesa.nombre;
                  QPointer<SelectorMesasPage> pagina = yo->_pagina;
                  const auto fallo = [yo, pagina](const QString& error) {
                      avisar(pagina, QStringLiteral("Error al limpiar mesa: ") + error, SnackBar::Kind::error);
                  };
                  // One after the other, then the table, then the board.
                  auto paso = std::make_shared<std::function<void(std::size_t)>>();
                  *paso = [yo, pagina, porEntregar, mesas, acciones, idMesa, nombre, fallo, paso](std::size_t i) {
                      if (!yo) {
                          return;
                      }
                      // Each call handles order i and starts i + 1 only after success. With two
                      // orders, steps 0 and 1 mark them and step 2 falls through to free the
                      // table. Without a marcarEntregado service, step 0 goes straight to freeing.
                      if (i < porEntregar.size() && acciones.marcarEntregado) {
                          const Venta& v = porEntregar[i];
                          esperarFuturo(yo.data(), acciones.marcarEntregado(v.idNegocio, v.idVenta),
                                        [paso, i, fallo](const Resultado<std::monostate>& r) {
                                            if (!r.ok()) {
                                                fallo(r.error);
                                                return;
                                            }
                                            (*paso)(i + 1);
                                        });
                          return;
                      }
                      esperarFuturo(yo.data(), mesas->liberarMesa(idMesa),
                                    [yo, pagina, acciones, nombre, fallo](const Resultado<std::monostate>& r) {
                                        if (!r.ok()) {
                                            fallo(r.error);
                                            return;
                                        }
                                        const auto fin = [yo, pagina, nombre] {
                                            if (yo) {
                                                yo->cerrarHoja();
                                            }
                                            avisar(pagina, nombre + QStringLiteral(" limpia y disponible."),
                                                   SnackBar::Kind::success);
                                        };
                                        // The reload is optional: without that service the flow
                                        // ends here with the success message. With it, the message
                                        // waits until the orders have been read again, so the
                                        // board is up to date when it appears.
                                        if (!acciones.refrescarPedidos || !yo) {
                                            fin();
                                            return;
                                        }
                                        esperarFuturo(yo.data(), acciones.refrescarPedidos(),
                                                      [fin, fallo](const Resultado<std::monostate>& rr) {
                                                          if (!rr.ok()) {
                                                              fallo(rr.error);
                                                              return;
                                                          }
                                                          fin();
                                                      });
                                    });
                  };
                  (*paso)(0);
              });
}

// Lists what can be done with the loaded order. Changing table needs a pending sale; releasing
// with a reason is hidden from waiters and washers and from a table waiting for cleaning, which
// has its own button in the footer. HojaOpciones is a local builder whose raiz goes to the bottom
// sheet, so the handlers must not capture anything local by reference.
void MesaOcupadaSheet::mostrarMenuGestion() {
    if (!_pagina || !_cargada) {
        return;
    }
    const auto& s = _pagina->servicios().acciones;
    const SolicitanteMesa yoMismo = s.solicitante ? s.solicitante() : SolicitanteMesa{};
    const Venta venta = _cargada->venta;
    const bool limpieza = esperandoLimpieza(venta);
    QPointer<MesaOcupadaSheet> yo(this);
    HojaOpciones hoja(QStringLiteral("Gestión de ") + _mesa.nombre, QStringLiteral("MenuGestionMesa"), 560);
    if (venta.estadoVenta == EstadoVenta::pendientePago) {
        hoja.agregar(filaOpcion(QStringLiteral("cambiarMesa"), "swap_horiz", QStringLiteral("Cambiar de mesa"),
                                QStringLiteral("Transfiere este pedido a otra mesa disponible.")),
                     [yo] {
                         if (yo) {
                             yo->mostrarTransferir();
                         }
                     });
    }
    hoja.agregar(filaOpcion(QStringLiteral("reimprimirComanda"), "print",
                            QStringLiteral("Reimprimir comanda de cocina"),
                            QStringLiteral("Envía nuevamente los productos de esta mesa a cocina.")),
                 [yo, venta] {
                     if (yo && yo->_pagina && yo->_pagina->servicios().acciones.reimprimirComanda) {
                         yo->_pagina->servicios().acciones.reimprimirComanda(yo->_pagina, venta);
                     }
                 });
    hoja.agregar(filaOpcion(QStringLiteral("desasignarMesa"), "link_off", QStringLiteral("Desasignar mesa"),
                            QStringLiteral("Pasa el pedido a mostrador/llevar y libera la mesa.")),
                 [yo] {
                     if (yo) {
                         yo->desasignar();
                     }
                 });
    if (!yoMismo.esMeseroOLavador() && !limpieza) {
        hoja.agregar(filaOpcion(QStringLiteral("liberarMotivos"), "lock_open", QStringLiteral("Liberar mesa (Motivos)"),
                                QStringLiteral("Cancelar pedido, registrar fuga o forzar liberación."), kAmbar),
                     [yo] {
                         if (yo) {
                             yo->mostrarOpcionesLiberar();
                         }
                     });
    }
    BottomSheet::Options o;
    o.maxWidth = 560;
    BottomSheet::show(this, hoja.raiz, o);
}

// Works with or without a loaded sale. Without one only the forced release is left, since
// reprinting, cancelling and transferring all need an order to act on.
void MesaOcupadaSheet::mostrarOpcionesLiberar() {
    if (!_pagina) {
        return;
    }
    const auto& s = _pagina->servicios().acciones;
    const SolicitanteMesa yoMismo = s.solicitante ? s.solicitante() : SolicitanteMesa{};
    const std::optional<Venta> venta = _cargada ? std::optional(_cargada->venta) : std::nullopt;
    QPointer<MesaOcupadaSheet> yo(this);
    HojaOpciones hoja(QStringLiteral("Liberar ") + _mesa.nombre, QStringLiteral("OpcionesLiberarMesa"), 560);
    hoja.texto(QStringLiteral("Selecciona el motivo o acción para liberar la mesa:"));
    if (venta) {
        hoja.agregar(filaOpcion(QStringLiteral("reimprimirComanda"), "print",
                                QStringLiteral("Reimprimir comanda de cocina"),
                                QStringLiteral("Envía nuevamente los productos de esta mesa a cocina.")),
                     [yo, venta] {
                         if (yo && yo->_pagina && yo->_pagina->servicios().acciones.reimprimirComanda) {
                             yo->_pagina->servicios().acciones.reimprimirComanda(yo->_pagina, *venta);
                         }
                     });
        // Cancelling is the board's decision: administrators, or a cashier with an administrator's PIN.
        if (puedeCancelarPedidoMesa(yoMismo) && s.cancelarVenta) {
            hoja.agregar(filaOpcion(QStringLiteral("pedidoCancelado"), "cancel", QStringLiteral("Pedido Cancelado"),
                                    QStringLiteral("Cancela el pedido y libera la mesa."), kRojo),
                         [yo] {
                             if (yo) {
                                 yo->cancelarPedido();
                             }
                         });
        }
    }
    hoja.agregar(filaOpcion(QStringLiteral("forzarLibre"), "directions_run",
                            QStringLiteral("El cliente se fue (Fuga / Forzar Libre)"),
                            QStringLiteral("Libera la mesa manualmente sin alterar el pedido."), kAmbar),
                 [yo] {
                     if (yo) {
                         yo->forzarLibre();
                     }
                 });
    if (venta) {
        hoja.agregar(filaOpcion(QStringLiteral("transferirMesa"), "swap_horiz",
                                QStringLiteral("Cambio de Mesa / Transferir"),
                                QStringLiteral("Transfiere todo el pedido activo a otra mesa libre.")),
                     [yo] {
                         if (yo) {
                             yo->mostrarTransferir();
                         }
                     });
    }
    BottomSheet::Options o;
    o.maxWidth = 560;
    BottomSheet::show(this, hoja.raiz, o);
}

// Offers tables that are free, lie in active areas and are not the current one. The list is taken
// when the menu opens, so the transfer itself can still fail if a table has been taken since; that
// error is shown and both sheet and page stay open.
void MesaOcupadaSheet::mostrarTransferir() {
    if (!_pagina || !_cargada) {
        return;
    }
    const auto& ps = _pagina->servicios();
    std::vector<Mesa> candidatas;
    for (const auto& m : ps.mesas->mesasDeAreasActivas()) {
        if (m.estatus == domain::MesaEstatus::libre && m.id != _mesa.id) {
            candidatas.push_back(m);
        }
    }
    if (candidatas.empty()) {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("SinMesasLibres"));
        auto* v = new QVBoxLayout(w);
        v->setContentsMargins(24, 20, 24, 20);
        v->addWidget(texto(QStringLiteral("Sin Mesas Libres"), 18, core::FontWeight::bold, core::brand::text));
        auto* t = texto(QStringLiteral("No hay mesas disponibles libres para transferir el pedido."), 14,
                        core::FontWeight::regular, core::brand::textSecondary);
        t->setWordWrap(true);
        v->addWidget(t);
        auto* ok = botonPie(QStringLiteral("entendido"), QStringLiteral("Entendido"), "check", kAzul, true);
        connect(ok, &QPushButton::clicked, w, [w] {
            // finish without a value closes only this notice, and the order sheet below remains as
            // it was.
            if (auto* h = BottomSheet::of(w)) {
                h->finish();
            }
        });
        v->addWidget(ok);
        abrirModalAdaptable(this, w);
        return;
    }
    const Venta venta = _cargada->venta;
    QPointer<MesaOcupadaSheet> yo(this);
    HojaOpciones hoja(QStringLiteral("Transferir a..."), QStringLiteral("TransferirPedido"), 560);
    hoja.texto(QStringLiteral("Selecciona la mesa libre para transferir el pedido de la %1:").arg(_mesa.nombre));
    for (const auto& m : candidatas) {
        // The default name stands when the table's area id matches none of the known areas, so a
        // row never appears without a second line.
        QString area = QStringLiteral("Área General");
        for (const auto& a : ps.mesas->areas()) {
            if (a.id == m.idArea) {
                area = a.nombre;
            }
        }
        hoja.agregar(filaOpcion(QStringLiteral("destino_") + m.id, "table_restaurant", m.nombre, area), [yo, venta, m] {
            if (!yo || !yo->_pagina || !yo->_pagina->servicios().acciones.transferir) {
                return;
            }
            QPointer<SelectorMesasPage> pagina = yo->_pagina;
            // The new table id goes in second place; the last three values are the customer's id,
            // name and phone, left empty because a change of table does not change the customer.
            esperarFuturo(yo.data(),
                          yo->_pagina->servicios().acciones.transferir(venta.idVenta, m.id, std::nullopt, std::nullopt,
                                                                       std::nullopt),
                          [yo, pagina, m](const Resultado<std::monostate>& r) {
                              if (!yo) {
                                  return;
                              }
                              if (!r.ok()) {
                                  avisar(pagina, QStringLiteral("Error al transferir mesa: ") + r.error,
                                         SnackBar::Kind::error);
                                  return;
                              }
                              avisar(pagina, QStringLiteral("Pedido transferido a %1 exitosamente.").arg(m.nombre),
                                     SnackBar::Kind::success);
                              // After a successful transfer the order no longer belongs to this
                              // table, so both the sheet and the page are closed.
                              yo->cerrarPaginaLimpiando();
                          });
        });
    }
    BottomSheet::Options o;
    o.maxWidth = 560;
    BottomSheet::show(this, hoja.raiz, o);
}

// Takes the order off the table but keeps it active, which requires some way to recognise the
// customer. With a name or phone on the sale a confirmation is enough; with neither, the
// identification step has to supply one. A customer id alone does not skip that step.
void MesaOcupadaSheet::desasignar() {
    if (!_pagina || !_cargada) {
        return;
    }
    const Venta venta = _cargada->venta;
    // Takes the first value that is present. If the counter name is "  " and the recipient is
    // "Ana", the result is empty and not "Ana"; only a missing counter name lets "Ana" through.
    const auto primero = [](const std::optional<QString>& a, const std::optional<QString>& b) {
        // A value present but blank does not fall through to the next one.
        if (a) {
            return a->trimmed();
        }
        return b ? b->trimmed() : QString();
    };
    ClienteMesa cliente;
    cliente.nombre = primero(venta.nombreClienteMostrador, venta.nombreDestinatario);
    const QString telefono = primero(venta.telefonoCliente, venta.telefonoDestinatario);
    // The phone is set only when it has text, so testing the optional below is the same as asking
    // whether there is a usable phone.
    if (!telefono.isEmpty()) {
        cliente.telefono = telefono;
    }
    cliente.idCliente = venta.idCliente;
    QPointer<MesaOcupadaSheet> yo(this);
    const auto ejecutar = [yo, venta](const ClienteMesa& c) {
        // The confirmation or identification may take a while, so the page must still exist and be
        // visible at this point. Otherwise an answer given late would change an order from a
        // screen the user has already left.
        if (!yo || !yo->_pagina || !yo->_pagina->isVisible() || !yo->_pagina->servicios().acciones.transferir) {
            return;
        }
        QPointer<SelectorMesasPage> pagina = yo->_pagina;
        const QString nombreMesa = yo->_mesa.nombre;
        // The transfer itself sets the old table's state from the orders still on it: freeing the table
        // afterwards would detach the other open bills seated there too.
        esperarFuturo(
            yo.data(),
            pagina->servicios().acciones.transferir(venta.idVenta, std::nullopt, c.idCliente,
                                                    c.nombre.isEmpty() ? std::nullopt : std::optional(c.nombre),
                                                    c.telefono),
            [yo, pagina, nombreMesa](const Resultado<std::monostate>& r) {
                if (!r.ok()) {
                    avisar(pagina, QStringLiteral("No se pudo desasignar la mesa: ") + r.error, SnackBar::Kind::error);
                    return;
                }
                // The transfer goes through the orders service, so the tables are reloaded for the
                // plan to show the new state. The result is not awaited: the order is already off
                // the table, and the message does not depend on the reload.
                if (pagina) {
                    (void)pagina->servicios().mesas->refresh();
                }
                if (yo) {
                    yo->cerrarHoja();
                }
                avisar(pagina,
                       QStringLiteral("Mesa %1 desasignada. Pedido disponible en Centro de Pedidos.")
                           .arg(comillas(nombreMesa)),
                       SnackBar::Kind::success);
            });
    };
    if (!cliente.nombre.isEmpty() || cliente.telefono) {
        // The name is preferred, and the phone stands in for it. Dereferencing the phone is valid
        // because the condition above guarantees it whenever the name is empty.
        const QString quien = cliente.nombre.isEmpty() ? *cliente.telefono : cliente.nombre;
        confirmar(
            this, QStringLiteral("¿Desasignar mesa?"),
            QStringLiteral("El pedido continuará activo en el Centro de Pedidos a nombre de %1 y la mesa %2 "
                           "quedará disponible.")
                .arg(comillas(quien), comillas(_mesa.nombre)),
            QStringLiteral("Desasignar"), kAzul, [ejecutar, cliente] { ejecutar(cliente); },
            QStringLiteral("Cancelar"));
        return;
    }
    // Without an identification service the flow ends here, as the order would have no customer to
    // be recognised by. Backing out of that step gives no value and leaves the order on its table.
    const auto identificar = _pagina->servicios().acciones.identificarCliente;
    if (!identificar) {
        return;
    }
    identificar(this, _mesa.nombre, [ejecutar](std::optional<ClienteMesa> elegido) {
        if (elegido) {
            ejecutar(*elegido);
        }
    });
}

// Asks for confirmation and settles who authorises; cancelarAutorizado does the actual work. For a
// paid sale with 150 of cash to return, the text names the 150 and the button mentions the refund;
// in the other cases the plain warning is shown.
void MesaOcupadaSheet::cancelarPedido() {
    if (!_pagina || !_cargada) {
        return;
    }
    const Venta venta = _cargada->venta;
    const ReembolsoCancelacion r = reembolsoCancelacion(venta);
    QPointer<MesaOcupadaSheet> yo(this);
    confirmar(
        this, QStringLiteral("¿Cancelar Pedido?"),
        r.requiereReembolso
            ? QStringLiteral("Esta venta ya está pagada. Al cancelar deberás reembolsar %1 en efectivo al cliente y "
                             "se registrará en el corte de caja.")
                  .arg(core::formatPlainMoney(r.efectivo))
            : QStringLiteral("Esta acción cancelará permanentemente el pedido en el sistema."),
        r.requiereReembolso ? QStringLiteral("Sí, cancelar y reembolsar") : QStringLiteral("Sí, Cancelar"), kRojo,
        [yo, venta] {
            if (!yo || !yo->_pagina) {
                return;
            }
            const auto& s = yo->_pagina->servicios().acciones;
            // The requester is read again after the confirmation instead of reusing the one from
            // the menu, so the decision rests on whoever is signed in at that moment.
            const SolicitanteMesa quien = s.solicitante ? s.solicitante() : SolicitanteMesa{};
            // An administrator is recorded as the approver of their own cancellation. A cashier
            // needs another person's approval, and without a service to ask for it nothing is
            // cancelled.
            if (quien.esAdmin()) {
                yo->cancelarAutorizado(venta, quien.id, quien.nombre);
                return;
            }
            if (!puedeCancelarPedidoMesa(quien) || !s.autorizarAdmin) {
                return;
            }
            SolicitudAutorizacion solicitud;
            solicitud.tipo = QStringLiteral("total");
            solicitud.titulo = QStringLiteral("Cancelar pedido #") + venta.folio;
            solicitud.monto = venta.total;
            solicitud.folio = venta.folio;
            solicitud.motivoInicial = QStringLiteral("Liberación de mesa");
            s.autorizarAdmin(yo, solicitud, [yo, venta](std::optional<AprobadorMesa> aprobador) {
                // No approver means the request was not granted, and the order stays untouched.
                if (yo && aprobador) {
                    yo->cancelarAutorizado(venta, aprobador->id, aprobador->nombre);
                }
            });
        });
}

// Runs after authorisation, in this order: cancel the sale, log it, tell the kitchen, book the
// refund, log the refund, close. Each later step assumes that the cancellation went through. The
// approver comes as a parameter because it differs from the requester when a cashier started the
// flow.
void MesaOcupadaSheet::cancelarAutorizado(const Venta& venta, const std::optional<QString>& idAprobador,
                                          const std::optional<QString>& nombreAprobador) {
    if (!_pagina) {
        return;
    }
    // Copied as a whole, because the callbacks use these functions after the sheet, and possibly
    // the page, has closed.
    const auto acciones = _pagina->servicios().acciones;
    const SolicitanteMesa quien = acciones.solicitante ? acciones.solicitante() : SolicitanteMesa{};
    const auto negocio = acciones.idNegocio ? acciones.idNegocio() : std::nullopt;
    const ReembolsoCancelacion r = reembolsoCancelacion(venta);
    const Mesa mesa = _mesa;
    QPointer<MesaOcupadaSheet> yo(this);
    QPointer<SelectorMesasPage> pagina = _pagina;
    // Builds the part that both log entries share: requester, approver, folio and ids. Each use
    // then fills in its own type, title, description, amount and details. It captures copies,
    // since the second entry is written after two asynchronous steps.
    const auto evento = [quien, negocio, venta, mesa, idAprobador, nombreAprobador] {
        RegistroActividadProvider::Evento e;
        e.idNegocio = negocio.value_or(QString());
        e.idUsuarioSolicitante = quien.id;
        e.nombreSolicitante = quien.nombre;
        e.rolSolicitante = quien.rol ? domain::memberName(*quien.rol) : QString();
        e.metodoAutorizacion = quien.esAdmin() ? QStringLiteral("admin_directo") : QStringLiteral("pin");
        e.idAdminAutorizador = idAprobador;
        e.nombreAdminAutorizador = nombreAprobador;
        e.folio = venta.folio;
        e.idVenta = venta.idVenta;
        e.idCorte = venta.idCorte;
        return e;
    };
    // cancelarVenta is called without testing it, unlike the other services here.
    // mostrarOpcionesLiberar adds the cancel option only when it is set, so a new way into this
    // flow needs the same test.
    esperarFuturo(
        this, acciones.cancelarVenta(venta.idVenta),
        [yo, pagina, acciones, venta, mesa, r, negocio, evento](const Resultado<std::optional<QStringList>>& res) {
            if (!res.ok()) {
                // The cancellation itself failed: nothing more happens and nothing was booked.
                qWarning().noquote() << "[MesaOcupadaModal] Cancelación fallida:" << res.error;
                return;
            }
            // Both a business id and a log service are required for an entry. Lacking either skips
            // the log but not the kitchen notice or the refund.
            if (negocio && acciones.registrarEvento) {
                auto e = evento();
                e.tipoEvento = QStringLiteral("cancelacion_pedido");
                e.titulo = QStringLiteral("Cancelación Pedido #%1 (%2)").arg(venta.folio, mesa.nombre);
                e.descripcion = QStringLiteral("Liberación de mesa con cancelación de pedido");
                e.monto = venta.total;
                e.detallesJson = {{"id_mesa", mesa.id.toStdString()},
                                  {"nombre_mesa", mesa.nombre.toStdString()},
                                  {"era_pagada", r.pagada},
                                  {"monto_pagado", r.montoPagado}};
                acciones.registrarEvento(e);
            }
            // The kitchen stops cooking what was cancelled.
            if (acciones.imprimirCancelacionCocina) {
                acciones.imprimirCancelacionCocina(pagina, venta, *res.valor);
            }
            const auto fin = [yo] {
                if (yo) {
                    yo->cerrarPaginaLimpiando();
                }
            };
            // The flow ends here when there is no payment to give back: a scheduled order, an
            // unpaid sale, an amount of zero or less, or no service to book it with.
            if (r.agendada || !r.pagada || r.montoPagado <= 0 || !acciones.registrarDevolucion) {
                fin();
                return;
            }
            // What the customer paid: the booking separates the wallet part itself.
            QObject* contexto = pagina ? static_cast<QObject*>(pagina.data()) : QCoreApplication::instance();
            // The full amount paid is passed on, not the cash part. With 200 paid and 50 from the
            // wallet, the booking receives 200 while the log entry below states 150. Passing the
            // 150 here would lose the wallet's share. The call hangs on the page, or on the
            // application object if the page is gone, and not on the sheet.
            esperarFuturo(contexto, acciones.registrarDevolucion(pagina, venta, r.montoPagado),
                          [acciones, negocio, evento, venta, mesa, r, fin](const Resultado<std::monostate>& d) {
                              // The refund is logged only once its booking has succeeded, so the
                              // log does not claim money returned that was never booked.
                              if (!d.ok()) {
                                  return;
                              }
                              // A payment made wholly from the wallet has no cash part: 200 paid
                              // with 200 from the wallet is booked above, but gets no entry for a
                              // cash refund.
                              if (core::compararMontos(r.efectivo, 0.0) > 0 && negocio && acciones.registrarEvento) {
                                  auto e = evento();
                                  e.tipoEvento = QStringLiteral("devolucion_reembolso");
                                  e.titulo = QStringLiteral("Reembolso por Cancelación Pedido #") + venta.folio;
                                  e.descripcion = QStringLiteral("Reembolso de %1 en efectivo por cancelación desde "
                                                                 "mesa %2.")
                                                      .arg(core::formatPlainMoney(r.efectivo))
                                                      .arg(mesa.nombre);
                                  e.monto = r.efectivo;
                                  e.detallesJson = {{"id_mesa", mesa.id.toStdString()},
                                                    {"nombre_mesa", mesa.nombre.toStdString()},
                                                    {"era_pagada", true},
                                                    {"monto_devuelto", r.efectivo}};
                                  acciones.registrarEvento(e);
                              }
                              fin();
                          });
        });
}

// Frees the table without cancelling the order or asking who the customer is, which sets it apart
// from desasignar. It is meant for a table whose guests have left.
void MesaOcupadaSheet::forzarLibre() {
    QPointer<MesaOcupadaSheet> yo(this);
    confirmar(
        this, QStringLiteral("¿Forzar liberación?"),
        QStringLiteral("La mesa volverá a estar libre. La venta activa asociada no se cancelará, pero se "
                       "desvinculará de la mesa."),
        QStringLiteral("Liberar"), kAmbar,
        [yo] {
            if (!yo || !yo->_pagina) {
                return;
            }
            const auto& ps = yo->_pagina->servicios();
            // With a loaded sale and a transfer service, only that sale is detached, by a transfer
            // with no target table and no customer data. Otherwise the table itself is freed. Both
            // paths end as a QFuture<void>, so the handling below only needs to know whether the
            // step succeeded.
            QFuture<void> paso = yo->_cargada && ps.acciones.transferir
                                     ? ps.acciones.transferir(yo->_cargada->venta.idVenta, std::nullopt, std::nullopt,
                                                              std::nullopt, std::nullopt)
                                     : ps.mesas->liberarMesa(yo->_mesa.id);
            auto mesas = ps.mesas;
            const bool conVenta = yo->_cargada.has_value();
            esperarFuturo(yo.data(), paso, [yo, mesas, conVenta](const Resultado<std::monostate>& r) {
                if (!r.ok() || !yo) {
                    return;
                }
                // Detaching an order goes through the orders service, so the tables have to be
                // read again for the plan to show the change.
                if (conVenta) {
                    (void)mesas->refresh();
                }
                yo->cerrarPaginaLimpiando();
            });
        },
        QStringLiteral("Cancelar"));
}

// --- openers

void mostrarResumenMesaOcupada(SelectorMesasPage* pagina, const Mesa& mesa) {
    // Opens the sheet for one table: picks the sale from the page's current view, then sizes the
    // sheet to the window. Without an active sale the sheet still opens, in its form for a table
    // with no products.
    if (pagina == nullptr) {
        return;
    }
    const VistaMesa vista = pagina->vista(mesa);
    const auto venta = ventaMostrada(vista.ventas);
    const int ancho = pagina->window()->width();
    // A window 750 or more wide gets a dialog, and a narrower one a sheet. The same flag is handed
    // to the constructor as its compact mode.
    const bool dialogo = ancho >= 750;
    auto* hoja = new MesaOcupadaSheet(pagina, mesa, venta, dialogo);
    // A steady height: the order arrives after the sheet is placed.
    const int alto = pagina->window()->height();
    // For a dialog in a window 900 high, 900 * 0.9 - 48 is 762, so the limit of 640 applies; at
    // 600 high the result is 492. The narrow form takes 85 %, for example 850 of 1000.
    hoja->setMinimumHeight(dialogo ? std::min(640, static_cast<int>(alto * 0.9) - 48) : static_cast<int>(alto * 0.85));
    BottomSheet::Options o = opcionesModalAdaptable(ancho);
    if (dialogo) {
        o.maxWidth = 540;
        // Turns a limit of 720 into a fraction of the window: 0.8 at a height of 900, while at 600
        // the quotient 1.2 is cut to 0.95. The inner max prevents a division by zero when the
        // window has no height yet.
        o.maxHeightFactor = std::min(0.95, 720.0 / std::max(1, alto));
    } else {
        o.maxHeightFactor = 0.95;
    }
    BottomSheet::show(pagina, hoja, o);
}

// Changes the state of a table directly from the plan. A free table can only be marked occupied,
// an occupied one only available, and one waiting for cleaning offers both. The flags and orders
// are those the caller saw when it opened the menu, and are not read again here.
void mostrarMenuEstadoRapidoMesa(SelectorMesasPage* pagina, const Mesa& mesa, bool ocupada, bool porLimpiar,
                                 const std::vector<Venta>& ventasActivas) {
    if (pagina == nullptr) {
        return;
    }
    QPointer<SelectorMesasPage> yo(pagina);
    HojaOpciones hoja(mesa.nombre, QStringLiteral("MenuEstadoMesa"));
    // Occupied is tested before waiting for cleaning, so a table with both flags set is described
    // as occupied; the option to mark it occupied is then left out as well.
    hoja.texto(ocupada      ? QStringLiteral("Estado actual: Ocupada")
               : porLimpiar ? QStringLiteral("Estado actual: Por limpiar")
                            : QStringLiteral("Estado actual: Disponible"));
    if (!ocupada) {
        hoja.agregar(
            filaOpcion(QStringLiteral("marcarOcupada"), "do_not_disturb_on", QStringLiteral("Marcar como Ocupada"),
                       QStringLiteral("Pasa la mesa a rojo sin necesidad de cargar productos todavía."), kRojo),
            [yo, mesa] {
                if (!yo) {
                    return;
                }
                esperarFuturo(yo.data(), yo->servicios().mesas->marcarMesaOcupada(mesa.id),
                              [yo](const Resultado<std::monostate>& r) {
                                  if (!r.ok()) {
                                      avisar(yo, QStringLiteral("No se pudo marcar como ocupada: ") + r.error,
                                             SnackBar::Kind::error);
                                  }
                              });
            });
        // The separator is needed only when the second option follows, and inside this block that
        // happens just for a table waiting for cleaning.
        if (porLimpiar) {
            hoja.separador();
        }
    }
    if (ocupada || porLimpiar) {
        const bool conVentas = !ventasActivas.empty();
        hoja.agregar(
            filaOpcion(QStringLiteral("marcarLibre"), "check_circle", QStringLiteral("Marcar como Disponible"),
                       conVentas ? QStringLiteral("Pasa la mesa a verde directamente (desvincula el ticket en curso).")
                                 : QStringLiteral("Deja la mesa lista y en verde para nuevos clientes."),
                       kVerde),
            [yo, mesa, conVentas] {
                if (!yo) {
                    return;
                }
                // Kept as a function because it runs either at once or after a confirmation. The
                // page is tested again inside, as it may have closed while the question was on
                // screen.
                const auto liberar = [yo, mesa] {
                    if (!yo) {
                        return;
                    }
                    const auto fallo = [yo](const QString& error) {
                        avisar(yo, QStringLiteral("No se pudo marcar como disponible: ") + error,
                               SnackBar::Kind::error);
                    };
                    esperarFuturo(yo.data(), yo->servicios().mesas->liberarMesa(mesa.id),
                                  [yo, mesa, fallo](const Resultado<std::monostate>& r) {
                                      if (!r.ok()) {
                                          fallo(r.error);
                                          return;
                                      }
                                      const auto hecho = [yo, mesa] {
                                          avisar(yo, mesa.nombre + QStringLiteral(" marcada como disponible."),
                                                 SnackBar::Kind::success);
                                      };
                                      // Freeing the table can detach orders, so they are reloaded
                                      // before success is announced. Without a reload service the
                                      // message is shown right away.
                                      if (!yo || !yo->servicios().acciones.refrescarPedidos) {
                                          hecho();
                                          return;
                                      }
                                      esperarFuturo(yo.data(), yo->servicios().acciones.refrescarPedidos(),
                                                    [hecho, fallo](const Resultado<std::monostate>& rr) {
                                                        if (!rr.ok()) {
                                                            fallo(rr.error);
                                                            return;
                                                        }
                                                        hecho();
                                                    });
                                  });
                };
                // Only a table with active orders asks first, because freeing it detaches them.
                // With none there is nothing to lose, and the table is freed on the first tap.
                if (!conVentas) {
                    liberar();
                    return;
                }
                confirmarMesas(yo, QStringLiteral("¿Marcar %1 como Disponible?").arg(mesa.nombre),
                               QStringLiteral("Esta mesa tiene un ticket en curso. Al marcarla como disponible, "
                                              "volverá a estado verde inmediatamente y el pedido se desvinculará de la "
                                              "mesa (seguirá visible en el Centro de Pedidos sin transferencia ni "
                                              "identificación)."),
                               QStringLiteral("Marcar Disponible"), kVerde, liberar);
            });
    }
    abrirModalAdaptable(pagina, hoja.raiz);
}

} // namespace korvel::ui
