#pragma once

#include "app/core/utils/time_utils.h"
#include "app/domain/entities/marketing/cupon.h"

#include <QDate>
#include <QDateTime>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace korvel::ui {

class MarketingProvider;
class RuedaCarga;
class ToggleSwitch;

struct CrearCuponServicios {
    std::shared_ptr<MarketingProvider> marketing;
    // The pickers; empty: the shared day picker and the 12-hour time picker.
    std::function<void(QWidget*, const QDate& inicial, const QDate& minimo, const QDate& maximo,
                       std::function<void(std::optional<QDate>)>)>
        elegirFecha;
    std::function<void(QWidget*, core::TimeOfDay, std::function<void(std::optional<core::TimeOfDay>)>)> elegirHora;
    // Closes the page; empty: pops the enclosing page stack.
    std::function<void(QWidget*)> cerrar;
};

// The full-page form that creates a coupon, or edits the one given. Fields are checked only on submit; a failed
// write keeps the form open with what was typed.
class CrearCuponScreen : public QWidget {
    Q_OBJECT
public:
    CrearCuponScreen(CrearCuponServicios servicios, std::optional<domain::Cupon> cupon, QWidget* parent = nullptr);

    const std::optional<QDateTime>& vencimiento() const { return _vencimiento; }
    bool guardando() const { return _guardando; }
    // Runs the expiry choice (the row's tap).
    void elegirVencimiento();
    void enviar();

private:
    void setTipo(const QString& tipo);
    void setVencimiento(std::optional<QDateTime> vencimiento);
    void setGuardando(bool guardando);
    bool validar();
    void cerrar();

    CrearCuponServicios _s;
    std::optional<domain::Cupon> _cupon;
    QString _tipo = QStringLiteral("porcentaje");
    std::optional<QDateTime> _vencimiento;
    bool _guardando = false;

    QLineEdit* _nombre;
    QLineEdit* _codigo;
    QLineEdit* _valor;
    QLineEdit* _minimo;
    QLineEdit* _usos;
    QLabel* _errorNombre;
    QLabel* _errorCodigo;
    QLabel* _errorValor;
    QLabel* _errorUsos;
    QLabel* _etiquetaValor;
    QPushButton* _porcentaje;
    QPushButton* _monto;
    QLabel* _textoVencimiento;
    QPushButton* _limpiarVencimiento;
    ToggleSwitch* _publicar;
    QPushButton* _enviar;
    RuedaCarga* _rueda;
};

} // namespace korvel::ui
