#pragma once

#include <QColor>
#include <QWidget>

class QAbstractItemDelegate;
class QAbstractItemModel;
class QListView;
class QStackedWidget;
class QVBoxLayout;

namespace korvel::ui {

// The shape of a list screen of the console: a bar on top; under it a column, centred and at most
// kAnchoMaximo wide once the screen is kAnchoCentrado wide, that holds the screen's own rows (figures,
// search, chips) and then one of its states (loading, empty, error, the card list); a floating action at
// the bottom right. The screen gives its bar, rows, pages, model, delegate and action, and says what
// reloading means; the scaffold shows the states, reloads on the first show and on a pull, and places
// the action.
class PantallaListaConsola : public QWidget {
    Q_OBJECT
public:
    enum class Estado {
        cargando,
        vacio,
        lista,
        error
    };

    static constexpr int kAnchoCentrado = 750;
    static constexpr int kAnchoMaximo = 720;
    // The floating button stands this far in from the bottom right corner.
    static constexpr int kMargenBotonFlotante = 24;
    // How far the list scrolls past its last card, so the floating button (52 px high, kMargenBotonFlotante in)
    // never hides it.
    static constexpr int kHolguraBotonFlotante = 76;

    Estado estado() const { return _estado; }
    // The body now shown: "cargando", "vacio", "lista" or "error".
    QString cuerpoVisible() const;
    QListView* lista() const { return _lista; }
    QWidget* botonFlotante() const { return _flotante; }

protected:
    // `margenArriba` and `espacio` set the column's top margin and the space between its rows.
    explicit PantallaListaConsola(const QString& nombre, int margenArriba, int espacio, QWidget* parent = nullptr);

    // What a reload does: the reload button, a pull on the list and the first show call it.
    virtual void recargar() = 0;

    void setBarra(QWidget* barra);
    // The column is at most `maximo` wide once the screen is `desde` wide (kAnchoMaximo from kAnchoCentrado unless
    // told otherwise).
    void setAnchoColumna(int maximo, int desde);
    // A row as wide as the screen under the bar and the rows put there before (a filter bar, tabs).
    void ponerFranja(QWidget* franja);
    // The screen's rows above the states.
    QVBoxLayout* columna() const { return _columna; }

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
    // card list (a grid in tabs); it shows no states of the scaffold's.
    void ponerCuerpo(QWidget* cuerpo);
    // The page of a state other than the list (after ponerLista); without an error page, errors show the empty one.
    void setPagina(Estado estado, QWidget* pagina);
    // A spinner of `color`, `lado` wide, in the middle of the loading page.
    void setPaginaCargando(const QColor& color, int lado);
    // Shows the list when it has rows, else the loading page while the first load runs, else the empty page.
    void mostrarFilas(bool hayFilas, bool cargandoSinDatos);
    void mostrar(Estado estado);
    // The first load waits for the screen to be still shown a turn after its first show, unless told otherwise.
    void setPrimeraCargaOculta(bool si) { _primeraCargaOculta = si; }
    // A widget that is a child of this screen; kept at the bottom right.
    void setBotonFlotante(QWidget* boton);

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* pagina(Estado estado) const;
    void colocarBotonFlotante();

    Estado _estado = Estado::cargando;
    bool _iniciado = false;
    bool _primeraCargaOculta = false;
    QVBoxLayout* _raiz;
    int _filasArriba = 0;
    int _anchoMaximo = kAnchoMaximo;
    int _anchoDesde = kAnchoCentrado;
    QWidget* _cuerpo;
    QVBoxLayout* _columna;
    QStackedWidget* _paginas = nullptr;
    QWidget* _cargando = nullptr;
    QWidget* _vacio = nullptr;
    QWidget* _error = nullptr;
    QListView* _lista = nullptr;
    QWidget* _flotante = nullptr;
};

} // namespace korvel::ui
