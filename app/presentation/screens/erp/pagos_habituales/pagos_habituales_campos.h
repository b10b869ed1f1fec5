#pragma once

#include <QDate>
#include <QString>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace korvel::ui {
class CampoMonto;
class RuedaCarga;
} // namespace korvel::ui

namespace korvel::ui::erp {

// The pieces the template form and the booking dialog share.

// The dark sheet of their combo boxes, error lines, tiles and buttons.
QString hojaFormularioPago();
// A small upper-case label over `control`, with `debajo` (an error line) under it.
QWidget* rotuladoPago(const QString& rotulo, QWidget* control, QLabel* debajo = nullptr);
QLabel* errorCampoPago(const QString& nombre);
QComboBox* selectorPago(const QString& nombre);

// An amount field: "$", the field (digits, one point, two decimals; hint "0.00") and the calculator button ("🧮").
struct CampoMontoPago {
    QWidget* fila = nullptr;
    CampoMonto* campo = nullptr;
    QPushButton* calculadora = nullptr;
};
CampoMontoPago campoMontoPago(const QString& nombre);
// Opens the ledger calculator from the field's number (none when it is not one); a result above 0 goes into the
// field with two decimals, anything else leaves it as it was.
void abrirCalculadoraPago(QWidget* contexto, CampoMonto* campo);

// A date shown as "dd MMM yyyy" beside a calendar icon; a tap asks for another day.
QPushButton* botonFechaPago(const QString& nombre);
void ponerFechaPago(QPushButton* boton, const QDate& fecha);

// "Cancelar" and the main button, which shows a small progress indicator instead of its text while saving.
struct PiePago {
    QHBoxLayout* fila = nullptr;
    QPushButton* cancelar = nullptr;
    QPushButton* principal = nullptr;
    RuedaCarga* rueda = nullptr;
    QString texto;
};
PiePago piePago(const QString& texto, const QString& nombre);
void ponerGuardandoPie(PiePago& pie, bool guardando);

// Fields keep their full height when the form is taller than its dialog: the form scrolls instead.
void fijarAltosPago(QWidget* raiz);

// Closes the sheet or dialog that holds `contenido`.
void cerrarHojaPago(QWidget* contenido);

} // namespace korvel::ui::erp
