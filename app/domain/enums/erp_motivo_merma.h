#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace korvel::domain {

// The reason of a waste record.
enum class ErpMotivoMerma {
    caducidad,
    rotura,
    derrame,
    descomposicion,
    consumoInterno,
    otro,
};

// The value stored in the backend ("consumo_interno" for consumoInterno).
QString toWire(ErpMotivoMerma motivo);
QString displayText(ErpMotivoMerma motivo);
QColor color(ErpMotivoMerma motivo);
// The member name ("consumoInterno"); the text form is "ErpMotivoMerma." followed by it.
QString name(ErpMotivoMerma motivo);
QString textForm(ErpMotivoMerma motivo);
// Case and surrounding blanks ignored; absent gives caducidad, an unknown or empty text otro.
ErpMotivoMerma erpMotivoMermaFromWire(const std::optional<QString>& text);

} // namespace korvel::domain
