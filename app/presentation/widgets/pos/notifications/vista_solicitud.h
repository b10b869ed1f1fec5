#pragma once

#include "app/domain/entities/ventas/solicitud_cancelacion.h"

#include <QString>
#include <QStringList>

namespace korvel::ui {

// A closing's cash reconciliation: counted, what the system expects and their difference.
struct ArqueoSolicitud {
    double contado = 0.0;
    double esperado = 0.0;
    double diferencia = 0.0;
};
// From the request's draft ("efectivo_contado", "efectivo_esperado", "diferencia"); what it lacks from the request
// (`totalNuevo` counted, `total` expected, the difference of the two).
ArqueoSolicitud arqueoDeSolicitud(const domain::SolicitudCancelacion& solicitud);
// "$0.00 (Exacto / Cuadrado)", "-$20.00 (Faltante)", "+$0.00 (Sobrante)".
QString textoDiferenciaArqueo(double diferencia);

// A staff request's card as texts.
struct VistaSolicitud {
    // "<kind> · <state>", in capitals.
    QString etiqueta;
    QString titulo;
    QString monto;
    QStringList filas;
    // "Aprobar Cierre" for a closing, else "Aprobar".
    QString aprobar;
};
VistaSolicitud vistaSolicitud(const domain::SolicitudCancelacion& solicitud);

} // namespace korvel::ui
