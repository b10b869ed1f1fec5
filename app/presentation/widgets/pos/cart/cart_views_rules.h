#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/carrito/cart_item.h"
#include "app/domain/entities/ventas/venta_draft.h"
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

// "1 artículo", "0 artículos", "3 artículos": only exactly one is singular.
QString textoArticulos(int cantidad);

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

// Where the order summary says the order goes: the table's label, else "Mesa <id>", else the modality's
// name, else "Comedor / Local".
QString destinoResumen(const std::optional<QString>& mesa, const std::optional<QString>& mesaId,
                       std::optional<domain::OrderModality> modalidad);
// "Destino: Mesa 4 · 1 producto": lines are counted, not units.
QString subtituloResumen(const QString& destino, int lineas);

// The vehicle of the merge question: the open order's snapshot, else the new ticket's; "<make model> <colour>
// (<plate>)" trimmed, none when empty.
std::optional<QString> textoVehiculoFusion(const std::optional<core::json::Json>& cuenta,
                                           const std::optional<core::json::Json>& nuevo);
// The new ticket's first three lines ("2x Taco, 1x Agua"), with "..." when there are more.
QString lineasNuevasFusion(const std::vector<domain::DetalleVentaDraft>& lineas);
// The units of the new ticket.
int unidadesFusion(const std::vector<domain::DetalleVentaDraft>& lineas);

} // namespace korvel::ui::cart
