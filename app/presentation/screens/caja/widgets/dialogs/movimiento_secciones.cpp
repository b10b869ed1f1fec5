/*
 * Builds the dialog sections as fresh widget trees from plain data structs, and nothing here keeps
 * state between calls. A user's choice travels out through the callbacks in the struct, and the
 * sections do not restyle or reveal anything themselves. The caller has to store the new value and
 * build the section again for dependent rows, highlights and balances to follow. The returned
 * widgets have no parent yet, so the caller takes ownership by placing them.
 */
#include "app/presentation/screens/caja/widgets/dialogs/movimiento_secciones.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/montos.h"
#include "app/presentation/screens/caja/movimiento_caja_rules.h"
#include "app/presentation/screens/caja/widgets/caja_ui.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

using caja::texto;
using core::AppFonts;
using core::FontWeight;
using domain::TipoMovimientoCaja;

namespace {

QLabel* encabezado(const QString& t) {
    return texto(t, 11, FontWeight::bold, core::brand::textSecondary);
}

// The bold font, tint and border are picked once from elegido. A click toggles only the checked
// state of the button, so the highlight moves to another option when the caller rebuilds the row
// with the new value.
QPushButton* botonOpcion(const QString& nombre, const QString& etiqueta, bool elegido, const QColor& acento,
                         std::function<void()> alPulsar) {
    auto* b = new QPushButton(etiqueta);
    b->setObjectName(nombre);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(44);
    b->setCheckable(true);
    b->setChecked(elegido);
    b->setFont(AppFonts::font(13, elegido ? FontWeight::bold : FontWeight::medium));
    QColor tinte = acento;
    // Alpha 28 of 255 is about 11 % opacity, a faint wash of the accent behind text and border in
    // the full colour.
    tinte.setAlpha(28);
    b->setStyleSheet(elegido ? QStringLiteral("QPushButton { background: rgba(%1,%2,%3,%4); color: %5;"
                                              " border: 2px solid %5; border-radius: 10px; }")
                                   .arg(tinte.red())
                                   .arg(tinte.green())
                                   .arg(tinte.blue())
                                   .arg(tinte.alpha())
                                   .arg(acento.name())
                             : theme::hoja("QPushButton { background: @superficie; color: @textoSecundario;"
                                           " border: 1px solid @borde; border-radius: 10px; }"));
    // The button is also the context object, so the connection ends with it. The check matters
    // because calling an empty std::function throws.
    QObject::connect(b, &QPushButton::clicked, b, [alPulsar = std::move(alPulsar)] {
        if (alPulsar) {
            alPulsar();
        }
    });
    return b;
}

// Installing the layout on w makes w the parent of the widgets added later, so deleting the
// section frees them too. Zero margins leave the outer spacing to the caller.
QVBoxLayout* columna(QWidget* w) {
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);
    return col;
}

} // namespace

QString nombresMiembros(const domain::CajitaPropina& cajita, const std::vector<domain::Empleado>& empleados) {
    QStringList nombres;
    for (const QString& id : cajita.empleadosIds) {
        // A linear search per id keeps the names in the order of the jar's ids. With ids 7 and 9
        // and only 7 (Ana) on the staff list, the result is "Ana, Empleado"; a jar without ids
        // gives an empty string.
        const auto it = std::find_if(empleados.begin(), empleados.end(), [&](const auto& e) { return e.id == id; });
        nombres << (it == empleados.end() ? QStringLiteral("Empleado") : it->nombre);
    }
    return nombres.join(QStringLiteral(", "));
}

// The type decides which rows follow: an entrada gets the payment methods, a salida gets subtypes
// and then methods, and a reembolso gets nothing beyond the type row itself.
QWidget* crearSeccionTipoMetodo(const SeccionTipoMetodoDatos& d) {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("MovimientoTipoMetodoSection"));
    auto* col = columna(w);
    col->addWidget(encabezado(QStringLiteral("TIPO DE MOVIMIENTO")));
    auto* tipos = new QHBoxLayout;
    const std::tuple<TipoMovimientoCaja, QString, QColor> opcionesTipo[] = {
        {TipoMovimientoCaja::entrada, QStringLiteral("Entrada"), core::brand::success},
        {TipoMovimientoCaja::salida, QStringLiteral("Salida"), core::brand::danger},
        {TipoMovimientoCaja::reembolso, QStringLiteral("Reembolso"), core::brand::warning}};
    for (const auto& [tipo, etiqueta, color] : opcionesTipo) {
        // The object name is built from the wire value, so changing toWire also changes the name
        // by which the button can be found. The wrapper lambda is never empty, so botonOpcion's
        // check cannot notice an unset alElegirTipo; the caller must supply it.
        tipos->addWidget(botonOpcion(QStringLiteral("tipo_") + domain::toWire(tipo), etiqueta, d.tipo == tipo, color,
                                     [f = d.alElegirTipo, t = tipo] { f(t); }),
                         1);
    }
    col->addLayout(tipos);
    // Adds one row of equally wide buttons to the column. Each button copies alElegir and its own
    // value, since the buttons outlive this call and the option list may be a temporary. If actual
    // matches no option, no button is highlighted.
    const auto filaOpciones = [&](const std::vector<std::pair<QString, QString>>& opciones, const QString& actual,
                                  const QString& prefijo, const std::function<void(const QString&)>& alElegir) {
        auto* fila = new QHBoxLayout;
        for (const auto& [valor, etiqueta] : opciones) {
            fila->addWidget(botonOpcion(prefijo + valor, etiqueta, actual == valor, core::brand::primary,
                                        [alElegir, v = valor] { alElegir(v); }),
                            1);
        }
        col->addLayout(fila);
    };
    const std::vector<std::pair<QString, QString>> metodos = {
        {QStringLiteral("efectivo"), QStringLiteral("Efectivo")},
        {QStringLiteral("transferencia"), QStringLiteral("Transferencia")},
        {QStringLiteral("tarjeta"), QStringLiteral("Tarjeta")}};
    if (d.tipo == TipoMovimientoCaja::entrada) {
        col->addWidget(encabezado(QStringLiteral("MÉTODO DE PAGO")));
        filaOpciones(metodos, d.metodo, QStringLiteral("metodo_"), d.alElegirMetodo);
    } else if (d.tipo == TipoMovimientoCaja::salida) {
        col->addWidget(encabezado(QStringLiteral("SUBTIPO DE EGRESO")));
        filaOpciones({{movimiento::kGastoGeneral, QStringLiteral("Gasto General")},
                      {movimiento::kPagoProveedor, QStringLiteral("Proveedor")},
                      {movimiento::kPropina, QStringLiteral("Propina")}},
                     d.subtipo, QStringLiteral("subtipo_"), d.alElegirSubtipo);
        col->addWidget(encabezado(QStringLiteral("MÉTODO DE PAGO / ENTREGA")));
        // Works on a copy because the next step may drop the last entry, which has to remain
        // "tarjeta" for this to hold. A gasto general thus offers efectivo and transferencia,
        // while a propina offers all three. The section does not alter d.metodo, so a "tarjeta"
        // left over from another subtype shows no chosen button.
        auto ofrecidos = metodos;
        if (d.subtipo != movimiento::kPropina) {
            ofrecidos.pop_back();
        }
        filaOpciones(ofrecidos, d.metodo, QStringLiteral("metodo_"), d.alElegirMetodo);
    }
    return w;
}

// Shows either the new-supplier form or the supplier list, never both: the form branch returns
// early. In form mode nombre and telefono must be non-null, as they are dereferenced straight
// away.
QWidget* crearSeccionProveedor(const SeccionProveedorDatos& d) {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("MovimientoProveedorSection"));
    auto* col = columna(w);
    if (d.mostrarFormulario) {
        auto* caja = caja::tarjeta(QStringLiteral("formNuevoProveedor"), theme::css(theme::Rol::superficieTenue));
        auto* c = new QVBoxLayout(caja);
        c->setContentsMargins(14, 12, 14, 12);
        c->addWidget(encabezado(QStringLiteral("NUEVO PROVEEDOR")));
        d.nombre->setPlaceholderText(QStringLiteral("Nombre del proveedor (ej. Coca Cola)"));
        d.telefono->setPlaceholderText(QStringLiteral("Teléfono (opcional)"));
        // The hint steers on-screen keyboards; it does not validate, so typed or pasted text can
        // still hold other characters.
        d.telefono->setInputMethodHints(Qt::ImhDialableCharactersOnly);
        // Adding a field to this layout makes the card its parent. The dialog must therefore move
        // both fields elsewhere before it deletes the section, or they are destroyed along with
        // their text.
        for (QLineEdit* campo : {d.nombre, d.telefono}) {
            campo->setMinimumHeight(40);
            campo->setStyleSheet(theme::hoja("QLineEdit { background: @superficie; border: 1px solid @borde;"
                                             " border-radius: 10px; padding: 0 10px; }"));
            c->addWidget(campo);
        }
        auto* botones = new QHBoxLayout;
        botones->addStretch();
        auto* cancelar = caja::botonTexto(QStringLiteral("cancelarProveedor"), QStringLiteral("Cancelar"),
                                          theme::css(theme::Rol::superficieApagada), core::brand::text.name());
        auto* crear = caja::botonTexto(QStringLiteral("crearProveedor"),
                                       d.guardando ? QStringLiteral("Guardando...") : QStringLiteral("Crear"),
                                       core::brand::primary.name(), theme::css(theme::Rol::superficie));
        // Both buttons are locked while saving, so a second click cannot start another creation
        // and the form cannot be cancelled halfway.
        cancelar->setEnabled(!d.guardando);
        crear->setEnabled(!d.guardando);
        QObject::connect(cancelar, &QPushButton::clicked, cancelar, d.alCancelar);
        QObject::connect(crear, &QPushButton::clicked, crear, d.alCrear);
        botones->addWidget(cancelar);
        botones->addWidget(crear);
        c->addLayout(botones);
        col->addWidget(caja);
        return w;
    }
    col->addWidget(encabezado(QStringLiteral("SELECCIONAR PROVEEDOR")));
    auto* lista = new QComboBox;
    lista->setObjectName(QStringLiteral("selectorProveedor"));
    lista->setMinimumHeight(44);
    lista->setStyleSheet(caja::estiloSelector());
    lista->setPlaceholderText(QStringLiteral("Selecciona un proveedor..."));
    // -1 means no selection, which lets the placeholder show. It stays that way when idProveedor
    // is empty or matches no supplier in the list.
    int elegido = -1;
    for (const auto& p : d.proveedores) {
        if (d.idProveedor == p.idProveedor) {
            // The count before the item is added is the index it will get: for the second of three
            // suppliers the list holds one item, so elegido becomes 1.
            elegido = lista->count();
        }
        lista->addItem(p.nombre, p.idProveedor);
    }
    // Added after the suppliers and even when there are none, so the first one can be created from
    // here. Its data is the reserved value, which no real supplier id may equal.
    lista->addItem(core::MaterialIcon("add").icon(18, core::brand::primary), QStringLiteral("Crear nuevo proveedor..."),
                   kCrearNuevoProveedor);
    // Set once the list is full, because a combo box may select its first entry by itself while
    // being filled.
    lista->setCurrentIndex(elegido);
    // activated fires for choices made by the user, not for setCurrentIndex, so building the list
    // triggers no callback. The lambda copies d because the caller's struct may be gone by the
    // time someone picks an entry.
    QObject::connect(lista, &QComboBox::activated, lista, [lista, d](int i) {
        const QString valor = lista->itemData(i).toString();
        if (valor == kCrearNuevoProveedor) {
            d.alAbrirFormulario();
        } else {
            d.alElegir(valor);
        }
    });
    col->addWidget(lista);
    return w;
}

// Grows in stages: the heading is always there, then either a note when no jars exist or the
// selector, and the balance card only once idCajita matches a listed jar.
QWidget* crearSeccionCajita(const SeccionCajitaDatos& d) {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("MovimientoCajitaSection"));
    auto* col = columna(w);
    auto* cabeza = new QHBoxLayout;
    cabeza->addWidget(encabezado(QStringLiteral("SELECCIONAR CAJITA DE PROPINAS")), 1);
    if (d.esAdmin) {
        auto* configurar = new QPushButton(QStringLiteral("Configurar cajitas"));
        configurar->setObjectName(QStringLiteral("configurarCajitas"));
        configurar->setCursor(Qt::PointingHandCursor);
        configurar->setFlat(true);
        configurar->setFont(AppFonts::font(12, FontWeight::bold));
        configurar->setStyleSheet(
            theme::hoja("QPushButton { border: none; color: @primario; background: transparent; }"));
        QObject::connect(configurar, &QPushButton::clicked, configurar, d.alConfigurar);
        cabeza->addWidget(configurar);
    }
    col->addLayout(cabeza);
    // Checked after the heading is in place, so an administrator still has the configure button
    // when there is no jar to select.
    if (d.cajitas.empty()) {
        auto* nota =
            texto(QStringLiteral("No hay cajitas de propinas activas. El administrador debe crear al menos una "
                                 "cajita de propinas."),
                  12, FontWeight::regular, core::brand::textSecondary);
        nota->setWordWrap(true);
        nota->setObjectName(QStringLiteral("sinCajitas"));
        col->addWidget(nota);
        return w;
    }
    auto* lista = new QComboBox;
    lista->setObjectName(QStringLiteral("selectorCajita"));
    lista->setMinimumHeight(44);
    lista->setStyleSheet(caja::estiloSelector());
    lista->setPlaceholderText(QStringLiteral("Selecciona la cajita de propinas..."));
    std::optional<domain::CajitaPropina> elegida;
    for (const auto& c : d.cajitas) {
        QString etiqueta = c.nombre;
        // A jar with members reads like "Barra (Ana, Luis)   $120.00"; without members the
        // parentheses are left out rather than shown empty.
        if (!c.empleadosIds.isEmpty()) {
            etiqueta += QStringLiteral(" (") + nombresMiembros(c, d.empleados) + QStringLiteral(")");
        }
        etiqueta += QStringLiteral("   ") + core::formatPlainMoney(c.saldoDisponible);
        if (d.idCajita == c.idCajita) {
            // Keeps a copy of the jar for the balance card below. The selected index is count() -
            // 1 because the item has just been appended.
            elegida = c;
            lista->addItem(core::MaterialIcon("savings").icon(18, core::brand::primary), etiqueta, c.idCajita);
            lista->setCurrentIndex(lista->count() - 1);
        } else {
            lista->addItem(core::MaterialIcon("savings").icon(18, core::brand::primary), etiqueta, c.idCajita);
        }
    }
    // Also reached when idCajita names a jar that is no longer in the list. Clearing the index
    // avoids showing a first jar that nobody chose.
    if (!elegida) {
        lista->setCurrentIndex(-1);
    }
    // The item stores just the id, while alElegir needs the whole jar, so it is looked up in the
    // lambda's own copy of the list. The balance handed over is therefore the one from when the
    // section was built.
    QObject::connect(lista, &QComboBox::activated, lista, [lista, d](int i) {
        const QString id = lista->itemData(i).toString();
        for (const auto& c : d.cajitas) {
            if (c.idCajita == id) {
                d.alElegir(c);
                return;
            }
        }
    });
    col->addWidget(lista);
    if (!elegida) {
        return w;
    }
    auto* caja = caja::tarjeta(QStringLiteral("saldoCajita"), theme::css(theme::Rol::superficieTenue));
    auto* c = new QVBoxLayout(caja);
    c->setContentsMargins(14, 10, 14, 10);
    auto* saldo = new QHBoxLayout;
    saldo->addWidget(texto(QStringLiteral("Disponible en cajita:"), 13, FontWeight::medium, core::brand::text), 1);
    auto* cifra = texto(core::formatPlainMoney(elegida->saldoDisponible), 16, FontWeight::bold, core::brand::success);
    cifra->setObjectName(QStringLiteral("saldoDisponible"));
    saldo->addWidget(cifra);
    c->addLayout(saldo);
    // Tests the amount through aCentavos instead of comparing the double with zero. At zero or
    // below the whole row is left out, the settle button and the history button alike.
    if (core::aCentavos(elegida->saldoDisponible) > 0) {
        auto* fila = new QHBoxLayout;
        auto* liquidar = caja::botonTexto(
            QStringLiteral("liquidarTotal"),
            QStringLiteral("Liquidar total (%1)").arg(core::formatPlainMoney(elegida->saldoDisponible)),
            theme::css(theme::Rol::primarioFondo), core::brand::primary.name());
        // Passes the full balance on as a suggested amount; the click itself registers no
        // withdrawal. The value is copied because elegida is a local that ends with this function.
        QObject::connect(liquidar, &QPushButton::clicked, liquidar,
                         [f = d.alSugerirMonto, s = elegida->saldoDisponible] { f(s); });
        fila->addWidget(liquidar, 1);
        auto* historial = new QToolButton;
        historial->setObjectName(QStringLiteral("verHistorialCajita"));
        historial->setToolTip(QStringLiteral("Ver historial de la cajita"));
        historial->setIcon(core::MaterialIcon("history").icon(22, core::brand::primary));
        historial->setMinimumSize(44, 44);
        historial->setCursor(Qt::PointingHandCursor);
        historial->setAutoRaise(true);
        QObject::connect(historial, &QToolButton::clicked, historial, [f = d.alVerHistorial, j = *elegida] { f(j); });
        fila->addWidget(historial);
        c->addLayout(fila);
    }
    auto* nota =
        texto(QStringLiteral("Puedes ingresar un monto parcial abajo o liquidar el total.\nAcumulado "
                             "histórico: %1 · Retirado: %2")
                  .arg(core::formatPlainMoney(elegida->totalAcumulado), core::formatPlainMoney(elegida->totalRetirado)),
              11, FontWeight::regular, core::brand::textSecondary);
    nota->setWordWrap(true);
    c->addWidget(nota);
    col->addWidget(caja);
    return w;
}

} // namespace korvel::ui
