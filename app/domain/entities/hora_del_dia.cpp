#include "app/domain/entities/hora_del_dia.h"

#include <QStringList>

namespace korvel::domain {

namespace {

std::optional<int> leerEntero(const QString& pieza) {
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
    const QStringList piezas = texto.split(u':');
    PartesHora partes;
    partes.piezas = static_cast<int>(piezas.size());
    partes.horas = leerEntero(piezas.at(0));
    if (piezas.size() > 1) {
        partes.minutos = leerEntero(piezas.at(1));
    }
    if (piezas.size() > 2) {
        partes.segundos = leerEntero(piezas.at(2));
    }
    return partes;
}

} // namespace korvel::domain
