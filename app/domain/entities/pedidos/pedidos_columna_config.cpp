#include "app/domain/entities/pedidos/pedidos_columna_config.h"

namespace korvel::domain {

namespace {

const QString kSeparador = QStringLiteral(" \u00B7 ");

bool muestraSubFiltro(PedidosTab canal) {
    return canal == PedidosTab::local || canal == PedidosTab::llevar || canal == PedidosTab::agenda;
}

} // namespace

QString PedidosColumnaConfig::tituloGenerado() const {
    if (tituloPersonalizado && !tituloPersonalizado->trimmed().isEmpty()) {
        return tituloPersonalizado->trimmed();
    }
    QString titulo;
    if (canal == PedidosTab::porCobrar) {
        titulo = giro == FiltroGiroColumna::todos ? etiqueta(canal) : etiqueta(canal) + kSeparador + etiqueta(giro);
    } else if (subFiltro == SubFiltroModalidad::todos || !muestraSubFiltro(canal)) {
        if (giro == FiltroGiroColumna::todos) {
            titulo = etiqueta(canal);
        } else if (canal == PedidosTab::todos || canal == PedidosTab::pendientes) {
            titulo = etiqueta(giro);
        } else {
            titulo = etiqueta(canal) + kSeparador + etiqueta(giro);
        }
    } else {
        titulo = etiqueta(canal) + kSeparador + etiqueta(subFiltro);
    }
    if (soloPorCobrar && canal != PedidosTab::porCobrar) {
        titulo += QStringLiteral(" ($)");
    }
    return titulo;
}

} // namespace korvel::domain
