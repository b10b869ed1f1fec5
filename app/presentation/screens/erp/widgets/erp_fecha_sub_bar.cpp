/*
 * Draws the ledger's date bar and opens the picker that fits the current kind of period. Taps on
 * the bar or in a picker do not alter the bar directly: they change the reference date or the
 * period in ErpProvider, whose changed signal brings the bar to refrescar, where its label, icon
 * and button states are worked out. Pickers answer after the function that opened them has
 * returned, so their callbacks reach the provider through a QPointer and do nothing to it once it
 * is gone.
 */
#include "app/presentation/screens/erp/widgets/erp_fecha_sub_bar.h"

#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/clock.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/screens/erp/widgets/consola_kit.h"
#include "app/presentation/screens/erp/widgets/modal_filtro_mes.h"
#include "app/presentation/screens/erp/widgets/modal_filtro_periodo.h"
#include "app/presentation/screens/erp/widgets/modal_filtro_semana.h"
#include "app/presentation/screens/erp/widgets/reglas_periodo.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/modal_adaptable.h"
#include "app/presentation/widgets/selector_fechas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui::erp {

using theme::Rol;

void abrirSelectorAnio(QWidget* contexto, ErpProvider* erp) {
    // Read once, so the last year listed and the cap on the reference come from the same instant.
    const QDateTime ahora = core::Clock::now();
    // A reference ahead of now would match no row. With a reference in 2027 and now in 2026, the
    // cap marks 2026.
    const QDateTime referencia = std::min(erp->estado().fechaReferencia(), ahora);
    auto* contenido = new QWidget;
    contenido->setObjectName(QStringLiteral("SelectorAnio"));
    aplicarHojaConsola(contenido);
    auto* v = new QVBoxLayout(contenido);
    v->setContentsMargins(22, 20, 22, 20);
    v->setSpacing(8);
    QToolButton* cerrar = nullptr;
    v->addLayout(cabeceraConsola(QStringLiteral("Seleccionar Año"), &cerrar));
    QObject::connect(cerrar, &QToolButton::clicked, contenido, [contenido] {
        // Looked up at click time, because the content is placed in its sheet only by the last
        // line of this function.
        if (auto* hoja = BottomSheet::of(contenido)) {
            hoja->finish();
        }
    });
    // The list stays open after this function returns and nothing ties its life to the provider's,
    // so each click tests this guarded pointer.
    QPointer<ErpProvider> destino(erp);
    // Oldest year first, both ends included: a first day in 2020 and a clock in 2026 give seven
    // rows.
    for (int anio = kPrimerDiaErp.year(); anio <= ahora.date().year(); ++anio) {
        auto* fila = new QPushButton(QString::number(anio));
        fila->setObjectName(QStringLiteral("anio%1").arg(anio));
        fila->setMinimumHeight(44);
        fila->setCursor(Qt::PointingHandCursor);
        marcarCelda(fila, anio == referencia.date().year());
        QObject::connect(fila, &QPushButton::clicked, contenido, [contenido, destino, anio] {
            Haptics::medium();
            if (destino) {
                destino->setFechaReferencia(QDateTime(QDate(anio, 1, 1), QTime(0, 0)));
            }
            // The sheet closes even when the provider is gone; the choice is then simply dropped.
            if (auto* hoja = BottomSheet::of(contenido)) {
                hoja->finish();
            }
        });
        v->addWidget(fila);
    }
    abrirModalAdaptableOscuro(contexto, contenido, 420);
}

void abrirSelectorSegunFiltro(QWidget* contexto, ErpProvider* erp) {
    // The bar passes its guarded pointer without testing it, so a provider already destroyed
    // arrives here as null and no picker opens.
    if (erp == nullptr) {
        return;
    }
    switch (erp->estado().filtroPeriodo()) {
    case ErpPeriodoFiltro::dia: {
        const QDate hoy = core::Clock::now().date();
        QPointer<ErpProvider> destino(erp);
        // The starting day is capped to the last day the picker allows: a reference of 31 May seen
        // on 10 May opens on 10 May.
        elegirFechaReservacion(
            contexto, std::min(erp->estado().fechaReferencia().date(), hoy), kPrimerDiaErp, hoy,
            [destino](std::optional<QDate> dia) {
                // An empty answer means no day was chosen and leaves the reference as it was.
                if (destino && dia) {
                    destino->setFechaReferencia(QDateTime(*dia, QTime(0, 0)));
                }
            },
            QStringLiteral("Seleccionar Día"));
        break;
    }
    case ErpPeriodoFiltro::semana:
        ModalFiltroSemana::show(contexto, erp);
        break;
    case ErpPeriodoFiltro::mes:
        ModalFiltroMes::show(contexto, erp);
        break;
    case ErpPeriodoFiltro::anio:
        abrirSelectorAnio(contexto, erp);
        break;
    case ErpPeriodoFiltro::periodo:
        ModalFiltroPeriodo::show(contexto, erp);
        break;
    }
}

// Builds the fixed parts once; whatever depends on the ledger is left to refrescar. The provider
// may be null, and the bar then keeps its bare initial look.
ErpFechaSubBar::ErpFechaSubBar(ErpProvider* erp, QWidget* parent) : QWidget(parent), _erp(erp) {
    setObjectName(QStringLiteral("ErpFechaSubBar"));
    // A QWidget subclass does not paint a style sheet background without this attribute, so the
    // dark rounded panel would be missing.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(theme::hoja("#ErpFechaSubBar { background: @panelOscuro; border-radius: 12px; }"
                              "QLabel { color: @textoInverso; background: transparent; }"
                              "QToolButton { background: transparent; border: none; border-radius: 18px; }"
                              "QToolButton:hover { background: @textoInverso(20); }"
                              "QPushButton#centroFecha { background: transparent; border: none; }"));
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(6, 4, 6, 4);
    h->setSpacing(4);
    _anterior =
        botonIconoConsola("chevron_left", QStringLiteral("periodoAnterior"), QStringLiteral("Período anterior"), 36);
    // The tooltip stays empty here because refrescar picks it according to whether the period can
    // advance.
    _siguiente = botonIconoConsola("chevron_right", QStringLiteral("periodoSiguiente"), {}, 36);
    _centro = new QPushButton;
    _centro->setObjectName(QStringLiteral("centroFecha"));
    _centro->setCursor(Qt::PointingHandCursor);
    // A push button takes its size hint from its own text and icon, not from a layout set inside
    // it, so the height has to be given.
    _centro->setMinimumHeight(36);
    auto* c = new QHBoxLayout(_centro);
    c->setContentsMargins(8, 0, 8, 0);
    c->setSpacing(6);
    _icono = new QLabel;
    _icono->setObjectName(QStringLiteral("iconoFecha"));
    _etiqueta = tituloConsola(QString(), 14);
    _etiqueta->setObjectName(QStringLiteral("etiquetaRango"));
    auto* flecha = new QLabel;
    flecha->setPixmap(core::MaterialIcon("arrow_drop_down").pixmap(20, theme::color(Rol::textoTenue)));
    // With the stretch after the arrow, this one keeps icon, label and arrow together in the
    // middle however wide the bar gets.
    c->addStretch(1);
    c->addWidget(_icono);
    c->addWidget(_etiqueta);
    c->addWidget(flecha);
    c->addStretch(1);
    h->addWidget(_anterior);
    h->addWidget(_centro, 1);
    h->addWidget(_siguiente);

    connect(_anterior, &QToolButton::clicked, this, [this] {
        Haptics::light();
        // Tests the ledger as it is at the click instead of relying on the enabled state last
        // drawn. With the "all" filter there is no period to step from.
        if (_erp && !_erp->estado().filtroTodos()) {
            _erp->retrocederPeriodo();
        }
    });
    connect(_siguiente, &QToolButton::clicked, this, [this] {
        Haptics::light();
        // Going forward has one condition more than going back: the ledger must still have a later
        // period to offer.
        if (_erp && !_erp->estado().filtroTodos() && _erp->estado().puedeAvanzarPeriodo()) {
            _erp->avanzarPeriodo();
        }
    });
    connect(_centro, &QPushButton::clicked, this, [this] {
        Haptics::light();
        abrirSelectorSegunFiltro(this, _erp);
    });
    if (_erp) {
        connect(_erp, &ErpProvider::changed, this, &ErpFechaSubBar::refrescar);
    }
    // The signal reports later changes only, so the first state is drawn by hand. This must come
    // after the buttons and labels exist, since refrescar writes to them.
    refrescar();
}

void ErpFechaSubBar::refrescar() {
    // Without a provider the bar keeps what it last showed.
    if (!_erp) {
        return;
    }
    const ErpEstado& e = _erp->estado();
    const bool todos = e.filtroTodos();
    // Under the "all" filter both arrows end up disabled; on a period that cannot advance, only
    // the next one does.
    const bool avanza = !todos && e.puedeAvanzarPeriodo();
    _anterior->setEnabled(!todos);
    _siguiente->setEnabled(avanza);
    // A disabled button still shows its tooltip, which says why it does not move.
    _siguiente->setToolTip(avanza ? QStringLiteral("Período siguiente")
                                  : QStringLiteral("Límite alcanzado (actualidad)"));
    const core::MaterialIcon icono = todos ? core::MaterialIcon("all_inclusive") : core::MaterialIcon("calendar_today");
    _icono->setPixmap(icono.pixmap(18, theme::color(Rol::primarioClaro)));
    _etiqueta->setText(e.etiquetaRangoActivo());
}

} // namespace korvel::ui::erp
