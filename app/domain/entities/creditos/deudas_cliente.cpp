/*
 * Reads unpaid sales from database rows and writes the effects of a payment as JSON. Both fromMap
 * overloads share the const one for the fields; the rvalue one only handles the line rows
 * differently, to spare copying them. On the payment side, the list of impacts is filtered down to
 * sales before each is turned into a ticket object.
 */
#include "app/domain/entities/creditos/deudas_cliente.h"

#include "app/core/json/json_read.h"
#include "app/core/utils/clock.h"

#include <utility>

namespace korvel::domain {

namespace json = core::json;

namespace {

// Integer or decimal; absent or null is 0; anything else is a type error.
double numeroEstricto(const json::Json& row, std::string_view clave) {
    const json::Json* valor = json::find(row, clave);
    if (json::isAbsent(valor)) {
        return 0.0;
    }
    if (!valor->is_number()) {
        throw core::TypeError(
            QStringLiteral("\"%1\" no es un número").arg(QString::fromUtf8(clave.data(), clave.size())));
    }
    return valor->get<double>();
}

} // namespace

DeudaItem DeudaItem::fromMap(json::Json&& row) {
    // Starts as JSON null, over which the loop below runs zero times, so a row without a line
    // array ends with empty detalles.
    json::Json lineas;
    if (row.is_object()) {
        const auto it = row.find("detalles_venta");
        if (it != row.end() && it->is_array()) {
            // The empty array put in its place keeps the key present and gives the const overload
            // nothing to copy, so each line enters detalles once.
            lineas = std::move(*it);
            *it = json::Json::array();
        }
    }
    DeudaItem item = fromMap(std::as_const(row));
    for (auto& linea : lineas) {
        if (linea.is_object()) {
            item.detalles.push_back(std::move(linea));
        }
    }
    return item;
}

DeudaItem DeudaItem::fromMap(const json::Json& row) {
    DeudaItem item;
    item.total = numeroEstricto(row, "total");
    item.montoPagado = numeroEstricto(row, "monto_pagado");
    // A total of 300 with 120 paid leaves 180; 350 paid leaves 0, so an overpaid sale never lowers
    // the customer's debt.
    const double saldo = item.total - item.montoPagado;
    item.saldoPendiente = saldo > 0 ? saldo : 0.0;
    const json::Json* lineas = json::find(row, "detalles_venta");
    if (lineas && lineas->is_array()) {
        for (const auto& linea : *lineas) {
            // Elements that are not objects are skipped without an error, unlike a malformed
            // amount.
            if (linea.is_object()) {
                item.detalles.push_back(linea);
            }
        }
    }
    item.idVenta = json::optTextForm(row, "id_venta").value_or(QString());
    item.folio = json::optTextForm(row, "folio");
    item.nombreClienteMostrador = json::optTextForm(row, "nombre_cliente_mostrador");
    item.telefonoCliente = json::optTextForm(row, "telefono_cliente");
    const auto creado = json::optTextForm(row, "creado_en");
    // The fallback covers both an absent text and one that does not parse, so creadoEn is filled
    // either way.
    auto fecha = creado ? json::tryParseIsoDateTime(*creado, false) : std::nullopt;
    item.creadoEn = fecha ? std::move(*fecha) : core::Clock::now();
    return item;
}

json::Json AbonoImpactoItem::toTicketJson() const {
    json::Json mapa = json::Json::object();
    // For a voucher this key holds the voucher's id; "tipo" tells a reader which of the two it is.
    mapa["id_venta"] = json::toStd(idVenta);
    mapa["folio"] = json::toStd(folio);
    mapa["tipo"] = esVenta ? "venta" : "vale";
    mapa["monto_abonado"] = montoAbonado;
    mapa["liquidado"] = liquidado;
    return mapa;
}

std::vector<AbonoImpactoItem> AbonoGeneralResultado::ticketsImpactados() const {
    std::vector<AbonoImpactoItem> tickets;
    for (const auto& impacto : impactos) {
        if (impacto.esVenta) {
            tickets.push_back(impacto);
        }
    }
    return tickets;
}

json::Json AbonoGeneralResultado::ticketsRelacionadosJson() const {
    // Created as an array so that a payment that touched only vouchers gives [] and not null.
    json::Json lista = json::Json::array();
    for (const auto& ticket : ticketsImpactados()) {
        lista.push_back(ticket.toTicketJson());
    }
    return lista;
}

} // namespace korvel::domain
