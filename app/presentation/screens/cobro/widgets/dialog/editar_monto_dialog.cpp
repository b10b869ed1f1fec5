/*
 * Asks for an amount in a small editor placed inside a centred bottom sheet. mostrar builds both
 * and returns a future; confirmar and cancelar do not touch the caller but finish the enclosing
 * sheet, whose result is then turned into an optional text. The text is handed back trimmed but
 * not parsed, so its numeric meaning is left to the caller.
 */
#include "app/presentation/screens/cobro/widgets/dialog/editar_monto_dialog.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/filtro_monto.h"
#include "app/presentation/widgets/pos/cobro_estilo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace korvel::ui {

using namespace cobro;

EditarMontoDialog::EditarMontoDialog(const QString& titulo, const QString& inicial, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("EditarMontoDialog"));
    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(24, 22, 24, 18);
    columna->setSpacing(14);
    auto* tituloLabel = etiqueta(titulo, 17, true, core::brand::text, this);
    tituloLabel->setObjectName(QStringLiteral("tituloEditor"));
    columna->addWidget(tituloLabel);
    auto* marco = new QFrame(this);
    marco->setObjectName(QStringLiteral("marcoEditor"));
    cobro::fijarEstilo(
        marco, theme::hoja("#marcoEditor { background: @superficie; border: 2px solid %1; border-radius: 14px; }")
                   .arg(css(core::brand::primary)));
    auto* fila = new QHBoxLayout(marco);
    fila->setContentsMargins(12, 0, 12, 0);
    fila->addWidget(etiqueta(QStringLiteral("$ "), 22, true, core::brand::text, marco));
    _campo = new CampoMonto(marco);
    _campo->setComa(ComaMonto::rechazada);
    _campo->setObjectName(QStringLiteral("campoEditorMonto"));
    _campo->setPlaceholderText(QStringLiteral("0.00"));
    _campo->setText(inicial);
    _campo->setMinimumHeight(52);
    cobro::fijarEstilo(_campo, QStringLiteral("QLineEdit { border: none; background: transparent; font-size: 24px; "
                                              "font-weight: bold; padding: 0; }"));
    fila->addWidget(_campo, 1);
    columna->addWidget(marco);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("cancelarEditor"));
    cancelar->setCursor(Qt::PointingHandCursor);
    cobro::fijarEstilo(cancelar, QStringLiteral("QPushButton { background: transparent; border: none; color: %1; "
                                                "font-size: 14px; font-weight: bold; padding: 12px 16px; }")
                                     .arg(css(core::brand::textSecondary)));
    auto* aceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    aceptar->setObjectName(QStringLiteral("aceptarEditor"));
    aceptar->setCursor(Qt::PointingHandCursor);
    theme::aplicarEstilo(aceptar, theme::Estilo::botonPrimario);
    botones->addWidget(cancelar);
    botones->addWidget(aceptar);
    columna->addLayout(botones);
    connect(cancelar, &QPushButton::clicked, this, &EditarMontoDialog::cancelar);
    // clicked carries a bool, so the lambda drops it and calls confirmar without an argument,
    // which makes it read the field. Enter in the field takes the same path.
    connect(aceptar, &QPushButton::clicked, this, [this] { confirmar(); });
    connect(_campo, &QLineEdit::returnPressed, this, [this] { confirmar(); });
}

// A text passed in takes precedence over the field's content. Surrounding spaces are removed, so "
// 150 " is returned as "150", and an empty field is returned as an empty string, which is not the
// same as cancelling. Outside a sheet the call has no effect.
void EditarMontoDialog::confirmar(const std::optional<QString>& texto) {
    if (BottomSheet* hoja = BottomSheet::of(this)) {
        hoja->finish(texto.value_or(_campo->text()).trimmed());
    }
}

// Finishes the sheet without a value, which is how the caller can tell it from an accepted text.
void EditarMontoDialog::cancelar() {
    if (BottomSheet* hoja = BottomSheet::of(this)) {
        hoja->finish();
    }
}

QFuture<std::optional<QString>> EditarMontoDialog::mostrar(QWidget* anchor, const QString& titulo,
                                                           const QString& inicial) {
    // Created without a parent because the sheet receives it as its content.
    auto* editor = new EditarMontoDialog(titulo, inicial);
    BottomSheet::Options opciones;
    opciones.placement = BottomSheet::Placement::centre;
    opciones.maxWidth = 420;
    BottomSheet* hoja = BottomSheet::show(anchor, editor, opciones);
    // Marks this sheet so that abierto can tell it from other bottom sheets in the same window.
    hoja->setProperty("editarMonto", true);
    editor->campo()->setFocus(Qt::PopupFocusReason);
    // With the old amount selected, the first key replaces it: typing 2 over "150" leaves "2", not
    // "1502".
    editor->campo()->selectAll();
    // Validity, not emptiness, separates the outcomes: an invalid variant becomes nullopt, while a
    // variant holding an empty string is still valid and passes through as an empty text.
    return hoja->result().then([](const QVariant& v) -> std::optional<QString> {
        if (!v.isValid()) {
            return std::nullopt;
        }
        return v.toString();
    });
}

// Searches the anchor's whole window, so the anchor need not be the widget that opened the editor.
// Sheets without the mark, or no longer visible, are skipped.
BottomSheet* EditarMontoDialog::abierto(QWidget* anchor) {
    if (anchor == nullptr) {
        return nullptr;
    }
    for (auto* hoja : anchor->window()->findChildren<BottomSheet*>()) {
        if (hoja->property("editarMonto").toBool() && hoja->isVisible()) {
            return hoja;
        }
    }
    return nullptr;
}

// Waits for the next pass of the event loop, so the closing sheet can finish its own focus changes
// before the target takes the focus. The target may be deleted or hidden by then, so both are
// checked when the timer fires.
void devolverFocoTrasCerrar(QWidget* destino) {
    QTimer::singleShot(0, destino, [d = QPointer<QWidget>(destino)] {
        if (d && d->isVisible()) {
            d->activateWindow();
            d->setFocus(Qt::OtherFocusReason);
        }
    });
}

} // namespace korvel::ui
