#pragma once

#include "app/core/theme/material_icon.h"

#include <QColor>
#include <QString>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

namespace korvel::ui {
class RuedaCarga;
}

namespace korvel::ui::erp {

// What the reminder form and the postpone dialog share: the header, the captions and the two buttons at the
// bottom right with their saving state.

// The icon tile, the title with its line under it, and a close mark at the right.
QHBoxLayout* cabeceraDialogoRecordatorio(core::MaterialIcon icono, const QColor& color, const QString& titulo,
                                         const QString& subtitulo, QToolButton** cerrar);
// A field's caption in small bold capitals.
QLabel* rotuloRecordatorio(const QString& texto);

// "Cancelar" and the main button with a check icon (and a spinner shown while saving), right-aligned.
struct BotonesDialogoRecordatorio {
    QHBoxLayout* fila = nullptr;
    QPushButton* cancelar = nullptr;
    QPushButton* principal = nullptr;
    RuedaCarga* rueda = nullptr;
    QString textoPrincipal;

    // While saving both are disabled and the main button reads "Guardando..." beside the spinner.
    void ponerGuardando(bool si) const;
};
BotonesDialogoRecordatorio botonesDialogoRecordatorio(const QString& textoPrincipal, const QString& nombrePrincipal);

// The style the two dialogs add to the console's sheet.
QString hojaDialogoRecordatorio();

} // namespace korvel::ui::erp
