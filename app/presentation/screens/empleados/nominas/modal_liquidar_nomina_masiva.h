#pragma once

#include "app/domain/entities/creditos/credito_cliente.h"
#include "app/domain/entities/creditos/credito_empleado.h"
#include "app/domain/entities/empleados/empleado.h"
#include "app/domain/entities/nominas/asistencia_empleado.h"
#include "app/domain/entities/nominas/nomina.h"
#include "app/domain/services/calculo_nomina.h"
#include "app/domain/services/evaluador_puntualidad_nomina.h"
#include "app/presentation/screens/empleados/nominas/servicios_nominas.h"

#include <QAbstractListModel>
#include <QHash>
#include <QSet>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QListView;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace korvel::core {
class Temporizador;
}

namespace korvel::ui {

class ToggleSwitch;

// One candidate of the bulk payroll as the dialog shows it now.
struct FilaNominaMasiva {
    domain::Empleado empleado;
    domain::CalculoNomina calculo;
    domain::EvaluacionPuntualidad evaluacion;
    std::optional<domain::EmpleadoCartera> cartera;
    std::optional<domain::CreditoCliente> cuenta;
    QDateTime inicio;
    QDateTime fin;
    bool seleccionada = false;
    bool pagada = false;
    QString detalle;
    int tonoDetalle = 0; // 0 grey, 1 green, 2 amber
};

// The candidates' rows: the view paints them, a click toggles one.
class ModeloNominaMasiva : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    void setFilas(std::vector<FilaNominaMasiva> filas);
    const std::vector<FilaNominaMasiva>& filas() const { return _filas; }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<FilaNominaMasiva> _filas;
};

// Pays many employees in one go: every employee with accrued pay or a base salary, those with accrued pay
// preselected; each one's net for their own pay period, the bonus from the last 30 days of attendance; the paying
// account, the method and one receipt each. Payroll ids are made per row when a batch starts and every retry reuses
// them; rows paid leave the selection marked "Pagado", so pressing again after a failure pays each employee once.
// The pay button waits for the attendance load. Receipts are 220 ms apart.
class ModalLiquidarNominaMasiva : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPausaRecibosMs = 220;

    ModalLiquidarNominaMasiva(ServiciosNominas servicios, std::vector<domain::Empleado> personal, QString idNegocio,
                              QString idUsuario, QWidget* parent = nullptr);
    ~ModalLiquidarNominaMasiva() override;

    static ModalLiquidarNominaMasiva* mostrar(QWidget* contexto, const ServiciosNominas& servicios,
                                              const std::vector<domain::Empleado>& personal, const QString& idNegocio,
                                              const QString& idUsuario);

    const std::vector<domain::Empleado>& candidatos() const { return _candidatos; }
    const QSet<QString>& seleccion() const { return _seleccion; }
    const QSet<QString>& pagados() const { return _pagados; }
    bool procesando() const { return _procesando; }
    bool asistenciasCargadas() const { return _asistenciasCargadas; }
    double totalSeleccion() const;
    QListView* lista() const { return _lista; }
    ModeloNominaMasiva* modelo() const { return _modelo; }
    QPushButton* botonLiquidar() const { return _liquidar; }

    void alternar(const QString& idEmpleado);
    void seleccionarTodos(bool todos);
    // Recomputes every row from the current receivables, settings and attendance (the redraw).
    void recalcular();

private:
    struct Envio {
        domain::Nomina nomina;
        std::optional<domain::CreditoCliente> cuenta;
        double deduccion = 0.0;
        double saldoCreditoPersonal = 0.0;
    };
    struct Pagado {
        domain::Nomina nomina;
        double deudaAnterior = 0.0;
        double deudaRestante = 0.0;
    };

    QWidget* construirContenido();
    void cargarAsistencias();
    void refrescar();
    void confirmar();
    void iniciarLote(const QString& idUsuario);
    void pagarSiguiente();
    void terminarLote(const std::optional<QString>& errorRecarga);
    void imprimirSiguiente(std::size_t i, std::function<void()> alTerminar);
    void ocupado(bool si);
    void cerrar();

    ServiciosNominas _s;
    QString _idNegocio;
    QString _idUsuario;
    std::vector<domain::Empleado> _candidatos;
    QSet<QString> _seleccion;
    QSet<QString> _pagados;
    QHash<QString, QString> _idsNomina;   // employee id -> payroll id, made when a batch first takes the row
    QHash<QString, Envio> _enviosEnParte; // a row stored in part is sent again as it was
    QHash<QString, std::vector<domain::AsistenciaEmpleado>> _asistencias;
    bool _asistenciasCargadas = false;
    bool _procesando = false;
    int _progreso = 0;
    bool _cerrado = false;

    // The running batch.
    std::vector<Envio> _lote;
    std::size_t _siguiente = 0;
    double _totalLote = 0.0;
    QString _nombreGrupoLote;
    std::vector<Pagado> _resultados;
    std::unique_ptr<core::Temporizador> _pausa;

    QToolButton* _cerrar = nullptr;
    QPushButton* _todos = nullptr;
    QListView* _lista = nullptr;
    ModeloNominaMasiva* _modelo = nullptr;
    QComboBox* _grupo = nullptr;
    QComboBox* _metodo = nullptr;
    ToggleSwitch* _separados = nullptr;
    QLabel* _tituloTotal = nullptr;
    QLabel* _total = nullptr;
    QPushButton* _cancelar = nullptr;
    QPushButton* _liquidar = nullptr;
};

} // namespace korvel::ui
