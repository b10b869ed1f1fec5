#pragma once

#include "app/domain/entities/clientes/cliente_vehiculo.h"
#include "app/domain/services/autolavado_clasificaciones_helper.h"

#include <QFuture>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace korvel::domain {
struct Producto;
class VehiculosRepository;
} // namespace korvel::domain

namespace korvel::ui {

class CartProvider;
class CartState;

// How the bound vehicle reads for the cart's business.
struct EstadoBadgeVehiculo {
    QString tipoActual;
    bool clasificado = false;
    QString etiqueta;
};
EstadoBadgeVehiculo estadoBadgeVehiculo(const domain::ClienteVehiculo& vehiculo,
                                        const std::optional<QString>& idNegocio);
// The size menu: the classes the catalogue sells, plus the current one when the catalogue no longer has it.
std::vector<domain::ClasificacionVehiculo> tiposTamanoBadge(const std::vector<domain::Producto>& productos,
                                                            const QString& tipoActual);
// The copy of a saved vehicle to write after its class was corrected; none for a vehicle never saved.
std::optional<domain::ClienteVehiculo> vehiculoConClaseCorregida(const domain::ClienteVehiculo& vehiculo,
                                                                 const std::optional<QString>& idNegocio,
                                                                 const QString& clase);

// Writes a corrected class to the customer's vehicle on a worker; nobody needs to wait for it (the future is for
// tests). The ticket already holds the correction, so a failure is only logged, naming the vehicle's id and
// nothing personal.
QFuture<void> guardarClaseVehiculo(std::shared_ptr<domain::VehiculosRepository> repositorio,
                                   const domain::ClienteVehiculo& vehiculo);

// The phone sheet's vehicle card: which car, its size class (corrected on the spot and saved to the customer's
// vehicle), change or remove it, and the floor mats. Shows nothing without a vehicle or a car-wash line.
class VehiculoCartBadge : public QWidget {
    Q_OBJECT
public:
    struct Dependencias {
        std::shared_ptr<CartProvider> cart;
        // The catalogue's products; none: the products of the cart's lines.
        std::function<std::vector<domain::Producto>()> productosCatalogo;
        std::function<void(QWidget*)> selectorVehiculo;
        // Writes the corrected vehicle in the background; nobody waits for it.
        std::function<void(const domain::ClienteVehiculo&)> guardarVehiculo;
    };
    explicit VehiculoCartBadge(Dependencias deps, QWidget* parent = nullptr);

    // The size types the menu offers now (tests).
    std::vector<domain::ClasificacionVehiculo> tiposMenu() const;
    void elegirTipo(const QString& clave);

private:
    void refrescar();
    void reconstruir();

    Dependencias _deps;
    QString _firma = QStringLiteral("-");
};

} // namespace korvel::ui
