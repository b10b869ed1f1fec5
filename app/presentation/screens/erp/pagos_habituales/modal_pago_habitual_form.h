#pragma once

#include "app/domain/entities/erp/pago_habitual.h"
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

// Creates a recurring payment or income template, or edits one (ModalPagoHabitualForm): its type, name, estimated
// amount, frequency and pay day, category, supplier (expenses only), cost centre, next due date, alert lead and
// notes. Saves through the recurring payments' holder; a failed save keeps everything entered. Switching the type
// drops the chosen category (it belongs to the other type) and, for an income, the supplier.
class ModalPagoHabitualForm : public QWidget {
    Q_OBJECT
public:
    ModalPagoHabitualForm(PagosHabitualesServicios servicios, QString idNegocio,
                          std::optional<domain::PagoHabitual> pago, QWidget* parent = nullptr);

    // A dialog at most 520 wide at every window size; a tap outside closes it.
    static BottomSheet* show(QWidget* contexto, const PagosHabitualesServicios& servicios, const QString& idNegocio,
                             std::optional<domain::PagoHabitual> pago);

    const QString& tipo() const { return _tipo; }
    const std::optional<QString>& idCategoria() const { return _idCategoria; }
    const std::optional<QString>& idProveedor() const { return _idProveedor; }
    const std::optional<QString>& idGrupo() const { return _idGrupo; }
    const QDateTime& proximaFecha() const { return _proximaFecha; }
    bool guardando() const { return _guardando; }
    // The template as the form would store it now.
    domain::PagoHabitual pagoEditado() const;

    QPushButton* tileGasto() const { return _tileGasto; }
    QPushButton* tileIngreso() const { return _tileIngreso; }
    QLineEdit* campoNombre() const { return _nombre; }
    QLabel* errorNombre() const { return _errorNombre; }
    CampoMonto* campoMonto() const { return _monto.campo; }
    QLabel* errorMonto() const { return _errorMonto; }
    QPushButton* botonCalculadora() const { return _monto.calculadora; }
    QComboBox* frecuencia() const { return _frecuencia; }
    QComboBox* diaPago() const { return _diaPago; }
    QComboBox* categorias() const { return _categorias; }
    QComboBox* proveedores() const { return _proveedores; }
    QWidget* filaProveedor() const { return _filaProveedor; }
    QComboBox* grupos() const { return _grupos; }
    QPushButton* botonFecha() const { return _fecha; }
    QComboBox* alerta() const { return _alerta; }
    QLineEdit* campoNotas() const { return _notas; }
    QPushButton* botonGuardar() const { return _pie.principal; }
    QPushButton* botonCancelar() const { return _pie.cancelar; }

    void setTipo(const QString& tipo);
    void elegirFecha(const QDate& dia);

private:
    void rellenarListas();
    void seleccionarFecha();
    bool validar();
    void guardar();
    void setGuardando(bool guardando);

    PagosHabitualesServicios _s;
    QString _idNegocio;
    std::optional<domain::PagoHabitual> _editado;
    // A new template's id, made when the form opens: a save pressed again after a failure writes the same one.
    QString _idAlta;
    QString _tipo;
    QString _frecuenciaClave;
    int _dia = 1;
    int _recordatorioDias = 3;
    QString _metodoPago;
    QDateTime _proximaFecha;
    std::optional<QString> _idCategoria;
    std::optional<QString> _idProveedor;
    std::optional<QString> _idGrupo;
    bool _guardando = false;

    QPushButton* _tileGasto = nullptr;
    QPushButton* _tileIngreso = nullptr;
    QLineEdit* _nombre = nullptr;
    QLabel* _errorNombre = nullptr;
    CampoMontoPago _monto;
    QLabel* _errorMonto = nullptr;
    QComboBox* _frecuencia = nullptr;
    QComboBox* _diaPago = nullptr;
    QComboBox* _categorias = nullptr;
    QComboBox* _proveedores = nullptr;
    QWidget* _filaProveedor = nullptr;
    QComboBox* _grupos = nullptr;
    QPushButton* _fecha = nullptr;
    QComboBox* _alerta = nullptr;
    QLineEdit* _notas = nullptr;
    PiePago _pie;
};

} // namespace korvel::ui::erp
