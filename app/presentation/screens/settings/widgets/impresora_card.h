#pragma once

#include "app/domain/entities/impresoras/printer_config.h"
#include "app/presentation/screens/settings/cocinas/impresoras_servicios.h"

#include <QFrame>

#include <functional>

class QGridLayout;
class QLabel;
class QPushButton;

namespace korvel::ui {

class ToggleSwitch;

// One printer of the printers list: name, kind and where it hangs, paper, on/off, reachability and the
// stations using it, with its switch, a test page and, for administrators, edit (or, for another terminal's
// printer, how it is shared) and delete. Everything but the running test is read from the printers holder.
class ImpresoraCard : public QFrame {
    Q_OBJECT
public:
    static constexpr int kAnchoFila = 600;

    ImpresoraCard(ImpresorasServicios servicios, domain::PrinterConfig impresora, std::function<void()> editar,
                  QWidget* parent = nullptr);

    const domain::PrinterConfig& impresora() const { return _printer; }
    void setImpresora(const domain::PrinterConfig& impresora);
    bool enFila() const { return _enFila; }

    // What the card shows now (tests and the screen reader).
    QString nombre() const;
    QString insigniaTipo() const;
    QString detalle() const;
    QString uso() const;
    QPushButton* botonProbar() const { return _probar; }
    QPushButton* botonEditar() const { return _editar; }
    QPushButton* botonInfo() const { return _info; }
    QPushButton* botonEliminar() const { return _eliminar; }
    ToggleSwitch* interruptor() const { return _switch; }

    void probar();
    void eliminar();
    void mostrarInfoRemota();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void actualizar();
    void colocar(bool enFila);

    ImpresorasServicios _s;
    domain::PrinterConfig _printer;
    std::function<void()> _accionEditar;
    bool _probando = false;
    bool _enFila = false;
    bool _colocada = false;

    QGridLayout* _grid = nullptr;
    QLabel* _icono = nullptr;
    QWidget* _textos = nullptr;
    QLabel* _nombre = nullptr;
    QLabel* _apagada = nullptr;
    QLabel* _tipo = nullptr;
    QLabel* _papel = nullptr;
    QLabel* _detalle = nullptr;
    QLabel* _uso = nullptr;
    QFrame* _divisor = nullptr;
    QWidget* _controles = nullptr;
    ToggleSwitch* _switch = nullptr;
    QPushButton* _probar = nullptr;
    QPushButton* _info = nullptr;
    QPushButton* _editar = nullptr;
    QPushButton* _eliminar = nullptr;
};

} // namespace korvel::ui
