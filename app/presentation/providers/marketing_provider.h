#pragma once

#include "app/domain/entities/marketing/cupon.h"
#include "app/domain/repositories/marketing_repository.h"

#include <QDateTime>
#include <QFuture>
#include <QObject>
#include <QString>

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace korvel::ui {

// The coupons of the active business, held in memory for the coupon screens and the sale path, and the
// lookup of a typed code (online from the backend, else from the coupons loaded in this run). Lookups judge
// no coupon: callers apply the coupon's own rules. GUI thread only.
class MarketingProvider : public QObject {
    Q_OBJECT
public:
    static const QString kSinNegocio;

    explicit MarketingProvider(std::shared_ptr<domain::MarketingRepository> repositorio, QObject* parent = nullptr);

    const std::optional<QString>& idNegocio() const { return _idNegocio; }
    const std::vector<domain::Cupon>& cupones() const { return _cupones; }
    bool isLoading() const { return _isLoading; }

    // Selects the business and loads its coupons (nothing when it is the one held).
    void start(const QString& idNegocio);
    // Forgets the business and its coupons, without telling listeners.
    void stop();
    // Never fails: a failed load keeps the list.
    QFuture<void> cargarCupones();
    // The business's coupon with that code, whatever its state; never fails (an online failure falls back to
    // the loaded coupons).
    QFuture<std::optional<domain::Cupon>> validarCupon(const QString& codigo, bool online);
    std::optional<domain::Cupon> buscarEnMemoriaPorId(const QString& idCupon) const;
    // The loaded coupon, else the same after one reload.
    QFuture<std::optional<domain::Cupon>> obtenerCuponPorId(const QString& idCupon);

    // Blocking forms of the two lookups for callers already on a worker thread (any thread may call them): the
    // same answers, read from what the GUI thread last loaded; the by-id form reads the coupons once more when
    // the id is not among them, without changing what is held.
    std::optional<domain::Cupon> validarCuponAhora(const QString& codigo, bool online) const;
    std::optional<domain::Cupon> obtenerCuponPorIdAhora(const QString& idCupon) const;

    struct DatosCupon {
        QString codigo;
        QString nombre;
        QString tipoDescuento;
        double valor = 0.0;
        double compraMinima = 0.0;
        std::optional<QDateTime> fechaLimite;
        int stockMaximo = 0;
        bool publicadoB2c = false;
    };
    // Writes fail with kSinNegocio when no business is active, else with what the checks or the backend raise.
    QFuture<void> crearCupon(const DatosCupon& datos);
    QFuture<void> editarCupon(const QString& idCupon, const DatosCupon& datos, bool activo, const QDateTime& creadoEn,
                              const std::optional<QString>& idCliente, int stockUsado);
    QFuture<void> eliminarCupon(const domain::Cupon& cupon);
    QFuture<void> toggleActivo(const domain::Cupon& cupon);

signals:
    void changed();

private:
    domain::Cupon _cuponDesde(const DatosCupon& datos) const;
    QFuture<void> escribir(std::function<void()> operacion);

    // What the blocking lookups read: the business and its coupons, published after every change.
    struct Instantanea {
        std::optional<QString> idNegocio;
        std::shared_ptr<const std::vector<domain::Cupon>> cupones;
    };
    void publicar();
    Instantanea instantanea() const;

    std::shared_ptr<domain::MarketingRepository> _repositorio;
    std::optional<QString> _idNegocio;
    std::vector<domain::Cupon> _cupones;
    mutable std::mutex _mutexInstantanea;
    Instantanea _instantanea;
    bool _isLoading = false;
};

} // namespace korvel::ui
