/*
 * Lets the user pick a month and turns that pick into the ledger's period. The arrows change just
 * the displayed year, `_anio`, and refrescar() then recomputes labels, enabled states and
 * highlights from that year, the clock and the ledger's reference date. The ledger is written only
 * by a month button or by "Ir al Mes Actual": both set the month filter, pass the first day of the
 * month at midnight, and then close the sheet.
 */
#include "app/presentation/screens/erp/widgets/modal_filtro_mes.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/utils/clock.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/screens/erp/widgets/consola_kit.h"
#include "app/presentation/screens/erp/widgets/reglas_periodo.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/modal_adaptable.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui::erp {

// `erp` must not be null here, because the initial year is read through it. Afterwards it is held
// by a QPointer, so the handlers test it in case the provider is destroyed while the picker is
// open.
ModalFiltroMes::ModalFiltroMes(ErpProvider* erp, QWidget* parent)
    : QWidget(parent), _erp(erp), _anio(erp->estado().fechaReferencia().date().year()) {
    setObjectName(QStringLiteral("ModalFiltroMes"));
    aplicarHojaConsola(this);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(22, 20, 22, 20);
    v->setSpacing(14);
    QToolButton* botonCerrar = nullptr;
    v->addLayout(cabeceraConsola(QStringLiteral("Seleccionar Mes"), &botonCerrar));
    connect(botonCerrar, &QToolButton::clicked, this, &ModalFiltroMes::cerrar);

    auto* anios = new QHBoxLayout;
    _anterior = botonIconoConsola("chevron_left", QStringLiteral("anioAnterior"));
    _siguiente = botonIconoConsola("chevron_right", QStringLiteral("anioSiguiente"));
    _etiquetaAnio = tituloConsola(QString(), 17);
    _etiquetaAnio->setObjectName(QStringLiteral("anioVisible"));
    _etiquetaAnio->setAlignment(Qt::AlignCenter);
    anios->addWidget(_anterior);
    anios->addWidget(_etiquetaAnio, 1);
    anios->addWidget(_siguiente);
    v->addLayout(anios);
    connect(_anterior, &QToolButton::clicked, this, [this] {
        Haptics::light();
        --_anio;
        refrescar();
    });
    // There is no limit check in this handler: refrescar() disables the arrow once `_anio` reaches
    // the current year, and a disabled button emits no click.
    connect(_siguiente, &QToolButton::clicked, this, [this] {
        Haptics::light();
        ++_anio;
        refrescar();
    });

    auto* rejilla = new QGridLayout;
    rejilla->setSpacing(10);
    for (int m = 1; m <= 12; ++m) {
        auto* celda = new QPushButton(etiquetaMesCorto(m));
        celda->setObjectName(QStringLiteral("mes%1").arg(m));
        celda->setMinimumHeight(48);
        celda->setCursor(Qt::PointingHandCursor);
        connect(celda, &QPushButton::clicked, this, [this, m] { elegir(m); });
        // Three columns per row, counted from zero: August (m = 8) lands in row 7 / 3 = 2, column
        // 7 % 3 = 1.
        rejilla->addWidget(celda, (m - 1) / 3, (m - 1) % 3);
        _meses.push_back(celda);
    }
    v->addLayout(rejilla);

    _irActual = new QPushButton(QStringLiteral("Ir al Mes Actual"));
    _irActual->setObjectName(QStringLiteral("irMesActual"));
    _irActual->setProperty("consola", QStringLiteral("enlace"));
    _irActual->setFont(core::AppFonts::font(14, core::FontWeight::semiBold));
    _irActual->setCursor(Qt::PointingHandCursor);
    connect(_irActual, &QPushButton::clicked, this, [this] {
        Haptics::light();
        if (!_erp) {
            return;
        }
        const QDate hoy = core::Clock::now().date();
        _erp->setFiltroPeriodo(ErpPeriodoFiltro::mes);
        _erp->setFechaReferencia(QDateTime(QDate(hoy.year(), hoy.month(), 1), QTime(0, 0)));
        cerrar();
    });
    v->addWidget(_irActual, 0, Qt::AlignHCenter);
    // Has to come last, since refrescar() indexes all twelve entries of `_meses` and touches the
    // year label, the right arrow and the link.
    refrescar();
}

BottomSheet* ModalFiltroMes::show(QWidget* contexto, ErpProvider* erp) {
    return abrirModalAdaptableOscuro(contexto, new ModalFiltroMes(erp), 420);
}

void ModalFiltroMes::refrescar() {
    const QDate hoy = core::Clock::now().date();
    const QDate referencia = _erp ? _erp->estado().fechaReferencia().date() : hoy;
    _etiquetaAnio->setText(QString::number(_anio));
    _siguiente->setEnabled(_anio < hoy.year());
    for (int m = 1; m <= 12; ++m) {
        QPushButton* celda = _meses[static_cast<std::size_t>(m - 1)];
        celda->setEnabled(!mesFuturo(_anio, m, hoy));
        // Two independent marks: the month the ledger refers to, and today's month. With the
        // reference in March 2024 and today in May 2024, showing 2024 passes true, false for March
        // and false, true for May.
        marcarCelda(celda, _anio == referencia.year() && m == referencia.month(),
                    _anio == hoy.year() && m == hoy.month());
    }
    _irActual->setVisible(_anio != hoy.year() || referencia.month() != hoy.month());
}

void ModalFiltroMes::elegir(int mes) {
    // The clock is read again because the buttons' enabled state dates from the last refrescar().
    if (!_erp || mesFuturo(_anio, mes, core::Clock::now().date())) {
        return;
    }
    Haptics::medium();
    _erp->setFiltroPeriodo(ErpPeriodoFiltro::mes);
    _erp->setFechaReferencia(QDateTime(QDate(_anio, mes, 1), QTime(0, 0)));
    cerrar();
}

void ModalFiltroMes::cerrar() {
    if (auto* hoja = BottomSheet::of(this)) {
        hoja->finish();
    }
}

} // namespace korvel::ui::erp
