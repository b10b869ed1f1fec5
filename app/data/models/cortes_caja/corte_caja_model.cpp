#include "app/data/models/cortes_caja/corte_caja_model.h"

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"

#include <array>
#include <utility>

namespace korvel::data {

namespace json = core::json;

namespace {

// The user's name from the first join that is a map; later joins are not consulted once one is found.
std::optional<QString> nombreDesdeUniones(const json::Json& row) {
    static const std::array<std::pair<std::string_view, std::string_view>, 4> kUniones{{
        {"empleados_negocio", "nombre_pos"},
        {"profiles", "display_name"},
        {"usuario", "display_name"},
        {"empleado", "nombre_pos"},
    }};
    for (const auto& [union_, clave] : kUniones) {
        const json::Json* unido = json::find(row, union_);
        if (unido != nullptr && unido->is_object()) {
            return json::optText(*unido, clave);
        }
    }
    return std::nullopt;
}

bool leerEsSuperAdmin(const json::Json& row) {
    const json::Json* value = json::find(row, "es_superadmin");
    if (value == nullptr) {
        return false;
    }
    return (value->is_boolean() && value->get<bool>()) || (value->is_number_integer() && value->get<qint64>() == 1);
}

} // namespace

CorteCajaModel CorteCajaModel::fromJson(const json::Json& row) {
    CorteCajaModel model;
    model.nombreUsuario = json::optText(row, "nombre_usuario");
    if (!model.nombreUsuario) {
        model.nombreUsuario = nombreDesdeUniones(row);
    }
    model.esSuperAdmin = leerEsSuperAdmin(row);
    model.idCorte = json::requiredText(row, "id_corte");
    model.idNegocio = json::requiredText(row, "id_negocio");
    model.idUsuario = json::requiredText(row, "id_usuario");
    model.fechaApertura = json::requiredDateTime(row, "fecha_apertura", false);
    model.fechaCierre = json::optDateTime(row, "fecha_cierre");
    model.fondoInicial = json::numberOr(row, "fondo_inicial", 0.0);
    model.totalEfectivo = json::numberOr(row, "total_efectivo", 0.0);
    model.totalTarjeta = json::numberOr(row, "total_tarjeta", 0.0);
    model.totalTransferencia = json::numberOr(row, "total_transferencia", 0.0);
    model.efectivoContado = json::optNumber(row, "efectivo_contado");
    model.diferencia = json::optNumber(row, "diferencia");
    model.estado = domain::corteCajaEstadoFromWire(json::optText(row, "estado"));
    return model;
}

CorteCajaModel CorteCajaModel::fromEntity(const domain::CorteCaja& corte) {
    CorteCajaModel model;
    static_cast<domain::CorteCaja&>(model) = corte;
    return model;
}

json::Json CorteCajaModel::toJson() const {
    json::Json row = json::Json::object();
    row["id_corte"] = json::text(idCorte);
    row["id_negocio"] = json::text(idNegocio);
    row["id_usuario"] = json::text(idUsuario);
    row["nombre_usuario"] = json::textOrNull(nombreUsuario);
    row["fecha_apertura"] = json::text(json::utcIso(fechaApertura));
    row["fecha_cierre"] = json::utcOrNull(fechaCierre);
    row["fondo_inicial"] = json::real(fondoInicial);
    row["total_efectivo"] = json::real(totalEfectivo);
    row["total_tarjeta"] = json::real(totalTarjeta);
    row["total_transferencia"] = json::real(totalTransferencia);
    if (efectivoContado) {
        row["efectivo_contado"] = json::real(*efectivoContado);
    }
    if (diferencia) {
        row["diferencia"] = json::real(*diferencia);
    }
    row["estado"] = json::text(domain::toWire(estado));
    row["es_superadmin"] = esSuperAdmin;
    return row;
}

void CorteCajaModel::leerListaGuardada(const QString& texto, const std::function<void(domain::CorteCaja)>& tomar) {
    const json::Json lista = json::parse(texto.toStdString());
    if (!lista.is_array()) {
        return;
    }
    for (const json::Json& fila : lista) {
        if (fila.is_object()) {
            tomar(fromJson(fila));
        }
    }
}

std::optional<domain::CorteCaja> CorteCajaModel::leerGuardado(const QString& texto) {
    const json::Json fila = json::parse(texto.toStdString());
    if (!fila.is_object()) {
        return std::nullopt;
    }
    return fromJson(fila);
}

QString CorteCajaModel::textoGuardado(const std::vector<domain::CorteCaja>& cortes) {
    json::Json lista = json::Json::array();
    for (const domain::CorteCaja& corte : cortes) {
        lista.push_back(fromEntity(corte).toJson());
    }
    return QString::fromStdString(json::dump(lista));
}

QString CorteCajaModel::textoGuardado(const domain::CorteCaja& corte) {
    return QString::fromStdString(json::dump(fromEntity(corte).toJson()));
}

} // namespace korvel::data
