#pragma once

#include "app/core/utils/calculadora_libro.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace korvel::ui {
class BottomSheet;
} // namespace korvel::ui

namespace korvel::ui::erp {

// The ledger's quick calculator: an expression built on a keypad (or typed), its value shown at once, and a
// button that hands the value back to the money form that opened it.
class ErpCalculadoraModal : public QWidget {
    Q_OBJECT
public:
    explicit ErpCalculadoraModal(std::optional<double> initialValue, QWidget* parent = nullptr);

    // Opens the ledger calculator over `contexto` (a dialog at most 380 px wide from a 750 px window, else a
    // bottom sheet). `alAplicar` gets the number the apply button hands back (0 included); it is never called
    // when the calculator is closed any other way, nor after `contexto` was destroyed.
    static BottomSheet* show(QWidget* contexto, std::optional<double> initialValue,
                             std::function<void(double)> alAplicar);

    const core::EstadoCalculadora& estado() const { return _estado; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void pulsar(const QString& tecla);
    void aplicar();
    void refrescar();

    core::EstadoCalculadora _estado;
    QLabel* _expresion;
    QLabel* _preview;
    QPushButton* _aplicar;
};

} // namespace korvel::ui::erp
