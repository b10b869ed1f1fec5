#pragma once

#include "app/domain/entities/creditos/credito_empleado.h"
#include "app/domain/entities/empleados/empleado.h"
#include "app/domain/entities/nominas/nomina.h"
#include "app/domain/services/calculo_nomina.h"
#include "app/domain/services/evaluador_puntualidad_nomina.h"
#include "app/presentation/screens/empleados/nominas/servicios_nominas.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace korvel::ui {

class CampoMonto;
class ToggleSwitch;

// Pays one employee for one period: proposes the period from the pay period, evaluates the punctuality bonus from
// the period's attendance, shows the automatic computation with the bonus, extras and deduction open to
// correction, asks non-administrators for a cashier PIN and liquidates once. The payroll id is made when the
// dialog opens and every retry sends it again; a payment stored in part keeps the figures sent and offers
// "Reintentar". The pay button waits for the evaluation. A tap outside does not close it.
class ModalLiquidarNomina : public QWidget {
    Q_OBJECT
public:
    ModalLiquidarNomina(ServiciosNominas servicios, std::optional<domain::EmpleadoCartera> cartera,
                        domain::Empleado empleado, QString idNegocio, QString idUsuario, QWidget* parent = nullptr);

    static ModalLiquidarNomina* mostrar(QWidget* contexto, const ServiciosNominas& servicios,
                                        const std::optional<domain::EmpleadoCartera>& cartera,
                                        const domain::Empleado& empleado, const QString& idNegocio,
                                        const QString& idUsuario);

    const QDateTime& inicio() const { return _inicio; }
    const QDateTime& fin() const { return _fin; }
    bool evaluando() const { return _evaluando; }
    bool procesando() const { return _procesando; }
    const QString& idNomina() const { return _idNomina; }
    // The computation the dialog shows now.
    domain::CalculoNomina calculo() const;
    QPushButton* botonConfirmar() const { return _confirmar; }

private:
    QWidget* construirPercepciones();
    QWidget* construirDeducciones();
    void evaluar();
    void elegirPeriodo();
    void redibujar();
    void confirmar();
    void pagar(const QString& idUsuario);
    void enviar();
    void terminarConExito(const domain::Nomina& pagada);
    void ocupado(bool si);
    void cerrar();

    ServiciosNominas _s;
    std::optional<domain::EmpleadoCartera> _cartera;
    domain::Empleado _empleado;
    QString _idNegocio;
    QString _idUsuario;
    QString _idNomina;
    QDateTime _inicio;
    QDateTime _fin;
    double _propinas = 0.0;
    bool _cargandoPropinas = true;
    std::optional<domain::EvaluacionPuntualidad> _evaluacion;
    bool _evaluando = true;
    int _generacionEvaluacion = 0;
    bool _bonoEditado = false;
    bool _procesando = false;
    // The payroll and the figures sent, kept while a payment stored in part waits for its retry.
    struct Envio {
        domain::Nomina nomina;
        double deduccion = 0.0;
        double saldoCreditoPersonal = 0.0;
    };
    std::optional<Envio> _enParte;

    QToolButton* _cerrar = nullptr;
    QPushButton* _periodo = nullptr;
    QLabel* _base = nullptr;
    QLabel* _propinasTexto = nullptr;
    QWidget* _cajaBono = nullptr;
    QLabel* _motivoBono = nullptr;
    CampoMonto* _bono = nullptr;
    CampoMonto* _extras = nullptr;
    QLabel* _percepciones = nullptr;
    QLabel* _insigniaDeuda = nullptr;
    QWidget* _conDeuda = nullptr;
    QLabel* _subDescuento = nullptr;
    CampoMonto* _deduccion = nullptr;
    QLabel* _restante = nullptr;
    QLabel* _sinDeuda = nullptr;
    QLabel* _deducciones = nullptr;
    QLabel* _neto = nullptr;
    QComboBox* _grupo = nullptr;
    QComboBox* _metodo = nullptr;
    ToggleSwitch* _imprimir = nullptr;
    QPushButton* _cancelar = nullptr;
    QPushButton* _confirmar = nullptr;
    QStackedWidget* _contenidoConfirmar = nullptr;
};

} // namespace korvel::ui
