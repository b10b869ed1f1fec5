/*
 * Turns a reminder's stored strings and dates into what the screens draw: labels, colours, icons,
 * due times and quick postpone dates. The functions keep no state, and `hoy` and `ahora` come in
 * as arguments, so no clock is read here. Type and priority keys are compared exactly, case
 * included, and a value that matches none falls through to the last return.
 */
#include "app/presentation/screens/erp/recordatorios/recordatorio_vista.h"

#include "app/core/theme/paletas.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/utils/formatters.h"
#include "app/domain/entities/erp/dias_hasta_vencimiento.h"

namespace korvel::ui::erp {

using theme::Rol;

VistaTipoRecordatorio vistaTipoRecordatorio(const QString& tipo) {
    if (tipo == u"servicio") {
        return {QStringLiteral("Servicio"), QColor::fromRgba(theme::paleta::ambarMaterial), "bolt"};
    }
    if (tipo == u"impuesto") {
        return {QStringLiteral("SAT"), QColor::fromRgba(theme::paleta::indigoAcento), "account_balance"};
    }
    if (tipo == u"credito") {
        return {QStringLiteral("Cobro / Crédito"), QColor::fromRgba(theme::paleta::turquesaAcento), "payments"};
    }
    if (tipo == u"tramite") {
        return {QStringLiteral("Trámite / Licencia"), QColor::fromRgba(theme::paleta::purpuraAcento), "assignment"};
    }
    if (tipo == u"mantenimiento") {
        return {QStringLiteral("Mantenimiento"), QColor::fromRgba(theme::paleta::naranjaAcento), "build"};
    }
    return {QStringLiteral("General"), theme::color(Rol::primarioClaro), "notifications_active"};
}

QColor colorPrioridadFormulario(const QString& prioridad) {
    if (prioridad == u"alta") {
        return theme::color(Rol::peligro);
    }
    if (prioridad == u"media") {
        return theme::color(Rol::aviso);
    }
    return theme::color(Rol::exito);
}

QString textoPrioridad(const QString& prioridad) {
    if (prioridad == u"alta") {
        return QStringLiteral("URGENTE");
    }
    if (prioridad == u"media") {
        return QStringLiteral("MEDIA");
    }
    return QStringLiteral("BAJA");
}

// Differs from colorPrioridadFormulario in the last case: a low or unknown priority is muted here,
// while the form's tile shows it in the success colour.
QColor colorPrioridad(const QString& prioridad) {
    if (prioridad == u"alta") {
        return theme::color(Rol::peligro);
    }
    if (prioridad == u"media") {
        return theme::color(Rol::aviso);
    }
    return theme::color(Rol::textoTenue);
}

// Completion is tested first, so a resolved reminder stays muted however late it is. For the
// others, with `hoy` on the 10th: due the 9th gives -1, danger and bold; the 10th gives 0, warning
// and bold; the 13th gives 3, amber; the 14th gives 4, muted.
TonoVencimiento tonoVencimiento(const domain::ErpRecordatorio& r, const QDate& hoy) {
    if (r.esCompletado()) {
        return {theme::color(Rol::textoTenue), false, true};
    }
    const int dias = domain::diasHastaVencimiento(r.fechaLimite, hoy);
    if (dias < 0) {
        return {theme::color(Rol::peligro), true, false};
    }
    if (dias == 0) {
        return {theme::color(Rol::aviso), true, false};
    }
    if (dias <= 3) {
        return {QColor::fromRgba(theme::paleta::ambarMaterial), false, false};
    }
    return {theme::color(Rol::textoTenue), false, false};
}

namespace {
// The whole trimmed text must be a number: " 7 " gives 7, while "7pm" or an empty text gives
// `siNo`.
int enteroO(QStringView texto, int siNo) {
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok);
    return ok ? valor : siNo;
}
} // namespace

std::optional<core::TimeOfDay> horaDeRecordatorio(const std::optional<QString>& horaLimite) {
    if (!horaLimite) {
        return std::nullopt;
    }
    const QStringView texto(*horaLimite);
    const qsizetype dosPuntos = texto.indexOf(u':');
    if (dosPuntos < 0) {
        return std::nullopt;
    }
    const QStringView resto = texto.mid(dosPuntos + 1);
    // A second ":" ends the minutes, so seconds are dropped: "18:30:00" leaves "30:00" after the
    // first colon and gives 18:30. ":45" gives 12:45 and "9:" gives 9:00.
    const qsizetype siguiente = resto.indexOf(u':');
    return core::TimeOfDay{enteroO(texto.left(dosPuntos), 12),
                           enteroO(siguiente < 0 ? resto : resto.left(siguiente), 0)};
}

QString textoHoraRecordatorio(const std::optional<core::TimeOfDay>& hora) {
    return hora ? core::TimeUtils::to24HourString(*hora) : QStringLiteral("Todo el día");
}

QString fechaRecordatorio(const QDate& dia) {
    return core::formatDate(dia, QStringLiteral("dd MMM yyyy"));
}

std::array<QDateTime, 3> fechasRapidasPosponer(const QDateTime& ahora) {
    constexpr qint64 kHora = 3600;
    return {ahora.addSecs(24 * kHora), ahora.addSecs(72 * kHora), ahora.addSecs(168 * kHora)};
}

// Compares calendar days and ignores the time. With `ahora` on the 10th at 09:00, a date on the
// 13th at 18:00 picks row 1, and one on the 12th matches no row and gives 3.
int filaElegidaPosponer(const QDateTime& nuevaFecha, const QDateTime& ahora) {
    const auto rapidas = fechasRapidasPosponer(ahora);
    for (std::size_t i = 0; i < rapidas.size(); ++i) {
        if (rapidas[i].date() == nuevaFecha.date()) {
            return static_cast<int>(i);
        }
    }
    return 3;
}

} // namespace korvel::ui::erp
