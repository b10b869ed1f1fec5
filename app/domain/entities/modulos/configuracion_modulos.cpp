#include "app/domain/entities/modulos/configuracion_modulos.h"

namespace korvel::domain {

bool ConfiguracionModulos::permiteKdsDigital() const {
    return modoKds == u"digital" || modoKds == u"mixto";
}

bool ConfiguracionModulos::permiteImprimirComandas() const {
    return modoKds == u"impresora" || modoKds == u"mixto";
}

bool ConfiguracionModulos::esModoKdsImpresora() const {
    return modoKds == u"impresora";
}

} // namespace korvel::domain
