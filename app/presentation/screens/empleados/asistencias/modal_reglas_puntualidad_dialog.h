#pragma once

#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace korvel::ui {

class CampoMonto;
class ErpConfiguracionProvider;
class ToggleSwitch;

// The business's punctuality rules: whether payroll adds the bonus, its amount, how many lates lose it, whether an
// unjustified absence loses it, and the general lateness tolerance. Stored in the ERP settings; every value is
// saved, also those hidden while the bonus is off.
class ModalReglasPuntualidadDialog : public QWidget {
    Q_OBJECT
public:
    ModalReglasPuntualidadDialog(std::shared_ptr<ErpConfiguracionProvider> configuracion, QString idNegocio,
                                 QWidget* parent = nullptr);

    // Opens it over `contexto`'s window (a tap outside closes it); returns at once.
    static ModalReglasPuntualidadDialog*
    mostrar(QWidget* contexto, std::shared_ptr<ErpConfiguracionProvider> configuracion, const QString& idNegocio);

    int retardosPerdida() const { return _retardosPerdida; }
    bool guardando() const { return _guardando; }

private:
    QWidget* construirCampos();
    void actualizar();
    void guardar();
    void ocupado(bool si);
    void cerrar();

    std::shared_ptr<ErpConfiguracionProvider> _configuracion;
    QString _idNegocio;
    int _retardosPerdida = 1;
    bool _guardando = false;
    ToggleSwitch* _bono = nullptr;
    ToggleSwitch* _pierdePorFalta = nullptr;
    CampoMonto* _monto = nullptr;
    CampoMonto* _tolerancia = nullptr;
    QWidget* _campos = nullptr;
    QLabel* _numeroRetardos = nullptr;
    QPushButton* _menos = nullptr;
    QPushButton* _mas = nullptr;
    QToolButton* _cerrarCabecera = nullptr;
    QPushButton* _cancelar = nullptr;
    QPushButton* _guardar = nullptr;
    QStackedWidget* _contenidoGuardar = nullptr;
};

} // namespace korvel::ui
