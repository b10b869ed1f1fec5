#include "app/domain/entities/hora_del_dia.h"

namespace korvel::domain {

namespace {

std::optional<int> leerEntero(QStringView pieza) {
    bool ok = false;
    const int valor = pieza.toInt(&ok, 10);
    return ok ? std::optional<int>(valor) : std::nullopt;
}

} // namespace

std::optional<int> PartesHora::minutosDelDia() const {
    if (!horas || !minutos) {
        return std::nullopt;
    }
    return *horas * 60 + *minutos;
}

PartesHora partesHora(const QString& texto) {
    // Walks the pieces in place: price rules read these texts for every product put in the cart.
    PartesHora partes;
    QStringView resto(texto);
    while (true) {
        const qsizetype dosPuntos = resto.indexOf(u':');
        const QStringView pieza = dosPuntos < 0 ? resto : resto.left(dosPuntos);
        switch (partes.piezas++) {
        case 0:
            partes.horas = leerEntero(pieza);
            break;
        case 1:
            partes.minutos = leerEntero(pieza);
            break;
        case 2:
            partes.segundos = leerEntero(pieza);
            break;
        default:
            break;
        }
        if (dosPuntos < 0) {
            return partes;
        }
        resto = resto.mid(dosPuntos + 1);
    }
}

} // namespace korvel::domain
