#pragma once

#include "app/domain/entities/empleados/empleado.h"

#include <QDialog>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QVariantAnimation;

namespace korvel::core {
class BiometricReaderService;
}

namespace korvel::ui {

class AsistenciasProvider;
class EmpleadosProvider;

// Stores the code the reader types for one employee. Owns the reader while open ("enrolar_huella"); a read
// fills the code field unless the field has the focus (then the keys are the user's typing). Accepted once the
// code is saved and the staff list reloaded.
class ModalEnrolarHuellaDialog : public QDialog {
    Q_OBJECT

public:
    struct Servicios {
        std::shared_ptr<AsistenciasProvider> asistencias;
        std::shared_ptr<EmpleadosProvider> empleados;
        std::shared_ptr<core::BiometricReaderService> lector;
    };

    static constexpr const char* kDueno = "enrolar_huella";

    ModalEnrolarHuellaDialog(Servicios servicios, domain::Empleado empleado, QString idNegocio,
                             QWidget* parent = nullptr);
    ~ModalEnrolarHuellaDialog() override;

    // True after the code was saved; none when closed without saving.
    static std::optional<bool> mostrar(QWidget* parent, Servicios servicios, const domain::Empleado& empleado,
                                       const QString& idNegocio);

protected:
    void done(int resultado) override;

private:
    void alLeer(const QString& codigo);
    void guardar();
    void actualizar();
    void soltarLector();

    Servicios _s;
    domain::Empleado _empleado;
    QString _idNegocio;
    std::optional<QString> _capturado;
    bool _guardando = false;
    bool _escuchando = false;

    QLabel* _anillo = nullptr;
    QLabel* _estado = nullptr;
    QLineEdit* _campo = nullptr;
    QPushButton* _cancelar = nullptr;
    QPushButton* _guardar = nullptr;
    QVariantAnimation* _pulso = nullptr;
};

} // namespace korvel::ui
