#pragma once

#include "app/domain/entities/clientes/cliente.h"
#include "app/domain/entities/clientes/direccion_cliente.h"
#include "app/domain/entities/creditos/deudas_cliente.h"
#include "app/domain/entities/creditos/puntos_cliente_negocio.h"

#include <QString>

#include <optional>
#include <vector>

namespace korvel::domain {

// Customers and their addresses. Phones are normalised to digits by the implementation.
class ClientesRepository {
public:
    virtual ~ClientesRepository() = default;

    // None for a phone that normalises to empty or that no customer has; idNegocioActual lets the
    // implementation recognise the phone of an administrator of that business.
    virtual std::optional<Cliente> buscarPorTelefono(const QString& telefono,
                                                     const std::optional<QString>& idNegocioActual = std::nullopt) = 0;
    // Created with the trimmed name when new; a blank phone fails with "Teléfono inválido".
    virtual Cliente obtenerOCrearCliente(const QString& nombre, const QString& telefono) = 0;
    // A customer's first address becomes the default.
    virtual DireccionCliente crearDireccion(const DireccionCliente& direccion) = 0;
    virtual DireccionCliente actualizarDireccion(const DireccionCliente& direccion) = 0;
    // The default first, then oldest first.
    virtual std::vector<DireccionCliente> getDirecciones(const QString& idCliente) = 0;
    // Found by id and/or phone; zero when neither is given.
    virtual ResumenDeudaCliente getDeudaCliente(const std::optional<QString>& idCliente, const QString& idNegocio,
                                                const QString& telefono) = 0;
    // After the backend has applied point expiry.
    virtual std::optional<PuntosClienteNegocio> getPuntosClienteEnNegocio(const QString& idCliente,
                                                                          const QString& idNegocio) = 0;
    // The name is trimmed.
    virtual void actualizarNombreCliente(const QString& idCliente, const QString& nuevoNombre,
                                         const QString& telefono) = 0;
};

} // namespace korvel::domain
