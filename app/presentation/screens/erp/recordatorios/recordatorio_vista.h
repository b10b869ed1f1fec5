#pragma once

#include "app/core/theme/material_icon.h"
#include "app/core/utils/time_utils.h"
#include "app/domain/entities/erp/erp_recordatorio.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <array>
#include <optional>

namespace korvel::ui::erp {

// How the reminders' screens show a type, a priority and a due badge, and the rules of the form and the postpone
// dialog that need no widget.

// A type as the card draws it: its label, colour and icon ("general" for any unknown value).
struct VistaTipoRecordatorio {
    QString etiqueta;
    QColor color;
    core::MaterialIcon icono;
};
VistaTipoRecordatorio vistaTipoRecordatorio(const QString& tipo);

// A choice of a chip row: its label and the value it stands for.
struct OpcionRecordatorio {
    const char16_t* etiqueta;
    const char* valor;
};
// The status chips (the count is appended, then ")").
inline constexpr std::array<OpcionRecordatorio, 5> kFiltrosEstado{{
    {u"Pendientes (", "pendientes"},
    {u"🔴 Urgentes (", "urgentes"},
    {u"⏰ Para Hoy (", "hoy"},
    {u"Todos (", "todos"},
    {u"Completados (", "completados"},
}};
inline constexpr std::array<OpcionRecordatorio, 7> kFiltrosTipo{{
    {u"Todas", "todos"},
    {u"Servicios", "servicio"},
    {u"SAT / Impuestos", "impuesto"},
    {u"Cobros / Créditos", "credito"},
    {u"Trámites / Licencias", "tramite"},
    {u"Mantenimiento", "mantenimiento"},
    {u"General", "general"},
}};
// The form's type choices, in its order.
inline constexpr std::array<OpcionRecordatorio, 6> kTiposFormulario{{
    {u"Servicio", "servicio"},
    {u"Impuesto SAT", "impuesto"},
    {u"Cobro / Crédito", "credito"},
    {u"Trámite / Licencia", "tramite"},
    {u"Mantenimiento", "mantenimiento"},
    {u"General", "general"},
}};
inline constexpr std::array<OpcionRecordatorio, 3> kPrioridadesFormulario{{
    {u"Alta (Urgente)", "alta"},
    {u"Media", "media"},
    {u"Baja", "baja"},
}};
// The form's tile colour of a priority.
QColor colorPrioridadFormulario(const QString& prioridad);

// The badge next to a card's title: "URGENTE", "MEDIA" or "BAJA", and its colour.
QString textoPrioridad(const QString& prioridad);
QColor colorPrioridad(const QString& prioridad);

// The due badge's colour and weight on `hoy`; its text is textoVencimientoRecordatorio.
struct TonoVencimiento {
    QColor color;
    bool negrita = false;
    // A completed reminder's badge carries a green check mark.
    bool completado = false;
};
TonoVencimiento tonoVencimiento(const domain::ErpRecordatorio& r, const QDate& hoy);

// The stored due time read back: only a text with ":" holds one; the hour is the number before the first ":"
// (12 when it is none), the minute the number up to the next ":" or the end (0 when it is none).
std::optional<core::TimeOfDay> horaDeRecordatorio(const std::optional<QString>& horaLimite);
// "07:05"; "Todo el día" without a time.
QString textoHoraRecordatorio(const std::optional<core::TimeOfDay>& hora);

// Dates as the reminders write them: "dd MMM yyyy" (es_MX).
QString fechaRecordatorio(const QDate& dia);

// The postpone dialog's quick dates from `ahora`: tomorrow, in three days and next week, each exactly 24, 72 and 168
// hours later.
std::array<QDateTime, 3> fechasRapidasPosponer(const QDateTime& ahora);
// The row shown chosen for `nuevaFecha`: the quick row on the same calendar day (0..2), else 3 (the calendar).
int filaElegidaPosponer(const QDateTime& nuevaFecha, const QDateTime& ahora);

} // namespace korvel::ui::erp
