#pragma once

#include "app/domain/entities/erp/pago_habitual.h"
#include "app/domain/services/erp/pagos_habituales.h"

#include <QDateTime>
#include <QFuture>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <memory>
#include <optional>
#include <vector>

namespace korvel::domain {
class PagosHabitualesRepository;
class AsientoPagosHabituales;
} // namespace korvel::domain

namespace korvel::ui {

// What the booking dialog hands over: `idTransaccion` made once when the dialog opens (a retry reuses it), the
// amount in pesos as typed; a split template books its shares whatever group is chosen.
using RegistroPagoHabitual = domain::pagos_habituales::SolicitudAsiento;

// The business's recurring payments and incomes for the console's screen, its form and booking dialog, and the
// drawer's overdue count. One instance for the program's life. Backend calls run one after another on the
// holder's own worker; results and notifications come back on the GUI thread. GUI thread only.
class PagosHabitualesProvider : public QObject {
    Q_OBJECT
public:
    PagosHabitualesProvider(std::shared_ptr<domain::PagosHabitualesRepository> repository,
                            std::shared_ptr<domain::AsientoPagosHabituales> asiento, QObject* parent = nullptr);
    ~PagosHabitualesProvider() override;

    // Earliest due date first as of the last load; saved new ones in their place, edited ones where they were.
    const std::vector<domain::PagoHabitual>& pagos() const { return _pagos; }
    bool isLoading() const { return _cargasEnCurso > 0; }
    // "todos" at first.
    const QString& filtroTipo() const { return _filtroTipo; }
    const QString& searchQuery() const { return _searchQuery; }
    const std::optional<QString>& filtroGrupo() const { return _filtroGrupo; }
    // `pagos` narrowed by the group, the search and the type filter, in list order.
    std::vector<domain::PagoHabitual> pagosFiltrados() const;
    // Over the whole list, whatever the filters.
    int countVencidos() const;
    // Due soon or today.
    int countPorVencer() const;
    int countAlDia() const;
    int countInactivos() const;
    // The monthly equivalent of the active expenses.
    double totalCompromisoMensual() const;

    // Never fails; a failed load is logged and leaves the list as it was. cargaTerminada() after each.
    QFuture<void> cargarPagos(const QString& idNegocio);
    // Each: none on success, else the error text to show. The list changes only after the backend accepted.
    // An edit passes the due date it started from (see PagosHabitualesRepository).
    QFuture<std::optional<QString>> guardarPagoHabitual(const domain::PagoHabitual& pago,
                                                        std::optional<QDate> vencimientoCargado = std::nullopt);
    QFuture<std::optional<QString>> toggleActivo(const domain::PagoHabitual& pago);
    QFuture<std::optional<QString>> eliminarPagoHabitual(const QString& idPagoHabitual, const QString& idNegocio);
    // Books one due date in one transaction, then reloads. "Este vencimiento ya se asentó en otra terminal." when
    // another terminal booked that due date first.
    QFuture<std::optional<QString>> registrarPagoRealizado(const domain::PagoHabitual& pago,
                                                           const RegistroPagoHabitual& registro);

    // Each notifies only on a real change.
    void setFiltroTipo(const QString& clave);
    void setFiltroGrupo(const std::optional<QString>& idGrupo);
    void setSearchQuery(const QString& texto);

    // No notification after this.
    void dispose();

signals:
    void changed();
    // After every load, successful or not.
    void cargaTerminada();

private:
    void notificar();
    bool pasaFiltros(const domain::PagoHabitual& pago, const QString& busqueda, const QDate& hoy) const;

    std::shared_ptr<domain::PagosHabitualesRepository> _repository;
    std::shared_ptr<domain::AsientoPagosHabituales> _asiento;
    std::vector<domain::PagoHabitual> _pagos;
    int _cargasEnCurso = 0;
    QString _filtroTipo = QStringLiteral("todos");
    QString _searchQuery;
    std::optional<QString> _filtroGrupo;
    bool _disposed = false;
    // One thread: a booking's reload reads after the booking, a save after the load before it.
    QThreadPool _trabajador;
};

// The next due date after `base` by frequency: weekly and fortnightly keep the time; monthly and bimonthly go to
// the pay day clamped to the month's end, at midnight; yearly the same day a year on (29 February to 1 March).
QDateTime siguienteFechaPagoHabitual(const QDateTime& base, const QString& frecuencia, int diaPago);

} // namespace korvel::ui
