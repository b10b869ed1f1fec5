#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QToolButton;

namespace korvel::ui {
class ErpProvider;
} // namespace korvel::ui

namespace korvel::ui::erp {

// Opens the picker of the ledger's period kind: the day picker, the week or month picker, the year list or the
// custom-period picker.
void abrirSelectorSegunFiltro(QWidget* contexto, ErpProvider* erp);
// The "Seleccionar Año" list, 2020 to the current year; a year sets the reference to its 1 January.
void abrirSelectorAnio(QWidget* contexto, ErpProvider* erp);

// The date bar: previous period, the active range's label (a tap opens the fitting picker) and next period.
// It follows the ledger's notifications and keeps no state of its own.
class ErpFechaSubBar : public QWidget {
    Q_OBJECT
public:
    explicit ErpFechaSubBar(ErpProvider* erp, QWidget* parent = nullptr);

    QToolButton* anterior() const { return _anterior; }
    QToolButton* siguiente() const { return _siguiente; }
    QPushButton* centro() const { return _centro; }

private:
    void refrescar();

    QPointer<ErpProvider> _erp;
    QToolButton* _anterior;
    QToolButton* _siguiente;
    QPushButton* _centro;
    QLabel* _icono;
    QLabel* _etiqueta;
};

} // namespace korvel::ui::erp
