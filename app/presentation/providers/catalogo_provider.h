#pragma once

#include "app/domain/entities/catalogo/categoria.h"
#include "app/domain/entities/catalogo/producto.h"
#include "app/domain/entities/ventas/venta_draft.h"
#include "app/domain/repositories/catalogo_repository.h"
#include "app/platform/preferences/preferences.h"
#include "app/presentation/providers/catalogo/catalogo_indice_busqueda.h"
#include "app/presentation/providers/catalogo/paleta_categorias.h"

#include <QColor>
#include <QFuture>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace korvel::ui {

// The one catalogue every selling screen reads: categories and products of the active business, shown at
// once from the device's copy and refreshed behind the screens, plus the selling screen's filter, search
// text, favourites and category colours. Repository calls and the search index run on workers; the GUI
// thread only swaps the finished lists in.
class CatalogoProvider : public QObject {
    Q_OBJECT
public:
    enum class Status {
        initial,
        loading,
        loaded,
        error
    };

    static inline const QString kSinCategoria = QStringLiteral("__sin_categoria__");
    static inline const QString kFavoritos = QStringLiteral("__favoritos__");
    static inline const QString kTop = QStringLiteral("__top__");

    // Hands image addresses to the image cache without waiting (empty: images are not fetched).
    using SincronizarImagenes = std::function<void(const QStringList& urls)>;

    CatalogoProvider(std::shared_ptr<domain::CatalogoRepository> repository,
                     std::shared_ptr<platform::Preferences> preferences,
                     std::shared_ptr<const PaletaCategorias> paleta = {}, SincronizarImagenes imagenes = {},
                     QObject* parent = nullptr);
    // Waits for its reads and saves: the store under the repository may go right after.
    ~CatalogoProvider() override;

    Status status() const { return _status; }
    const std::optional<QString>& error() const { return _error; }
    const std::optional<QString>& idNegocioCargado() const { return _idNegocio; }
    const std::vector<domain::Categoria>& categorias() const { return *_categorias; }
    const std::vector<domain::Producto>& productos() const { return *_productos; }
    bool revalidando() const { return _revalidando; }

    // The loaded product with that id, through an index (null when not loaded).
    const domain::Producto* productoPorId(const QString& idProducto) const;
    // The search index of the loaded list (entry i is productos()[i]).
    const CatalogoIndiceBusqueda& indiceBusqueda() const { return *_indice; }
    // The loaded products a query finds, in list order; all for a blank query.
    std::vector<const domain::Producto*> buscar(const QString& query) const;

    // Loads the business (or, when it is already loaded or loading, starts one background refresh). The
    // future ends when the load has ended; it never fails (a failure sets `status` to error).
    QFuture<void> cargarCatalogo(const QString& idNegocio);
    // Forced reads of the business; the future ends when they have.
    QFuture<void> sincronizarCatalogo(const QString& idNegocio);
    // After an order is created or charged: lowers stock in memory and in the device's copy only.
    void descontarStockDeVenta(const std::vector<domain::DetalleVentaDraft>& lineas);
    // Replaces the loaded product with the same id, or appends it; notifies.
    void actualizarProductoEnLista(const domain::Producto& producto);
    // Saves prices and packages (and the variants' prices) only; the future fails with the save's error.
    QFuture<void>
    actualizarPreciosRapido(const domain::Producto& producto, double nuevoPrecio,
                            const std::optional<std::vector<domain::ProductoPaquete>>& paquetes,
                            const std::optional<std::vector<domain::ProductoVariante>>& nuevasVariantes = std::nullopt);
    // Saves a category and carries its state to its products; the future fails with the save's error.
    QFuture<void> upsertCategoria(const domain::Categoria& categoria, std::optional<bool> reactivarProductos = {});

    std::optional<domain::Categoria> getCategoria(const std::optional<QString>& idCategoria) const;
    std::optional<QString> getNombreCategoria(const std::optional<QString>& idCategoria) const;
    bool estaCategoriaActiva(const std::optional<QString>& idCategoria) const;
    // What estaCategoriaActiva answers, looked up once for a scan over many products. The inactive ids are
    // few: comparing a product's id with each costs less than hashing it.
    class CategoriasActivas {
    public:
        bool contiene(const std::optional<QString>& idCategoria) const {
            if (!idCategoria) {
                return true;
            }
            const QString& id = *idCategoria;
            if (id.isEmpty()) {
                return true;
            }
            // Raw equality, last character first (ids of one business differ at the end): Qt's operator==
            // goes through its general comparison.
            const auto n = static_cast<std::size_t>(id.size()) * sizeof(QChar);
            return std::none_of(_inactivas.begin(), _inactivas.end(), [&](const QString& inactiva) {
                return inactiva.size() == id.size() && inactiva.back() == id.back() &&
                       std::memcmp(inactiva.constData(), id.constData(), n) == 0;
            });
        }

    private:
        friend class CatalogoProvider;
        std::vector<QString> _inactivas;
    };
    CategoriasActivas categoriasActivasParaFiltrar() const;
    std::vector<domain::Categoria> categoriasActivas() const;

    struct IdsFiltro {
        QStringList categorias;
        QStringList productos;
    };
    IdsFiltro limpiarFiltroIds(const QStringList& idsCategorias, const QStringList& idsProductos) const;

    struct FiltroPrueba {
        std::optional<QStringList> categorias;
        int categoriasSinResolver = 0;
        std::optional<QStringList> productos;
        int productosSinResolver = 0;
    };
    FiltroPrueba resolverFiltroParaPrueba(const QStringList& idsCategorias, const QStringList& idsProductos,
                                          bool todoElMenu,
                                          const QHash<QString, QString>& textosComandaProductos = {}) const;

    // The selling screen's filter and search.
    const std::optional<QString>& filtroPOS() const { return _filtroPOS; }
    const QString& queryBusqueda() const { return _queryBusqueda; }
    void setFiltroPOS(const std::optional<QString>& filtro);
    void setQueryBusqueda(const QString& texto);
    void clearQueryBusqueda();

    // Favourites of the loaded business, kept in the device's preferences.
    bool esFavorito(const QString& idProducto) const { return _favoritos.contains(idProducto); }
    const QStringList& favoritos() const { return _favoritos; }
    // Writes the whole set, then notifies; a failed write throws (the set keeps the change).
    void toggleFavorito(const QString& idNegocio, const QString& idProducto);

    void armonizarColoresCategorias();
    QColor getColorForCategoria(const std::optional<QString>& idCategoria,
                                const std::optional<QString>& nombre = std::nullopt);

    static QString claveFavoritos(const QString& idNegocio) { return QStringLiteral("favoritos_") + idNegocio; }
    static QString claveColores(const QString& idNegocio) { return QStringLiteral("cat_colors_") + idNegocio; }

signals:
    void changed();

private:
    struct Lote;

    static Lote leerForzado(const std::shared_ptr<domain::CatalogoRepository>& repository, const QString& idNegocio,
                            QThreadPool* pool);
    void revalidar(const QString& idNegocio);
    void guardarLote(Lote lote);
    void sincronizarImagenes(bool sincronizacion);
    void cargarFavoritos(const QString& idNegocio);
    void cargarColores(const QString& idNegocio);
    void guardarColores();
    std::optional<QString> nombreCategoriaDe(const domain::Producto& producto) const;
    void reindexar(const QString& idCategoria);

    std::shared_ptr<domain::CatalogoRepository> _repository;
    std::shared_ptr<platform::Preferences> _preferences;
    std::shared_ptr<const PaletaCategorias> _paleta;
    SincronizarImagenes _imagenes;

    Status _status = Status::initial;
    std::optional<QString> _error;
    std::optional<QString> _idNegocio;
    bool _revalidando = false;
    // Each load gets a number; an answer for an earlier one is dropped.
    quint64 _carga = 0;

    std::shared_ptr<std::vector<domain::Categoria>> _categorias;
    std::shared_ptr<std::vector<domain::Producto>> _productos;
    std::shared_ptr<QHash<QString, int>> _porId;
    std::shared_ptr<CatalogoIndiceBusqueda> _indice;

    std::optional<QString> _filtroPOS;
    std::optional<QString> _filtroAntesDeFavoritos;
    QString _queryBusqueda;
    QStringList _favoritos;
    QMap<QString, std::uint32_t> _colores;

    // Every background read, image fetch and free of this catalogue; local stock saves on one thread of
    // their own, in the order of the sales.
    QThreadPool _trabajo;
    QThreadPool _guardados;
};

} // namespace korvel::ui
