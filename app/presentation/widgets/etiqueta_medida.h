#pragma once

#include <QFont>
#include <QLabel>
#include <QMargins>
#include <QSize>
#include <QString>

#include <array>
#include <utility>

namespace korvel::ui {

// A QLabel that keeps its measured sizes while what they depend on stays the same. QLabel forgets them on
// every font or contents change a polish or a new parent brings, and each new measure lays the text out again (shaping
// it with HarfBuzz): a screen built under style sheets measured its labels over a hundred times before its first frame.
// Measures are redone whenever the text, font, margins, indent, alignment, wrapping or size policy changed (what QLabel
// itself re-measures on), so they are always QLabel's own.
class EtiquetaMedida : public QLabel {
public:
    explicit EtiquetaMedida(const QString& texto = {}, QWidget* parent = nullptr) : QLabel(texto, parent) {}

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int ancho) const override;

private:
    struct Clave {
        QString texto;
        QFont fuente;
        QMargins margenes;
        int marco = 0;
        QSize maxima;
        int margen = 0;
        int sangria = 0;
        int alineacion = 0;
        bool ajuste = false;
        int formato = 0;
        QSizePolicy politica;
        qint64 imagen = 0;

        bool operator==(const Clave& otra) const;
    };
    // The current key; when it differs from the one measured, every kept measure is dropped.
    void comprobarClave() const;

    mutable Clave _clave;
    mutable bool _medida = false;
    mutable QSize _sugerida;
    mutable QSize _minima;
    mutable bool _conSugeridas = false;
    // A few widths and their heights: layouts ask the same two or three widths over and over.
    mutable std::array<std::pair<int, int>, 4> _altos{};
    mutable int _siguienteAlto = 0;
};

} // namespace korvel::ui
