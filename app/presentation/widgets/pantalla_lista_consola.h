#pragma once

#include "app/core/theme/material_icon.h"
#include "app/presentation/widgets/estados_lista.h"

#include <QColor>
#include <QMargins>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QAbstractItemDelegate;
class QBoxLayout;
class QAbstractItemModel;
class QListView;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace korvel::ui {

class RuedaCarga;

// The shape of a list screen of the console: a bar on top; under it a column, centred and at most
// kAnchoMaximo wide once the screen is kAnchoCentrado wide, that holds the screen's own rows (figures,
// search, chips) and then one of its states (loading, empty, error, the card list); a floating action at
// the bottom right. The screen gives its bar, rows, pages, model, delegate and action, and says what
// reloading means; the scaffold shows the states, reloads on the first show and on a pull, and places
// the action. A screen whose column scrolls as one page (`FormaPagina`) has its states as rows of that page.
class PantallaListaConsola : public QWidget {
    Q_OBJECT
public:
    using Estado = EstadosLista::Estado;

    static constexpr int kAnchoCentrado = 750;
    static constexpr int kAnchoMaximo = 720;
    // The floating button stands this far in from the bottom right corner.
    static constexpr int kMargenBotonFlotante = 24;
    // How far a list scrolls past its last card, so the tallest floating button (56 px high, kMargenBotonFlotante
    // in) never hides it.
    static constexpr int kHolguraBotonFlotante = 80;

    Estado estado() const { return _estados.estado(); }
    // The body now shown: "cargando", "vacio", "lista" or "error".
    QString cuerpoVisible() const { return _estados.cuerpoVisible(); }
    QListView* lista() const { return _lista; }
    QWidget* botonFlotante() const { return _flotante; }

protected:
    // `margenArriba` and `espacio` set the column's top margin and the space between its rows.
    explicit PantallaListaConsola(const QString& nombre, int margenArriba, int espacio, QWidget* parent = nullptr);

    // The column scrolls with the whole screen, its scroll bar along the screen's edge (a page of cards of varied
    // shapes, a week's table): each state is a row of the page, the one shown at its own height.
    struct FormaPagina {
        QMargins margenes;        // around the column, inside the page
        QMargins margenesColumna; // around the rows, inside the column
        int espacio = 0;
    };
    PantallaListaConsola(const QString& nombre, FormaPagina forma, QWidget* parent = nullptr);

    // What a reload does: the reload button, a pull on the list, F5 (recargarConF5) and the first show call it.
    virtual void recargar() = 0;
    // What a show loads (the first one unless setCargaEnCadaMuestra): a reload unless the screen says otherwise.
    virtual void alMostrarse() { recargar(); }
    // Loads on every show the program makes (a tab shown again), a turn later and only while still shown.
    void setCargaEnCadaMuestra(bool si) { _cargaEnCadaMuestra = si; }
    // The first load waits for the screen to be still shown a turn after its first show, unless told otherwise.
    void setPrimeraCargaOculta(bool si) { _primeraCargaOculta = si; }
    // F5 anywhere on the screen reloads.
    void recargarConF5();
    // `alCambiar` of this screen runs each time `holder` notifies (nothing without a holder).
    template <typename Pantalla, typename Holder>
    void seguir(Holder* holder, void (Pantalla::*alCambiar)()) {
        if (holder != nullptr) {
            connect(holder, &Holder::changed, static_cast<Pantalla*>(this), alCambiar);
        }
    }
    // As seguir, and `alCambiar` runs once now, holder or not.
    template <typename Pantalla, typename Holder>
    void seguirDesdeYa(Holder* holder, void (Pantalla::*alCambiar)()) {
        seguir(holder, alCambiar);
        (static_cast<Pantalla*>(this)->*alCambiar)();
    }
    // The bar's reload: `boton` (a click reloads), then a spinner named `nombreRueda` that takes its place while a
    // load runs (mostrarRecargando).
    void ponerRecarga(QBoxLayout* fila, QAbstractButton* boton, const QString& nombreRueda);
    void mostrarRecargando(bool cargando);

    void setBarra(QWidget* barra);
    // The column is at most `maximo` wide once the screen is `desde` wide (kAnchoMaximo from kAnchoCentrado unless
    // told otherwise).
    void setAnchoColumna(int maximo, int desde);
    // A row as wide as the screen under the bar and the rows put there before (a filter bar, tabs).
    void ponerFranja(QWidget* franja);
    // The screen's rows above the states.
    QVBoxLayout* columna() const { return _columna; }
    // The scrolling page of a FormaPagina screen (null otherwise).
    QScrollArea* pagina() const { return _pagina; }

    struct OpcionesLista {
        bool tirarParaRecargar = true;
        bool alturasIguales = false;
        // Takes the keyboard's focus (a key on the current card acts on it).
        bool enfocable = false;
        // How far the list scrolls past its last card (a list under no floating button needs none).
        int holgura = kHolguraBotonFlotante;
    };
    // The card list under the rows (ends the column): no selection, no focus unless asked, per-pixel scrolling, room
    // past the last card for the floating button.
    QListView* ponerLista(const QString& nombre, QAbstractItemModel* modelo, QAbstractItemDelegate* delegado,
                          OpcionesLista opciones);
    QListView* ponerLista(const QString& nombre, QAbstractItemModel* modelo, QAbstractItemDelegate* delegado) {
        return ponerLista(nombre, modelo, delegado, OpcionesLista{});
    }
    // A body of the screen's own in place of the card list (ends the column), for a screen whose content is not one
    // card list (a grid in tabs, two lists under their own tabs, each with its EstadosLista).
    void ponerCuerpo(QWidget* cuerpo);
    // The page of a state (after ponerLista, or a row of a FormaPagina screen, where the list's page is the screen's
    // own and may be rebuilt; null takes a page away).
    void setPagina(Estado estado, QWidget* pagina);
    // A spinner of `color`, `lado` wide, in the middle of the loading page.
    void setPaginaCargando(const QColor& color, int lado);
    // Shows the list when it has rows, else the loading page while the first load runs, else the empty page.
    void mostrarFilas(bool hayFilas, bool cargandoSinDatos);
    void mostrar(Estado estado);
    // A widget that is a child of this screen; kept at the bottom right.
    void setBotonFlotante(QWidget* boton);
    // The floating action, named `nombre`, a click on it runs `alPulsar`: a round 56 px "+" with `ayuda` as its
    // tooltip, or a pill that shows `texto` after `icono` (`ladoIcono` px), both in the inverse text colour.
    QToolButton* ponerBotonRedondo(const QString& nombre, const QString& ayuda, std::function<void()> alPulsar);
    QPushButton* ponerBotonConTexto(const QString& nombre, const QString& texto, core::MaterialIcon icono,
                                    int ladoIcono, std::function<void()> alPulsar);

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void montar(const QString& nombre);
    void colocarBotonFlotante();

    bool _iniciado = false;
    bool _primeraCargaOculta = false;
    bool _cargaEnCadaMuestra = false;
    QVBoxLayout* _raiz = nullptr;
    int _filasArriba = 0;
    int _anchoMaximo = kAnchoMaximo;
    int _anchoDesde = kAnchoCentrado;
    QWidget* _cuerpo = nullptr;
    QVBoxLayout* _columna = nullptr;
    QScrollArea* _pagina = nullptr;
    EstadosLista _estados;
    QListView* _lista = nullptr;
    QWidget* _flotante = nullptr;
    QAbstractButton* _recarga = nullptr;
    RuedaCarga* _ruedaRecarga = nullptr;
};

// A console list screen whose card list shows `Modelo`'s rows painted by `Delegado`, both made by ponerRegistros as
// children of the screen.
template <typename Modelo, typename Delegado>
class PantallaRegistrosConsola : public PantallaListaConsola {
public:
    Modelo* modelo() const { return _modelo; }

protected:
    using PantallaListaConsola::PantallaListaConsola;

    QListView* ponerRegistros(const QString& nombre, OpcionesLista opciones = {}) {
        _modelo = new Modelo(this);
        _delegado = new Delegado(this);
        return ponerLista(nombre, _modelo, _delegado, opciones);
    }

    Modelo* _modelo = nullptr;
    Delegado* _delegado = nullptr;
};

} // namespace korvel::ui
