#include "app/domain/enums/erp_motivo_merma.h"

namespace korvel::domain {

QString toWire(ErpMotivoMerma motivo) {
    switch (motivo) {
    case ErpMotivoMerma::caducidad:
        return QStringLiteral("caducidad");
    case ErpMotivoMerma::rotura:
        return QStringLiteral("rotura");
    case ErpMotivoMerma::derrame:
        return QStringLiteral("derrame");
    case ErpMotivoMerma::descomposicion:
        return QStringLiteral("descomposicion");
    case ErpMotivoMerma::consumoInterno:
        return QStringLiteral("consumo_interno");
    case ErpMotivoMerma::otro:
        break;
    }
    return QStringLiteral("otro");
}

QString displayText(ErpMotivoMerma motivo) {
    switch (motivo) {
    case ErpMotivoMerma::caducidad:
        return QStringLiteral("Caducidad");
    case ErpMotivoMerma::rotura:
        return QStringLiteral("Rotura / Daño Físico");
    case ErpMotivoMerma::derrame:
        return QStringLiteral("Derrame / Fuga");
    case ErpMotivoMerma::descomposicion:
        return QStringLiteral("Descomposición");
    case ErpMotivoMerma::consumoInterno:
        return QStringLiteral("Consumo Interno");
    case ErpMotivoMerma::otro:
        break;
    }
    return QStringLiteral("Otro Motivo");
}

QColor color(ErpMotivoMerma motivo) {
    switch (motivo) {
    case ErpMotivoMerma::caducidad:
        return QColor(0xF5, 0x9E, 0x0B);
    case ErpMotivoMerma::rotura:
        return QColor(0xEF, 0x44, 0x44);
    case ErpMotivoMerma::derrame:
        return QColor(0x06, 0xB6, 0xD4);
    case ErpMotivoMerma::descomposicion:
        return QColor(0x84, 0xCC, 0x16);
    case ErpMotivoMerma::consumoInterno:
        return QColor(0x3B, 0x82, 0xF6);
    case ErpMotivoMerma::otro:
        break;
    }
    // White at 54 % opacity.
    return QColor(255, 255, 255, 138);
}

QString debugText(ErpMotivoMerma motivo) {
    static const char* const kNames[] = {"caducidad",      "rotura", "derrame", "descomposicion",
                                         "consumoInterno", "otro"};
    return QStringLiteral("ErpMotivoMerma.") + QLatin1String(kNames[static_cast<int>(motivo)]);
}

ErpMotivoMerma erpMotivoMermaFromWire(const std::optional<QString>& text) {
    if (!text) {
        return ErpMotivoMerma::caducidad;
    }
    const QString value = text->toLower().trimmed();
    if (value == u"caducidad") {
        return ErpMotivoMerma::caducidad;
    }
    if (value == u"rotura") {
        return ErpMotivoMerma::rotura;
    }
    if (value == u"derrame") {
        return ErpMotivoMerma::derrame;
    }
    if (value == u"descomposicion" || value == u"descomposición") {
        return ErpMotivoMerma::descomposicion;
    }
    if (value == u"consumo_interno" || value == u"consumointerno") {
        return ErpMotivoMerma::consumoInterno;
    }
    return ErpMotivoMerma::otro;
}

} // namespace korvel::domain
