#pragma once

#include "app/presentation/screens/caja/widgets/guardia_caja_cobro.h"

#include <QFuture>
#include <QPointer>
#include <QWidget>

#include <functional>

class QPushButton;
class QVBoxLayout;

namespace korvel::ui {

class CortesCajaProvider;

// What the charge guard reads besides the cash cuts.
struct FuentesGuardiaCaja {
    QPointer<CortesCajaProvider> cortes;
    std::function<ActorCaja()> actor;
    std::function<std::vector<domain::Empleado>()> personal;
    std::function<QString()> idPerfil;
    std::function<QString()> nombrePerfil;
    // Opens the cash-opening page over `contexto` and calls `alSalir` when the user leaves it.
    std::function<void(QWidget* contexto, std::function<void()> alSalir)> abrirAperturaCaja;
};

// "Selecciona una Caja": an administrator picks one of the open cuts to charge into. Answers true when a cut was
// picked (it is then the operated cut), false otherwise; a tap outside does not close it.
class DialogoSeleccionCajaCobro : public QWidget {
    Q_OBJECT
public:
    explicit DialogoSeleccionCajaCobro(FuentesGuardiaCaja fuentes, QWidget* parent = nullptr);

    static QFuture<bool> show(QWidget* contexto, const FuentesGuardiaCaja& fuentes);

    std::vector<QPushButton*> tiles() const { return _tiles; }
    QPushButton* botonAbrirPropia() const { return _abrirPropia; }
    QPushButton* botonCancelar() const { return _cancelar; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void reconstruir();
    void cerrar(bool elegida);

    FuentesGuardiaCaja _fuentes;
    QVBoxLayout* _lista;
    std::vector<QPushButton*> _tiles;
    QPushButton* _abrirPropia;
    QPushButton* _cancelar;
};

// The guard every checkout entry awaits: true at once when a cut is operative for the acting role; otherwise the
// choice dialog (administrators) or an alert that offers to open a cut. False means stop.
QFuture<bool> validarCajaParaCobro(QWidget* contexto, const FuentesGuardiaCaja& fuentes);

} // namespace korvel::ui
