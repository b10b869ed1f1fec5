#pragma once

#include "app/domain/entities/creditos/credito_cliente.h"
#include "app/domain/entities/creditos/credito_empleado.h"
#include "app/domain/entities/creditos/deudas_cliente.h"
#include "app/domain/entities/creditos/transaccion_abono_cliente.h"
#include "app/domain/entities/creditos/vale_cliente.h"
#include "app/domain/entities/empleados/empleado.h"

#include <QFuture>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace korvel::domain {
class CreditosRepository;
}

namespace korvel::ui {

// Accounts receivable shared by the credit screens, the checkout, the order detail and payroll. Calls to the
// repository run off the GUI thread; results and notifications come back on it. Writes fail their future with
// the repository's error (AbonoCreditoException for payments and vouchers).
class CreditosProvider : public QObject {
    Q_OBJECT

public:
    explicit CreditosProvider(std::shared_ptr<domain::CreditosRepository> repository, QObject* parent = nullptr);

    const std::vector<domain::CreditoCliente>& carteraClientes() const { return _carteraClientes; }
    const std::vector<domain::EmpleadoCartera>& carteraEmpleados() const { return _carteraEmpleados; }
    const std::optional<domain::CreditoCliente>& clienteSeleccionado() const { return _clienteSeleccionado; }
    const std::vector<domain::TransaccionAbonoCliente>& historialAbonos() const { return _historialAbonos; }
    bool isLoading() const { return _isLoading; }
    bool isLoadingHistorial() const { return _isLoadingHistorial; }
    const QString& searchQuery() const { return _searchQuery; }
    const QString& orden() const { return _orden; }

    // A new list: filtered by the search text and sorted by the order key. Its entries point into the held
    // portfolio (no account is copied on a keystroke) and stay valid until the portfolio is next replaced.
    std::vector<const domain::CreditoCliente*> clientesFiltrados() const;
    double totalCarteraClientes() const;
    int totalClientesDeudores() const { return static_cast<int>(_carteraClientes.size()); }
    std::optional<domain::EmpleadoCartera> buscarCarteraEmpleado(const QString& idEmpleado) const;
    std::optional<domain::CreditoCliente> buscarCuentaPorCobrarEmpleado(const domain::Empleado& empleado) const;
    double saldoDeudaTotalEmpleado(const domain::Empleado& empleado) const;

    QFuture<void> cargarCartera(const QString& idNegocio);
    QFuture<std::optional<domain::CreditoCliente>> buscarClientePorTelefono(const QString& idNegocio,
                                                                            const QString& telefono);
    QFuture<void> cargarHistorialAbonos(const domain::CreditoCliente& cuenta, const QString& idNegocio);
    void seleccionarCliente(const std::optional<domain::CreditoCliente>& cuenta,
                            const std::optional<QString>& idNegocio = std::nullopt);
    void setSearchQuery(const QString& texto);
    void setOrden(const QString& orden);
    void resetFiltros();

    // Before a sale goes to credit: reads the customer's account fresh and gives the refusal text when the sale
    // would pass its limit, none when it fits (or the customer has no limit). Fails when the account cannot be
    // read.
    QFuture<std::optional<QString>> verificarLimiteCredito(const QString& idNegocio,
                                                           const std::optional<QString>& idCliente,
                                                           const std::optional<QString>& telefono, double montoVenta);

    // `idOperacion` (core::nuevoId()) is made once when the cashier confirms and passed again on a retry.
    QFuture<void> registrarAbonoCliente(const QString& idOperacion, const std::optional<QString>& idCorte,
                                        const QString& idNegocio, const std::optional<QString>& idUsuario,
                                        const QString& idVenta, const QString& metodoPago, double monto);
    QFuture<domain::AbonoGeneralResultado>
    registrarAbonoGeneralCliente(const QString& idOperacion, const domain::CreditoCliente& cuenta,
                                 const std::optional<QString>& idCorte, const std::optional<QString>& idGrupo,
                                 const QString& idNegocio, const std::optional<QString>& idUsuario, double monto,
                                 const QString& metodoPago);
    QFuture<void> registrarAbonoValeCliente(const QString& idOperacion, const QString& concepto,
                                            const std::optional<QString>& idCorte,
                                            const std::optional<QString>& idGrupo, const QString& idNegocio,
                                            const std::optional<QString>& idUsuario, double monto,
                                            const QString& idVale, const QString& metodoPago);
    QFuture<domain::ValeCliente>
    crearValeCliente(const QString& idOperacion, const std::optional<QString>& autorizadoPor, const QString& concepto,
                     const std::optional<QString>& idCliente, const std::optional<QString>& idCorte,
                     const std::optional<QString>& idGrupo, double monto, const QString& idNegocio,
                     const std::optional<QString>& idUsuario, const QString& nombreCliente,
                     const std::optional<QString>& telefonoCliente);
    QFuture<void> actualizarLimiteCreditoCliente(const QString& idCliente, const QString& idNegocio, double limite);
    QFuture<std::optional<domain::CreditoCliente>>
    registrarOActualizarCliente(const QString& idNegocio, const QString& nombre, const QString& telefono);

signals:
    void changed();

private:
    // Runs a write, then reloads the portfolio and (when `telefono` is not empty) that account, then ends.
    template <typename T, typename Trabajo>
    QFuture<T> escribir(const QString& idNegocio, const std::optional<QString>& telefono, Trabajo trabajo);

    std::shared_ptr<domain::CreditosRepository> _repository;
    std::vector<domain::CreditoCliente> _carteraClientes;
    // Per account, in the portfolio's order: name, phone and folios lower-cased in one text, and the sort keys;
    // rebuilt when the portfolio is replaced, so a keystroke only compares.
    struct Indice {
        QString texto;
        QString nombre;
        double monto = 0.0;
    };
    void indexarCartera();
    std::vector<Indice> _indice;
    std::vector<domain::EmpleadoCartera> _carteraEmpleados;
    std::optional<domain::CreditoCliente> _clienteSeleccionado;
    std::vector<domain::TransaccionAbonoCliente> _historialAbonos;
    bool _isLoading = false;
    bool _isLoadingHistorial = false;
    QString _searchQuery;
    QString _orden = QStringLiteral("mayor_monto");
};

} // namespace korvel::ui
