/*
 * Shows the tip boxes with their balances and lets the user open a box's history or withdraw from
 * it. The heading is built once, while the body is thrown away and rebuilt from the provider's
 * current list each time the provider reports a change. A withdrawal goes through the general
 * movement dialog with its fields preset, and the callback given to the constructor runs when that
 * dialog's future finishes. The provider and the employee source may both be missing; the card
 * then draws what it can.
 */
#include "app/presentation/screens/caja/widgets/corte/corte_cajitas_propinas_card.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/providers/cortes_caja_provider.h"
#include "app/presentation/screens/caja/movimiento_caja_rules.h"
#include "app/presentation/screens/caja/widgets/caja_ui.h"
#include "app/presentation/screens/caja/widgets/dialogs/modal_cajitas_propinas.h"
#include "app/presentation/screens/caja/widgets/dialogs/movimiento_secciones.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace korvel::ui {

using caja::texto;
using core::FontWeight;

namespace {
QString pesos(double monto) {
    return core::formatPlainMoney(monto);
}
} // namespace

CorteCajitasPropinasCard::CorteCajitasPropinasCard(MovimientoCajaServicios servicios, bool esAdmin,
                                                   std::optional<QString> idCorte,
                                                   std::function<void()> onMovimientoRegistrado, QWidget* parent)
    : QFrame(parent), _s(std::move(servicios)), _esAdmin(esAdmin), _idCorte(std::move(idCorte)),
      _onMovimientoRegistrado(std::move(onMovimientoRegistrado)) {
    setObjectName(QStringLiteral("CorteCajitasPropinasCard"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(theme::hoja("#CorteCajitasPropinasCard { background: @superficie; border: 1px solid @borde;"
                              " border-radius: 18px; }"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(18, 16, 18, 16);
    col->setSpacing(10);
    auto* cabeza = new QHBoxLayout;
    auto* titulos = new QVBoxLayout;
    titulos->addWidget(texto(QStringLiteral("Cajitas de Propinas"), 15, FontWeight::bold, core::brand::text));
    // Wraps beside the button on a phone rather than widening the card past the screen.
    auto* subtitulo = texto(QStringLiteral("Acumulado y retiro parcial o total en caja"), 12, FontWeight::regular,
                            core::brand::textSecondary);
    subtitulo->setWordWrap(true);
    titulos->addWidget(subtitulo);
    cabeza->addLayout(titulos, 1);
    // Only administrators get the button that opens the management of the boxes; everybody else
    // sees the heading alone.
    if (_esAdmin) {
        auto* configurar = caja::botonTexto(QStringLiteral("configurarCajitasCard"), QStringLiteral("Configurar"),
                                            theme::css(theme::Rol::primarioFondo), core::brand::primary.name());
        configurar->setMinimumHeight(44);
        connect(configurar, &QPushButton::clicked, this, [this] { (void)mostrarGestionCajitas(this, _s); });
        cabeza->addWidget(configurar, 0, Qt::AlignTop);
    }
    col->addLayout(cabeza);
    // Kept apart from the heading so that a redraw can empty it without touching the title or the
    // configure button. The layout created next installs itself on this widget, and `redibujar`
    // relies on it being a `QVBoxLayout`.
    _cuerpo = new QWidget;
    new QVBoxLayout(_cuerpo);
    _cuerpo->layout()->setContentsMargins(0, 0, 0, 0);
    col->addWidget(_cuerpo);
    if (_s.cortes) {
        // With the card as receiver, the connection ends when the card is destroyed, even if the
        // shared provider lives on.
        connect(_s.cortes.get(), &CortesCajaProvider::changed, this, &CorteCajitasPropinasCard::redibujar);
    }
    // The signal only covers later changes, so the first content has to be drawn here.
    redibujar();
}

void CorteCajitasPropinasCard::redibujar() {
    auto* col = static_cast<QVBoxLayout*>(_cuerpo->layout());
    // `takeAt` hands over the layout item but not its widget, so the two are released separately.
    // The widget is hidden at once because `deleteLater` leaves it alive until control returns to
    // the event loop, and the old blocks would overlap the new ones. Immediate deletion would be
    // risky when the redraw starts from a button inside one of those blocks.
    while (QLayoutItem* item = col->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    // Without a provider the list is empty, so the card shows the same note as when no box exists.
    const auto cajitas = _s.cortes ? _s.cortes->cajitasPropinas() : std::vector<domain::CajitaPropina>{};
    if (cajitas.empty()) {
        auto* nota = texto(_esAdmin ? QStringLiteral("Aún no has creado cajitas de propinas. Pulsa \"Configurar\" para "
                                                     "crear una y asignar empleados.")
                                    : QStringLiteral("El administrador aún no ha configurado cajitas de propinas."),
                           12, FontWeight::regular, core::brand::textSecondary);
        nota->setObjectName(QStringLiteral("notaSinCajitas"));
        nota->setWordWrap(true);
        col->addWidget(nota);
        return;
    }
    // Read once per redraw and only when there are boxes; the list serves to turn member ids into
    // names.
    const auto empleados = _s.empleados ? _s.empleados() : std::vector<domain::Empleado>{};
    for (const auto& c : cajitas) {
        auto* bloque = caja::tarjeta(QStringLiteral("cajitaCard"), theme::css(theme::Rol::superficieTenue));
        auto* b = new QVBoxLayout(bloque);
        b->setContentsMargins(14, 10, 14, 10);
        b->setSpacing(4);
        auto* fila = new QHBoxLayout;
        auto* nombres = new QVBoxLayout;
        nombres->addWidget(texto(c.nombre, 14, FontWeight::bold, core::brand::text));
        // An empty member list does not mean that nobody takes part: it marks the general box,
        // shared by all employees.
        auto* miembros = texto(c.empleadosIds.isEmpty() ? QStringLiteral("Todos los empleados (Cajita General)")
                                                        : nombresMiembros(c, empleados),
                               12, FontWeight::regular, core::brand::textSecondary);
        miembros->setWordWrap(true);
        nombres->addWidget(miembros);
        fila->addLayout(nombres, 1);
        auto* saldo = new QVBoxLayout;
        // The balance is shown as the box carries it; it is not calculated here from the
        // accumulated and withdrawn totals below.
        auto* cifra = texto(pesos(c.saldoDisponible), 18, FontWeight::bold, core::brand::success);
        cifra->setObjectName(QStringLiteral("saldoCajita"));
        cifra->setAlignment(Qt::AlignRight);
        saldo->addWidget(cifra);
        auto* pie = texto(QStringLiteral("Disponible"), 11, FontWeight::regular, core::brand::textSecondary);
        pie->setAlignment(Qt::AlignRight);
        saldo->addWidget(pie);
        fila->addLayout(saldo);
        b->addLayout(fila);
        b->addWidget(
            texto(QStringLiteral("Acumulado: %1 · Retirado: %2").arg(pesos(c.totalAcumulado), pesos(c.totalRetirado)),
                  11, FontWeight::regular, core::brand::textSecondary));
        auto* botones = new QHBoxLayout;
        auto* historial = caja::botonTexto(QStringLiteral("historialCajita"), QStringLiteral("Historial"),
                                           theme::css(theme::Rol::superficieApagada), core::brand::text.name());
        auto* retirar = caja::botonTexto(QStringLiteral("retirarCajita"), QStringLiteral("Retirar"),
                                         core::brand::primary.name(), theme::css(theme::Rol::superficie));
        historial->setMinimumHeight(44);
        retirar->setMinimumHeight(44);
        // The box is copied into the lambda, because the loop's list is gone when the button is
        // pressed. The history therefore opens with the data this block was drawn from.
        connect(historial, &QPushButton::clicked, this, [this, c] { (void)mostrarHistorialCajita(this, _s, c); });
        connect(retirar, &QPushButton::clicked, this, [this, id = c.idCajita] {
            // The dialog opens as a cash withdrawal of the tip kind, already pointing at this box.
            // Only its id is passed, not the balance shown on the card.
            PresetsMovimiento presets;
            presets.tipo = domain::TipoMovimientoCaja::salida;
            presets.subtipo = movimiento::kPropina;
            presets.idCajitaPropina = id;
            auto alTerminar = _onMovimientoRegistrado;
            // With the card as context, the continuation runs in the card's thread and is dropped
            // if the card is destroyed first. The future carries no value, so the callback is not
            // told what was registered, and an empty callback is skipped.
            DialogoRegistrarMovimientoCaja::mostrar(this, _s, _idCorte, presets).then(this, [alTerminar] {
                if (alTerminar) {
                    alTerminar();
                }
            });
        });
        botones->addWidget(historial, 1);
        botones->addWidget(retirar, 1);
        b->addLayout(botones);
        col->addWidget(bloque);
    }
}

} // namespace korvel::ui
