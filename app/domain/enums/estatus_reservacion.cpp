#include "app/domain/enums/estatus_reservacion.h"

#include "app/domain/enums/wire_enum_table.h"

namespace korvel::domain {

namespace {
constexpr std::array<WireEnumEntry<EstatusReservacion>, 5> kTable{{
    {EstatusReservacion::pendiente, u"pendiente", u"pendiente"},
    {EstatusReservacion::confirmada, u"confirmada", u"confirmada"},
    {EstatusReservacion::sentada, u"sentada", u"sentada"},
    {EstatusReservacion::cancelada, u"cancelada", u"cancelada"},
    {EstatusReservacion::noAsistio, u"no_asistio", u"noAsistio"},
}};
} // namespace

QString toWire(EstatusReservacion estatus) {
    return wireOf(kTable, estatus);
}

EstatusReservacion estatusReservacionFromWire(const std::optional<QString>& text) {
    if (!text) {
        return EstatusReservacion::pendiente;
    }
    // The member name of the no-show reads as well as its wire string.
    const QString wire = *text == u"noAsistio" ? QStringLiteral("no_asistio") : *text;
    return findByWire(kTable, wire).value_or(EstatusReservacion::pendiente);
}

} // namespace korvel::domain
