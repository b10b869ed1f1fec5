#include "app/domain/enums/mesa_enums.h"

#include "app/domain/enums/wire_enum_table.h"

namespace korvel::domain {

namespace {
constexpr std::array<WireEnumEntry<MesaEstatus>, 3> kEstatus{{
    {MesaEstatus::libre, u"libre", u"libre"},
    {MesaEstatus::ocupada, u"ocupada", u"ocupada"},
    {MesaEstatus::porLimpiar, u"porLimpiar", u"porLimpiar"},
}};

constexpr std::array<WireEnumEntry<MesaForma>, 3> kFormas{{
    {MesaForma::cuadrada, u"cuadrada", u"cuadrada"},
    {MesaForma::redonda, u"redonda", u"redonda"},
    {MesaForma::rectangular, u"rectangular", u"rectangular"},
}};
} // namespace

QString toWire(MesaEstatus estatus) {
    return wireOf(kEstatus, estatus);
}

MesaEstatus mesaEstatusFromWire(const QString& text) {
    const QString lower = text.toLower();
    if (lower == u"porlimpiar" || lower == u"por_limpiar" || lower == u"limpiar") {
        return MesaEstatus::porLimpiar;
    }
    return lower == u"ocupada" ? MesaEstatus::ocupada : MesaEstatus::libre;
}

QString toWire(MesaForma forma) {
    return wireOf(kFormas, forma);
}

MesaForma mesaFormaFromWire(const QString& text) {
    return findByWire(kFormas, text.toLower()).value_or(MesaForma::cuadrada);
}

} // namespace korvel::domain
