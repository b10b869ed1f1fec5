/*
 * Builds the cash-entry widgets of the checkout: a typed amount with its change box, a row of
 * quick amounts and a row of bills. None of them holds the payment; they emit what was typed or
 * chosen, and the owner passes new figures back through each actualizar. The rules for titles,
 * tones and suggested amounts come from helper functions such as cajaCambio and montosRapidos,
 * while the code here handles layout and the reuse of buttons. Each constructor ends by calling
 * actualizar with zeros, so the widgets are filled before the owner's first refresh.
 */
#include "app/presentation/screens/cobro/widgets/cobro_efectivo.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/widgets/filtro_monto.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/pos/cobro_estilo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

using namespace cobro;

namespace {

// hoja is given the sheet with its @ token first, and the numbered places are filled with colours
// afterwards. Both rows of buttons share this style.
QString estiloBotonContorno() {
    return theme::hoja("QPushButton { background: @superficie; border: 1px solid %1; border-radius: 12px; color: %2; "
                       "font-size: 15px; font-weight: bold; padding: 0 4px; }"
                       "QPushButton:pressed { background: %3; }")
        .arg(css(core::brand::neutralBorder), css(core::brand::text), css(core::brand::neutralFill));
}

} // namespace

CobroInputEfectivo::CobroInputEfectivo(QWidget* parent) : QFrame(parent) {
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(10);

    auto* columna = new QVBoxLayout;
    columna->setSpacing(4);
    columna->addWidget(etiqueta(QStringLiteral("MONTO RECIBIDO"), 11, true, core::brand::textSecondary, this));
    auto* marco = new QFrame(this);
    marco->setObjectName(QStringLiteral("marcoMonto"));
    cobro::fijarEstilo(
        marco, theme::hoja("#marcoMonto { background: @superficie; border: 1px solid %1; border-radius: 14px; }")
                   .arg(css(core::brand::neutralBorder)));
    auto* dentro = new QHBoxLayout(marco);
    dentro->setContentsMargins(12, 0, 6, 0);
    dentro->setSpacing(4);
    dentro->addWidget(etiqueta(QStringLiteral("$ "), 20, true, core::brand::text, marco));
    _campo = new CampoMonto(marco);
    _campo->setComa(ComaMonto::rechazada);
    _campo->setObjectName(QStringLiteral("campoEfectivo"));
    _campo->setPlaceholderText(QStringLiteral("0.00"));
    _campo->setMinimumHeight(48);
    cobro::fijarEstilo(_campo, QStringLiteral("QLineEdit { border: none; background: transparent; font-size: 22px; "
                                              "font-weight: bold; padding: 0; }"));
    dentro->addWidget(_campo, 1);
    _limpiar = new QToolButton(marco);
    _limpiar->setObjectName(QStringLiteral("limpiarEfectivo"));
    _limpiar->setIcon(core::MaterialIcon("close").icon(18, core::brand::textSecondary));
    _limpiar->setFixedSize(36, 36);
    _limpiar->setAutoRaise(true);
    _limpiar->setCursor(Qt::PointingHandCursor);
    cobro::fijarEstilo(_limpiar, QStringLiteral("QToolButton { border: none; background: transparent; }"));
    // The field starts empty, so there is nothing to clear yet.
    _limpiar->hide();
    dentro->addWidget(_limpiar);
    columna->addWidget(marco);
    fila->addLayout(columna, 3);

    _caja = new QFrame(this);
    _caja->setObjectName(QStringLiteral("cajaCambio"));
    _caja->setMinimumWidth(110);
    auto* cajaColumna = new QVBoxLayout(_caja);
    cajaColumna->setContentsMargins(10, 8, 10, 8);
    cajaColumna->setSpacing(2);
    _tituloCambio = etiqueta({}, 11, true, core::brand::textSecondary, _caja);
    _montoCambio = etiqueta({}, 20, true, core::brand::text, _caja);
    _montoCambio->setWordWrap(false);
    cajaColumna->addWidget(_tituloCambio);
    cajaColumna->addWidget(_montoCambio);
    fila->addWidget(_caja, 2);

    // This is the connection that reports the text to the owner.
    connect(_campo, &CampoMonto::montoEditado, this, [this](const QString& texto) {
        _limpiar->setVisible(!texto.isEmpty());
        emit textoCambiado(texto);
    });
    // textChanged also fires when the owner sets the text from code. It only keeps the clear
    // button in step and emits nothing, so such a write is not sent back to the owner from here.
    connect(_campo, &QLineEdit::textChanged, this,
            [this](const QString& texto) { _limpiar->setVisible(!texto.isEmpty()); });
    // The click is passed on as a signal and the field is left as it is; the owner has to empty
    // it.
    connect(_limpiar, &QToolButton::clicked, this, &CobroInputEfectivo::limpiar);
    actualizar(0, 0);
}

// Redraws the change box from the title, amount and tone that cajaCambio chooses. A neutral tone
// uses the plain fill, border and text colours; any other tone tints all three.
void CobroInputEfectivo::actualizar(double recibido, double diferencia) {
    const CajaCambio caja = cajaCambio(recibido, diferencia);
    const QColor tono = colorTono(caja.tono);
    cobro::fijarEstilo(_caja,
                       QStringLiteral("#cajaCambio { background: %1; border: 1px solid %2; border-radius: 14px; }")
                           .arg(css(caja.tono == Tono::neutro ? core::brand::neutralFill : suave(tono, 26)),
                                css(caja.tono == Tono::neutro ? core::brand::neutralBorder : suave(tono, 110))));
    _tituloCambio->setText(caja.titulo);
    _montoCambio->setText(caja.monto);
    // This sheet sets no font size on purpose: a size given in a style sheet would win over the
    // setFont call at the end.
    cobro::fijarEstilo(_montoCambio, QStringLiteral("font-weight: bold; color: %1; background: transparent;")
                                         .arg(css(caja.tono == Tono::neutro ? core::brand::text : tono)));
    // The amount shrinks to fit rather than wrap.
    QFont f = _montoCambio->font();
    f.setBold(true);
    int px = 20;
    f.setPixelSize(px);
    // The width is read on this call, so the size suits the layout as it stands now. A box 132
    // wide leaves 110 for the amount, and the text is never fitted to less than 60.
    const int disponible = std::max(60, _caja->width() - 22);
    // Goes down one pixel at a time from 20 and stops at 11 even if the amount is still too wide,
    // so it stays legible.
    while (px > 11 && QFontMetrics(f).horizontalAdvance(caja.monto) > disponible) {
        f.setPixelSize(--px);
    }
    _montoCambio->setFont(f);
}

QString CobroInputEfectivo::tituloCambio() const {
    return _tituloCambio->text();
}

QString CobroInputEfectivo::montoCambio() const {
    return _montoCambio->text();
}

CobroMontosRapidos::CobroMontosRapidos(QWidget* parent) : QWidget(parent) {
    _fila = new QHBoxLayout(this);
    _fila->setContentsMargins(0, 0, 0, 0);
    _fila->setSpacing(8);
    // _total starts at -1, so this call with 0 passes the equality check and fills the row.
    actualizar(0);
}

// Does nothing for an unchanged total, which makes it cheap to call on every refresh.
void CobroMontosRapidos::actualizar(double total) {
    if (total == _total) {
        return;
    }
    _total = total;
    const std::vector<int> montos = montosRapidos(total);
    // Buttons are added when there are too few and are never removed, so the row grows to the
    // longest list seen so far and the existing connections stay valid.
    while (_botones.size() < montos.size()) {
        auto* b = new QPushButton(this);
        b->setMinimumHeight(44);
        b->setCursor(Qt::PointingHandCursor);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        cobro::fijarEstilo(b, estiloBotonContorno());
        // The amount is read from the property at the moment of the click, because the same button
        // carries different amounts as the total changes.
        connect(b, &QPushButton::clicked, this, [this, b] {
            Haptics::selection();
            emit montoElegido(b->property("monto").toString());
        });
        _fila->addWidget(b, 1);
        _botones.push_back(b);
    }
    for (std::size_t i = 0; i < _botones.size(); ++i) {
        QPushButton* b = _botones[i];
        // Surplus buttons are hidden rather than deleted: with four buttons and three amounts, the
        // fourth disappears until a longer list needs it.
        b->setVisible(i < montos.size());
        if (i < montos.size()) {
            const QString n = QString::number(montos[i]);
            b->setText(QLatin1Char('$') + n);
            // The property holds the bare digits and the caption adds the sign, so a button that
            // shows $200 reports 200.
            b->setProperty("monto", n);
        }
    }
}

CobroEfectivoTeclado::CobroEfectivoTeclado(QWidget* parent) : QWidget(parent) {
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(8);
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(this);
        b->setMinimumHeight(48);
        b->setCursor(Qt::PointingHandCursor);
        b->setFocusPolicy(Qt::NoFocus); // keys stay with the checkout dialog
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        cobro::fijarEstilo(b, estiloBotonContorno());
        // The button remembers its position, not its value, so a click reports whatever bill
        // _valores holds there at that moment.
        connect(b, &QPushButton::clicked, this,
                [this, i] { emit denominacionElegida(_valores[static_cast<std::size_t>(i)]); });
        fila->addWidget(b, 1);
        _botones.push_back(b);
    }
    // Has to run before a click is possible, since the handlers above index _valores, which is
    // empty until now.
    actualizar(0);
}

std::vector<double> CobroEfectivoTeclado::getSmartDenominations(double total) {
    return denominacionesInteligentes(total);
}

// Every button takes the value at its own index, so the list of denominations must hold at least
// as many values as the four buttons.
void CobroEfectivoTeclado::actualizar(double total) {
    _valores = getSmartDenominations(total);
    for (std::size_t i = 0; i < _botones.size(); ++i) {
        _botones[i]->setText(etiquetaDenominacion(_valores[i]));
    }
}

} // namespace korvel::ui
