#pragma once

#include "app/domain/entities/carrito/cart_item.h"
#include "app/domain/enums/order_modality.h"
#include "app/domain/enums/user_role.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace korvel::ui::cart {

// Waiter-like: mesero or lavador.
bool esRolMesero(std::optional<domain::UserRole> rol);

// "Mediana · Docena (+2 extra) · 2× Queso · Salsa": variant, package with the loose extras, options (counted
// when a quantity-linked group, a repeated option, a package with several options or options covering the
// quantity call for it). Empty when there is nothing to say.
QString textoDetalleLinea(const domain::CartItem& linea);

// A waiter editing a sent order may not touch the lines it already had.
bool lineaBloqueada(std::optional<domain::UserRole> rol, bool editandoPedido,
                    const std::vector<domain::CartItem>& originales, const QString& idLinea);

// "1.250 kg" from 1000 g, else "250 g".
QString textoPeso(double gramos);

// "$150": whole pesos, halves away from zero, through the one money formatter.
QString montoEntero(double monto);

// The adjusted unit price a line keeps after its configuration was edited: the scheduled price when it
// differs from the base price; else the earlier adjusted price when the variant did not change; else none.
std::optional<double> precioAjustadoTrasEdicion(double precioBase, double precioProgramado,
                                                const std::optional<double>& ajustadoAnterior,
                                                const std::optional<QString>& varianteAnterior,
                                                const std::optional<QString>& varianteNueva);

// Whether a modality other than local may be chosen: the operator's own switch when it has one, else
// everyone but waiters.
bool permiteModalidadesNoLocal(std::optional<domain::UserRole> rol, std::optional<bool> puedeCrearPedidosDomicilio);

// What the footer of the cart offers.
enum class AccionCta {
    ninguna,
    cobrar,
    enviar,
    guardar,
};
enum class PaletaHint {
    naranja,
    ambar,
};
struct BotonCta {
    QString texto;
    AccionCta accion = AccionCta::ninguna;
    QString icono; // Material name; empty: none
};
struct EleccionCta {
    std::optional<QString> hint;
    PaletaHint paleta = PaletaHint::naranja;
    std::optional<BotonCta> primario;
    std::optional<BotonCta> secundario;
    bool interruptorTicketEspera = false;
};
struct EstadoCta {
    std::optional<domain::OrderModality> modalidad;
    double total = 0;
    bool editando = false;
    bool agendaValida = false;
    bool clienteIdentificado = false;
    bool tieneClienteId = false;
    bool mesaAsignada = false;
    std::optional<domain::UserRole> rol;
    bool tablet = true;
};
EleccionCta elegirCta(const EstadoCta& estado);

} // namespace korvel::ui::cart
