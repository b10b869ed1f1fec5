#pragma once

#include <QString>

#include <string_view>

class QWidget;

namespace korvel::theme {

// The shapes that recur across screens. The application's style sheet gives each its look through the
// property selector [estilo="<name>"]; a widget takes one with aplicarEstilo.
#define KORVEL_THEME_ESTILOS(X)                                                                                        \
    X(tarjeta)                                                                                                         \
    X(chip)                                                                                                            \
    X(chipSeleccionado)                                                                                                \
    X(botonPrimario)                                                                                                   \
    X(botonSecundario)                                                                                                 \
    X(botonPeligro)                                                                                                    \
    X(botonDiscreto)                                                                                                   \
    X(barraCabecera)                                                                                                   \
    X(avisoInfo)                                                                                                       \
    X(avisoAdvertencia)                                                                                                \
    X(avisoError)                                                                                                      \
    X(filaLista)                                                                                                       \
    X(insignia)                                                                                                        \
    X(campo)

enum class Estilo : int {
#define KORVEL_THEME_ESTILO_ENUM(nombre) nombre,
    KORVEL_THEME_ESTILOS(KORVEL_THEME_ESTILO_ENUM)
#undef KORVEL_THEME_ESTILO_ENUM
};

std::string_view nombreDe(Estilo estilo);

// Sets the widget's style and repolishes it, so a change after it was shown takes effect too.
void aplicarEstilo(QWidget* widget, Estilo estilo);

// Thin scroll bars whose handle has the colour `asa`, and `asaEncima` under the pointer.
QString hojaBarrasDesplazamiento(const QString& asa, const QString& asaEncima);

// The one application style sheet, generated from the roles: fields, the named styles and thin scroll bars.
QString hojaAplicacion();

} // namespace korvel::theme
