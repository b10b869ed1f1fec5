/*
 * Builds two modal date pickers from the same parts: a bounded Spanish calendar, a heading and a
 * Cancel/Accept button row. The calendars themselves hold the chosen dates, and elegido() and
 * rango() read them on demand. elegirFechaReservacion() and SelectorRangoFechas::elegir() open a
 * dialog without blocking and deliver the result through the listo callback when it finishes. In
 * the range picker, a change of start moves the lower bound of the end calendar.
 */
#include "app/presentation/widgets/selector_fechas.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/theme_styles.h"
#include "app/core/utils/formatters.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace korvel::ui {

namespace {

QCalendarWidget* calendarioEspanol(const QDate& minimo, const QDate& maximo, const QDate& inicial) {
    auto* cal = new QCalendarWidget;
    cal->setLocale(QLocale(QLocale::Spanish, QLocale::Mexico));
    cal->setFirstDayOfWeek(Qt::Monday);
    cal->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    cal->setDateRange(minimo, maximo);
    // std::clamp needs ordered bounds, so the upper one is raised to minimo if it lies before it.
    // An initial day of the 3rd with bounds 10th to 20th becomes the 10th; a null date sorts
    // before every valid one and also becomes minimo.
    cal->setSelectedDate(std::clamp(inicial, minimo, std::max(minimo, maximo)));
    return cal;
}

QLabel* titular(const QString& titulo) {
    auto* l = new QLabel(titulo);
    l->setObjectName(QStringLiteral("tituloFecha"));
    l->setFont(core::AppFonts::font(16, core::FontWeight::bold));
    return l;
}

QDialogButtonBox* botonesAceptar(QDialog* dialogo) {
    auto* botones = new QDialogButtonBox;
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"));
    cancelar->setObjectName(QStringLiteral("cancelarFecha"));
    theme::aplicarEstilo(cancelar, theme::Estilo::botonDiscreto);
    auto* aceptar = new QPushButton(QStringLiteral("Aceptar"));
    aceptar->setObjectName(QStringLiteral("aceptarFecha"));
    theme::aplicarEstilo(aceptar, theme::Estilo::botonPrimario);
    aceptar->setDefault(true);
    botones->addButton(cancelar, QDialogButtonBox::RejectRole);
    botones->addButton(aceptar, QDialogButtonBox::AcceptRole);
    // Both buttons end in QDialog::finished, the signal the opening functions listen to.
    QObject::connect(botones, &QDialogButtonBox::accepted, dialogo, &QDialog::accept);
    QObject::connect(botones, &QDialogButtonBox::rejected, dialogo, &QDialog::reject);
    return botones;
}

} // namespace

DialogoFecha::DialogoFecha(const QString& titulo, const QDate& inicial, const QDate& minimo, const QDate& maximo,
                           QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("DialogoFecha"));
    setWindowTitle(titulo);
    auto* col = new QVBoxLayout(this);
    col->addWidget(titular(titulo));
    _calendario = calendarioEspanol(minimo, maximo, inicial);
    _calendario->setObjectName(QStringLiteral("calendario"));
    connect(_calendario, &QCalendarWidget::activated, this, &QDialog::accept);
    col->addWidget(_calendario);
    col->addWidget(botonesAceptar(this));
}

QDate DialogoFecha::elegido() const {
    return _calendario->selectedDate();
}

void elegirFechaReservacion(QWidget* contexto, const QDate& inicial, const QDate& minimo, const QDate& maximo,
                            std::function<void(std::optional<QDate>)> listo, const QString& titulo) {
    auto* d = new DialogoFecha(titulo, inicial, minimo, maximo, contexto != nullptr ? contexto->window() : nullptr);
    // Replaces the name given by the constructor, so a lookup or style rule for "DialogoFecha"
    // does not match this dialog.
    d->setObjectName(QStringLiteral("SelectorFechaReservacion"));
    d->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog is still alive while finished is emitted, so the date can be read here; the
    // deletion set up above comes afterwards. An empty listo is allowed.
    QObject::connect(d, &QDialog::finished, d, [d, listo](int r) {
        if (listo) {
            listo(r == QDialog::Accepted ? std::optional(d->elegido()) : std::nullopt);
        }
    });
    d->open();
}

SelectorRangoFechas::SelectorRangoFechas(const QString& titulo, const RangoFechas& inicial, const QDate& minimo,
                                         const QDate& maximo, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("SelectorRangoFechas"));
    setWindowTitle(titulo);
    auto* col = new QVBoxLayout(this);
    col->setSpacing(6);
    col->addWidget(titular(titulo));
    auto* titulo1 = new QLabel(QStringLiteral("Desde"));
    col->addWidget(titulo1);
    _desde = calendarioEspanol(minimo, maximo, inicial.desde);
    _desde->setObjectName(QStringLiteral("calendarioDesde"));
    col->addWidget(_desde);
    auto* titulo2 = new QLabel(QStringLiteral("Hasta"));
    col->addWidget(titulo2);
    // Bounded by the start as already clamped, not by inicial.desde. An initial range from the
    // 10th to the 5th therefore opens as the 10th to the 10th.
    _hasta = calendarioEspanol(_desde->selectedDate(), maximo, inicial.hasta);
    _hasta->setObjectName(QStringLiteral("calendarioHasta"));
    col->addWidget(_hasta);
    _resumen = new QLabel;
    _resumen->setObjectName(QStringLiteral("resumenRango"));
    _resumen->setAlignment(Qt::AlignCenter);
    col->addWidget(_resumen);
    col->addWidget(botonesAceptar(this));
    // The end follows the start: it can never be an earlier day.
    connect(_desde, &QCalendarWidget::selectionChanged, this, [this] {
        // Qt moves the selected day up if it falls below the new minimum. With an end on the 12th,
        // a start on the 15th pulls the end to the 15th, while a start on the 8th leaves it on the
        // 12th.
        _hasta->setMinimumDate(_desde->selectedDate());
        // Needed for the case where the end stays put, as _hasta then emits no selectionChanged.
        actualizarResumen();
    });
    connect(_hasta, &QCalendarWidget::selectionChanged, this, &SelectorRangoFechas::actualizarResumen);
    // The initial days were selected before the signals were connected, so the first summary is
    // written by hand.
    actualizarResumen();
}

RangoFechas SelectorRangoFechas::rango() const {
    return {_desde->selectedDate(), _hasta->selectedDate()};
}

void SelectorRangoFechas::actualizarResumen() {
    const RangoFechas r = rango();
    _resumen->setText(core::formatDate(r.desde) + QStringLiteral(" - ") + core::formatDate(r.hasta));
}

SelectorRangoFechas* SelectorRangoFechas::elegir(QWidget* contexto, const QString& titulo, const RangoFechas& inicial,
                                                 const QDate& minimo, const QDate& maximo,
                                                 std::function<void(std::optional<RangoFechas>)> listo,
                                                 const QSize& tamanoMaximo) {
    auto* d =
        new SelectorRangoFechas(titulo, inicial, minimo, maximo, contexto != nullptr ? contexto->window() : nullptr);
    d->setAttribute(Qt::WA_DeleteOnClose);
    // The default QSize() is invalid and means no limit.
    if (tamanoMaximo.isValid()) {
        d->setMaximumSize(tamanoMaximo);
    }
    QObject::connect(d, &QDialog::finished, d, [d, listo](int r) {
        if (listo) {
            listo(r == QDialog::Accepted ? std::optional(d->rango()) : std::nullopt);
        }
    });
    d->open();
    // The pointer is good until the dialog closes, because the dialog deletes itself then.
    return d;
}

} // namespace korvel::ui
