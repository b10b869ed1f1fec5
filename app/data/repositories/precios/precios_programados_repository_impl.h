#pragma once

#include "app/core/json/json.h"
#include "app/domain/repositories/precios_programados_repository.h"

#include <memory>

namespace korvel::platform {
class BackendClient;
}

namespace korvel::data {

// Scheduled price rules over the backend tables "reglas_precio_programado", "regla_precio_categorias" and
// "regla_precio_productos". Every failure is written to the log and passed on.
class PreciosProgramadosRepositoryImpl : public domain::PreciosProgramadosRepository {
public:
    explicit PreciosProgramadosRepositoryImpl(std::shared_ptr<platform::BackendClient> backend);

    std::vector<domain::ReglaPrecioProgramado> getReglas(const QString& idNegocio) override;
    domain::ReglaPrecioProgramado crearRegla(const domain::ReglaPrecioProgramado& regla) override;
    domain::ReglaPrecioProgramado actualizarRegla(const domain::ReglaPrecioProgramado& regla) override;
    void toggleActivo(const QString& idRegla, bool activo) override;
    void eliminarRegla(const QString& idRegla) override;
    void sincronizarPreciosVenta(const domain::Venta& venta) override;

    // A stored row with its embedded links. Tolerant where the row may lack a value; a value of the wrong
    // type (a text `valor`, a boolean as text) throws.
    static domain::ReglaPrecioProgramado desdeFila(const nlohmann::ordered_json& fila);
    // "22:00" is stored as "22:00:00"; any other length goes unchanged.
    static QString horaParaGuardar(const QString& hora);

private:
    void _reemplazarEnlaces(const QString& idRegla, const domain::ReglaPrecioProgramado& regla, bool borrarAntes);

    std::shared_ptr<platform::BackendClient> _backend;
};

} // namespace korvel::data
