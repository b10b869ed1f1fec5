#pragma once

#include "app/domain/entities/erp/pago_habitual.h"
#include "app/domain/services/erp/pagos_habituales.h"
#include "app/presentation/screens/erp/pagos_habituales/pagos_habituales_campos.h"
#include "app/presentation/screens/erp/pagos_habituales/pagos_habituales_servicios.h"

#include <QDateTime>
#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace korvel::ui {
class BottomSheet;
class CampoMonto;
} // namespace korvel::ui

namespace korvel::ui::erp {

// Books one occurrence of a template (ModalEjecutarPagoHabitual): the real amount, the date, the method, the cost
// centre and a note. The booking's id is made when the dialog opens, so a retry after a lost answer is the same
// booking for the backend; a failure keeps everything entered, and a booking in flight or done cannot be sent again.
class ModalEjecutarPagoHabitual : public QWidget {
    Q_OBJECT
public:
    ModalEjecutarPagoHabitual(PagosHabitualesServicios servicios, domain::PagoHabitual pago, QWidget* parent = nullptr);

    // A dialog at most 480 wide at every window size; a tap outside closes it.
    static BottomSheet* show(QWidget* contexto, const PagosHabitualesServicios& servicios,
                             const domain::PagoHabitual& pago);

    // The latest day the date picker offers: 30 days from now.
    static QDate ultimoDiaPermitido();

    const QString& idTransaccion() const { return _idTransaccion; }
    const QDateTime& fechaPago() const { return _fechaPago; }
    const QString& metodoPago() const { return _metodoPago; }
    bool guardando() const { return _guardando; }
    // What booking now would hand over.
    domain::pagos_habituales::SolicitudAsiento registro() const;

    CampoMonto* campoMonto() const { return _monto.campo; }
    QLabel* errorMonto() const { return _errorMonto; }
    QPushButton* botonCalculadora() const { return _monto.calculadora; }
    QPushButton* botonFecha() const { return _fecha; }
    QComboBox* metodos() const { return _metodos; }
    QComboBox* grupos() const { return _grupos; }
    QLineEdit* campoNotas() const { return _notas; }
    QPushButton* botonAsentar() const { return _pie.principal; }
    QPushButton* botonCancelar() const { return _pie.cancelar; }

    void elegirFecha(const QDate& dia);

private:
    void rellenarGrupos();
    void seleccionarFecha();
    void asentar();
    void setGuardando(bool guardando);

    PagosHabitualesServicios _s;
    domain::PagoHabitual _pago;
    QString _idTransaccion;
    QDateTime _fechaPago;
    QString _metodoPago;
    std::optional<QString> _idGrupo;
    // "Matriz / General" picked by hand: head office, not the template's own group.
    bool _eligioMatriz = false;
    bool _guardando = false;

    CampoMontoPago _monto;
    QLabel* _errorMonto = nullptr;
    QPushButton* _fecha = nullptr;
    QComboBox* _metodos = nullptr;
    QComboBox* _grupos = nullptr;
    QLineEdit* _notas = nullptr;
    PiePago _pie;
};

} // namespace korvel::ui::erp
