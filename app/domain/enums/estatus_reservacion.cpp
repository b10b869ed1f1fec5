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
    return findByName(kTable, *text).value_or(findByWire(kTable, *text).value_or(EstatusReservacion::pendiente));
}

} // namespace korvel::domain
