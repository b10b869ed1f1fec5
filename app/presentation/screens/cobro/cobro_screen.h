#pragma once

#include "app/presentation/screens/cobro/controllers/cobro_controlador.h"

#include <QFuture>
#include <QWidget>

class QLabel;
class QScrollArea;
class QToolButton;

namespace korvel::ui {

class CobroCtaButton;
class CobroDigitalPlaceholder;
class CobroInputEfectivo;
class CobroMontosRapidos;
class CobroTotalCard;

// The phone's checkout: a full page pushed over the window with the total, coupon, method, cash field and quick
// amounts (or the card/transfer hint, or the credit card), driver notice, points, switches and the confirm bar
// fixed at the bottom. Same controller as the counter's dialog; the amount is a text field that keeps the valid
// prefix of what is typed or pasted, and a method change keeps it.
class CobroScreen : public QWidget, public CobroControlador {
    Q_OBJECT
public:
    // Pushes the page on the page stack around `contexto` (the dialog where there is none); the future ends when
    // it has closed.
    static QFuture<void> abrir(QWidget* contexto, const EntradaCheckout& entrada,
                               const ContextoCobro& ctx = ContextoCobro::predeterminado());

    CobroScreen(EntradaCheckout entrada, const ContextoCobro& ctx, QWidget* parent = nullptr);
    ~CobroScreen() override;

    // The page's own frame: the header's back button and the confirm bar.
    QToolButton* botonAtras() const { return _atras; }
    CobroCtaButton* confirmar() const { return _cta; }
    // Leaves the page (back button, Escape); nothing while a confirmation runs.
    void atras();

    // The total card, and the methods' panels: the cash field with its quick amounts, the card/transfer hint.
    CobroTotalCard* total() const { return _total; }
    CobroInputEfectivo* efectivo() const { return _efectivo; }
    CobroMontosRapidos* montosRapidos() const { return _rapidos; }
    CobroDigitalPlaceholder* digital() const { return _digital; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Pops the page (or closes it where no stack holds it), once.
    void cerrar();
    void construir();
    void refrescar() override;

    // The frame and the total; whether the page has left.
    QToolButton* _atras = nullptr;
    CobroCtaButton* _cta = nullptr;
    CobroTotalCard* _total = nullptr;
    bool _cerrada = false;
    // The methods' panels.
    QWidget* _panelEfectivo = nullptr;
    CobroInputEfectivo* _efectivo = nullptr;
    CobroMontosRapidos* _rapidos = nullptr;
    CobroDigitalPlaceholder* _digital = nullptr;
};

} // namespace korvel::ui
