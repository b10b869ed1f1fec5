#include "app/domain/enums/mesa_enums.h"

namespace korvel::domain {

QString toWire(MesaEstatus estatus) {
    switch (estatus) {
    case MesaEstatus::ocupada:
        return QStringLiteral("ocupada");
    case MesaEstatus::porLimpiar:
        return QStringLiteral("porLimpiar");
    case MesaEstatus::libre:
        break;
    }
    return QStringLiteral("libre");
}

MesaEstatus mesaEstatusFromWire(const QString& text) {
    const QString lower = text.toLower();
    if (lower == u"ocupada") {
        return MesaEstatus::ocupada;
    }
    if (lower == u"porlimpiar" || lower == u"por_limpiar" || lower == u"limpiar") {
        return MesaEstatus::porLimpiar;
    }
    return MesaEstatus::libre;
}

QString toWire(MesaForma forma) {
    switch (forma) {
    case MesaForma::redonda:
        return QStringLiteral("redonda");
    case MesaForma::rectangular:
        return QStringLiteral("rectangular");
    case MesaForma::cuadrada:
        break;
    }
    return QStringLiteral("cuadrada");
}

MesaForma mesaFormaFromWire(const QString& text) {
    const QString lower = text.toLower();
    if (lower == u"redonda") {
        return MesaForma::redonda;
    }
    if (lower == u"rectangular") {
        return MesaForma::rectangular;
    }
    return MesaForma::cuadrada;
}

} // namespace korvel::domain
