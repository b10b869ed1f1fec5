#pragma once

#include <QString>

class QBoxLayout;
class QStackedWidget;
class QWidget;

namespace korvel::ui {

// The states of one list, each a page: loading, empty, error and the list itself, one shown at a time. The pages
// stand in a stack (each as tall as the stack) or as rows of a scrolling page (the one shown at its own height).
// Without an error page, errors show the empty one.
class EstadosLista {
public:
    enum class Estado {
        cargando,
        vacio,
        lista,
        error
    };

    // With no place for pages: only the state is kept.
    EstadosLista() = default;
    explicit EstadosLista(QStackedWidget* pila) : _pila(pila) {}
    explicit EstadosLista(QBoxLayout* filas) : _filas(filas) {}

    // Replaces the page of `estado` (the one it replaces is deleted later: the click that replaces it may come from
    // inside it); null takes it away. Rows take the place of the one they replace, or the next place.
    void setPagina(Estado estado, QWidget* pagina);
    QWidget* pagina(Estado estado) const;
    void mostrar(Estado estado);
    // Shows the list when it has rows, else the loading page while the first load runs, else the empty page.
    void mostrarFilas(bool hayFilas, bool cargandoSinDatos);
    Estado estado() const { return _estado; }
    // The state shown: "cargando", "vacio", "lista" or "error".
    QString cuerpoVisible() const;

private:
    // Where the page of `estado` is kept.
    static QWidget* EstadosLista::*sitio(Estado estado);

    QStackedWidget* _pila = nullptr;
    QBoxLayout* _filas = nullptr;
    Estado _estado = Estado::cargando;
    QWidget* _cargando = nullptr;
    QWidget* _vacio = nullptr;
    QWidget* _lista = nullptr;
    QWidget* _error = nullptr;
};

} // namespace korvel::ui
