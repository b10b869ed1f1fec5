#pragma once

#include "app/presentation/providers/cobro/cobro_controles_logica.h"
#include "app/presentation/screens/cobro/controllers/cobro_controlador.h"

#include <QDialog>
#include <QFuture>

class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace korvel::ui {

class CobroEfectivoTeclado;
class CobroResumenTotales;
class CobroSplitManagerWidget;
class SpinnerCobro;

// The dialog's confirm button: spinner while busy, then partial, cash, food only, transfer, card, credit.
// Amber for a partial payment, blue otherwise, grey when it cannot confirm.
cobro::BotonConfirmar botonConfirmarDialogo(bool ocupado, bool puedeConfirmar, bool esParcial,
                                            domain::MetodoPago metodo, double recibido, double totalBase,
                                            bool soloComida);

// The counter's checkout: a card over the window (outside taps ignored) with the method row, the totals, the
// coupon, the driver notice, the method panel, points, switches and the confirm button. The amount received
// comes from the physical keys (digits, one point, Backspace; Enter confirms), the suggested bills or the
// amount editor. While a confirmation runs nothing closes it. Same controller as the phone's page.
class CobroDialog : public QDialog, public CobroControlador {
    Q_OBJECT
public:
    // Opens over `parent`'s window and returns at once; the future ends when the dialog has closed.
    static QFuture<void> show(QWidget* parent, const EntradaCheckout& entrada,
                              const ContextoCobro& contexto = ContextoCobro::predeterminado());
    // The open checkout dialog over `widget`'s window, if any.
    static CobroDialog* abierto(QWidget* widget);

    CobroDialog(QWidget* ventana, EntradaCheckout entrada, const ContextoCobro& contexto);
    ~CobroDialog() override;

    // The card's frame: title row with the close button, the confirm button with its spinner.
    QWidget* tarjeta() const { return _tarjeta; }
    QLabel* tituloLabel() const { return _titulo; }
    QToolButton* botonCerrar() const { return _cerrar; }
    QPushButton* botonConfirmar() const { return _confirmar; }
    SpinnerCobro* spinner() const { return _spinner; }
    // Types one character as the keyboard would ("." or a digit).
    void teclear(QChar c);

    // The totals with the amount received, the suggested bills, the card/transfer split.
    CobroResumenTotales* totales() const { return _totales; }
    CobroEfectivoTeclado* billetes() const { return _billetes; }
    CobroSplitManagerWidget* split() const { return _split; }

public slots:
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void construir();
    void refrescar() override;
    void colocar();
    void abrirEditor();
    bool hayDialogoEncima() const;

    bool _cerrando = false;
    QWidget* _tarjeta = nullptr;
    QWidget* _cabecera = nullptr;
    QWidget* _pie = nullptr;
    QScrollArea* _scroll = nullptr;
    QLabel* _titulo = nullptr;
    QToolButton* _cerrar = nullptr;
    CobroResumenTotales* _totales = nullptr;
    CobroEfectivoTeclado* _billetes = nullptr;
    CobroSplitManagerWidget* _split = nullptr;
    QPushButton* _confirmar = nullptr;
    SpinnerCobro* _spinner = nullptr;
    int _claveIcono = -1;
};

// A small turning arc shown in place of a button's text while work runs.
class SpinnerCobro : public QWidget {
    Q_OBJECT
public:
    explicit SpinnerCobro(QWidget* parent = nullptr);
    bool girando() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int _angulo = 0;
    int _timer = 0;
    void timerEvent(QTimerEvent* event) override;
};

} // namespace korvel::ui
