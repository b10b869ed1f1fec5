/*
 * Shows the amount entry for a product sold by weight or volume as three mode tabs, one text
 * field, four shortcut pills and a summary line. User input goes first into the GranelConverter
 * held in _modelo; refrescar then redraws the tabs, suffix, pills and summary from it, and
 * reportar emits the resulting base. Widgets keep no amount of their own, so a new control should
 * change the model first and redraw afterwards. The first report waits until the panel has been
 * shown, which gives the owner time to connect to baseCambiada.
 */
#include "app/presentation/screens/catalogo/widgets/modificadores/granel_converter_panel.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/widgets/filtro_monto.h"

#include <climits>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace korvel::ui {

namespace {

using Modo = GranelConverter::Modo;

// Writes the colour as #AARRGGBB so its transparency survives in the style sheet: an alpha of 28
// becomes the leading "1c".
QString hex(const QColor& color) {
    return color.name(QColor::HexArgb);
}

// theme::hoja gets the sheet with %1 and %2 still in it; the two colours are filled in on its
// result.
QString estiloPestana() {
    return theme::hoja("QPushButton { border: none; border-radius: 8px; padding: 8px 12px; font-weight: 600;"
                       " color: %1; background: transparent; }"
                       "QPushButton:checked { color: @textoInverso; background: %2; }")
        .arg(hex(core::brand::textSecondary), hex(core::brand::primaryLight));
}

QString estiloAtajo(bool activo) {
    QColor fondo = core::brand::primaryLight;
    fondo.setAlpha(28);
    return activo ? QStringLiteral("QPushButton { border: 2px solid %1; border-radius: 16px; padding: 6px;"
                                   " background: %2; color: %1; font-weight: 700; }")
                        .arg(hex(core::brand::primaryLight), hex(fondo))
                  : theme::hoja("QPushButton { border: 1px solid %1; border-radius: 16px; padding: 6px;"
                                " background: @superficie; color: %2; }")
                        .arg(hex(core::brand::textHint), hex(core::brand::text));
}

} // namespace

GranelConverterPanel::GranelConverterPanel(double precioUnitario, const QString& unidadMedida, double baseInicial,
                                           QWidget* parent)
    : QWidget(parent), _modelo(precioUnitario, unidadMedida, baseInicial) {
    setObjectName(QStringLiteral("granelConverterPanel"));
    setAttribute(Qt::WA_StyledBackground);
    // The object name in the selector keeps this background off the child widgets, and
    // WA_StyledBackground is what makes a plain QWidget subclass paint it at all.
    setStyleSheet(QStringLiteral("#granelConverterPanel { background: %1; border-radius: 14px; }")
                      .arg(hex(core::brand::pageBackground)));
    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(12, 12, 12, 12);
    columna->setSpacing(10);

    auto* fila = new QHBoxLayout;
    // The index doubles as the Modo value, 0 to 2, and refrescar compares against the same number,
    // so the tab order must follow the enum.
    for (int i = 0; i < 3; ++i) {
        const auto modo = static_cast<Modo>(i);
        auto* pestana = new QPushButton(_modelo.textoPestana(modo), this);
        pestana->setCheckable(true);
        pestana->setStyleSheet(estiloPestana());
        pestana->setMinimumHeight(44);
        connect(pestana, &QPushButton::clicked, this, [this, modo] { cambiarModo(modo); });
        fila->addWidget(pestana);
        _pestanas[static_cast<size_t>(i)] = pestana;
    }
    columna->addLayout(fila);

    auto* entrada = new QHBoxLayout;
    _prefijo = new QLabel(QStringLiteral("$"), this);
    // Grams, kilos or pesos: any decimals, a comma read as the point.
    auto* campo = new CampoMonto(this, INT_MAX);
    campo->setComa(ComaMonto::puntoDecimal);
    _campo = campo;
    _campo->setPlaceholderText(QStringLiteral("0.00"));
    _campo->setAlignment(Qt::AlignRight);
    QFont grande = _campo->font();
    grande.setPointSizeF(grande.pointSizeF() * 1.8);
    grande.setBold(true);
    _campo->setFont(grande);
    _prefijo->setFont(grande);
    _sufijo = new QLabel(this);
    // Reserves the width of "MXN" plus 8 pixels, so a narrower suffix does not resize the field
    // when the mode changes.
    _sufijo->setMinimumWidth(_sufijo->fontMetrics().horizontalAdvance(QStringLiteral("MXN")) + 8);
    _campo->setMinimumWidth(80);
    entrada->addWidget(_prefijo);
    entrada->addWidget(_campo, 1);
    entrada->addWidget(_sufijo);
    columna->addLayout(entrada);
    // textEdited fires for typing but not for setText, so the writes made from code below do not
    // come back through alEditar.
    connect(_campo, &QLineEdit::textEdited, this, &GranelConverterPanel::alEditar);

    auto* atajos = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        auto* atajo = new QPushButton(this);
        atajo->setMinimumHeight(44);
        // Captures the position, not the shortcut itself, because what a pill stands for is read
        // again from the model at each click.
        connect(atajo, &QPushButton::clicked, this, [this, i] { seleccionarAtajo(i); });
        atajos->addWidget(atajo, 1);
        _atajos[static_cast<size_t>(i)] = atajo;
    }
    columna->addLayout(atajos);

    _resumen = new QLabel(this);
    _resumen->setAlignment(Qt::AlignCenter);
    _resumen->setMinimumHeight(32);
    columna->addWidget(_resumen);

    // The pills, suffix and summary are still blank here; refrescar gives them their first
    // content, so it has to run after every widget exists.
    _campo->setText(_modelo.texto());
    refrescar();
}

// Reports on the first show; hiding and showing the panel again leaves _mostrado true and sends
// nothing.
void GranelConverterPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!_mostrado) {
        _mostrado = true;
        // After the first frame, and only while the panel is still there.
        QTimer::singleShot(0, this, &GranelConverterPanel::reportar);
    }
}

void GranelConverterPanel::setPrecioUnitario(double precio) {
    if (_modelo.setPrecioUnitario(precio)) {
        refrescar();
        // Deferred to the event loop, so listeners of baseCambiada run after the caller of this
        // setter has returned.
        QTimer::singleShot(0, this, &GranelConverterPanel::reportar);
    }
}

void GranelConverterPanel::cambiarModo(Modo modo) {
    if (_modelo.cambiarModo(modo)) {
        _campo->setText(_modelo.texto());
        seleccionarTodo();
        reportar();
    }
    // Runs even when the mode stayed the same: the click has already toggled the checkable tab,
    // and without this the current tab would end up unchecked.
    refrescar();
}

// The list is rebuilt for the current mode in the order refrescar used for the labels, so the
// index picks the pill the user saw.
void GranelConverterPanel::seleccionarAtajo(int indice) {
    const auto atajos = _modelo.atajos();
    _modelo.seleccionarAtajo(atajos[static_cast<size_t>(indice)]);
    _campo->setText(_modelo.texto());
    seleccionarTodo();
    refrescar();
    reportar();
}

void GranelConverterPanel::alEditar(const QString& texto) {
    _modelo.setTexto(texto);
    // Written back only when the filter dropped something, such as "1.2.3" cut to "1.2", because
    // setText moves the cursor to the end and would disturb editing in the middle.
    if (_campo->text() != _modelo.texto()) {
        _campo->setText(_modelo.texto());
    }
    refrescar();
    reportar();
}

// Safe to repeat: setChecked does not emit clicked, so redrawing the tabs does not start another
// mode change.
void GranelConverterPanel::refrescar() {
    for (int i = 0; i < 3; ++i) {
        _pestanas[static_cast<size_t>(i)]->setChecked(static_cast<int>(_modelo.modo()) == i);
    }
    _prefijo->setVisible(_modelo.modo() == Modo::precio);
    _sufijo->setText(_modelo.sufijo());
    const bool valida = _modelo.baseCalculada() > 0;
    _campo->setStyleSheet(
        theme::hoja("QLineEdit { border: %1px solid %2; border-radius: 10px; padding: 6px 10px;"
                    " background: @superficie; color: %3; }")
            .arg(valida ? 2 : 1)
            .arg(hex(valida ? core::brand::primaryLight : core::brand::textHint), hex(core::brand::text)));
    const auto atajos = _modelo.atajos();
    // Needs at least as many shortcuts from the model as there are pills, since both are read with
    // the same index.
    for (size_t i = 0; i < _atajos.size(); ++i) {
        _atajos[i]->setText(atajos[i].etiqueta);
        _atajos[i]->setStyleSheet(estiloAtajo(_modelo.atajoActivo(atajos[i])));
    }
    QColor banda = core::brand::primaryLight;
    // An invalid entry makes the band fully transparent instead of hiding the label, so the layout
    // keeps its height.
    banda.setAlpha(valida ? 28 : 0);
    _resumen->setText(_modelo.resumen());
    _resumen->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 8px; padding: 4px; }")
                                .arg(hex(valida ? core::brand::primary : core::brand::textSecondary), hex(banda)));
}

// Also sends 0 when the entry is empty or unreadable, so a listener learns that the amount stopped
// being usable.
void GranelConverterPanel::reportar() {
    emit baseCambiada(_modelo.baseCalculada());
}

void GranelConverterPanel::seleccionarTodo() {
    _campo->setFocus();
    QPointer<QLineEdit> campo(_campo);
    // Selecting waits for the next turn of the event loop, after the current click and focus
    // change are done; the QPointer covers a field deleted in between.
    QTimer::singleShot(0, this, [campo] {
        if (campo && !campo->text().isEmpty()) {
            campo->selectAll();
        }
    });
}

} // namespace korvel::ui
