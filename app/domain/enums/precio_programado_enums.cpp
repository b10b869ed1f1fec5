#include "app/domain/enums/precio_programado_enums.h"

namespace korvel::domain {

QString toWire(TipoAjustePrecio value) {
    return value == TipoAjustePrecio::descuento ? QStringLiteral("descuento") : QStringLiteral("aumento");
}

QString toWire(UnidadCalculoPrecio value) {
    return value == UnidadCalculoPrecio::montoFijo ? QStringLiteral("monto_fijo") : QStringLiteral("porcentaje");
}

QString toWire(MomentoAplicacionPrecio value) {
    return value == MomentoAplicacionPrecio::alCobrar ? QStringLiteral("al_cobrar") : QStringLiteral("al_ordenar");
}

TipoAjustePrecio tipoAjustePrecioFromWire(const QString& text) {
    return text == u"descuento" ? TipoAjustePrecio::descuento : TipoAjustePrecio::aumento;
}

UnidadCalculoPrecio unidadCalculoPrecioFromWire(const QString& text) {
    return text == u"monto_fijo" ? UnidadCalculoPrecio::montoFijo : UnidadCalculoPrecio::porcentaje;
}

MomentoAplicacionPrecio momentoAplicacionPrecioFromWire(const QString& text) {
    return text == u"al_cobrar" ? MomentoAplicacionPrecio::alCobrar : MomentoAplicacionPrecio::alOrdenar;
}

} // namespace korvel::domain
