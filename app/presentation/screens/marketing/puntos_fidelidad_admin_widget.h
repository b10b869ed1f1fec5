#pragma once

#include <QWidget>

#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace korvel::ui {

class NegocioProvider;
class RuedaCarga;
class ToggleSwitch;

// The owner's settings of the loyalty-points programme, with a worked example of a 200-peso purchase that
// follows the fields as they are typed. Reads the held business once (the first time one is held); saves the
// five settings through the business's state holder.
class PuntosFidelidadAdminWidget : public QWidget {
    Q_OBJECT
public:
    explicit PuntosFidelidadAdminWidget(std::shared_ptr<NegocioProvider> negocio, QWidget* parent = nullptr);

    bool cargado() const { return _cargado; }
    bool guardando() const { return _guardando; }
    int meses() const { return _meses; }
    void guardar();

private:
    void cargar();
    void actualizar();
    void setGuardando(bool guardando);

    std::shared_ptr<NegocioProvider> _negocio;
    bool _cargado = false;
    bool _guardando = false;
    int _meses = 12;

    ToggleSwitch* _activa;
    QLabel* _linea;
    QWidget* _opciones;
    QLineEdit* _porcentaje;
    QLineEdit* _valorPunto;
    QLineEdit* _minimo;
    std::vector<std::pair<double, QPushButton*>> _chipsPorcentaje;
    std::vector<std::pair<int, QPushButton*>> _chipsMeses;
    QLabel* _simulacion;
    QLabel* _vigencia;
    QPushButton* _guardar;
    RuedaCarga* _rueda;
};

} // namespace korvel::ui
