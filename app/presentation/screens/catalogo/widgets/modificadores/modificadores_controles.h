#pragma once

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/presentation/screens/catalogo/widgets/modificadores/modificadores_engine.h"

#include <QAbstractButton>
#include <QFrame>
#include <QGradientStops>
#include <QLabel>
#include <QPointer>

#include <optional>
#include <vector>

class QGridLayout;
class QVariantAnimation;

namespace korvel::ui {

class CatalogoProvider;
class FlowLayout;

// The pieces both faces of the modifier dialog are built from. None of them holds a rule: each draws what it
// is given (mostly a ModificadoresEngine) and reports taps by signal.

// A small rounded pill of text (an extra price, "Agotado", a group's "listo"), painted: no style sheet per pill.
class Pildora : public QWidget {
    Q_OBJECT
public:
    explicit Pildora(double px, QWidget* parent = nullptr);
    void set(const QString& texto, const QColor& color, const QColor& fondo,
             std::optional<core::MaterialIcon> icono = std::nullopt);
    const QString& texto() const { return _texto; }
    const QColor& color() const { return _color; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont _fuente;
    QString _texto;
    QColor _color;
    QColor _fondo;
    std::optional<core::MaterialIcon> _icono;
};

// One line of text cut with an ellipsis at its width (the confirm control's label).
class TextoElidido : public QWidget {
    Q_OBJECT
public:
    explicit TextoElidido(QWidget* parent = nullptr);
    void setTexto(const QString& texto, const QColor& color);
    const QString& texto() const { return _texto; }
    QSize minimumSizeHint() const override { return {40, fontMetrics().height()}; }
    QSize sizeHint() const override { return {fontMetrics().horizontalAdvance(_texto), fontMetrics().height()}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _texto;
    QColor _color;
};

// A round or rounded-square step button: minus and plus of options and quantities. A tap on an enabled one
// gives a light pulse first (where the caller asks for it).
class BotonPaso : public QAbstractButton {
    Q_OBJECT
public:
    enum class Estilo {
        relleno,  // the option's plus: solid blue
        contorno, // the option's minus: blue tint and border
        circulo,  // quantity steppers: light blue circle
    };
    BotonPaso(core::MaterialIcon icono, Estilo estilo, int lado, int icono_px, bool pulso, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    core::MaterialIcon _icono;
    Estilo _estilo;
    int _iconoPx;
};

// The radio mark or check box at the end of an option tile; the radio turns once when it changes.
class MarcaOpcion : public QWidget {
    Q_OBJECT
public:
    MarcaOpcion(bool radio, QWidget* parent = nullptr);
    void setMarcada(bool marcada);
    bool marcada() const { return _marcada; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool _radio;
    bool _marcada = false;
    double _giro = 0;
    QVariantAnimation* _animacion = nullptr;
};

// One option of a group: name, "Agotado", "+$12" and a trailing step pair, radio or check. A sold-out tile is
// faded and ignores every touch.
class ModificadorOpcionTile : public QWidget {
    Q_OBJECT
public:
    ModificadorOpcionTile(const domain::OpcionPersonalizacion& opcion, bool repeticion, bool unica,
                          QWidget* parent = nullptr);

    // `ajustada` carries the extra price in force.
    void actualizar(const domain::OpcionPersonalizacion& ajustada, int conteo, bool puedeAgregar);

    const QString& idOpcion() const { return _idOpcion; }
    bool disponible() const { return _disponible; }
    int conteo() const { return _conteo; }
    Pildora* precio() const { return _precio; }
    Pildora* agotado() const { return _agotado; }
    BotonPaso* botonMenos() const { return _menos; }
    BotonPaso* botonMas() const { return _mas; }
    QLabel* conteoLabel() const { return _conteoLabel; }
    MarcaOpcion* marca() const { return _marca; }

signals:
    void tocada();
    void incrementar();
    void decrementar();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString _idOpcion;
    bool _disponible;
    int _conteo = 0;
    bool _pintado = false;
    TextoElidido* _nombre = nullptr;
    QString _nombreTexto;
    Pildora* _agotado = nullptr;
    Pildora* _precio = nullptr;
    BotonPaso* _menos = nullptr;
    BotonPaso* _mas = nullptr;
    QLabel* _conteoLabel = nullptr;
    MarcaOpcion* _marca = nullptr;
};

// A modifier group: title, rule text, required pill and one tile per option. On the counter it is a card
// (red, thicker border once a confirm was refused) that lays its tiles in two columns above 520 wide with
// more than 2 options; on the phone a plain block with a divider and one column.
class GrupoModificadoresView : public QFrame {
    Q_OBJECT
public:
    GrupoModificadoresView(const ModificadoresEngine& engine, const domain::GrupoPersonalizacion& grupo,
                           QWidget* parent = nullptr);

    void actualizar(const ModificadoresEngine& engine);

    const QString& idGrupo() const { return _idGrupo; }
    const std::vector<ModificadorOpcionTile*>& tiles() const { return _tiles; }
    ModificadorOpcionTile* tile(const QString& idOpcion) const;
    QLabel* titulo() const { return _titulo; }
    QLabel* subtitulo() const { return _subtitulo; }
    Pildora* pildora() const { return _pildora; }
    int columnas() const { return _columnas; }
    bool bordeRojo() const { return _bordeRojo; }

signals:
    void toggle(const QString& idOpcion);
    void incrementar(const QString& idOpcion);
    void decrementar(const QString& idOpcion);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void _colocarTiles();

    QString _idGrupo;
    ModificadoresEngine::Forma _forma;
    QLabel* _titulo = nullptr;
    QLabel* _subtitulo = nullptr;
    Pildora* _pildora = nullptr;
    QGridLayout* _rejilla = nullptr;
    std::vector<ModificadorOpcionTile*> _tiles;
    int _columnas = 0;
    bool _bordeRojo = false;
};

// A presentation chip: its name and price in whole pesos; on the phone also a stock badge under stock control.
// A sold-out chip is disabled.
class ChipVariante : public QAbstractButton {
    Q_OBJECT
public:
    ChipVariante(const domain::ProductoVariante& variante, ModificadoresEngine::Forma forma, QWidget* parent = nullptr);
    // `stock` only when the product controls stock.
    void actualizar(bool elegido, bool agotado, double precio, std::optional<int> stock);
    const QString& idVariante() const { return _id; }
    bool elegido() const { return _elegido; }
    // "Agotado", "3 disp.", "12" or empty.
    const QString& insignia() const { return _insignia; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _id;
    QString _nombre;
    ModificadoresEngine::Forma _forma;
    bool _elegido = false;
    bool _agotado = false;
    QString _precio;
    QString _insignia;
    QColor _colorInsignia;
};

// "PAQUETES" and one chip per package: name and "6 pz · $90".
class PaquetesSelector : public QWidget {
    Q_OBJECT
public:
    PaquetesSelector(const std::vector<domain::ProductoPaquete>& paquetes, QWidget* parent = nullptr);
    void actualizar(const std::optional<domain::ProductoPaquete>& seleccionado,
                    const std::optional<domain::ProductoVariante>& variante, double precioBase);
    QAbstractButton* chip(const QString& idPaquete) const;

signals:
    void seleccionado(const QString& idPaquete);

private:
    std::vector<domain::ProductoPaquete> _paquetes;
    std::vector<QAbstractButton*> _chips;
};

// The product's photo with a zoom badge (a tap opens the zoom), or a gradient tile with its initials.
class ModificadorProductoThumb : public QWidget {
    Q_OBJECT
public:
    ModificadorProductoThumb(const QString& nombre, const std::optional<QString>& imagenUrl, int lado, double radio,
                             const QGradientStops& gradiente, double letra, QWidget* parent = nullptr);
    bool ampliable() const { return !_url.isEmpty(); }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString _nombre;
    QString _url;
};

// The category's name in its colour, or a grey "Sin categoría"; nothing without a catalogue.
class ModificadorCategoriaBadge : public QLabel {
    Q_OBJECT
public:
    ModificadorCategoriaBadge(CatalogoProvider* catalogo, const std::optional<QString>& idCategoria,
                              QWidget* parent = nullptr);
};

// "Cantidad", the stock line, minus, the quantity and plus. The phone writes "Sin stock disponible" for 0.
class SelectorCantidad : public QWidget {
    Q_OBJECT
public:
    SelectorCantidad(ModificadoresEngine::Forma forma, QWidget* parent = nullptr);
    void actualizar(int cantidad, int maximo, std::optional<int> stock);
    BotonPaso* menos() const { return _menos; }
    BotonPaso* mas() const { return _mas; }
    QLabel* cantidad() const { return _cantidad; }
    QLabel* stock() const { return _stock; }

signals:
    void incrementar();
    void decrementar();

private:
    ModificadoresEngine::Forma _forma;
    QLabel* _stock = nullptr;
    QLabel* _cantidad = nullptr;
    BotonPaso* _menos = nullptr;
    BotonPaso* _mas = nullptr;
};

// A small spaced grey caption, with a red " *" when required.
QLabel* seccionLabel(const QString& texto, bool requerido, QWidget* parent = nullptr);

// The product photo large, zoomable from 1x to 4x with panning, over a dark barrier; closes on its button,
// Escape or a tap beside the image. Opened with open(): returns at once.
QDialog* mostrarImagenProductoAmpliada(QWidget* parent, const QString& url, const QString& nombre);

// A label in an Inter size, weight and colour. Colours go through the palette: a style sheet per label would
// restyle it on every tap.
QLabel* etiqueta(const QString& texto, double px, core::FontWeight peso, const QColor& color,
                 QWidget* parent = nullptr);
void colorear(QWidget* widget, const QColor& color);
// A colour as style-sheet text ("rgba(30,64,175,255)").
QString css(const QColor& color);

} // namespace korvel::ui
