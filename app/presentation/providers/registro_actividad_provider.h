#pragma once

#include "app/domain/entities/actividad/registro_actividad.h"
#include "app/domain/repositories/registro_actividad_repository.h"

#include <QDate>
#include <QFuture>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace korvel::ui {

enum class RegistroActividadStatus {
    initial,
    loading,
    loaded,
    error
};

// The activity log of a business for its screen and every feature that records an audited operation.
// Recording never fails its caller; a failed load keeps the previous entries. Filters live for the whole
// run. Of overlapping loads only the latest request's answer is applied. GUI thread only; the repository
// is called in the background.
class RegistroActividadProvider : public QObject {
    Q_OBJECT

public:
    static constexpr int kLimiteReciente = 100;
    static constexpr int kLimiteDia = 200;
    static inline const QString kFiltroTodos = QStringLiteral("todos");
    static inline const QString kFiltroCancelaciones = QStringLiteral("cancelaciones");

    struct Evento {
        QString tipoEvento;
        QString titulo;
        QString descripcion;
        double monto = 0.0;
        QString idNegocio;
        QString idUsuarioSolicitante;
        QString nombreSolicitante;
        QString rolSolicitante;
        QString metodoAutorizacion;
        nlohmann::ordered_json detallesJson = nlohmann::ordered_json::object();
        std::optional<QString> folio;
        std::optional<QString> idVenta;
        std::optional<QString> idCorte;
        std::optional<QString> idAdminAutorizador;
        std::optional<QString> nombreAdminAutorizador;
        // The entry's own id, derived from the operation it records, so a repeat of that operation (a replay,
        // a second press) stores it once; none: a new id.
        std::optional<QString> idRegistro;
    };

    explicit RegistroActividadProvider(std::shared_ptr<domain::RegistroActividadRepository> repository,
                                       QObject* parent = nullptr);

    RegistroActividadStatus status() const { return _status; }
    const std::vector<domain::RegistroActividad>& registros() const { return _registros; }
    const QString& filtro() const { return _filtro; }
    const QString& searchQuery() const { return _searchQuery; }
    const std::optional<QDate>& fechaFiltro() const { return _fechaFiltro; }

    // With a date filter: that local day, at most 200; else the latest 100.
    QFuture<void> cargarRegistros(const QString& idNegocio);
    // Records an approved entry now; when it is the loaded business, the latest 100 are read again.
    QFuture<void> registrarEvento(const Evento& evento);

    void setFiltro(const QString& filtro);
    void setSearchQuery(const QString& texto);
    void setFechaFiltro(const std::optional<QDate>& fecha);

    // Kept until the entries or a filter change, so the sums after a keystroke filter once.
    const std::vector<domain::RegistroActividad>& registrosFiltrados() const;
    double totalSalidasFiltradas() const;
    double totalCancelacionesFiltradas() const;
    double totalDevolucionesFiltradas() const;

signals:
    void changed();

private:
    bool pasaFiltros(const domain::RegistroActividad& registro) const;
    void avisar();
    template <typename Criterio>
    double sumaAprobados(Criterio criterio) const;
    QFuture<void> leer(const QString& idNegocio, int limit, std::optional<QDateTime> desde,
                       std::optional<QDateTime> hasta, bool marcaEstado);

    std::shared_ptr<domain::RegistroActividadRepository> _repository;
    RegistroActividadStatus _status = RegistroActividadStatus::initial;
    std::vector<domain::RegistroActividad> _registros;
    std::optional<QString> _idNegocio;
    QString _filtro = kFiltroTodos;
    QString _searchQuery;
    std::optional<QDate> _fechaFiltro;
    // Each read takes a number; an answer older than the latest read is dropped.
    quint64 _ultimaLectura = 0;
    mutable std::optional<std::vector<domain::RegistroActividad>> _filtrados;
};

} // namespace korvel::ui
