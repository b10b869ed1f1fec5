#pragma once

#include "app/presentation/screens/erp/widgets/reglas_periodo.h"

#include <QDate>
#include <QPointer>
#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace korvel::ui {
class BottomSheet;
class ErpProvider;
} // namespace korvel::ui

namespace korvel::ui::erp {

// The week picker: a month between arrows and one row per Monday-to-Sunday week touching it. A week sets the
// ledger's period to it and closes; weeks starting after today cannot be chosen.
class ModalFiltroSemana : public QWidget {
    Q_OBJECT
public:
    explicit ModalFiltroSemana(ErpProvider* erp, QWidget* parent = nullptr);
    // A dialog at most 440 wide from 750 px, else a sheet; ends when it closes.
    static BottomSheet* show(QWidget* contexto, ErpProvider* erp);

    const QDate& mesVisualizado() const { return _mes; }
    const std::vector<SemanaErp>& semanas() const { return _semanas; }
    // The row of week i (for tests and keys).
    QPushButton* fila(std::size_t i) const { return _filas.at(i); }

private:
    void refrescar();
    void elegir(const SemanaErp& semana);
    void cerrar();

    QPointer<ErpProvider> _erp;
    QDate _mes;
    std::vector<SemanaErp> _semanas;
    QLabel* _etiquetaMes;
    QLabel* _lineaMes;
    QToolButton* _siguiente;
    QVBoxLayout* _lista;
    std::vector<QPushButton*> _filas;
};

} // namespace korvel::ui::erp
