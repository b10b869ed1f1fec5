#pragma once

#include "app/domain/entities/catalogo/producto.h"
#include "app/domain/repositories/precios_programados_repository.h"
#include "app/presentation/providers/cart/cart_carga.h"

#include <QDateTime>
#include <QFuture>
#include <QHash>
#include <QObject>

#include <array>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace korvel::ui {

// The scheduled price rules of the active business and the prices they give. Rules load off the GUI thread;
// every price question is a plain scan of the loaded rules at the current moment (core::Clock), so a window
// that opens or closes takes effect with the next price asked for. Without rules every price is the
// catalogue's. Notifies with changed().
class PreciosProgramadosProvider : public QObject {
    Q_OBJECT
public:
    // The rules in force during one minute for one moment of application, by product and by category (the
    // first rule in list order wins), so pricing a whole catalogue is a hash lookup per product. Dropped at
    // every change of the rules.
    struct IndiceVigente {
        qint64 minuto = -1;
        QHash<QString, int> porProducto;
        QHash<QString, int> porCategoria;
    };

    explicit PreciosProgramadosProvider(std::shared_ptr<domain::PreciosProgramadosRepository> repository,
                                        QObject* parent = nullptr);

    const std::vector<domain::ReglaPrecioProgramado>& reglas() const { return _reglas; }
    bool cargando() const { return _cargando; }
    const std::optional<QString>& error() const { return _error; }
    const std::optional<QString>& idNegocio() const { return _idNegocio; }

    // Loads the rules of a business; the same business while it loads does nothing, another one empties the
    // list at once. A late answer for a business that is no longer held is dropped. Never fails.
    QFuture<void> cargarReglas(const QString& idNegocio);
    void limpiar();
    // Writes through the repository; each future gives whether it was stored (the error text says why not).
    QFuture<bool> crearRegla(domain::ReglaPrecioProgramado regla);
    QFuture<bool> actualizarRegla(const domain::ReglaPrecioProgramado& regla);
    QFuture<bool> eliminarRegla(const QString& idRegla);
    // Switched at once; flipped back when the backend refuses.
    QFuture<void> toggleActivo(const QString& idRegla, bool activo);

    // The rule that prices a product: among active, point-of-sale rules of that moment in force at the
    // instant (now when none), the first naming the product, else the first naming its category.
    std::optional<domain::ReglaPrecioProgramado>
    obtenerReglaActivaPara(const QString& idProducto, const std::optional<QString>& idCategoria,
                           const std::optional<QDateTime>& instante,
                           domain::MomentoAplicacionPrecio momento = domain::MomentoAplicacionPrecio::alOrdenar) const;
    // The variant's (else the product's) price under the ordering rule in force now.
    double calcularPrecioFinal(const domain::Producto& producto,
                               const std::optional<domain::ProductoVariante>& variante = std::nullopt) const;
    // An option's extra price under the product's ordering rule in force now (0 for a free option).
    double calcularPrecioModificador(const domain::Producto& producto, double precioAdicional) const;
    // The option with its extra price in force, or the same option.
    domain::OpcionPersonalizacion ajustarOpcion(const domain::Producto& producto,
                                                const domain::OpcionPersonalizacion& opcion) const;
    // The charging-rule lookup at this moment (taken once, so every line of one charge sees the same rules).
    ReglaAlCobrar reglasAlCobrar() const;
    // The rule price a new cart line carries: the price in force when a rule gives one, else none.
    std::optional<double> precioAlOrdenar(const domain::Producto& producto,
                                          const std::optional<domain::ProductoVariante>& variante) const;

signals:
    void changed();

private:
    QFuture<bool> _escribir(std::function<domain::ReglaPrecioProgramado()> trabajo, const QString& prefijo,
                            std::function<void(const domain::ReglaPrecioProgramado&)> aplicar);

    std::shared_ptr<domain::PreciosProgramadosRepository> _repository;
    mutable std::array<IndiceVigente, 2> _indices;
    std::vector<domain::ReglaPrecioProgramado> _reglas;
    bool _cargando = false;
    std::optional<QString> _error;
    std::optional<QString> _idNegocio;
    quint64 _generacion = 0;
};

} // namespace korvel::ui
