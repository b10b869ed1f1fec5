#pragma once

#include "app/domain/entities/ventas/venta.h"

#include <QDialog>
#include <QFuture>

#include <optional>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace korvel::ui {

// "¿Quién paga la cuenta?": chooses, among orders settled together, the one that pays. A tap outside does not
// close it; "Cancelar" answers nothing.
class ModalQuienPagaCuenta : public QDialog {
    Q_OBJECT
public:
    // What is still owed, or the whole total once nothing is.
    static double monto(const domain::Venta& venta);
    static QString nombreComensal(const domain::Venta& venta);
    static QString ubicacion(const domain::Venta& venta);

    // Opens the modal over `contexto`; the future ends with the chosen order, or nothing.
    static QFuture<std::optional<domain::Venta>> abrir(QWidget* contexto, std::vector<domain::Venta> ventas);

    ModalQuienPagaCuenta(std::vector<domain::Venta> ventas, QWidget* parent = nullptr);
    const QString& seleccionada() const { return _seleccionada; }
    // The chosen order, else the first.
    domain::Venta elegida() const;

private:
    void elegir(const QString& idVenta);

    std::vector<domain::Venta> _ventas;
    QString _seleccionada;
    QVBoxLayout* _filas;
};

} // namespace korvel::ui
