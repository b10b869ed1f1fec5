#include "app/domain/enums/erp_motivo_merma.h"

#include "app/domain/enums/wire_enum_table.h"

namespace korvel::domain {

namespace {
constexpr std::array<WireEnumEntry<ErpMotivoMerma>, 6> kTable{{
    {ErpMotivoMerma::caducidad, u"caducidad", u"caducidad"},
    {ErpMotivoMerma::rotura, u"rotura", u"rotura"},
    {ErpMotivoMerma::derrame, u"derrame", u"derrame"},
    {ErpMotivoMerma::descomposicion, u"descomposicion", u"descomposicion"},
    {ErpMotivoMerma::consumoInterno, u"consumo_interno", u"consumoInterno"},
    {ErpMotivoMerma::otro, u"otro", u"otro"},
}};
} // namespace

QString toWire(ErpMotivoMerma motivo) {
    return wireOf(kTable, motivo);
}

QString name(ErpMotivoMerma motivo) {
    return nameOf(kTable, motivo);
}

QString textForm(ErpMotivoMerma motivo) {
    return QStringLiteral("ErpMotivoMerma.") + name(motivo);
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

ErpMotivoMerma erpMotivoMermaFromWire(const std::optional<QString>& text) {
    if (!text) {
        return ErpMotivoMerma::caducidad;
    }
    const QString value = text->toLower().trimmed();
    if (value == u"descomposición") {
        return ErpMotivoMerma::descomposicion;
    }
    if (value == u"consumointerno") {
        return ErpMotivoMerma::consumoInterno;
    }
    return findByWire(kTable, value).value_or(ErpMotivoMerma::otro);
}

} // namespace korvel::domain
