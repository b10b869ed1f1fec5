/*
 * Reads and writes cash-register cuts, with two readers for the same columns. leerPagina works on
 * a whole response as flat rows and gives up on the entire page at the first row it cannot read
 * exactly as fromJson would. fromJson works on a parsed object and also understands joined rows.
 * The two must agree on keys and defaults, so a column added to one belongs in the other as well.
 * toJson feeds the saved texts, which the two saved-text readers turn back into cuts through
 * fromJson.
 */
#include "app/data/models/cortes_caja/corte_caja_model.h"

#include "app/core/json/json_flat_rows.h"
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
        // A join that is null or absent is passed over. One that is an object ends the search even
        // without the name: an empty "empleados_negocio" object gives no name although "profiles"
        // may have one.
        if (unido != nullptr && unido->is_object()) {
            return json::optText(*unido, clave);
        }
    }
    return std::nullopt;
}

// Only true and the integer 1 count. The text "1", the number 1.0 and any other kind read as false
// without an error.
bool leerEsSuperAdmin(const json::Json& row) {
    const json::Json* value = json::find(row, "es_superadmin");
    if (value == nullptr) {
        return false;
    }
    return (value->is_boolean() && value->get<bool>()) || (value->is_number_integer() && value->get<qint64>() == 1);
}

// A text that rows of a page repeat (the business, the cashier, the state): the row before's text is shared
// instead of converted again.
struct TextoRepetido {
    // A view, not a copy: the text of the previous row must stay alive until the next call. In
    // leerPagina the rows are declared before these objects and so outlive them.
    std::string_view bytes;
    QString texto;
    // A default view equals an empty text, so without this flag a first empty text would look like
    // a repetition.
    bool hay = false;

    // Remembers just the last text: the sequence A, A, B, A converts three times. It pays off
    // where equal values sit in consecutive rows.
    QString de(std::string_view nuevos) {
        if (!hay || nuevos != bytes) {
            bytes = nuevos;
            texto = QString::fromUtf8(nuevos.data(), static_cast<qsizetype>(nuevos.size()));
            hay = true;
        }
        return texto;
    }
};

// One row of a flat page read as fromJson reads a cut; `leido` falls to false at anything fromJson would read
// otherwise (a text in the general date form) or refuse (a value of another kind, a missing field).
struct LectorPlano {
    const json::FlatRows& filas;
    std::size_t fila;
    // Once false it stays false for the row, since each later update combines with the value
    // already there.
    bool leido = true;

    // Treats an explicit null like a missing key, so the optional readers give no value for
    // either.
    const json::FlatValue* presente(std::string_view clave) const {
        const json::FlatValue* valor = filas.find(fila, clave);
        return valor == nullptr || valor->kind == json::FlatValue::Kind::null ? nullptr : valor;
    }
    // Absent and wrong kind both return nullptr, but only the wrong kind clears `leido`. That lets
    // optional fields be missing without rejecting the page.
    const json::FlatValue* deTipo(std::string_view clave, json::FlatValue::Kind tipo) {
        const json::FlatValue* valor = presente(clave);
        if (valor != nullptr && valor->kind != tipo) {
            leido = false;
            return nullptr;
        }
        return valor;
    }
    std::optional<QString> texto(std::string_view clave, TextoRepetido* repetido = nullptr) {
        const json::FlatValue* valor = deTipo(clave, json::FlatValue::Kind::text);
        if (valor == nullptr) {
            return std::nullopt;
        }
        if (repetido != nullptr) {
            return repetido->de(valor->text);
        }
        return QString::fromUtf8(valor->text.data(), static_cast<qsizetype>(valor->text.size()));
    }
    // Missing or null clears `leido`; a present but empty text passes. The empty string returned
    // on failure is only a filler, as the row is then discarded.
    QString requerido(std::string_view clave, TextoRepetido* repetido = nullptr) {
        std::optional<QString> valor = texto(clave, repetido);
        leido = leido && valor.has_value();
        return valor.value_or(QString());
    }
    std::optional<double> numero(std::string_view clave) {
        const json::FlatValue* valor = deTipo(clave, json::FlatValue::Kind::number);
        return valor != nullptr ? std::optional(valor->number) : std::nullopt;
    }
    std::optional<QDateTime> instante(std::string_view clave) {
        const json::FlatValue* valor = deTipo(clave, json::FlatValue::Kind::text);
        if (valor == nullptr) {
            return std::nullopt;
        }
        // A text this parser cannot read is not taken as a missing date: it clears `leido` even
        // for the optional closing date.
        std::optional<QDateTime> instante = json::parseUsualInstant(valor->text);
        leido = leido && instante.has_value();
        return instante;
    }
    QDateTime instanteRequerido(std::string_view clave) {
        std::optional<QDateTime> valor = instante(clave);
        leido = leido && valor.has_value();
        return valor.value_or(QDateTime());
    }
    // The counterpart of leerEsSuperAdmin. An unsuitable value is simply false and `leido` is left
    // alone, because fromJson does not refuse such a value either.
    bool verdadero(std::string_view clave) const {
        const json::FlatValue* valor = presente(clave);
        return valor != nullptr && (valor->kind == json::FlatValue::Kind::boolean || valor->whole) &&
               (valor->text == "true" || valor->text == "1");
    }
};

} // namespace

std::optional<std::vector<domain::CorteCaja>> CorteCajaModel::leerPagina(std::string_view respuesta) {
    const std::optional<json::FlatRows> filas = json::FlatRows::read(respuesta);
    if (!filas) {
        return std::nullopt;
    }
    std::vector<domain::CorteCaja> cortes;
    cortes.reserve(filas->size());
    // One memory per column: a single shared one would be overwritten by the next column and never
    // find a repetition.
    TextoRepetido negocio;
    TextoRepetido usuario;
    TextoRepetido nombre;
    TextoRepetido estado;
    for (std::size_t i = 0; i < filas->size(); ++i) {
        // A new reader for each row, so `leido` starts out true again.
        LectorPlano f{*filas, i};
        domain::CorteCaja c;
        // A flat row holds no joined row: its name is only under nombre_usuario.
        c.nombreUsuario = f.texto("nombre_usuario", &nombre);
        c.esSuperAdmin = f.verdadero("es_superadmin");
        c.idCorte = f.requerido("id_corte");
        c.idNegocio = f.requerido("id_negocio", &negocio);
        c.idUsuario = f.requerido("id_usuario", &usuario);
        c.fechaApertura = f.instanteRequerido("fecha_apertura");
        c.fechaCierre = f.instante("fecha_cierre");
        c.fondoInicial = f.numero("fondo_inicial").value_or(0.0);
        c.totalEfectivo = f.numero("total_efectivo").value_or(0.0);
        c.totalTarjeta = f.numero("total_tarjeta").value_or(0.0);
        c.totalTransferencia = f.numero("total_transferencia").value_or(0.0);
        // Both stay optional, so a cut that was never counted differs from one counted as 0.
        c.efectivoContado = f.numero("efectivo_contado");
        c.diferencia = f.numero("diferencia");
        c.estado = domain::corteCajaEstadoFromWire(f.texto("estado", &estado));
        // One check after all the fields is enough, as any failure is remembered. The cuts already
        // collected are dropped too, so the caller gets the whole page or nothing.
        if (!f.leido) {
            return std::nullopt;
        }
        cortes.push_back(std::move(c));
    }
    return cortes;
}

CorteCajaModel CorteCajaModel::fromJson(const json::Json& row) {
    CorteCajaModel model;
    model.nombreUsuario = json::optText(row, "nombre_usuario");
    // The row's own name wins; the joins are consulted only when it is absent.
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
    // Assigns the base part alone, which holds the entity's fields, so that toJson becomes
    // available for a plain cut.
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
    // An open cut writes an explicit null here, whereas the counted cash and the difference below
    // are left out when absent. fromJson reads both forms as no value.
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
            // Each cut is handed over as soon as it is read. If the third row throws, `tomar` has
            // already received the first two.
            tomar(fromJson(fila));
        }
    }
}

// Nothing is returned only when the text holds something other than an object; an object lacking a
// required field still throws from fromJson.
std::optional<domain::CorteCaja> CorteCajaModel::leerGuardado(const QString& texto) {
    const json::Json fila = json::parse(texto.toStdString());
    if (!fila.is_object()) {
        return std::nullopt;
    }
    return fromJson(fila);
}

// The pair of leerListaGuardada. An empty vector gives "[]", which reads back as no cuts.
QString CorteCajaModel::textoGuardado(const std::vector<domain::CorteCaja>& cortes) {
    json::Json lista = json::Json::array();
    for (const domain::CorteCaja& corte : cortes) {
        lista.push_back(fromEntity(corte).toJson());
    }
    return QString::fromStdString(json::dump(lista));
}

// The pair of leerGuardado. The two saved forms are not interchangeable: leerListaGuardada ignores
// a single object, and leerGuardado returns nothing for a list.
QString CorteCajaModel::textoGuardado(const domain::CorteCaja& corte) {
    return QString::fromStdString(json::dump(fromEntity(corte).toJson()));
}

} // namespace korvel::data
