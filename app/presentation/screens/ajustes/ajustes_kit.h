#pragma once

#include "app/core/theme/material_icon.h"

#include <QColor>
#include <QString>

class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace korvel::ui {

class ToggleSwitch;

// The pieces the settings screens are made of: upper-case section headings, white cards holding rows, rows
// that open a screen and rows with a switch.

// A section heading ("PANTALLA Y VISUALIZACIÓN"); the text is shown upper-cased.
QLabel* encabezadoAjustes(const QString& texto);

// A card: a white rounded surface whose layout stacks its rows.
struct TarjetaAjustes {
    QWidget* raiz;
    QVBoxLayout* filas;

    explicit TarjetaAjustes(const QString& nombre);
};

// A row that opens something: icon, title, subtitle and a chevron.
QPushButton* filaNavegacionAjustes(const QString& nombre, core::MaterialIcon icono, const QString& titulo,
                                   const QString& subtitulo);

// A row with a switch at its end; the whole row is the switch's label.
struct FilaInterruptor {
    QWidget* raiz;
    ToggleSwitch* interruptor;
    QLabel* subtitulo;

    FilaInterruptor(const QString& nombre, core::MaterialIcon icono, const QString& titulo, const QString& texto);
};

// Title and subtitle stacked, for rows built by hand.
QVBoxLayout* textosFila(const QString& titulo, const QString& subtitulo, const QColor& colorTitulo,
                        QLabel** subtituloCreado = nullptr);

} // namespace korvel::ui
