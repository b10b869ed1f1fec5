#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;
class QToolButton;

namespace korvel::ui {
class BottomSheet;
class ErpProvider;
} // namespace korvel::ui

namespace korvel::ui::erp {

// The month picker: a year between arrows over a 4 × 3 grid of months. A month sets the ledger's period to
// that month and closes; months after the current one cannot be chosen.
class ModalFiltroMes : public QWidget {
    Q_OBJECT
public:
    explicit ModalFiltroMes(ErpProvider* erp, QWidget* parent = nullptr);
    // A dialog at most 420 wide from 750 px, else a sheet; ends when it closes.
    static BottomSheet* show(QWidget* contexto, ErpProvider* erp);

    int anioSeleccionado() const { return _anio; }

private:
    void refrescar();
    void elegir(int mes);
    void cerrar();

    QPointer<ErpProvider> _erp;
    int _anio;
    QLabel* _etiquetaAnio;
    QToolButton* _anterior;
    QToolButton* _siguiente;
    QPushButton* _irActual;
    std::vector<QPushButton*> _meses;
};

} // namespace korvel::ui::erp
