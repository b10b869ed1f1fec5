/*
 * Turns one audit entry into a finished dialog: the constructor builds everything once and nothing
 * is refreshed afterwards. The sections go into one column in reading order, and those without
 * data are left out, heading included. That column scrolls, while the button row sits below it in
 * the outer layout and so stays in view however long the entry is. Colours, icons and formatted
 * texts come from the `actividad` helpers, which the cards use too, and the tickets from the
 * extractor. `mostrar` adds what the constructor leaves out: modal display and deletion on close.
 */
#include "app/presentation/screens/actividad/actividad_detalle_dialog.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/domain/services/ticket_relacionado_extractor.h"
#include "app/presentation/screens/actividad/actividad_estilo.h"
#include "app/presentation/widgets/kit_formulario.h"
#include "app/presentation/widgets/pildora_texto.h"
#include "app/presentation/widgets/pos/ticket_relacionados_wrap.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

using theme::Rol;

namespace {

// Word wrap lets long texts grow downwards, since the dialog is never wider than 560.
QLabel* texto(const QString& t, int puntos, core::FontWeight peso, Rol color, const QString& nombre = {}) {
    auto* l = etiquetaFormulario(t, puntos, peso, color, nombre);
    l->setWordWrap(true);
    return l;
}

// The fixed box is 4 px larger than the icon (16 gives 20 x 20), so the row's layout can't stretch
// it and the texts beside it start at the same x.
QLabel* iconoEn(const core::MaterialIcon& icono, Rol color, int tamano) {
    auto* l = new QLabel;
    l->setPixmap(icono.pixmap(tamano, theme::color(color)));
    l->setFixedSize(tamano + 4, tamano + 4);
    return l;
}

// A role with an alpha as a style-sheet value.
QString tinte(Rol rol, int alfa) {
    // Only red, green and blue are read from the colour; the alpha is written from `alfa` itself,
    // on the 0 to 255 scale. An `alfa` of 28 is about 11 % opaque.
    const QColor c = theme::color(rol, alfa);
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(alfa);
}

// The sheet is bound to the frame by its object name. Without the `#name` selector the background
// and border would also reach the labels inside it. `nombre` must therefore work as a style-sheet
// id: not empty and without spaces.
QFrame* caja(const QString& nombre, const QString& hoja) {
    auto* c = new QFrame;
    c->setObjectName(nombre);
    c->setStyleSheet(QStringLiteral("#%1 { %2 }").arg(nombre, hoja));
    return c;
}

// One audit row: label over value, the value optionally after an icon.
QWidget* filaAuditoria(const QString& etiqueta, const QString& valor, const QString& nombre, Rol colorValor,
                       const std::optional<core::MaterialIcon>& icono = std::nullopt) {
    // The caller hands over the finished text; an empty `valor` would still leave its label
    // standing, so optional rows are decided outside.
    auto* w = new QWidget;
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 4, 0, 4);
    col->setSpacing(2);
    col->addWidget(texto(etiqueta, 12, core::FontWeight::regular, Rol::textoSecundario));
    auto* fila = new QHBoxLayout;
    fila->setSpacing(6);
    // The icon takes the colour of the value, so both read as one.
    if (icono) {
        fila->addWidget(iconoEn(*icono, colorValor, 16));
    }
    fila->addWidget(texto(valor, 14, core::FontWeight::bold, colorValor, nombre), 1);
    col->addLayout(fila);
    return w;
}

// `marca` decides two things: the icon's colour and its shape. `Rol::exito` gives the plus sign
// and any other role the minus sign, so a new kind of list needs its own case here.
QWidget* listaProductos(const QString& titulo, const QStringList& elementos, Rol marca, const QString& nombre) {
    auto* w = new QWidget;
    w->setObjectName(nombre);
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(4);
    col->addWidget(texto(titulo, 13, core::FontWeight::bold, Rol::textoPrincipal));
    for (const QString& e : elementos) {
        auto* fila = new QHBoxLayout;
        fila->addWidget(iconoEn(
            marca == Rol::exito ? core::MaterialIcon("add_circle") : core::MaterialIcon("remove_circle"), marca, 14));
        fila->addWidget(texto(e, 13, core::FontWeight::regular, Rol::textoPrincipal), 1);
        col->addLayout(fila);
    }
    return w;
}

} // namespace

// `r` is needed only while the constructor runs, except by the reprint handler, which keeps its
// own copy. The order of the `addWidget` calls is the order on screen.
ActividadDetalleDialog::ActividadDetalleDialog(const domain::RegistroActividad& r, Reimprimir reimprimir,
                                               QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("ActividadDetalleDialog"));
    setWindowTitle(r.titulo);
    setMaximumWidth(560);
    resize(560, 640);
    // One accent for the entry's kind colours the header icon, its tinted square and the amount.
    const Rol acento = actividad::acento(r.tipoEvento);
    auto* exterior = new QVBoxLayout(this);
    exterior->setContentsMargins(0, 0, 0, 0);
    auto* contenido = new QWidget;
    auto* col = new QVBoxLayout(contenido);
    col->setContentsMargins(24, 20, 24, 16);
    col->setSpacing(12);

    // Header: icon, state badge, title, date, close.
    auto* cabecera = new QHBoxLayout;
    auto* icono = new QLabel;
    icono->setPixmap(actividad::iconoDetalle(r.tipoEvento).pixmap(26, theme::color(acento)));
    icono->setFixedSize(48, 48);
    icono->setAlignment(Qt::AlignCenter);
    icono->setStyleSheet(QStringLiteral("background: %1; border-radius: 12px;").arg(tinte(acento, 28)));
    cabecera->addWidget(icono, 0, Qt::AlignTop);
    auto* titulos = new QVBoxLayout;
    const auto estado = actividad::estadoDetalle(r);
    auto* insignia = pildoraTexto(estado.texto, estado.color, QStringLiteral("estadoDetalle"));
    // The left alignment keeps the badge at its own width; without it the column would stretch the
    // pill across the header.
    titulos->addWidget(insignia, 0, Qt::AlignLeft);
    titulos->addWidget(
        texto(r.titulo, 17, core::FontWeight::bold, Rol::textoPrincipal, QStringLiteral("tituloDetalle")));
    titulos->addWidget(texto(actividad::fechaDetalle(r.creadoEn), 12, core::FontWeight::regular, Rol::textoSecundario,
                             QStringLiteral("fechaDetalle")));
    cabecera->addLayout(titulos, 1);
    auto* cerrarX = accionCabecera(QStringLiteral("cerrarDetalleX"), QStringLiteral("Cerrar"), "close",
                                   Rol::textoSecundario, nullptr);
    // The X rejects and the bottom button accepts. Both close the dialog, and both free it when it
    // was opened through `mostrar`.
    connect(cerrarX, &QToolButton::clicked, this, &QDialog::reject);
    cabecera->addWidget(cerrarX, 0, Qt::AlignTop);
    col->addLayout(cabecera);

    // An amount of zero or less shows no box, the same test the card applies.
    if (r.monto > 0) {
        auto* m = caja(QStringLiteral("montoOperacion"),
                       QStringLiteral("background: %1; border-radius: 12px;").arg(tinte(acento, 22)));
        auto* fila = new QHBoxLayout(m);
        fila->setContentsMargins(14, 10, 14, 10);
        fila->addWidget(
            texto(QStringLiteral("Monto de la Operación:"), 13, core::FontWeight::semiBold, Rol::textoPrincipal), 1);
        // Made without `texto`, so word wrap isn't turned on for the figure; the caption beside it
        // has the stretch and wraps instead.
        fila->addWidget(etiquetaFormulario(actividad::monto(r.monto), 18, core::FontWeight::extraBold, acento,
                                           QStringLiteral("montoDetalle")));
        col->addWidget(m);
    }

    auto* auditoria =
        caja(QStringLiteral("auditoria"), QStringLiteral("background: %1; border: 1px solid %2; border-radius: 12px;")
                                              .arg(theme::css(Rol::superficieTenue), theme::css(Rol::borde)));
    auto* a = new QVBoxLayout(auditoria);
    a->setContentsMargins(14, 10, 14, 10);
    a->setSpacing(2);
    a->addWidget(
        texto(QStringLiteral("AUDITORÍA Y AUTORIZACIÓN"), 11, core::FontWeight::extraBold, Rol::textoSecundario));
    // A missing name and one made of blanks are treated alike: both show "No registrado /
    // Sistema".
    const QString admin = r.nombreAdminAutorizador.value_or(QString()).trimmed();
    a->addWidget(filaAuditoria(QStringLiteral("Administrador que Autorizó:"),
                               admin.isEmpty() ? QStringLiteral("No registrado / Sistema") : admin,
                               QStringLiteral("autorizo"), Rol::primario));
    // The stored code picks the icon, while the text shown is the entry's readable form. Without a
    // method the icon falls back to the default of `iconoMetodo`.
    const QString metodo = r.metodoAutorizacion.value_or(QString());
    a->addWidget(filaAuditoria(QStringLiteral("Método de Aprobación:"), r.metodoAutorizacionLegible(),
                               QStringLiteral("metodo"), Rol::textoPrincipal, actividad::iconoMetodo(metodo)));
    a->addWidget(filaAuditoria(QStringLiteral("Solicitado o Ejecutado por:"), actividad::solicitante(r),
                               QStringLiteral("solicitante"), Rol::textoPrincipal));
    // The folio is trimmed before the "#" goes in front, so " 123 " shows as "#123"; a blank one
    // adds no row.
    if (const QString folio = r.folio.value_or(QString()).trimmed(); !folio.isEmpty()) {
        a->addWidget(filaAuditoria(QStringLiteral("Folio Relacionado:"), QStringLiteral("#") + folio,
                                   QStringLiteral("folio"), Rol::textoPrincipal));
    }
    col->addWidget(auditoria);

    // Heading and box are added together or not at all, so a blank reason leaves no orphan
    // heading.
    if (const QString motivo = r.descripcion.value_or(QString()).trimmed(); !motivo.isEmpty()) {
        col->addWidget(
            texto(QStringLiteral("Motivo o Justificación:"), 13, core::FontWeight::bold, Rol::textoPrincipal));
        auto* m = caja(QStringLiteral("motivo"),
                       QStringLiteral("background: %1; border-radius: 10px;").arg(theme::css(Rol::superficieApagada)));
        auto* l = new QVBoxLayout(m);
        l->setContentsMargins(12, 8, 12, 8);
        l->addWidget(texto(motivo, 13, core::FontWeight::regular, Rol::textoMedio, QStringLiteral("motivoTexto")));
        col->addWidget(m);
    }
    // The key must match the one stored in the entry's details; when it is absent or isn't an
    // array the list comes back empty and the section is skipped.
    if (const QStringList agregados = actividad::listaDetalles(r, "items_agregados"); !agregados.isEmpty()) {
        col->addWidget(
            listaProductos(QStringLiteral("Productos Agregados:"), agregados, Rol::exito, QStringLiteral("agregados")));
    }
    if (const QStringList eliminados = actividad::listaDetalles(r, "items_eliminados"); !eliminados.isEmpty()) {
        col->addWidget(listaProductos(QStringLiteral("Productos Cancelados / Eliminados:"), eliminados, Rol::peligro,
                                      QStringLiteral("eliminados")));
    }
    // Tested on what the extractor really finds, not on the quick estimate the list uses for its
    // heights.
    if (const auto tickets = domain::TicketRelacionadoExtractor::desdeRegistroActividad(r); !tickets.empty()) {
        col->addWidget(
            texto(QStringLiteral("Ticket(s) Relacionado(s):"), 13, core::FontWeight::bold, Rol::textoPrincipal));
        col->addWidget(new TicketRelacionadosWrap(tickets, r.idNegocio, r.creadoEn, false));
    }
    // Takes the spare height, so a short entry keeps its sections together at the top instead of
    // spreading them out.
    col->addStretch(1);
    auto* area = areaDesplazable(contenido, QStringLiteral("detalleDesplazable"));
    exterior->addWidget(area, 1);

    auto* botones = new QHBoxLayout;
    botones->setContentsMargins(24, 8, 24, 16);
    botones->addStretch(1);
    // An empty `std::function` tests false, and then there is no button that could call it.
    if (reimprimir) {
        auto* otraVez = new QPushButton(core::MaterialIcon("print").icon(18, theme::color(Rol::primario)),
                                        QStringLiteral("Reimprimir"));
        otraVez->setObjectName(QStringLiteral("reimprimirDetalle"));
        otraVez->setMinimumHeight(44);
        theme::aplicarEstilo(otraVez, theme::Estilo::botonSecundario);
        // The callback and the entry are captured by value because the constructor's parameters
        // are gone by the time of the click. The dialog passes itself as the context and doesn't
        // close, so the button can be pressed again.
        connect(otraVez, &QPushButton::clicked, this, [this, reimprimir, r] { reimprimir(this, r); });
        botones->addWidget(otraVez);
    }
    auto* cerrar = new QPushButton(QStringLiteral("Cerrar"));
    cerrar->setObjectName(QStringLiteral("cerrarDetalle"));
    cerrar->setMinimumHeight(44);
    // Enter closes the dialog unless another push button has the focus.
    cerrar->setDefault(true);
    theme::aplicarEstilo(cerrar, theme::Estilo::botonPrimario);
    connect(cerrar, &QPushButton::clicked, this, &QDialog::accept);
    botones->addWidget(cerrar);
    exterior->addLayout(botones);
}

// `open()` returns at once, so the caller carries on while the dialog is showing. The attribute
// makes any way of closing free the dialog, which means the returned pointer must not be used
// after that; a caller that keeps it should hold it in a `QPointer`.
ActividadDetalleDialog* ActividadDetalleDialog::mostrar(QWidget* contexto, const domain::RegistroActividad& registro,
                                                        Reimprimir reimprimir) {
    auto* d = new ActividadDetalleDialog(registro, std::move(reimprimir), contexto);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->open();
    return d;
}

} // namespace korvel::ui
