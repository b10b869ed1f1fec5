#include "app/presentation/screens/erp/consola/registro_consola_erp.h"

namespace korvel::ui::erp {

QString tituloEntrada(EntradaConsola entrada) {
    switch (entrada) {
    case EntradaConsola::inicio:
        return QStringLiteral("Inicio");
    case EntradaConsola::cuentas:
        return QStringLiteral("Cuentas (Grupos)");
    case EntradaConsola::graficos:
        return QStringLiteral("Gráficos");
    case EntradaConsola::categorias:
        return QStringLiteral("Categorías");
    case EntradaConsola::proveedores:
        return QStringLiteral("Proveedores");
    case EntradaConsola::mermas:
        return QStringLiteral("Mermas y Pérdidas");
    case EntradaConsola::pagosHabituales:
        return QStringLiteral("Pagos habituales");
    case EntradaConsola::recordatorios:
        return QStringLiteral("Recordatorios");
    case EntradaConsola::ajustes:
        return QStringLiteral("Ajustes");
    }
    return {};
}

const char* iconoEntrada(EntradaConsola entrada) {
    switch (entrada) {
    case EntradaConsola::inicio:
        return "dashboard";
    case EntradaConsola::cuentas:
        return "account_balance_wallet";
    case EntradaConsola::graficos:
        return "pie_chart";
    case EntradaConsola::categorias:
        return "category";
    case EntradaConsola::proveedores:
        return "local_shipping";
    case EntradaConsola::mermas:
        return "delete_sweep";
    case EntradaConsola::pagosHabituales:
        return "event_repeat";
    case EntradaConsola::recordatorios:
        return "notifications_active";
    case EntradaConsola::ajustes:
        return "settings";
    }
    return "category";
}

QString pantallaEntrada(EntradaConsola entrada) {
    switch (entrada) {
    case EntradaConsola::inicio:
        return QStringLiteral("ErpDashboardScreen");
    case EntradaConsola::cuentas:
        return QStringLiteral("ErpGruposScreen");
    case EntradaConsola::graficos:
        return QStringLiteral("ErpGraficosScreen");
    case EntradaConsola::categorias:
        return QStringLiteral("ErpCategoriasScreen");
    case EntradaConsola::proveedores:
        return QStringLiteral("ProveedoresScreen");
    case EntradaConsola::mermas:
        return QStringLiteral("ErpMermasScreen");
    case EntradaConsola::pagosHabituales:
        return QStringLiteral("PagosHabitualesScreen");
    case EntradaConsola::recordatorios:
        return QStringLiteral("ErpRecordatoriosScreen");
    case EntradaConsola::ajustes:
        return QStringLiteral("ErpAjustesScreen");
    }
    return {};
}

void RegistroConsolaErp::vaciar() {
    _pantallas.clear();
    _insignias.clear();
    _cargas.clear();
    _transaccion = {};
    _categoria = {};
    _formularioCategoria = {};
    _categoriasDeGrupo = {};
}

void RegistroConsolaErp::registrarPantalla(EntradaConsola entrada, Fabrica abrir) {
    _pantallas[entrada] = std::move(abrir);
}

void RegistroConsolaErp::registrarInsignia(EntradaConsola entrada, FuenteInsignia fuente) {
    _insignias[entrada] = std::move(fuente);
    emit insigniasCambiaron();
}

void RegistroConsolaErp::registrarCargaInicial(CargaInicial carga) {
    _cargas.push_back(std::move(carga));
}

RegistroConsolaErp::Fabrica RegistroConsolaErp::pantalla(EntradaConsola entrada) const {
    const auto it = _pantallas.find(entrada);
    return it == _pantallas.end() ? Fabrica{} : it->second;
}

InsigniaConsola RegistroConsolaErp::insignia(EntradaConsola entrada) const {
    const auto it = _insignias.find(entrada);
    return it == _insignias.end() || !it->second ? InsigniaConsola{} : it->second();
}

} // namespace korvel::ui::erp
