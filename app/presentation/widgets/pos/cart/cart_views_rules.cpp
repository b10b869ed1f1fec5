/*
 * Turns cart and order data into the texts, line locks and button choices of the cart views, as
 * free functions that keep no state and touch no widget. esRolMesero is the shared test for a
 * waiter-like role: the line lock, the modality permission and the footer all go through it.
 * elegirCta runs an ordered chain of checks that ends either in a hint or in buttons, so moving a
 * check changes what the operator sees. The remaining functions build the wording of the cart
 * lines, the order summary and the merge question.
 */
#include "app/presentation/widgets/pos/cart/cart_views_rules.h"

#include "app/core/utils/formatters.h"
#include "app/core/utils/nombre_mesa.h"
#include "app/core/utils/rounding.h"

#include <algorithm>

namespace korvel::ui::cart {

using domain::OrderModality;
using domain::UserRole;

// Without a role both comparisons are false, so such an operator is treated like a cashier: no
// line is locked and the footer may offer to charge.
bool esRolMesero(std::optional<UserRole> rol) {
    return rol == UserRole::mesero || rol == UserRole::lavador;
}

QString textoDetalleLinea(const domain::CartItem& linea) {
    // Two parallel lists: conteos[i] counts how often nombres[i] was chosen. Options are merged by
    // name and keep the order in which they first appear.
    QStringList nombres;
    QList<int> conteos;
    for (const auto& opcion : linea.opciones) {
        const int i = static_cast<int>(nombres.indexOf(opcion.nombre));
        if (i < 0) {
            nombres << opcion.nombre;
            conteos << 1;
        } else {
            ++conteos[i];
        }
    }
    int totalOpciones = 0;
    bool repetida = false;
    for (int c : conteos) {
        totalOpciones += c;
        repetida = repetida || c > 1;
    }
    // Once counting is on, it applies to the whole line. With a quantity of 2 and the options
    // Queso and Salsa, totalOpciones is 2 and covers the quantity, so the text reads "1× Queso ·
    // 1× Salsa"; with a quantity of 3 and no other reason it stays "Queso · Salsa".
    const bool contar = linea.tieneGrupoVinculado() || repetida || (linea.paquete && totalOpciones > 1) ||
                        (linea.qty > 1 && totalOpciones >= linea.qty);
    QStringList partes;
    if (linea.variante && !linea.variante->nombre.isEmpty()) {
        partes << linea.variante->nombre;
    }
    if (linea.paquete) {
        QString paquete = linea.paquete->nombre;
        // Units beyond the package size are loose extras: 14 units of a package of 12 add " (+2
        // extra)".
        if (linea.qty > linea.paquete->cantidad) {
            paquete += QStringLiteral(" (+%1 extra)").arg(linea.qty - linea.paquete->cantidad);
        }
        partes << paquete;
    }
    for (int i = 0; i < nombres.size(); ++i) {
        // The count is filled in before the name, so a percent sign inside an option name is not
        // taken for a placeholder.
        partes << (contar ? QStringLiteral("%1× %2").arg(conteos[i]).arg(nombres[i]) : nombres[i]);
    }
    return partes.join(QStringLiteral(" · "));
}

bool lineaBloqueada(std::optional<UserRole> rol, bool editandoPedido, const std::vector<domain::CartItem>& originales,
                    const QString& idLinea) {
    if (!esRolMesero(rol) || !editandoPedido) {
        return false;
    }
    // Lines are matched by id, so lines added during this edit stay editable even when they hold
    // the same product as an original one.
    return std::any_of(originales.begin(), originales.end(),
                       [&](const domain::CartItem& original) { return original.id == idLinea; });
}

QString textoPeso(double gramos) {
    if (gramos >= 1000) {
        return core::formatFixed(gramos / 1000.0, 3) + QStringLiteral(" kg");
    }
    return core::formatFixed(gramos, 0) + QStringLiteral(" g");
}

QString textoArticulos(int cantidad) {
    return QString::number(cantidad) + (cantidad == 1 ? QStringLiteral(" artículo") : QStringLiteral(" artículos"));
}

std::optional<double> precioAjustadoTrasEdicion(double precioBase, double precioProgramado,
                                                const std::optional<double>& ajustadoAnterior,
                                                const std::optional<QString>& varianteAnterior,
                                                const std::optional<QString>& varianteNueva) {
    // The comparison is exact and comes first, so a scheduled price wins over an earlier manual
    // adjustment: base 100, scheduled 80 and adjusted 90 give 80.
    if (precioProgramado != precioBase) {
        return precioProgramado;
    }
    // Two absent variants compare equal, so a product without variants keeps its adjusted price
    // here. A changed variant drops it, because that price was set for the other variant.
    if (varianteAnterior == varianteNueva) {
        return ajustadoAnterior;
    }
    return std::nullopt;
}

bool permiteModalidadesNoLocal(std::optional<UserRole> rol, std::optional<bool> puedeCrearPedidosDomicilio) {
    // An explicit switch beats the role both ways: true lets a waiter choose these modalities,
    // false denies them to a cashier.
    if (puedeCrearPedidosDomicilio) {
        return *puedeCrearPedidosDomicilio;
    }
    return !esRolMesero(rol);
}

EleccionCta elegirCta(const EstadoCta& e) {
    EleccionCta out;
    const QString total = core::formatMetaMoney(e.total);
    // Editing comes before the checks below, so a sent order can be saved even if its modality,
    // customer or schedule would otherwise lead to a hint.
    if (e.editando) {
        out.primario =
            BotonCta{QStringLiteral("Guardar cambios · ") + total, AccionCta::guardar, QStringLiteral("save")};
        return out;
    }
    // A hint leaves both buttons unset, so the footer has either a hint or a primary button, not
    // both.
    const auto hint = [&out](const QString& texto, PaletaHint paleta) {
        out.hint = texto;
        out.paleta = paleta;
        return out;
    };
    if (!e.modalidad) {
        return hint(QStringLiteral("Selecciona una modalidad para continuar"), PaletaHint::naranja);
    }
    const OrderModality m = *e.modalidad;
    // The date is asked for before the customer; a reservation lacking both shows the date hint
    // first.
    if (m == OrderModality::agendar && !e.agendaValida) {
        return hint(QStringLiteral("Selecciona fecha y hora para reservar"), PaletaHint::ambar);
    }
    if (m == OrderModality::agendar && !e.clienteIdentificado) {
        return hint(QStringLiteral("Identifica al cliente (nombre, referencia o teléfono)"), PaletaHint::ambar);
    }
    // Delivery needs a stored customer id; a typed name alone, which is enough for a reservation,
    // does not pass here.
    if (m == OrderModality::domicilio && !e.tieneClienteId) {
        return hint(e.tablet ? QStringLiteral("Selecciona el cliente y su dirección")
                             : QStringLiteral("Selecciona el cliente y su dirección para continuar"),
                    PaletaHint::naranja);
    }
    const BotonCta crearConTotal{QStringLiteral("Crear pedido · ") + total, AccionCta::enviar,
                                 QStringLiteral("receipt_long")};
    const BotonCta crear{QStringLiteral("Crear pedido"), AccionCta::enviar, QStringLiteral("receipt_long")};
    const BotonCta cobrar{QStringLiteral("Cobrar ") + total, AccionCta::cobrar, QString()};
    // Tested after the hints, so waiters must complete the same data. From here on they get one
    // sending button and no way to charge.
    if (esRolMesero(e.rol)) {
        out.primario = m == OrderModality::agendar ? BotonCta{QStringLiteral("Agendar reserva · ") + total,
                                                              AccionCta::enviar, QStringLiteral("event_available")}
                                                   : crearConTotal;
        return out;
    }
    switch (m) {
    case OrderModality::local:
        // An order at an assigned table is created and charged later; without a table, charging
        // comes first and creating is the second choice.
        if (e.mesaAsignada) {
            out.primario = crearConTotal;
        } else {
            out.primario = cobrar;
            out.secundario = crear;
            out.interruptorTicketEspera = true;
        }
        break;
    case OrderModality::llevar:
        out.primario = e.tablet ? cobrar : BotonCta{QStringLiteral("Cobrar pedido ") + total, AccionCta::cobrar, {}};
        out.secundario = crear;
        out.interruptorTicketEspera = true;
        break;
    case OrderModality::domicilio:
        // On a tablet a delivery order can be created but not charged from this footer.
        if (e.tablet) {
            out.primario = crearConTotal;
        } else {
            out.primario = cobrar;
            out.secundario = crear;
        }
        break;
    case OrderModality::agendar:
        out.primario = cobrar;
        out.secundario = BotonCta{e.tablet ? QStringLiteral("Agendar") : QStringLiteral("Agendar reserva"),
                                  AccionCta::enviar, QStringLiteral("event_available")};
        break;
    }
    return out;
}

QString destinoResumen(const std::optional<QString>& mesa, const std::optional<QString>& mesaId,
                       std::optional<OrderModality> modalidad) {
    // An empty label or id counts as absent, so an empty label with id 4 falls through to the name
    // built from the id.
    if (mesa && !mesa->isEmpty()) {
        return *mesa;
    }
    if (mesaId && !mesaId->isEmpty()) {
        return core::nombreMesa(std::nullopt, mesaId);
    }
    if (!modalidad) {
        return QStringLiteral("Comedor / Local");
    }
    switch (*modalidad) {
    case OrderModality::local:
        return QStringLiteral("Local");
    case OrderModality::llevar:
        return QStringLiteral("Para llevar");
    case OrderModality::domicilio:
        return QStringLiteral("Domicilio");
    case OrderModality::agendar:
        return QStringLiteral("Reservar");
    }
    // Reached only if the value matches none of the enumerators above.
    return QStringLiteral("Comedor / Local");
}

QString subtituloResumen(const QString& destino, int lineas) {
    return QStringLiteral("Destino: %1 · %2 %3")
        .arg(destino)
        .arg(lineas)
        .arg(lineas == 1 ? QStringLiteral("producto") : QStringLiteral("productos"));
}

std::optional<QString> textoVehiculoFusion(const std::optional<core::json::Json>& cuenta,
                                           const std::optional<core::json::Json>& nuevo) {
    // An object in the open account wins even if it has no usable text; the new ticket's snapshot
    // is used when the account's is absent or not an object. Both branches are parameters of the
    // same type, so the reference copies nothing.
    const auto& snapshot = cuenta && cuenta->is_object() ? cuenta : nuevo;
    if (!snapshot || !snapshot->is_object()) {
        return std::nullopt;
    }
    const auto texto = [&](const char* clave) {
        // A missing key or a value that is not a string reads as empty text, so get is called on
        // strings only.
        const auto it = snapshot->find(clave);
        return it != snapshot->end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
    };
    QString resultado = texto("marca_modelo") + QLatin1Char(' ') + texto("color");
    const QString placa = texto("placa");
    if (!placa.isEmpty()) {
        resultado += QStringLiteral(" (") + placa + QLatin1Char(')');
    }
    // Trimming removes the joining space when the model or the colour is missing: a colour alone
    // gives " Rojo", then "Rojo", and with no data the lone space becomes empty.
    resultado = resultado.trimmed();
    return resultado.isEmpty() ? std::nullopt : std::optional(resultado);
}

QString lineasNuevasFusion(const std::vector<domain::DetalleVentaDraft>& lineas) {
    QStringList partes;
    // Three lines print in full without dots; a fourth is left out and shown as "...".
    for (std::size_t i = 0; i < lineas.size() && i < 3; ++i) {
        partes << QStringLiteral("%1x %2").arg(lineas[i].cantidad).arg(lineas[i].nombreProducto);
    }
    return partes.join(QStringLiteral(", ")) + (lineas.size() > 3 ? QStringLiteral("...") : QString());
}

int unidadesFusion(const std::vector<domain::DetalleVentaDraft>& lineas) {
    int total = 0;
    for (const auto& linea : lineas) {
        // Adds quantities, not lines: "2x Taco, 1x Agua" gives 3.
        total += linea.cantidad;
    }
    return total;
}

} // namespace korvel::ui::cart
