/*
 * Edits a private copy of the ledger's custom range and hands it over only when "Aplicar Filtro"
 * is pressed. The switch and the two day tiles write to `_rango`, and refrescar() then redraws the
 * tiles from it, so the widgets hold no dates of their own. The limits offered by the day picker
 * and the effect of a chosen day come from the period rules (limitesInicio, limitesFin,
 * elegirInicio, elegirFin). Day choices arrive through callbacks, which check that the sheet still
 * exists.
 */
#include "app/presentation/screens/erp/widgets/modal_filtro_periodo.h"

#include "app/core/theme/theme_roles.h"
#include "app/core/utils/clock.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/screens/erp/widgets/consola_kit.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/modal_adaptable.h"
#include "app/presentation/widgets/selector_fechas.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui::erp {

using theme::Rol;

namespace {

// "DESDE" over the day, as a tile that opens the day picker.
QPushButton* campoFecha(const QString& rotulo, const QString& nombre) {
    // The tile is a button with its own layout, so its two labels are children of the button. The
    // day label starts empty and is named "dia", which is how ponerDia() finds it again.
    auto* b = new QPushButton;
    b->setObjectName(nombre);
    b->setMinimumHeight(64);
    b->setCursor(Qt::PointingHandCursor);
    auto* v = new QVBoxLayout(b);
    v->setContentsMargins(14, 8, 14, 8);
    v->setSpacing(2);
    auto* r = textoConsola(rotulo, 11);
    auto* d = tituloConsola(QString(), 16);
    d->setObjectName(QStringLiteral("dia"));
    v->addWidget(r);
    v->addWidget(d);
    marcarCelda(b, false);
    return b;
}

void ponerDia(QPushButton* campo, const QDateTime& fecha) {
    // Works only on a tile made by campoFecha(): the result of findChild is used without a test,
    // so renaming the "dia" label there means renaming it here too.
    campo->findChild<QLabel*>(QStringLiteral("dia"))->setText(core::formatDate(fecha.date()));
}

} // namespace

// `erp` must not be null, as its current period seeds the range. From then on `_rango` is
// independent of the ledger, which is why closing without applying leaves the ledger alone.
ModalFiltroPeriodo::ModalFiltroPeriodo(ErpProvider* erp, QWidget* parent)
    : QWidget(parent), _erp(erp), _rango(rangoPersonalizadoInicial(erp->estado().periodo(), core::Clock::now())) {
    setObjectName(QStringLiteral("ModalFiltroPeriodo"));
    aplicarHojaConsola(this);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(22, 20, 22, 20);
    v->setSpacing(14);
    QToolButton* cerrar = nullptr;
    v->addLayout(cabeceraConsola(QStringLiteral("Filtro de Período y Rango"), &cerrar));
    connect(cerrar, &QToolButton::clicked, this, [this] {
        if (auto* hoja = BottomSheet::of(this)) {
            hoja->finish();
        }
    });
    v->addWidget(textoConsola(QStringLiteral("Define fechas específicas o consulta el acumulado histórico completo.")));

    auto* todos = new QHBoxLayout;
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    textos->addWidget(tituloConsola(QStringLiteral("Todos los registros"), 15));
    textos->addWidget(textoConsola(QStringLiteral("Muestra el histórico acumulado sin restricción de fechas."), 12));
    todos->addLayout(textos, 1);
    _verTodos = new ToggleSwitch;
    _verTodos->setObjectName(QStringLiteral("verTodos"));
    _verTodos->setAccent(theme::color(Rol::primarioClaro));
    // Set before the signal is connected, so that the initial state cannot run the handler below,
    // whose refrescar() needs `_desde` and `_hasta`, not yet created at this point.
    _verTodos->setChecked(_rango.verTodos);
    todos->addWidget(_verTodos, 0, Qt::AlignVCenter);
    v->addLayout(todos);
    connect(_verTodos, &ToggleSwitch::toggled, this, [this](bool activo) {
        Haptics::selection();
        _rango.verTodos = activo;
        refrescar();
    });

    _fechas = new QWidget;
    auto* h = new QHBoxLayout(_fechas);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(12);
    _desde = campoFecha(QStringLiteral("DESDE"), QStringLiteral("desde"));
    _hasta = campoFecha(QStringLiteral("HASTA"), QStringLiteral("hasta"));
    h->addWidget(_desde);
    h->addWidget(_hasta);
    // The widget owns the effect. refrescar() casts graphicsEffect() to this exact type without
    // checking, so the effect must be installed before the first refresh and not be replaced by
    // another kind.
    _fechas->setGraphicsEffect(new QGraphicsOpacityEffect(_fechas));
    v->addWidget(_fechas);
    connect(_desde, &QPushButton::clicked, this, &ModalFiltroPeriodo::seleccionarFechaInicio);
    connect(_hasta, &QPushButton::clicked, this, &ModalFiltroPeriodo::seleccionarFechaFin);

    auto* aplicarBoton = botonPrincipalConsola(QStringLiteral("Aplicar Filtro"), QStringLiteral("aplicarFiltro"));
    connect(aplicarBoton, &QPushButton::clicked, this, &ModalFiltroPeriodo::aplicar);
    v->addWidget(aplicarBoton);
    refrescar();
}

BottomSheet* ModalFiltroPeriodo::show(QWidget* contexto, ErpProvider* erp) {
    return abrirModalAdaptableOscuro(contexto, new ModalFiltroPeriodo(erp), 440);
}

void ModalFiltroPeriodo::refrescar() {
    ponerDia(_desde, _rango.inicio);
    ponerDia(_hasta, _rango.fin);
    // Dimmed and deaf while the whole history is on.
    static_cast<QGraphicsOpacityEffect*>(_fechas->graphicsEffect())->setOpacity(_rango.verTodos ? 0.35 : 1.0);
    // Opacity only changes the look; disabling the tiles is what stops the clicks. The dates stay
    // in `_rango`, so turning the switch off again brings back the same days.
    _desde->setEnabled(!_rango.verTodos);
    _hasta->setEnabled(!_rango.verTodos);
}

void ModalFiltroPeriodo::seleccionarFechaInicio() {
    Haptics::light();
    // Computed at each opening, because the limits depend on the range as edited so far and on the
    // current time.
    const LimitesDia l = limitesInicio(_rango, core::Clock::now());
    // The callback may run after this sheet has been destroyed, so it holds a QPointer instead of
    // a bare `this`.
    QPointer<ModalFiltroPeriodo> yo(this);
    elegirFechaReservacion(
        this, l.inicial, l.minimo, l.maximo,
        [yo](std::optional<QDate> dia) {
            // An empty `dia` means no day was chosen, and the range stays as it was.
            if (yo && dia) {
                elegirInicio(yo->_rango, *dia);
                yo->refrescar();
            }
        },
        QStringLiteral("Fecha de inicio"));
}

void ModalFiltroPeriodo::seleccionarFechaFin() {
    Haptics::light();
    const LimitesDia l = limitesFin(_rango, core::Clock::now());
    QPointer<ModalFiltroPeriodo> yo(this);
    elegirFechaReservacion(
        this, l.inicial, l.minimo, l.maximo,
        [yo](std::optional<QDate> dia) {
            if (yo && dia) {
                // The day goes through the rule instead of being assigned directly, and
                // refrescar() then redraws both tiles, so whatever the rule leaves at either end
                // is what the user sees.
                elegirFin(yo->_rango, *dia);
                yo->refrescar();
            }
        },
        QStringLiteral("Fecha de fin"));
}

void ModalFiltroPeriodo::aplicar() {
    Haptics::medium();
    // If the provider has been destroyed nothing is applied, but the sheet still closes below.
    if (_erp) {
        // The whole history wins over the dates: with the switch on, the two days are not passed
        // on, even though `_rango` still holds them.
        if (_rango.verTodos) {
            _erp->setFiltroTodos();
        } else {
            _erp->setPeriodoPersonalizado(_rango.inicio, _rango.fin);
        }
    }
    if (auto* hoja = BottomSheet::of(this)) {
        hoja->finish();
    }
}

} // namespace korvel::ui::erp
