#pragma once

#include "app/core/utils/subscription.h"
#include "app/presentation/providers/visibilidad_b2c/visibilidad_b2c_estado.h"

#include <QFuture>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace korvel::domain {
class CatalogoRepository;
class NegocioRepository;
} // namespace korvel::domain

namespace korvel::data {
class RtdbSignalsService;
class SenalConfiguracion;
} // namespace korvel::data

namespace korvel::ui {

enum class VisibilidadB2cStatus {
    initial,
    loading,
    loaded,
    error
};

// What the business shows in the consumer app: the business itself, its categories and products and their
// availability windows. Every change moves the held state at once, then writes; a failed write puts back
// exactly what it replaced, keeps the error's text and fails its future. Never queued offline. After each
// change it rings "configuracion/visibilidad_b2c", and another terminal's ring re-reads quietly.
// GUI thread only.
class VisibilidadB2cProvider : public QObject {
    Q_OBJECT
public:
    VisibilidadB2cProvider(std::shared_ptr<domain::CatalogoRepository> catalogo,
                           std::shared_ptr<domain::NegocioRepository> negocios,
                           std::shared_ptr<data::SenalConfiguracion> timbre = nullptr,
                           std::shared_ptr<data::RtdbSignalsService> senales = nullptr, QObject* parent = nullptr);
    ~VisibilidadB2cProvider() override;

    static inline const QString kAreaSenal = QStringLiteral("visibilidad_b2c");

    VisibilidadB2cStatus status() const { return _status; }
    const std::optional<QString>& errorMessage() const { return _errorMessage; }
    bool negocioPublicado() const { return _negocioPublicado; }
    const std::vector<domain::Categoria>& categorias() const { return _catalogo.categorias; }
    const std::vector<domain::Producto>& productos() const { return _catalogo.productos; }
    const visibilidad_b2c::Catalogo& catalogo() const { return _catalogo; }
    std::vector<domain::Producto> productosDeCategoria(const std::optional<QString>& idCategoria) const;
    // Moves when a load replaces the lists; a change of flags or windows keeps it, so views only repaint then.
    quint64 generacionListas() const { return _generacionListas; }

    // Never fails: a failure shows as the error status.
    QFuture<void> cargar(const QString& idNegocio);

    QFuture<void> toggleNegocio(const QString& idNegocio, bool publicado);
    QFuture<void> toggleCategoria(const QString& idCategoria, bool publicado);
    QFuture<void> toggleProducto(const QString& idProducto, bool publicado);
    QFuture<void> aplicarATodos(const QString& idNegocio, bool publicado);
    QFuture<void> actualizarCategoriaHorario(const QString& idCategoria, const std::vector<int>& dias,
                                             const QString& inicio, const QString& fin);
    QFuture<void> actualizarProductoHorario(const QString& idProducto, const std::vector<int>& dias,
                                            const QString& inicio, const QString& fin);

signals:
    void changed();

private:
    struct Lectura;
    using Escritura = std::function<void()>;

    // Writes off the GUI thread, rings the doorbell, and on failure runs `deshacer` and fails.
    QFuture<void> escribir(Escritura escritura, std::function<void()> deshacer);
    QFuture<void> cambiar(std::optional<visibilidad_b2c::Deshacer> deshacer, Escritura escritura);
    static std::function<Lectura()> lectura(std::shared_ptr<domain::CatalogoRepository> catalogo,
                                            std::shared_ptr<domain::NegocioRepository> negocios, QString idNegocio);
    // The quiet re-read after another terminal's ring; skipped while a change of ours is on its way.
    void releer(const QString& idNegocio);
    void escucharSenal(const QString& idNegocio);

    std::shared_ptr<domain::CatalogoRepository> _repoCatalogo;
    std::shared_ptr<domain::NegocioRepository> _repoNegocios;
    std::shared_ptr<data::SenalConfiguracion> _timbre;
    std::shared_ptr<data::RtdbSignalsService> _senales;
    core::Subscription _quitarSenal;
    QString _idSenal;
    QString _idNegocio;
    VisibilidadB2cStatus _status = VisibilidadB2cStatus::initial;
    std::optional<QString> _errorMessage;
    bool _negocioPublicado = true;
    visibilidad_b2c::Catalogo _catalogo;
    int _enCurso = 0;
    quint64 _generacion = 0;
    quint64 _generacionListas = 0;
    bool _releyendo = false;
};

} // namespace korvel::ui
