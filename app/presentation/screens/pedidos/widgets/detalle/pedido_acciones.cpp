/*
 * Turns a ready-made description of an order's actions into rows of styled buttons. Which buttons
 * appear, in what order and whether they are enabled is read from that description; the code here
 * settles only colours, icons and layout. A click goes back through one callback that receives the
 * button's kind. The bar is built once in the constructor and has no way to update, so a change of
 * state or the start of an operation needs a new one.
 */
#include "app/presentation/screens/pedidos/widgets/detalle/pedido_acciones.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace korvel::ui {

using pedido_detalle::Boton;
using pedido_detalle::BotonBarra;
using pedido_detalle::Tono;

namespace {

// No default label, so a compiler can warn when a new tone has no case. The return after the
// switch serves values outside the enumeration.
QColor color(Tono tono) {
    switch (tono) {
    case Tono::verde:
        return core::brand::success;
    case Tono::azul:
        return core::brand::info;
    case Tono::rojo:
        return core::brand::danger;
    case Tono::ambar:
        return core::brand::warning;
    case Tono::gris:
        return core::brand::darkPanel;
    }
    return core::brand::text;
}

// Starting a split and cancelling it share an icon, as do the two ways of charging; their labels
// tell them apart. A kind without a case would get "more_horiz".
core::MaterialIcon icono(Boton tipo) {
    switch (tipo) {
    case Boton::propina:
        return "volunteer_activism";
    case Boton::precuenta:
        return "receipt";
    case Boton::dividir:
    case Boton::cancelarDivision:
        return "call_split";
    case Boton::editar:
        return "edit";
    case Boton::cancelar:
        return "cancel";
    case Boton::confirmarDevolucion:
        return "assignment_return";
    case Boton::cargarARepartidor:
        return "delivery_dining";
    case Boton::cobrarSeleccion:
    case Boton::cobrar:
        return "point_of_sale";
    case Boton::entregarARepartidor:
        return "two_wheeler";
    case Boton::limpiarMesa:
        return "cleaning_services";
    case Boton::marcarEntregado:
        return "check_circle";
    }
    return "more_horiz";
}

// One line, cut with an ellipsis when the button is narrow.
class BotonElidido : public QPushButton {
public:
    explicit BotonElidido(QString etiqueta) : _etiqueta(std::move(etiqueta)) { setText(_etiqueta); }

protected:
    // Cuts from the stored label and not from text(), which may already be shortened, so the full
    // wording returns when the button grows. With a 16 px icon, a width of 100 leaves 100 - 16 -
    // 32 = 52 for the text; at 60 it would be 12, which is raised to 16.
    void resizeEvent(QResizeEvent* event) override {
        QPushButton::resizeEvent(event);
        const int libre = width() - iconSize().width() - 32;
        setText(fontMetrics().elidedText(_etiqueta, Qt::ElideRight, std::max(libre, 16)));
    }

private:
    QString _etiqueta;
};

// Builds the object name from the kind's number. crear() sets it and PedidoAcciones::boton()
// searches by it, so both must go through here. The number follows the enumeration's order, so a
// name written out elsewhere would shift if a kind were inserted.
QString nombre(Boton tipo) {
    return QStringLiteral("accionDetalle_%1").arg(static_cast<int>(tipo));
}

// Makes the button with its name, style and click. With `apilado` it leaves text and icon out,
// because crearApilado() lays its own labels over the button; the tooltip and the click still
// apply.
QPushButton* crear(const BotonBarra& b, bool procesando, const std::function<void(Boton)>& alPulsar,
                   bool apilado = false) {
    const QColor c = color(b.tono);
    QPushButton* boton = apilado ? new QPushButton : new BotonElidido(b.etiqueta);
    boton->setObjectName(nombre(b.tipo));
    boton->setFixedHeight(46);
    boton->setMinimumWidth(60);
    boton->setCursor(Qt::PointingHandCursor);
    // A running operation overrides the description, so no second action can be started from the
    // bar meanwhile.
    boton->setEnabled(b.habilitado && !procesando);
    if (!apilado) {
        boton->setIcon(icono(b.tipo).icon(18, b.relleno ? theme::color(theme::Rol::textoInverso) : c));
    }
    boton->setToolTip(b.etiqueta);
    // Alpha 0x1A is 26 of 255, about 10 %. The sheet below writes it with HexArgb, since a plain
    // name() would drop the alpha and give a solid fill.
    const QColor tinte(c.red(), c.green(), c.blue(), 0x1A);
    boton->setStyleSheet(
        b.relleno
            ? theme::hoja("QPushButton { background: %1; color: @textoInverso; border: none; border-radius: 12px; "
                          "font-size: 14px; font-weight: 700; padding: 0 10px; }"
                          "QPushButton:disabled { background: %2; color: %3; }")
                  .arg(c.name(), core::brand::disabledFill.name(), core::brand::textHint.name())
            : QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %2; border-radius: 12px; "
                             "font-size: 13px; font-weight: 600; padding: 0 10px; }"
                             "QPushButton:disabled { color: %3; border-color: %4; }")
                  .arg(tinte.name(QColor::HexArgb), c.name(), core::brand::textHint.name(),
                       core::brand::disabledMark.name()));
    // Keeps the whole label readable from the button, whose text() may be elided or, when stacked,
    // empty.
    boton->setProperty("etiquetaCompleta", b.etiqueta);
    // The kind and the callback are copied into the lambda: `b` and `alPulsar` are references that
    // may be gone by the time of a click. With the button as context, the connection ends with it.
    QObject::connect(boton, &QPushButton::clicked, boton, [alPulsar, tipo = b.tipo] {
        if (alPulsar) {
            alPulsar(tipo);
        }
    });
    return boton;
}

// A button of the phone's one row: its icon above its label, which wraps onto a second line rather than be cut,
// as the side menu's entries stand.
QPushButton* crearApilado(const BotonBarra& b, bool procesando, const std::function<void(Boton)>& alPulsar) {
    QPushButton* boton = crear(b, procesando, alPulsar, true);
    // The icon and label are child labels, which the button's own `:disabled` rule does not
    // colour. The enabled state is therefore worked out again below, and has to match the
    // condition in crear().
    const QColor c = b.relleno ? theme::color(theme::Rol::textoInverso) : color(b.tono);
    // Overrides the 46 high and 60 wide set by crear(): two lines of text need the height, and
    // without a minimum width the buttons can share a narrow row.
    boton->setFixedHeight(58);
    boton->setMinimumWidth(0);
    auto* capa = new QVBoxLayout(boton);
    capa->setContentsMargins(4, 5, 4, 5);
    capa->setSpacing(2);
    auto* dibujo = new QLabel;
    dibujo->setPixmap(icono(b.tipo).pixmap(18, b.habilitado && !procesando ? c : core::brand::textHint));
    dibujo->setAlignment(Qt::AlignCenter);
    // Lets the mouse pass through to the button underneath, so that pressing on the icon or the
    // text counts as pressing the button.
    dibujo->setAttribute(Qt::WA_TransparentForMouseEvents);
    capa->addWidget(dibujo);
    auto* texto = new QLabel(b.etiqueta);
    texto->setObjectName(QStringLiteral("etiquetaAccion"));
    texto->setWordWrap(true);
    texto->setAlignment(Qt::AlignCenter);
    texto->setFont(core::AppFonts::font(11.5, core::FontWeight::semiBold));
    texto->setStyleSheet(QStringLiteral("color: %1; background: transparent; border: none;")
                             .arg((b.habilitado && !procesando ? c : core::brand::textHint).name()));
    texto->setAttribute(Qt::WA_TransparentForMouseEvents);
    capa->addWidget(texto, 1);
    return boton;
}

} // namespace

// Builds from top to bottom and stops early where nothing follows: after the notice when there is
// one, or after the main buttons when there are no secondary ones.
PedidoAcciones::PedidoAcciones(const pedido_detalle::BarraAcciones& barra, bool ancho, bool procesando,
                               std::function<void(Boton)> alPulsar, QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("pedidoAcciones"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(ancho ? theme::hoja("#pedidoAcciones { background: @superficie; border: 1px solid %1; "
                                      "border-radius: 16px; }")
                              .arg(core::brand::neutralBorder.name())
                        : theme::hoja("#pedidoAcciones { background: @superficie; border-top: 1px solid %1; }")
                              .arg(core::brand::neutralBorder.name()));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(14, 12, 14, 12);
    col->setSpacing(8);
    if (ancho) {
        auto* titulo = new QLabel(QStringLiteral("ACCIONES"));
        titulo->setFont(core::AppFonts::font(11, core::FontWeight::bold));
        titulo->setStyleSheet(QStringLiteral("color: %1;").arg(core::brand::textSecondary.name()));
        col->addWidget(titulo);
    }
    // The notice excludes the buttons: with this text set, both lists are ignored and boton()
    // finds nothing.
    if (!barra.sinAcciones.isEmpty()) {
        auto* aviso = new QLabel(barra.sinAcciones);
        aviso->setObjectName(QStringLiteral("sinAcciones"));
        aviso->setAlignment(Qt::AlignCenter);
        aviso->setWordWrap(true);
        aviso->setFont(core::AppFonts::font(13, core::FontWeight::medium));
        aviso->setStyleSheet(QStringLiteral("color: %1;").arg(core::brand::textSecondary.name()));
        col->addWidget(aviso);
        return;
    }
    // A split in progress is recognised by its first main button, so "cobrarSeleccion" has to come
    // first in the list. The emptiness check must stay in front, as front() on an empty vector is
    // undefined.
    const bool division = !barra.principales.empty() && barra.principales.front().tipo == Boton::cobrarSeleccion;
    if (!barra.principales.empty()) {
        // Only a split on the wide card stacks its main buttons; otherwise they share a row in
        // equal parts. The casts give both branches of the conditional one common type.
        QBoxLayout* fila =
            division && ancho ? static_cast<QBoxLayout*>(new QVBoxLayout) : static_cast<QBoxLayout*>(new QHBoxLayout);
        fila->setSpacing(8);
        for (const auto& b : barra.principales) {
            fila->addWidget(crear(b, procesando, alPulsar), 1);
        }
        col->addLayout(fila);
    }
    if (barra.secundarios.empty()) {
        return;
    }
    if (ancho) {
        auto* rejilla = new QGridLayout;
        rejilla->setSpacing(8);
        for (size_t i = 0; i < barra.secundarios.size(); ++i) {
            // Filled row by row: index 3 lands in row 1, column 1. With an odd number the last
            // button leaves the cell to its right empty.
            rejilla->addWidget(crear(barra.secundarios[i], procesando, alPulsar), static_cast<int>(i / 2),
                               static_cast<int>(i % 2));
        }
        col->addLayout(rejilla);
        return;
    }
    auto* fila = new QHBoxLayout;
    fila->setSpacing(6);
    for (const auto& b : barra.secundarios) {
        fila->addWidget(crearApilado(b, procesando, alPulsar), 1);
    }
    col->addLayout(fila);
}

// Searches the children by the name from nombre() and gives nullptr when no button carries it. The
// bar still owns the result.
QPushButton* PedidoAcciones::boton(Boton tipo) const {
    return findChild<QPushButton*>(nombre(tipo));
}

} // namespace korvel::ui
