#pragma once

#include "app/core/utils/id_derivado.h"
#include "app/domain/entities/catalogo/categoria.h"
#include "app/domain/entities/catalogo/producto.h"
#include "app/domain/repositories/catalogo_repository.h"

#include <QHash>
#include <QMap>
#include <QString>

#include <optional>
#include <vector>

namespace korvel::ui {

// One price row of the product form; two or more rows make the item a product with variants. Texts as typed.
struct VarianteDraft {
    QString id;
    QString nombre;
    QString precio;
    QString stock = QStringLiteral("0");
    // The barcode or SKU.
    QString sku;
    // A car-wash variant's vehicle size, carried through unchanged.
    std::optional<QString> tipoVehiculo;

    // An empty id becomes a new version-4 UUID.
    static VarianteDraft nueva(const QString& id = {});
};

// One quantity package of the product form. Texts as typed.
struct ProductoPaqueteDraft {
    QString id;
    QString nombre;
    QString cantidad;
    QString precio;
    // Price-row id -> price text.
    QMap<QString, QString> preciosPorVariante;
    int orden = 0;
};

// The 11-digit internal barcode for a moment in microseconds since the epoch: "2", the nine-digit body (the
// moment modulo 10^9) and its check digit (positions 0, 2, 4, 6, 8 weigh 1, the others 3).
QString codigoInterno(qint64 microsDesdeEpoch);

// The state of one product form as a plain value: every field as the text the owner typed, the price and
// package rows, the assigned modifier groups with their conditions, and how the product looked when it was
// loaded. Converting the texts into a `Producto` happens only at save (`construirProducto`).
class ProductoFormEstado {
public:
    QString nombre;
    QString descripcion;
    std::optional<QString> idProducto;
    // The id a new product is saved under, made once per form: a save pressed again after a failed one writes
    // the same product instead of a second one.
    QString idAlta = core::nuevoId();
    std::optional<QString> idNegocio;
    std::optional<QString> idCategoria;
    QString unidadMedida = QStringLiteral("pza");
    QString tipoProducto = QStringLiteral("fisico");
    std::optional<QString> modalidadServicio;
    std::optional<QString> imagenUrl;
    bool activo = true;
    bool llevarStock = false;
    bool llevarCodBarras = false;
    bool controlarStock = false;

    const std::vector<VarianteDraft>& varianteDrafts() const { return _filas; }
    std::vector<VarianteDraft>& filas() { return _filas; }
    const std::vector<ProductoPaqueteDraft>& paquetesDrafts() const { return _paquetes; }
    std::vector<ProductoPaqueteDraft>& paquetes() { return _paquetes; }
    const std::vector<QString>& idGruposAsignados() const { return _grupos; }
    const QHash<QString, domain::GrupoPersonalizacion>& gruposPorId() const { return _gruposPorId; }
    bool tienePaquetes() const { return !_paquetes.empty(); }
    bool tieneVariantes() const { return _filas.size() >= 2; }
    // The product as it was loaded; none for a new item.
    const std::optional<domain::Producto>& cargado() const { return _cargado; }

    void initNuevo(const QString& idNegocio, const QString& tipoProducto);
    void loadProducto(const domain::Producto& producto);

    // With the catalogue's categories: a found category's kind and modality become the item's.
    void setCategoria(const std::optional<QString>& idCategoria, const std::vector<domain::Categoria>* catalogo);
    // False when the kind was already that one.
    bool setTipoProducto(const QString& tipo);
    void setUnidadMedida(const QString& unidad);
    bool setSku(int indice, const QString& codigo);
    bool generarCodigo(int indice, qint64 microsDesdeEpoch);

    void agregarPrecio();
    // Never row 0; false when nothing was removed.
    bool eliminarPrecio(int indice);
    void agregarPaquete(int cantidad, const QString& nombre);
    bool eliminarPaquete(int indice);

    void toggleGrupo(const QString& idGrupo, const std::optional<domain::GrupoPersonalizacion>& grupo = std::nullopt);
    void setCondicionGrupo(const QString& idGrupo, const std::optional<QString>& idOpcion,
                           const std::optional<QString>& idVariante);
    std::optional<QString> getOpcionCondicion(const QString& idGrupo) const;
    std::optional<QString> getVarianteCondicion(const QString& idGrupo) const;
    bool moverGrupo(int desde, int hasta);
    // A drag in a list that shows only `visibles` (the assigned ids that have a catalogue group, in order): the id
    // at visible position `desde` goes to visible position `hasta`; ids not shown keep their places in the full
    // list, and the shown ones fill the other places in their new order.
    bool moverGrupoVisible(const std::vector<QString>& visibles, int desde, int hasta);
    bool replaceAssignedGrupoId(const QString& idAnterior, const domain::GrupoPersonalizacion& grupo);
    void sincronizarGruposCatalogo(const std::vector<domain::GrupoPersonalizacion>& grupos);

    // Whether the save writes stock: always for a new item; for a stored one only when the stock switch or a
    // stock figure differs from what was loaded, so a bulk product's fractional stock and another terminal's
    // sales are left alone by an edit of anything else.
    bool existenciasEditadas() const;
    // The figures the form loaded, for the repository's compare-and-set; empty for a new item.
    domain::ExistenciasCargadas existenciasCargadas() const;

    // The product the save stores, with `controlarStock` taken from the stock switch. The consumer-app
    // publishing, the days and the hours are the loaded product's (defaults for a new item).
    domain::Producto construirProducto(const QString& id, const std::optional<QString>& imagenUrl) const;

    // After a save: the form now edits that stored product (its id and the figures it holds); rows and texts
    // stay as they are.
    void marcarGuardado(const domain::Producto& guardado);

    // The barcodes the save would store, trimmed and not empty, in row order.
    std::vector<QString> codigosAGuardar() const;

private:
    void quitarCondicionesDeFila(const QString& idFila);

    std::vector<VarianteDraft> _filas;
    std::vector<ProductoPaqueteDraft> _paquetes;
    std::vector<QString> _grupos;
    QHash<QString, QString> _condicionVariante;
    QHash<QString, QString> _condicionOpcion;
    QHash<QString, domain::GrupoPersonalizacion> _gruposPorId;
    std::optional<domain::Producto> _cargado;
    // Row id -> the stock text it was loaded with.
    QHash<QString, QString> _stockCargado;
};

} // namespace korvel::ui
