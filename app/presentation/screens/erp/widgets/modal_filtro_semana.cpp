/*
 * Shows the weeks of one month as rows and turns a tapped row into the ledger's week period. The
 * arrows move `_mes`, and refrescar() then discards the rows and builds new ones, so `_semanas`
 * and `_filas` stay parallel: row i belongs to week i. The ledger is only written in elegir(),
 * which sets the week filter, passes the week's first day at midnight and closes the sheet.
 */
#include "app/presentation/screens/erp/widgets/modal_filtro_semana.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/clock.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/screens/erp/widgets/consola_kit.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/modal_adaptable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui::erp {

using theme::Rol;

namespace {

QLabel* icono(core::MaterialIcon glifo, Rol rol) {
    auto* l = new QLabel;
    l->setPixmap(glifo.pixmap(20, theme::color(rol)));
    l->setFixedSize(22, 22);
    return l;
}

// Badge "S9", "Semana 9" over its dates, and a check mark, an arrow or nothing on the right.
QPushButton* filaSemana(const SemanaErp& semana, bool seleccionada, bool futura) {
    auto* fila = new QPushButton;
    fila->setMinimumHeight(60);
    fila->setCursor(Qt::PointingHandCursor);
    auto* h = new QHBoxLayout(fila);
    h->setContentsMargins(12, 8, 12, 8);
    h->setSpacing(12);
    auto* insignia = tituloConsola(QStringLiteral("S%1").arg(semana.numeroSemana), 13);
    insignia->setObjectName(QStringLiteral("insigniaSemana"));
    insignia->setFixedSize(40, 40);
    insignia->setAlignment(Qt::AlignCenter);
    insignia->setStyleSheet(theme::hoja("background: @primarioClaro(60); border-radius: 20px;"));
    h->addWidget(insignia);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    auto* titulo = tituloConsola(QStringLiteral("Semana %1").arg(semana.numeroSemana), 15);
    titulo->setObjectName(QStringLiteral("tituloSemana"));
    auto* fechas = textoConsola(rangoSemana(semana), 12);
    fechas->setObjectName(QStringLiteral("fechasSemana"));
    textos->addWidget(titulo);
    textos->addWidget(fechas);
    h->addLayout(textos, 1);
    // Selection is tested before the future: a selected week that has not started yet would get
    // the check mark, but its row is still disabled below.
    if (seleccionada) {
        h->addWidget(icono("check_circle", Rol::textoInverso));
    } else if (!futura) {
        h->addWidget(icono("chevron_right", Rol::textoTenue));
    }
    fila->setEnabled(!futura);
    marcarCelda(fila, seleccionada);
    return fila;
}

} // namespace

// `erp` must not be null here, since the month first shown comes from its reference date. Later
// uses go through the QPointer and allow for its loss.
ModalFiltroSemana::ModalFiltroSemana(ErpProvider* erp, QWidget* parent) : QWidget(parent), _erp(erp) {
    setObjectName(QStringLiteral("ModalFiltroSemana"));
    const QDate referencia = erp->estado().fechaReferencia().date();
    // `_mes` is kept on day 1. That lets refrescar() compare it directly with the first of the
    // current month, and keeps addMonths() from shortening the day, as it would from 31 January to
    // the end of February.
    _mes = QDate(referencia.year(), referencia.month(), 1);
    aplicarHojaConsola(this);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(22, 20, 22, 20);
    v->setSpacing(12);
    QToolButton* botonCerrar = nullptr;
    v->addLayout(cabeceraConsola(QStringLiteral("Seleccionar Semana"), &botonCerrar));
    connect(botonCerrar, &QToolButton::clicked, this, &ModalFiltroSemana::cerrar);

    auto* meses = new QHBoxLayout;
    auto* anterior = botonIconoConsola("chevron_left", QStringLiteral("mesAnterior"));
    _siguiente = botonIconoConsola("chevron_right", QStringLiteral("mesSiguiente"));
    _etiquetaMes = tituloConsola(QString(), 16);
    _etiquetaMes->setObjectName(QStringLiteral("mesVisible"));
    _etiquetaMes->setAlignment(Qt::AlignCenter);
    meses->addWidget(anterior);
    meses->addWidget(_etiquetaMes, 1);
    meses->addWidget(_siguiente);
    v->addLayout(meses);
    connect(anterior, &QToolButton::clicked, this, [this] {
        Haptics::light();
        _mes = _mes.addMonths(-1);
        refrescar();
    });
    connect(_siguiente, &QToolButton::clicked, this, [this] {
        Haptics::light();
        _mes = _mes.addMonths(1);
        refrescar();
    });
    _lineaMes = textoConsola(QString(), 13);
    _lineaMes->setObjectName(QStringLiteral("lineaMes"));
    v->addWidget(_lineaMes);
    _lista = new QVBoxLayout;
    _lista->setSpacing(8);
    v->addLayout(_lista);
    refrescar();
}

BottomSheet* ModalFiltroSemana::show(QWidget* contexto, ErpProvider* erp) {
    return abrirModalAdaptableOscuro(contexto, new ModalFiltroSemana(erp), 440);
}

void ModalFiltroSemana::refrescar() {
    const QDate hoy = core::Clock::now().date();
    const QDateTime referencia = _erp ? _erp->estado().fechaReferencia() : core::Clock::now();
    _etiquetaMes->setText(mesCortoAnio(_mes));
    _lineaMes->setText(QStringLiteral("Semanas de ") + mesLargoAnio(_mes));
    // Moving forward stops at the current month. If today is 15 May 2024, 1 April is before 1 May
    // and the arrow works; at 1 May it is disabled.
    _siguiente->setEnabled(_mes < QDate(hoy.year(), hoy.month(), 1));
    // Deletion waits for the event loop, so each old row is hidden and taken out of the layout at
    // once; otherwise it would still be visible and count towards the height next to the new rows.
    for (QPushButton* vieja : _filas) {
        vieja->hide();
        _lista->removeWidget(vieja);
        vieja->deleteLater();
    }
    _filas.clear();
    _semanas = calcularSemanasDelMes(_mes);
    for (const SemanaErp& semana : _semanas) {
        const bool futura = semanaFutura(semana, hoy);
        auto* fila = filaSemana(semana, semanaContiene(semana, referencia), futura);
        // The size is read before the row is added, so names count from zero: the first row is
        // "semana0".
        fila->setObjectName(QStringLiteral("semana%1").arg(_filas.size()));
        // The week is captured by value because `_semanas` is replaced on the next refresh, while
        // this handler lives as long as its button.
        connect(fila, &QPushButton::clicked, this, [this, semana] { elegir(semana); });
        _lista->addWidget(fila);
        _filas.push_back(fila);
    }
    // Months touch from four to six weeks, so the height has to be fitted again after each change.
    // show() constructs the picker before any sheet holds it, hence the null test on the first
    // pass.
    if (auto* hoja = BottomSheet::of(this)) {
        hoja->fitContent();
    }
}

void ModalFiltroSemana::elegir(const SemanaErp& semana) {
    // Checked again with the present date, as the row's enabled state was fixed when it was built.
    if (!_erp || semanaFutura(semana, core::Clock::now().date())) {
        return;
    }
    Haptics::medium();
    _erp->setFiltroPeriodo(ErpPeriodoFiltro::semana);
    // The first day may fall in the previous month: for the week containing 1 May 2024, a
    // Wednesday, the date passed is Monday 29 April.
    _erp->setFechaReferencia(QDateTime(semana.inicio, QTime(0, 0)));
    cerrar();
}

void ModalFiltroSemana::cerrar() {
    if (auto* hoja = BottomSheet::of(this)) {
        hoja->finish();
    }
}

} // namespace korvel::ui::erp
