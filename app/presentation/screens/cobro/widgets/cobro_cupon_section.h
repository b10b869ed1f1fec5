#pragma once

#include "app/domain/entities/marketing/cupon.h"

#include <QDialog>
#include <QFrame>
#include <QPointer>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace korvel::ui {

// Looks a code up (online, or among the coupons kept on the device); blocking, run off the GUI thread; may throw.
using BuscarCupon = std::function<std::optional<domain::Cupon>(const QString& codigo, bool enLinea)>;
using EstaEnLinea = std::function<bool()>;

// The checkout's coupon line: the applied coupon with its remove button, or the entry that opens the code dialog.
class CobroCuponSection : public QFrame {
    Q_OBJECT
public:
    CobroCuponSection(BuscarCupon buscar, EstaEnLinea enLinea, QWidget* parent = nullptr);

    void actualizar(const std::optional<domain::Cupon>& cupon, double descuento, double subtotal,
                    const std::optional<QString>& idCliente);
    QString titulo() const;
    QString subtitulo() const;
    QToolButton* botonQuitar() const { return _quitar; }
    // The open code dialog, if any.
    QDialog* dialogo() const { return _dialogo; }
    void abrirDialogo();

signals:
    void cuponCambiado(const std::optional<domain::Cupon>& cupon, double descuento);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    BuscarCupon _buscar;
    EstaEnLinea _enLinea;
    bool _conCupon = false;
    double _subtotal = 0.0;
    std::optional<QString> _idCliente;
    QLabel* _icono;
    QLabel* _titulo;
    QLabel* _subtitulo;
    QToolButton* _quitar;
    QLabel* _chevron;
    QPointer<QDialog> _dialogo;
};

// "Aplicar Cupón": a code field, an error line, "Cancelar" and "Aplicar" (spinner while checking).
class CuponDialog : public QDialog {
    Q_OBJECT
public:
    CuponDialog(BuscarCupon buscar, bool enLinea, std::optional<QString> idCliente, double subtotal, QWidget* parent);

    QLineEdit* campo() const { return _campo; }
    QPushButton* botonAplicar() const { return _aplicar; }
    QString error() const;
    bool verificando() const { return _verificando; }

signals:
    void cuponAceptado(const domain::Cupon& cupon, double descuento);

private:
    void aplicar();
    void mostrarError(const QString& error);

    BuscarCupon _buscar;
    bool _enLinea;
    std::optional<QString> _idCliente;
    double _subtotal;
    QLineEdit* _campo;
    QLabel* _error;
    QPushButton* _aplicar;
    bool _verificando = false;
};

} // namespace korvel::ui
