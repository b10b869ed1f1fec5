#pragma once

#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace korvel::domain {

// One entry of the business's audit trail of sensitive operations.
struct RegistroActividad {
    // Empty until stored: the backend assigns it.
    QString idRegistro;
    QString idNegocio;
    // "salida_caja", "cancelacion_pedido", "cancelacion_parcial", "devolucion_reembolso", ...
    QString tipoEvento;
    QString titulo;
    std::optional<QString> descripcion;
    double monto = 0.0;
    std::optional<QString> folio;
    // A value beginning "salida_" or "cierre_" names no sale.
    std::optional<QString> idVenta;
    std::optional<QString> idCorte;
    std::optional<QString> idUsuarioSolicitante;
    std::optional<QString> nombreSolicitante;
    std::optional<QString> rolSolicitante;
    std::optional<QString> idAdminAutorizador;
    std::optional<QString> nombreAdminAutorizador;
    // "pin", "pin_cajero", "remoto", "admin_directo", "sistema", "cajero_directo".
    std::optional<QString> metodoAutorizacion;
    // "aprobado", "pendiente" or "rechazado".
    QString estado;
    // Free details; keys depend on the event kind. Always a JSON object.
    nlohmann::ordered_json detallesJson = nlohmann::ordered_json::object();
    QDateTime creadoEn;

    bool esAprobado() const { return estado == u"aprobado"; }
    bool esPendiente() const { return estado == u"pendiente"; }
    bool esRechazado() const { return estado == u"rechazado"; }
    bool esDevolucion() const { return tipoEvento == u"devolucion_reembolso"; }
    bool esCancelacion() const { return tipoEvento == u"cancelacion_pedido" || tipoEvento == u"cancelacion_parcial"; }
    bool esSalidaCaja() const { return tipoEvento == u"salida_caja"; }

    // Display text of the authorisation method; "No especificado" for an unknown or absent one.
    QString metodoAutorizacionLegible() const;
};

} // namespace korvel::domain
