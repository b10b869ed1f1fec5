#pragma once

#include "app/data/datasources/local/catalogo_local_data_source.h"
#include "app/domain/repositories/catalogo_repository.h"
#include "app/platform/backend/backend_client.h"

#include <QThreadPool>

#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace korvel::data {

// The stored procedures the catalogue saves through (a test names a missing one to reach the table writes).
struct ProcedimientosCatalogo {
    std::string guardarProducto = "fn_guardar_producto_catalogo";
    std::string actualizarPrecios = "fn_actualizar_precios_producto";
    std::string guardarGrupo = "fn_guardar_grupo_modificador";
    std::string publicarCategoriaB2c = "fn_publicar_categoria_b2c";
    std::string publicarTodoB2c = "fn_publicar_todo_b2c";
};

// The catalogue over the backend's tables, with the device's copy answering first. Saves go through one
// stored procedure each (all or nothing); a backend without them gets the table writes in a safe order.
// Safe to call from worker threads. The background refreshes write the device's copy, whose store may close
// right after the repository goes: by default they run on the repository's own threads, waited for when it goes.
class CatalogoRepositoryImpl : public domain::CatalogoRepository {
public:
    // Runs a background refresh; by default on the repository's own thread pool.
    using Executor = std::function<void(std::function<void()>)>;

    using Procedimientos = ProcedimientosCatalogo;

    CatalogoRepositoryImpl(std::shared_ptr<platform::BackendClient> backend,
                           std::shared_ptr<CatalogoLocalDataSource> local, Executor executor = {},
                           Procedimientos procedimientos = {});
    ~CatalogoRepositoryImpl() override;

    std::vector<domain::Producto> getProductos(const QString& idNegocio, bool soloActivos = false,
                                               bool forceRefresh = false) override;
    std::vector<domain::Categoria> getCategorias(const QString& idNegocio, bool soloActivas = false,
                                                 bool forceRefresh = false) override;
    std::vector<domain::GrupoPersonalizacion> getGruposModificadores(const QString& idNegocio,
                                                                     bool forceRefresh = false) override;

    void guardarProductoLocal(const domain::Producto& producto) override;
    void upsertProducto(const domain::Producto& producto,
                        const std::optional<domain::ExistenciasCargadas>& existencias = std::nullopt) override;
    void actualizarPreciosProducto(const domain::Producto& producto) override;
    void upsertCategoria(const domain::Categoria& categoria) override;
    void upsertGrupoModificador(const domain::GrupoPersonalizacion& grupo) override;
    void eliminarGrupoModificador(const QString& idGrupo) override;
    void setDisponibilidadProducto(const QString& idNegocio, const QString& idProducto, bool activo,
                                   double enStock) override;
    void setStockVariante(const QString& idNegocio, const QString& idProducto, const QString& idVariante,
                          int stock) override;
    void setDisponibilidadOpcion(const QString& idNegocio, const QString& idGrupo, const QString& idOpcion,
                                 bool disponible) override;

    void setEstadoProductosDeCategoria(const QString& idNegocio, const QString& idCategoria, bool activo,
                                       std::optional<bool> publicadoB2c = std::nullopt) override;
    void setProductoHorarioDisponibilidad(const QString& idProducto, const std::vector<int>& dias,
                                          const QString& horaInicio, const QString& horaFin) override;
    void setCategoriaHorarioDisponibilidad(const QString& idCategoria, const std::vector<int>& dias,
                                           const QString& horaInicio, const QString& horaFin) override;
    void setProductoPublicadoB2c(const QString& idProducto, bool publicado) override;
    void setProductosDeCategoriaPublicadoB2c(const QString& idNegocio, const QString& idCategoria,
                                             bool publicado) override;
    void setCategoriaPublicadoB2c(const QString& idCategoria, bool publicado) override;
    void setTodosProductosPublicadoB2c(const QString& idNegocio, bool publicado) override;
    void setTodasCategoriasPublicadoB2c(const QString& idNegocio, bool publicado) override;
    // Through fn_publicar_categoria_b2c / fn_publicar_todo_b2c; a backend without them gets the two writes.
    void publicarCategoriaB2c(const QString& idNegocio, const QString& idCategoria, bool publicado) override;
    void publicarTodoB2c(const QString& idNegocio, bool publicado) override;

    // The product select with its variants, linked groups (with options) and packages.
    static constexpr const char* kSelectProductos =
        "*, producto_variantes(*), producto_grupos_modificadores(id_variante_condicion, id_opcion_condicion, "
        "grupos_modificadores(*, opciones_modificadores(*)))";

private:
    template <class T>
    std::vector<T> leerLocalPrimero(const char* operacion, bool forzar, bool filtrado,
                                    std::function<std::vector<T>()> local,
                                    std::function<std::vector<T>(bool filtrado)> remoto,
                                    std::function<void(const std::vector<T>&)> guardar);

    void guardarProductoEnTablas(const domain::Producto& producto,
                                 const std::optional<domain::ExistenciasCargadas>& existencias);
    void guardarGrupoEnTablas(const domain::GrupoPersonalizacion& grupo);
    // Refuses an id that is not a row of the business in `tabla`.
    void exigirDelNegocio(const char* tabla, const QString& idNegocio, const QString& id, const QString& aviso);
    // Applies `cambiar` to every locally stored product of the business it changes (returns true for).
    void parcharProductosLocales(const QString& idNegocio, const std::function<bool(domain::Producto&)>& cambiar);

    std::shared_ptr<platform::BackendClient> _backend;
    std::shared_ptr<CatalogoLocalDataSource> _local;
    Executor _executor;
    Procedimientos _procedimientos;
    std::unique_ptr<QThreadPool> _revalidaciones; // only without an executor given
    // Counts the writes to the device copy, so a refresh whose read began before one saves nothing over it.
    class EscriturasLocales {
    public:
        quint64 generacion() const {
            std::lock_guard lock(_mutex);
            return _generacion;
        }
        template <class F>
        void escribir(F&& escribir) {
            std::lock_guard lock(_mutex);
            escribir();
            ++_generacion;
        }
        // Runs `guardar` only while nothing was written since `desde`.
        template <class F>
        void guardarSiNadaCambio(quint64 desde, F&& guardar) {
            std::lock_guard lock(_mutex);
            if (_generacion == desde) {
                guardar();
            }
        }

    private:
        mutable std::mutex _mutex;
        quint64 _generacion = 0;
    };
    std::shared_ptr<EscriturasLocales> _escrituras = std::make_shared<EscriturasLocales>();
};

} // namespace korvel::data
