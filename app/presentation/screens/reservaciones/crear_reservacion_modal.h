#pragma once

#include "app/domain/entities/mesas/area_mesa.h"
#include "app/domain/entities/mesas/mesa.h"
#include "app/presentation/screens/reservaciones/reservacion_carrito_lineas.h"
#include "app/presentation/screens/reservaciones/reservaciones_servicios.h"

#include <QDateTime>
#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace korvel::ui {

// "Mesas reservadas": the business's tables grouped by area as chips. It holds no state: it shows the
// selection and the occupied tables it is given and reports taps.
class ReservacionMesasSelector : public QWidget {
    Q_OBJECT
public:
    struct Datos {
        std::vector<domain::AreaMesa> areas;
        std::vector<domain::Mesa> mesas;
        QStringList seleccionadas;
        QSet<QString> ocupadas;
    };
    ReservacionMesasSelector(const Datos& datos, std::function<void(const QString&)> alTocar,
                             std::function<void()> alLimpiar, QWidget* parent = nullptr);
};

// The reservation form's sheet: customer, day and time, party size, tables, notes and pre-order.
class CrearReservacionSheet : public QWidget {
    Q_OBJECT
public:
    CrearReservacionSheet(const QDate& dia, const std::optional<domain::Reservacion>& editar,
                          ReservacionesServicios servicios, QWidget* parent = nullptr);

    const QDateTime& fechaHora() const { return _selectedDateTime; }
    int personas() const { return _numPeople; }
    const QStringList& mesasSeleccionadas() const { return _selectedMesasIds; }
    const carrito_reservacion::Lineas& carrito() const { return _carritoDraft; }
    bool guardando() const { return _guardando; }
    int duracionMinutos() const;
    QSet<QString> mesasOcupadas() const;

    void guardar();

private:
    void reconstruir();
    void identificarCliente();
    void elegirFecha();
    void elegirHora();
    void abrirCarritoPicker();
    void alTerminarGuardado(const QString& error, const std::optional<domain::Reservacion>& guardada);

    ReservacionesServicios _s;
    std::optional<domain::Reservacion> _editar;
    QDateTime _selectedDateTime;
    int _numPeople = 2;
    QStringList _selectedMesasIds;
    carrito_reservacion::Lineas _carritoDraft;
    std::optional<QString> _idCliente;
    std::optional<QString> _nombreCliente;
    std::optional<QString> _telefonoCliente;
    bool _guardando = false;
    bool _cerrada = false;

    QPushButton* _cliente;
    QLabel* _clienteTitulo;
    QLabel* _clienteSubtitulo;
    QPushButton* _fecha;
    QPushButton* _hora;
    QPushButton* _menos;
    QLabel* _personas;
    QVBoxLayout* _zonaMesas;
    QWidget* _selector = nullptr;
    QPlainTextEdit* _notesController;
    QVBoxLayout* _zonaCarrito;
    QWidget* _bloqueCarrito = nullptr;
    QPushButton* _guardar;
};

// Opens the reservation form for `dia` (13:00 of that day), or for `reservacionEditar` when given; returns
// at once. A stored reservation closes the form and opens its confirmation.
void mostrarCrearReservacionModal(QWidget* contexto, const QDateTime& dia,
                                  const std::optional<domain::Reservacion>& reservacionEditar = std::nullopt,
                                  const ReservacionesServicios& servicios = ReservacionesServicios::predeterminado());

} // namespace korvel::ui
