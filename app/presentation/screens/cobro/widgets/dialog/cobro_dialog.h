#pragma once

#include "app/presentation/providers/cobro/cobro_state.h"
#include "app/presentation/screens/cobro/widgets/cobro_controles_logica.h"

#include <QDialog>
#include <QFuture>

class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace korvel::ui {

class CobroAvisoRepartidor;
class CobroCreditoInfoCard;
class CobroCuponSection;
class CobroEfectivoTeclado;
class CobroImpresionSwitches;
class CobroMetodosGrid;
class CobroPuntosLoyaltyTile;
class CobroResumenTotales;
class CobroSelectorEnvio;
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
// amount editor. While a confirmation runs nothing closes it.
class CobroDialog : public QDialog {
    Q_OBJECT
public:
    // Opens over `parent`'s window and returns at once; the future ends when the dialog has closed.
    static QFuture<void> show(QWidget* parent, const EntradaCheckout& entrada,
                              const ContextoCobro& contexto = ContextoCobro::predeterminado());
    // The open checkout dialog over `widget`'s window, if any.
    static CobroDialog* abierto(QWidget* widget);

    CobroDialog(QWidget* ventana, EntradaCheckout entrada, const ContextoCobro& contexto);
    ~CobroDialog() override;

    CobroState* estado() const { return _estado; }
    QWidget* tarjeta() const { return _tarjeta; }
    QLabel* tituloLabel() const { return _titulo; }
    QToolButton* botonCerrar() const { return _cerrar; }
    QPushButton* botonConfirmar() const { return _confirmar; }
    CobroMetodosGrid* metodos() const { return _metodos; }
    CobroSelectorEnvio* selectorEnvio() const { return _selectorEnvio; }
    CobroResumenTotales* totales() const { return _totales; }
    CobroCuponSection* cupon() const { return _cupon; }
    CobroAvisoRepartidor* aviso() const { return _aviso; }
    CobroCreditoInfoCard* credito() const { return _credito; }
    CobroEfectivoTeclado* billetes() const { return _billetes; }
    CobroSplitManagerWidget* split() const { return _split; }
    CobroPuntosLoyaltyTile* puntos() const { return _puntos; }
    CobroImpresionSwitches* switches() const { return _switches; }
    SpinnerCobro* spinner() const { return _spinner; }

    // Types one character as the keyboard would ("." or a digit).
    void teclear(QChar c);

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
    void refrescar();
    void colocar();
    void abrirEditor();
    void confirmar();
    bool hayDialogoEncima() const;

    CobroState* _estado;
    bool _cerrando = false;
    QWidget* _tarjeta = nullptr;
    QWidget* _cabecera = nullptr;
    QWidget* _pie = nullptr;
    QScrollArea* _scroll = nullptr;
    QLabel* _titulo = nullptr;
    QToolButton* _cerrar = nullptr;
    CobroMetodosGrid* _metodos = nullptr;
    CobroSelectorEnvio* _selectorEnvio = nullptr;
    CobroResumenTotales* _totales = nullptr;
    CobroCuponSection* _cupon = nullptr;
    CobroAvisoRepartidor* _aviso = nullptr;
    CobroCreditoInfoCard* _credito = nullptr;
    CobroEfectivoTeclado* _billetes = nullptr;
    CobroSplitManagerWidget* _split = nullptr;
    CobroPuntosLoyaltyTile* _puntos = nullptr;
    CobroImpresionSwitches* _switches = nullptr;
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
