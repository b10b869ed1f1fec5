/*
 * Builds the shared widgets of the recurring payment forms and changes them while a form is open.
 * Factories hand out controls without a parent, several tagged with the dynamic property `pagos`;
 * the sheet from hojaFormularioPago paints them by that tag, so a tag and its selector must change
 * together. The returned structs hold plain pointers, and Qt parents own the widgets once the
 * caller puts the row in a layout. The saving state goes through ponerGuardandoPie and closing
 * through cerrarHojaPago; both look up the enclosing BottomSheet at call time.
 */
#include "app/presentation/screens/erp/pagos_habituales/pagos_habituales_campos.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/screens/erp/pagos_habituales/pagos_habituales_reglas.h"
#include "app/presentation/screens/erp/widgets/consola_kit.h"
#include "app/presentation/screens/erp/widgets/erp_calculadora_modal.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/filtro_monto.h"
#include "app/presentation/widgets/rueda_carga.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvel::ui::erp {

using theme::Rol;

// Selectors with more attributes win over those with fewer:
// `[pagos="tipo"][tono="exito"][seleccionado="true"]` beats the plain `[pagos="tipo"]` rule
// wherever it stands. Qt matches these properties when it polishes a widget, so code that changes
// `tono` or `seleccionado` on a visible button has to repolish it before the new colours show.
QString hojaFormularioPago() {
    return theme::hoja(
        "QLabel[pagos=\"error\"] { color: @peligro; }"
        "QComboBox { background: @textoFuerte(150); color: @textoInverso; border: 1px solid @textoFuerte; "
        "border-radius: 12px; padding: 9px 12px; }"
        "QComboBox:focus { border: 1px solid @primarioClaro; }"
        "QComboBox::drop-down { border: none; width: 28px; background: transparent; }"
        "QComboBox QAbstractItemView { background: @panelOscuro; color: @textoInverso; "
        "selection-background-color: @primarioClaro; border: 1px solid @textoFuerte; }"
        "QPushButton[pagos=\"fecha\"] { background: @textoFuerte(150); color: @textoInverso; border: 1px solid "
        "@textoFuerte; border-radius: 12px; padding: 9px 12px; text-align: left; }"
        "QPushButton[pagos=\"fecha\"]:focus { border: 1px solid @primarioClaro; }"
        "QPushButton[pagos=\"calculadora\"] { background: @textoFuerte(150); border: 1px solid @textoFuerte; "
        "border-radius: 12px; min-width: 44px; min-height: 40px; }"
        "QPushButton[pagos=\"cancelar\"] { background: transparent; color: @textoTenue; border: 1px solid "
        "@textoFuerte; border-radius: 12px; min-height: 46px; padding: 0 18px; }"
        "QPushButton[pagos=\"cancelar\"]:hover { background: @textoInverso(20); }"
        "QPushButton[pagos=\"cancelar\"]:disabled { color: @textoApagado; }"
        "QPushButton[consola=\"principal\"][tono=\"peligro\"] { background: @peligro; }"
        "QPushButton[consola=\"principal\"][tono=\"peligro\"]:disabled { background: @peligro(120); }"
        "QPushButton[consola=\"principal\"][tono=\"exito\"] { background: @exito; }"
        "QPushButton[consola=\"principal\"][tono=\"exito\"]:disabled { background: @exito(120); }"
        "QPushButton[pagos=\"tipo\"] { background: @textoFuerte(150); color: @textoTenue; border: 1px solid "
        "@textoFuerte; border-radius: 12px; padding: 12px; font-weight: bold; }"
        "QPushButton[pagos=\"tipo\"][tono=\"peligro\"][seleccionado=\"true\"] { background: @peligro(40); color: "
        "@peligro; border: 1.5px solid @peligro; }"
        "QPushButton[pagos=\"tipo\"][tono=\"exito\"][seleccionado=\"true\"] { background: @exito(40); color: @exito; "
        "border: 1.5px solid @exito; }");
}

// The caption is set as given, so the caller chooses its case. Adding `control` and `debajo` to
// the layout makes the returned widget their parent: deleting it deletes them too.
QWidget* rotuladoPago(const QString& rotulo, QWidget* control, QLabel* debajo) {
    auto* w = new QWidget;
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);
    auto* l = new QLabel(rotulo);
    l->setFont(core::AppFonts::font(11, core::FontWeight::bold));
    l->setProperty("consola", QStringLiteral("tenue"));
    col->addWidget(l);
    col->addWidget(control);
    if (debajo != nullptr) {
        col->addWidget(debajo);
    }
    return w;
}

// Starts hidden, and a hidden label takes no room in its layout, so a form without errors shows no
// gap. The caller sets the text and shows it.
QLabel* errorCampoPago(const QString& nombre) {
    auto* l = new QLabel;
    l->setObjectName(nombre);
    l->setProperty("pagos", QStringLiteral("error"));
    l->setFont(core::AppFonts::font(12));
    l->hide();
    return l;
}

// Carries no `pagos` tag because the sheet styles combo boxes by type. It comes back empty; the
// caller fills in the options.
QComboBox* selectorPago(const QString& nombre) {
    auto* c = new QComboBox;
    c->setObjectName(nombre);
    c->setFont(core::AppFonts::font(14));
    c->setCursor(Qt::PointingHandCursor);
    return c;
}

// `c.fila` is the parent of the symbol, the field and the button, so placing that one widget in a
// form places the three. The stretch of 1 gives spare width to the field. The calculator button is
// not connected here: the caller links it to abrirCalculadoraPago.
CampoMontoPago campoMontoPago(const QString& nombre) {
    CampoMontoPago c;
    c.fila = new QWidget;
    auto* fila = new QHBoxLayout(c.fila);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(8);
    c.campo = new CampoMonto;
    c.campo->setObjectName(nombre);
    c.campo->setPlaceholderText(QStringLiteral("0.00"));
    c.campo->setFont(core::AppFonts::font(17, core::FontWeight::bold));
    auto* simbolo = new QLabel(QStringLiteral("$"));
    simbolo->setFont(core::AppFonts::font(17, core::FontWeight::bold));
    simbolo->setProperty("consola", QStringLiteral("tenue"));
    fila->addWidget(simbolo);
    fila->addWidget(c.campo, 1);
    c.calculadora = new QPushButton(QStringLiteral("🧮"));
    c.calculadora->setObjectName(QStringLiteral("abrirCalculadora"));
    c.calculadora->setProperty("pagos", QStringLiteral("calculadora"));
    c.calculadora->setFont(core::AppFonts::font(18));
    c.calculadora->setToolTip(QStringLiteral("Calculadora"));
    c.calculadora->setCursor(Qt::PointingHandCursor);
    fila->addWidget(c.calculadora);
    return c;
}

void abrirCalculadoraPago(QWidget* contexto, CampoMonto* campo) {
    bool ok = false;
    const double actual = campo->text().trimmed().toDouble(&ok);
    ErpCalculadoraModal::show(contexto, ok ? std::optional(actual) : std::nullopt,
                              [campo = QPointer<CampoMonto>(campo)](double valor) {
                                  // The form may be gone by the time the calculator answers; the
                                  // QPointer is then null and the result is dropped. With 40 the
                                  // field reads "40.00"; 0, a negative number or NaN fails `valor
                                  // > 0` and keeps the old text.
                                  if (campo && valor > 0) {
                                      campo->setText(core::formatFixed(valor, 2));
                                  }
                              });
}

// The button has no text until ponerFechaPago gives it a date, and the caller connects the tap.
QPushButton* botonFechaPago(const QString& nombre) {
    auto* b = new QPushButton;
    b->setObjectName(nombre);
    b->setProperty("pagos", QStringLiteral("fecha"));
    b->setFont(core::AppFonts::font(14, core::FontWeight::semiBold));
    b->setIcon(core::MaterialIcon("calendar_today").icon(18, theme::color(Rol::primarioClaro)));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// Changes the text alone. The button does not hold the date, so the form must keep its own QDate
// and call this after each change.
void ponerFechaPago(QPushButton* boton, const QDate& fecha) {
    boton->setText(fechaPagoHabitual(fecha));
}

// `pie.fila` is a layout without a parent: the caller has to add it to the form's layout, which
// then adopts both buttons. Stretches 1 and 2 share spare width so that the main button gets the
// larger part.
PiePago piePago(const QString& texto, const QString& nombre) {
    PiePago pie;
    pie.texto = texto;
    pie.fila = new QHBoxLayout;
    pie.fila->setSpacing(10);
    pie.cancelar = new QPushButton(QStringLiteral("Cancelar"));
    pie.cancelar->setObjectName(QStringLiteral("cancelar"));
    pie.cancelar->setProperty("pagos", QStringLiteral("cancelar"));
    pie.cancelar->setFont(core::AppFonts::font(14, core::FontWeight::semiBold));
    pie.cancelar->setCursor(Qt::PointingHandCursor);
    pie.fila->addWidget(pie.cancelar, 1);
    pie.principal = botonPrincipalConsola(texto, nombre);
    // A layout inside the button centres the wheel over it and makes the button its parent, so
    // both move and die together.
    auto* dentro = new QHBoxLayout(pie.principal);
    dentro->setContentsMargins(0, 0, 0, 0);
    pie.rueda = new RuedaCarga(theme::color(Rol::textoInverso), 20);
    pie.rueda->hide();
    dentro->addWidget(pie.rueda, 0, Qt::AlignCenter);
    pie.fila->addWidget(pie.principal, 2);
    // The sheet is looked up at the tap, since the button is not inside one yet while the footer
    // is being built. The button is also the connection's context, so the connection ends with it.
    QObject::connect(pie.cancelar, &QPushButton::clicked, pie.cancelar, [b = pie.cancelar] { cerrarHojaPago(b); });
    return pie;
}

// Call it with true before the save starts and with false when it ends, also after a failure, or
// the form stays locked.
void ponerGuardandoPie(PiePago& pie, bool guardando) {
    pie.cancelar->setEnabled(!guardando);
    pie.principal->setEnabled(!guardando);
    // The text is emptied so that it does not show behind the wheel; `pie.texto` keeps it for the
    // way back.
    pie.principal->setText(guardando ? QString() : pie.texto);
    pie.rueda->setVisible(guardando);
    // Stops the user from dismissing the sheet in the middle of a save. Outside a BottomSheet
    // there is nothing to lock.
    if (auto* hoja = BottomSheet::of(pie.principal)) {
        hoja->setDismissible(!guardando);
    }
}

// Run it once the form is fully built, because it walks the children present at that moment.
// Controls go first and containers second: a container's minimum is worked out from the minimums
// of what it holds.
void fijarAltosPago(QWidget* raiz) {
    for (QWidget* w : raiz->findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(w) != nullptr || qobject_cast<QComboBox*>(w) != nullptr ||
            qobject_cast<QPushButton*>(w) != nullptr) {
            // The sheet's padding and borders count in sizeHint only after polishing; without this
            // the height could be taken from the unstyled control.
            w->ensurePolished();
            w->setMinimumHeight(w->sizeHint().height());
        }
    }
    // Rows of fields too, or the body gives the squeeze to the rows.
    for (QWidget* w : raiz->findChildren<QWidget*>()) {
        // Widgets without a layout, such as plain labels, keep their own minimum.
        if (w->layout() != nullptr) {
            w->setMinimumHeight(w->minimumSizeHint().height());
        }
    }
}

// Does nothing when `contenido` is not inside a BottomSheet, so it can be called from a form
// hosted elsewhere.
void cerrarHojaPago(QWidget* contenido) {
    if (auto* hoja = BottomSheet::of(contenido)) {
        hoja->finish();
    }
}

} // namespace korvel::ui::erp
