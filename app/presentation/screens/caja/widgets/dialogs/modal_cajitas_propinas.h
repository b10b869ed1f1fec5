/*
 * Declares the widgets for managing tip jars and viewing one jar's movements, plus two functions
 * that show them and return a future. The management widget keeps its own view state: flags for
 * form and saving, the jar being edited and the selected ids. Both widgets take the services by
 * reference, so the forward declaration of MovimientoCajaServicios is enough here.
 */
#pragma once

#include "app/domain/entities/cortes_caja/cajita_propina.h"
#include "app/domain/entities/empleados/empleado.h"

#include <QFuture>
#include <QSet>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace korvel::ui {

struct MovimientoCajaServicios;

// "Cajitas de Propinas": the jars with their balances; creating, editing and retiring one (administrators).
class ModalGestionarCajitasPropinas : public QWidget {
    Q_OBJECT
public:
    explicit ModalGestionarCajitasPropinas(const MovimientoCajaServicios& servicios, QWidget* parent = nullptr);
    // Must be defined where Datos is complete, because unique_ptr cannot destroy an incomplete
    // type; defaulting it in this header would not compile.
    ~ModalGestionarCajitasPropinas() override;

    bool mostrandoFormulario() const { return _mostrarFormulario; }
    bool guardando() const { return _guardando; }
    bool esGeneral() const { return _esGeneral; }
    QLineEdit* campoNombre() const { return _nombre; }

private:
    QString negocio() const;
    void redibujar();
    QWidget* listado();
    QWidget* formulario();
    void iniciarNueva();
    void iniciarEdicion(const domain::CajitaPropina& cajita);
    void guardarFormulario();
    void confirmarEliminar(const domain::CajitaPropina& cajita);
    void eliminar(const QString& idCajita);
    std::vector<domain::Empleado> ofrecidos() const;

    struct Datos;
    std::unique_ptr<Datos> _d;
    bool _mostrarFormulario = false;
    // Holds a copy of the jar, so it stays valid if the list it was taken from is replaced.
    std::optional<domain::CajitaPropina> _editando;
    bool _guardando = false;
    bool _esGeneral = false;
    QSet<QString> _seleccionados;
    QLabel* _titulo = nullptr;
    QLineEdit* _nombre = nullptr;
    QWidget* _cuerpo = nullptr;
    QVBoxLayout* _columnaCuerpo = nullptr;
    QWidget* _pie = nullptr;
};

// "Historial · <jar>": the jar's deposits and withdrawals, loaded once when it opens.
class ModalHistorialCajitaPropina : public QWidget {
    Q_OBJECT
public:
    ModalHistorialCajitaPropina(const MovimientoCajaServicios& servicios, domain::CajitaPropina cajita,
                                QWidget* parent = nullptr);
    bool cargando() const { return _cargando; }

private:
    void mostrar(const std::vector<domain::MovimientoPropinaHistorial>& historial);

    QVBoxLayout* _lista = nullptr;
    // True from construction, so cargando() already reports loading before any history has
    // arrived.
    bool _cargando = true;
};

// The future carries no value: a caller can wait for completion but gets no result from it about
// what changed.
QFuture<void> mostrarGestionCajitas(QWidget* contexto, const MovimientoCajaServicios& servicios);
QFuture<void> mostrarHistorialCajita(QWidget* contexto, const MovimientoCajaServicios& servicios,
                                     const domain::CajitaPropina& cajita);

} // namespace korvel::ui
