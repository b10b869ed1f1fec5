/*
 * Works out whether a group of sales points to a single customer and copies that customer onto the
 * sales lacking one. The propagation puts the main sale ahead of the additional ones, asks the
 * resolver for the shared customer, then takes each unidentified sale through the optional linking
 * callback and the in-memory copy. Nothing is kept between calls, and the caller's sales are never
 * changed because the work is done on copies.
 */
#include "app/presentation/providers/cobro/cobro_agrupado_helper.h"

#include <map>

namespace korvel::ui {

using domain::Venta;

namespace {

// Text made only of blanks counts as missing, so it can neither identify a sale nor fill a field.
std::optional<QString> recortado(const std::optional<QString>& texto) {
    if (!texto) {
        return std::nullopt;
    }
    const QString t = texto->trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

// The first value to arrive stays, which makes the order of the sales decide between differing ids
// or names.
void completar(std::optional<QString>& destino, const std::optional<QString>& valor) {
    if (!destino && valor) {
        destino = valor;
    }
}

} // namespace

// Separators and prefixes drop out: "+52 (33) 1234-5678" gives 523312345678 and then 3312345678.
// Shorter numbers are kept whole, and text without digits gives none.
std::optional<QString> CobroAgrupadoHelper::normalizarTelefono10(const std::optional<QString>& telefono) {
    if (!telefono) {
        return std::nullopt;
    }
    QString digitos;
    for (const QChar c : *telefono) {
        if (c >= u'0' && c <= u'9') {
            digitos.append(c);
        }
    }
    if (digitos.isEmpty()) {
        return std::nullopt;
    }
    return digitos.size() >= 10 ? digitos.right(10) : digitos;
}

// The phone outranks the id, so a sale with both and another with just the same id get different
// keys and count as two customers.
std::optional<QString> CobroAgrupadoHelper::claveCliente(const Venta& venta) {
    if (const auto telefono = normalizarTelefono10(venta.telefonoCliente)) {
        return QStringLiteral("tel:") + *telefono;
    }
    if (const auto id = recortado(venta.idCliente)) {
        return QStringLiteral("id:") + *id;
    }
    return std::nullopt;
}

// Must accept the same sales as claveCliente. A name alone does not identify a sale.
bool CobroAgrupadoHelper::estaIdentificada(const Venta& venta) {
    return normalizarTelefono10(venta.telefonoCliente).has_value() || recortado(venta.idCliente).has_value();
}

// Keys tel:A, none, tel:A yield customer A; tel:A, none, tel:B yield none.
std::optional<ClienteIdentificadoAgrupado>
CobroAgrupadoHelper::resolverIdentificacionPropagable(const std::vector<Venta>& ventas) {
    if (ventas.size() < 2) {
        return std::nullopt;
    }
    bool algunaSinCliente = false;
    for (const Venta& v : ventas) {
        algunaSinCliente = algunaSinCliente || !estaIdentificada(v);
    }
    if (!algunaSinCliente) {
        return std::nullopt;
    }
    std::map<QString, ClienteIdentificadoAgrupado> porClave;
    for (const Venta& v : ventas) {
        const auto clave = claveCliente(v);
        if (!clave) {
            continue;
        }
        ClienteIdentificadoAgrupado& entrada = porClave[*clave];
        completar(entrada.telefonoCliente, normalizarTelefono10(v.telefonoCliente));
        completar(entrada.idCliente, recortado(v.idCliente));
        completar(entrada.nombreCliente, recortado(v.nombreClienteMostrador));
    }
    // Zero keys means nobody is known; two or more leave no way to choose.
    if (porClave.size() != 1) {
        return std::nullopt;
    }
    return porClave.begin()->second;
}

Venta CobroAgrupadoHelper::aplicarIdentificacionEnMemoria(const Venta& venta,
                                                          const ClienteIdentificadoAgrupado& cliente) {
    if (estaIdentificada(venta)) {
        return venta;
    }
    Venta copia = venta;
    if (cliente.idCliente) {
        copia.idCliente = cliente.idCliente;
    }
    if (cliente.telefonoCliente) {
        copia.telefonoCliente = cliente.telefonoCliente;
    }
    // An unidentified sale may still carry a name of its own, which wins over the group's.
    copia.nombreClienteMostrador =
        recortado(venta.nombreClienteMostrador) ? recortado(venta.nombreClienteMostrador) : cliente.nombreCliente;
    return copia;
}

VentasAgrupadas CobroAgrupadoHelper::propagarIdentificacionSiAplica(const std::vector<Venta>& adicionales,
                                                                    const Venta& principal,
                                                                    const VincularClienteAVenta& vincular) {
    VentasAgrupadas resultado{adicionales, principal};
    if (adicionales.empty()) {
        return resultado;
    }
    std::vector<Venta> todas;
    todas.reserve(adicionales.size() + 1);
    // Being first lets the main sale's id and name prevail when the entries are merged.
    todas.push_back(principal);
    todas.insert(todas.end(), adicionales.begin(), adicionales.end());
    const auto grupo = resolverIdentificacionPropagable(todas);
    if (!grupo) {
        return resultado;
    }
    const auto vincularUna = [&](const Venta& venta) {
        if (estaIdentificada(venta)) {
            return venta;
        }
        // A fresh copy per sale keeps one callback answer from leaking into the next sale.
        ClienteIdentificadoAgrupado valores = *grupo;
        // Without a callback the group's values are applied in memory only; fields absent from an
        // answer also keep the group's values.
        if (vincular) {
            if (const auto respuesta =
                    vincular(venta.idVenta, grupo->idCliente, grupo->telefonoCliente, grupo->nombreCliente)) {
                if (respuesta->idCliente) {
                    valores.idCliente = respuesta->idCliente;
                }
                if (respuesta->telefono) {
                    valores.telefonoCliente = respuesta->telefono;
                }
                if (respuesta->nombre) {
                    valores.nombreCliente = respuesta->nombre;
                }
            }
        }
        return aplicarIdentificacionEnMemoria(venta, valores);
    };
    resultado.principal = vincularUna(principal);
    for (Venta& v : resultado.adicionales) {
        v = vincularUna(v);
    }
    return resultado;
}

} // namespace korvel::ui
