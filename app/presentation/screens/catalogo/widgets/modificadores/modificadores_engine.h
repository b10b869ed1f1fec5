#pragma once

#include "app/presentation/widgets/pos/configuracion_pedido.h"

#include <QPointer>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace korvel::ui {

class CartProvider;

// What the modifier dialog reads of the cart. A source that cannot answer returns none; the dialog then
// falls back to the catalogue's stock.
class FuenteStockModificadores {
public:
    virtual ~FuenteStockModificadores() = default;
    // Units of the product and variant not yet in the cart.
    virtual std::optional<int> disponible(const domain::Producto& producto,
                                          const std::optional<domain::ProductoVariante>& variante) const = 0;
    // Size code of the vehicle bound to the cart.
    virtual std::optional<QString> tipoVehiculo() const = 0;
};

// The cart provider as the dialog's stock source; a cart that is gone reads as unreadable.
class FuenteStockDeCarrito : public FuenteStockModificadores {
public:
    explicit FuenteStockDeCarrito(const CartProvider* carrito);
    std::optional<int> disponible(const domain::Producto& producto,
                                  const std::optional<domain::ProductoVariante>& variante) const override;
    std::optional<QString> tipoVehiculo() const override;

private:
    QPointer<const CartProvider> _carrito;
};

// Prices at the moment of ordering (scheduled rules). Without a source the catalogue's prices hold.
class FuentePreciosModificadores {
public:
    virtual ~FuentePreciosModificadores() = default;
    // The variant's price (else the product's base) under the rule in force now.
    virtual double precioFinal(const domain::Producto& producto,
                               const std::optional<domain::ProductoVariante>& variante) const = 0;
    // An option's extra price (above 0) under the rule in force now.
    virtual double precioModificador(const domain::Producto& producto, double precioAdicional) const = 0;
};

// The whole state and every rule of the modifier dialog, without widgets: what is chosen, what is shown,
// what is allowed and what the line costs. Both faces of the dialog (the counter's dialog and the phone
// sheet) run one of these and only draw it; the few points where they differ follow `Forma`. A plain
// copyable value: every operation is synchronous, every derived value is computed when read.
class ModificadoresEngine {
public:
    enum class Forma {
        telefono,
        escritorio,
    };

    // Counts of one group's options, in order of first choice.
    using Conteos = std::vector<std::pair<QString, int>>;

    // The pill at the right of a required group's heading.
    struct Pildora {
        bool valida = false;
        QString texto;
    };

    static constexpr int kMaxNotas = 120;
    static constexpr int kMaxSinControlStock = 99;
    static constexpr double kPesoInicial = 1000.0;

    // `inicial` opens an existing line for editing; `preseleccionadas` are chosen in advance on a new line.
    // The stock and price sources may be null.
    ModificadoresEngine(domain::Producto producto, std::optional<ConfiguracionPedido> inicial,
                        const std::vector<domain::OpcionPersonalizacion>& preseleccionadas, Forma forma,
                        std::shared_ptr<const FuenteStockModificadores> stock = {},
                        std::shared_ptr<const FuentePreciosModificadores> precios = {});

    // Inputs and state.
    const domain::Producto& producto() const { return _producto; }
    Forma forma() const { return _forma; }
    bool esEdicion() const { return _inicial.has_value(); }
    const std::optional<domain::ProductoVariante>& variante() const { return _variante; }
    const std::optional<domain::ProductoPaquete>& paquete() const { return _paquete; }
    int cantidad() const { return _cantidad; }
    double pesoGramos() const { return _peso; }
    const QString& notas() const { return _notas; }
    bool mostrarError() const { return _mostrarError; }
    int conteo(const QString& idGrupo, const QString& idOpcion) const;
    int conteoGrupo(const QString& idGrupo) const;
    // Empty when nothing of the group is chosen.
    Conteos conteosDe(const QString& idGrupo) const;
    bool opcionElegida(const QString& idOpcion) const;

    // Product facts the views ask for.
    bool esPieza() const { return _pieza; }
    bool esServicio() const { return _producto.esServicio(); }
    bool controlaStock() const { return _producto.controlarStock; }
    std::vector<domain::ProductoVariante> variantesActivas() const;
    bool muestraPaquetes() const;
    bool muestraCantidad() const { return _pieza && !esServicio(); }
    // The product controls stock and the variant has none left: its chip cannot be chosen.
    bool varianteAgotada(const domain::ProductoVariante& variante) const;

    // Groups.
    const domain::GrupoPersonalizacion* grupo(const QString& idGrupo) const;
    std::vector<const domain::GrupoPersonalizacion*> gruposVisibles() const;
    std::vector<const domain::GrupoPersonalizacion*> gruposInvalidos() const;
    bool esInvalido(const domain::GrupoPersonalizacion& g) const;
    int requerido(const domain::GrupoPersonalizacion& g) const;
    int limite(const domain::GrupoPersonalizacion& g) const;
    // Tiles show a minus, the count and a plus.
    bool modoRepeticion(const domain::GrupoPersonalizacion& g) const;
    // Tiles show a radio mark.
    bool eleccionUnica(const domain::GrupoPersonalizacion& g) const;
    // Whether an option's plus is enabled.
    bool puedeAgregar(const domain::GrupoPersonalizacion& g) const;
    // The rule line under a group's title; the counter's dialog writes it after "· ".
    QString subtituloGrupo(const domain::GrupoPersonalizacion& g) const;
    // None for a group that requires nothing.
    std::optional<Pildora> pildora(const domain::GrupoPersonalizacion& g) const;

    // Stock and prices.
    int maxStockPermitido() const;
    bool puedeIncrementarCantidad() const { return _cantidad < maxStockPermitido(); }
    bool puedeDecrementarCantidad() const { return _cantidad > 1; }
    double precioBase() const;
    double precioFinal(const std::optional<domain::ProductoVariante>& variante) const;
    // The extra price in force (0 for a free option).
    double extraAjustado(const domain::OpcionPersonalizacion& opcion) const;
    // The option as the tiles show it: a copy carrying the extra in force when that differs.
    domain::OpcionPersonalizacion opcionAjustada(const domain::OpcionPersonalizacion& opcion) const;
    double extras() const;
    // Per piece, or per kilogram or litre: what the bulk converter works with.
    double precioUnitario() const { return precioBase() + extras(); }
    // The amount the cart charges for the line.
    double total() const;
    // Desktop header: the chosen variant's price, else the lowest active variant's, else the product's.
    double precioEncabezado() const;
    // Phone header: "Desde $35" with variants, else "$35" (whole pesos).
    QString textoPrecioDesde() const;

    // Validity.
    std::optional<QString> errorText() const;
    bool esValido() const;
    // The error line under the options is shown (the counter's dialog also after a refused confirm).
    bool mostrarLineaError() const;
    // The phone's snack bar text when Enter meets an invalid configuration.
    QString avisoInvalido() const;
    // The confirm control's label for this face.
    QString textoConfirmar() const;

    // Operations; each keeps every rule (pruning, quantity follow-up, error flag).
    void toggle(const QString& idGrupo, const QString& idOpcion);
    void incrementarOpcion(const QString& idGrupo, const QString& idOpcion);
    void decrementarOpcion(const QString& idGrupo, const QString& idOpcion);
    void incQty();
    void decQty();
    void seleccionarVariante(const QString& idVariante);
    void seleccionarPaquete(const QString& idPaquete);
    void setPeso(double gramos) { _peso = gramos; }
    // Keeps at most kMaxNotas characters.
    void setNotas(const QString& notas) { _notas = notas.left(kMaxNotas); }
    // A new line under stock control, once its first frame is shown: the quantity meets the cap.
    void ajustarStockTrasPrimerCuadro();
    // Enter or the confirm control: the configuration when valid; else none, and the counter's dialog
    // marks the invalid groups.
    std::optional<ConfiguracionPedido> solicitarConfirmacion();
    // The configuration as it stands (callers check esValido first).
    ConfiguracionPedido confirmar() const;

private:
    Conteos* _conteosMut(const QString& idGrupo);
    void _sumar(const QString& idGrupo, const QString& idOpcion, int delta);
    void _limpiarGrupo(const QString& idGrupo);
    bool _esVisible(const domain::GrupoPersonalizacion& g) const;
    void _podar();
    void _encogerCantidad(const domain::GrupoPersonalizacion& g);
    void _ajustarCantidadesParaCantidad(int cantidad);
    void _soltarPaqueteSiExcede();
    bool _opcionDisponible(const domain::GrupoPersonalizacion& g, const QString& idOpcion) const;
    void _inicializar(const std::vector<domain::OpcionPersonalizacion>& preseleccionadas);

    domain::Producto _producto;
    std::optional<ConfiguracionPedido> _inicial;
    Forma _forma;
    std::shared_ptr<const FuenteStockModificadores> _stock;
    std::shared_ptr<const FuentePreciosModificadores> _precios;
    bool _pieza = true;

    std::optional<domain::ProductoVariante> _variante;
    std::optional<domain::ProductoPaquete> _paquete;
    std::vector<std::pair<QString, Conteos>> _conteos; // groups in order of first choice
    QString _notas;
    int _cantidad = 1;
    double _peso = kPesoInicial;
    bool _mostrarError = false;
};

} // namespace korvel::ui
