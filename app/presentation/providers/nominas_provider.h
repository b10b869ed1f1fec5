#pragma once

#include "app/domain/entities/creditos/credito_cliente.h"
#include "app/domain/entities/nominas/nomina.h"
#include "app/domain/repositories/nominas_repository.h"
#include "app/domain/services/calculo_nomina.h"

#include <QFuture>
#include <QObject>
#include <QThreadPool>

#include <memory>
#include <optional>
#include <vector>

namespace korvel::ui {

// The business's paid payrolls, the automatic net-pay computation, and the one entry for liquidations, salary
// settings and the accrual. Repository calls run one after another on a worker of their own; results and
// notifications come back on the GUI thread.
class NominasProvider : public QObject {
    Q_OBJECT

public:
    explicit NominasProvider(std::shared_ptr<domain::NominasRepository> repository, QObject* parent = nullptr);
    ~NominasProvider() override;

    const std::vector<domain::Nomina>& nominas() const { return _nominas; }
    bool isLoading() const { return _cargando; }
    // The sum of the net pay of the loaded payrolls, in exact centavos.
    double totalNetoDesembolsado() const;

    // Accrues (unless `devengar` is false: the caller accrued already), then loads the history; never fails (a
    // failed load keeps the list). An empty id does nothing.
    QFuture<void> cargarNominas(const QString& idNegocio, bool devengar = true);
    // 0 at once for an empty id.
    QFuture<int> sincronizarDevengoNomina(const QString& idNegocio);
    // Answers the columns an older backend did not keep.
    QFuture<QStringList> actualizarConfiguracionSalarial(const QString& idEmpleado, const QString& idNegocio,
                                                         const domain::ConfiguracionSalarial& configuracion);
    // `nomina.idNomina` is made once by the caller (core::nuevoId()) and passed again on every retry. Fails with
    // domain::NominaException.
    QFuture<domain::LiquidacionNomina> liquidarNomina(const std::optional<domain::CreditoCliente>& cuenta,
                                                      const QString& idNegocio, const domain::Nomina& nomina,
                                                      double deduccionPrestamo, double saldoCreditoPersonal);

    static domain::CalculoNomina calcularNominaAutomatica(const domain::Empleado& empleado,
                                                          const domain::EntradaCalculoNomina& entrada) {
        return domain::calcularNominaAutomatica(empleado, entrada);
    }
    // No source of pending tips exists yet.
    static double obtenerPropinasPendientes(const QString& /*idEmpleado*/) { return 0.0; }

signals:
    void changed();

private:
    std::shared_ptr<domain::NominasRepository> _repository;
    std::vector<domain::Nomina> _nominas;
    bool _cargando = false;
    QThreadPool _trabajo;
};

} // namespace korvel::ui
