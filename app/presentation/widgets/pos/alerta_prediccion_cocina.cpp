/*
 * Picks one row of the demand statistics for the current or the coming hour and shows it in an
 * orange banner with a badge and a message. Each call to evaluar makes the choice again and keeps
 * it in _actual, from which the texts and the visibility follow. The free functions hold the rules
 * and need no widget, while the widget adds the layout and the closed state. Once the banner has
 * been closed, later calls leave it hidden.
 */
#include "app/presentation/widgets/pos/alerta_prediccion_cocina.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/formatters.h"
#include "app/data/models/reportes/demanda_historica_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace korvel::ui {

namespace {

// A whole number, or nothing when absent or not whole.
std::optional<int> entero(const std::optional<double>& valor) {
    // A fraction is rejected, not rounded: 13.0 gives 13, while 13.5 gives nothing and its row is
    // skipped. NaN is rejected too, since it never equals itself.
    if (!valor || std::trunc(*valor) != *valor) {
        return std::nullopt;
    }
    return static_cast<int>(*valor);
}

} // namespace

std::optional<PrediccionCocina> elegirPrediccionCocina(const std::vector<core::json::Json>& filas,
                                                       const QDateTime& ahora) {
    // Qt numbers the days from 1 for Monday to 7 for Sunday, so the remainder turns 7 into 0 and
    // leaves the others as they are.
    const int dia = ahora.date().dayOfWeek() % 7; // Sunday is 0
    const int hora = ahora.time().hour();
    const bool mirarSiguiente = ahora.time().minute() >= 15;
    for (const data::DemandaHistoricaModel& fila : data::DemandaHistoricaModel::fromRows(filas)) {
        const double p = fila.promedioPedidos;
        const auto d = entero(fila.diaSemana);
        const auto h = entero(fila.hora);
        // An empty d compares unequal to dia, so an unreadable day is dropped by the same test.
        // The hour needs its own check because it is dereferenced below. An average of exactly 0.8
        // passes.
        if (p < 0.8 || d != dia || !h) {
            continue;
        }
        if (*h == hora) {
            return PrediccionCocina{p, *h, true};
        }
        // List order decides, not closeness: at 13:20 a row for 14 placed before one for 13 wins,
        // while at 13:10 the row for 14 is passed over. At 23 the sum is 24, which no hour from 0
        // to 23 matches.
        if (mirarSiguiente && *h == hora + 1) {
            return PrediccionCocina{p, *h, false};
        }
    }
    return std::nullopt;
}

QString insigniaPrediccion(const PrediccionCocina& p) {
    return QStringLiteral("~") + QString::number(p.promedio, 'f', 1) + QStringLiteral(" ped/hr");
}

QString mensajePrediccion(const PrediccionCocina& p) {
    if (p.enCurso) {
        return QStringLiteral(
            "Estamos en hora de alta demanda histórica. Mantén parrillas calientes e ingredientes listos.");
    }
    // The hour named here is the one about to start, since enCurso is false.
    return QStringLiteral("Se aproxima una hora de alta demanda histórica (") +
           core::formatTime12h(QTime(p.hora, 0), false) +
           QStringLiteral("). Te sugerimos encender parrillas y preparar stock.");
}

AlertaPrediccionCocina::AlertaPrediccionCocina(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AlertaPrediccionCocina"));
    auto* exterior = new QVBoxLayout(this);
    exterior->setContentsMargins(12, 8, 12, 0);
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("prediccionPanel"));
    panel->setAttribute(Qt::WA_StyledBackground, true);
    panel->setStyleSheet(theme::hoja(
        "#prediccionPanel { background: @naranjaFondo; border: 1px solid @naranjaClaro; border-radius: 14px; }"));
    exterior->addWidget(panel);
    auto* fila = new QHBoxLayout(panel);
    fila->setContentsMargins(12, 10, 8, 10);
    fila->setSpacing(12);

    auto* icono = new QLabel;
    icono->setFixedSize(36, 36);
    icono->setAlignment(Qt::AlignCenter);
    icono->setStyleSheet(theme::hoja("background: @naranja; border-radius: 18px;"));
    icono->setPixmap(core::MaterialIcon("local_fire_department")
                         .pixmap(20, theme::color(theme::Rol::textoInverso), devicePixelRatioF()));
    fila->addWidget(icono, 0, Qt::AlignTop);

    auto* textos = new QVBoxLayout;
    textos->setSpacing(4);
    auto* cabecera = new QHBoxLayout;
    cabecera->setSpacing(8);
    auto* titulo = new QLabel(QStringLiteral("PREDICCIÓN DE COCINA"));
    titulo->setFont(core::AppFonts::font(11, core::FontWeight::black));
    titulo->setStyleSheet(theme::hoja("color: @naranjaProfundo; letter-spacing: 1px;"));
    cabecera->addWidget(titulo);
    _insignia = new QLabel;
    _insignia->setObjectName(QStringLiteral("insigniaPrediccion"));
    _insignia->setFont(core::AppFonts::font(10, core::FontWeight::bold));
    _insignia->setStyleSheet(
        theme::hoja("color: @textoInverso; background: @naranjaFuerte; border-radius: 8px; padding: 1px 8px;"));
    cabecera->addWidget(_insignia);
    cabecera->addStretch(1);
    textos->addLayout(cabecera);
    _mensaje = new QLabel;
    _mensaje->setObjectName(QStringLiteral("mensajePrediccion"));
    _mensaje->setWordWrap(true);
    _mensaje->setFont(core::AppFonts::font(12, core::FontWeight::medium));
    _mensaje->setStyleSheet(theme::hoja("color: @naranjaOscuro;"));
    textos->addWidget(_mensaje);
    fila->addLayout(textos, 1);

    _cerrar = new QToolButton;
    _cerrar->setObjectName(QStringLiteral("cerrarPrediccion"));
    _cerrar->setIcon(core::MaterialIcon("close").icon(18, theme::color(theme::Rol::naranjaProfundo)));
    _cerrar->setAutoRaise(true);
    _cerrar->setFixedSize(32, 32);
    _cerrar->setCursor(Qt::PointingHandCursor);
    _cerrar->setToolTip(QStringLiteral("Cerrar"));
    // Clearing _actual along with hiding keeps tieneAviso, mensaje and insignia in step with the
    // screen. The flag is not reset anywhere, so closing is final for this widget.
    connect(_cerrar, &QToolButton::clicked, this, [this] {
        _descartada = true;
        _actual.reset();
        hide();
    });
    fila->addWidget(_cerrar, 0, Qt::AlignTop);
    // An explicit hide also keeps Qt from showing the banner together with its parent before the
    // first evaluar.
    hide();
}

void AlertaPrediccionCocina::evaluar(const std::vector<core::json::Json>& filas, const QDateTime& ahora) {
    // Once closed, the rows are not even read.
    _actual = _descartada ? std::nullopt : elegirPrediccionCocina(filas, ahora);
    if (_actual) {
        _insignia->setText(insigniaPrediccion(*_actual));
        _mensaje->setText(mensajePrediccion(*_actual));
    }
    // With no match the labels keep their old text, which does no harm because the banner is
    // hidden.
    setVisible(_actual.has_value());
}

// Built from _actual and not read from the label, so a stale text is never returned.
QString AlertaPrediccionCocina::mensaje() const {
    return _actual ? mensajePrediccion(*_actual) : QString();
}

QString AlertaPrediccionCocina::insignia() const {
    return _actual ? insigniaPrediccion(*_actual) : QString();
}

} // namespace korvel::ui
