#pragma once

#include <QString>

namespace korvel::domain {

// The consent given at the terminal with an administrator's PIN. A refused or abandoned authorisation
// gives no result at all.
struct ResultadoAutorizacion {
    bool autorizado = true;
    bool rechazado = false;
    // The PIN owner's name: the approver, not the requester.
    QString nombreAutorizador;
    // "" when none is known.
    QString idAutorizador;
    QString metodo = QStringLiteral("pin");
    QString motivo;

    static ResultadoAutorizacion aprobado(const QString& idAutorizador, const QString& nombreAutorizador,
                                          const QString& motivo) {
        return ResultadoAutorizacion{.autorizado = true,
                                     .rechazado = false,
                                     .nombreAutorizador = nombreAutorizador,
                                     .idAutorizador = idAutorizador,
                                     .metodo = QStringLiteral("pin"),
                                     .motivo = motivo};
    }
};

} // namespace korvel::domain
