/*
 * Keeps a page widget for each state and shows the current state's one, in a stack or a box
 * layout. setPagina stores a page and ends in mostrar, so a page arriving late for the current
 * state appears at once. With neither container, pages are ignored but the state is still
 * recorded.
 */
#include "app/presentation/widgets/estados_lista.h"

#include <QBoxLayout>
#include <QStackedWidget>

namespace korvel::ui {

// Gives a pointer to member, so one switch serves both setPagina, which writes the slot, and the
// const pagina.
QWidget* EstadosLista::*EstadosLista::sitio(Estado estado) {
    switch (estado) {
    case Estado::cargando:
        return &EstadosLista::_cargando;
    case Estado::vacio:
        return &EstadosLista::_vacio;
    case Estado::error:
        return &EstadosLista::_error;
    case Estado::lista:
        break;
    }
    return &EstadosLista::_lista;
}

void EstadosLista::setPagina(Estado estado, QWidget* pagina) {
    if (_pila == nullptr && _filas == nullptr) {
        return;
    }
    QWidget*& lugar = this->*sitio(estado);
    QWidget* antes = lugar;
    lugar = pagina;
    int donde = -1;
    if (antes != nullptr) {
        if (_pila != nullptr) {
            _pila->removeWidget(antes);
        } else {
            // Read before setParent(nullptr) takes the old row out of the layout: replacing row 1
            // inserts at 1 again. With no old row, -1 makes insertWidget append.
            donde = _filas->indexOf(antes);
            antes->hide();
            antes->setParent(nullptr);
        }
        antes->deleteLater();
    }
    if (pagina != nullptr) {
        if (_pila != nullptr) {
            _pila->addWidget(pagina);
        } else {
            _filas->insertWidget(donde, pagina);
        }
    }
    mostrar(_estado);
}

QWidget* EstadosLista::pagina(Estado estado) const {
    // After mostrar(Estado::error) with no error page this gives _vacio, while cuerpoVisible still
    // says "error".
    QWidget* p = this->*sitio(estado);
    return p == nullptr && estado == Estado::error ? _vacio : p;
}

void EstadosLista::mostrar(Estado estado) {
    _estado = estado;
    QWidget* p = pagina(estado);
    if (_pila != nullptr) {
        // With no page the stack stays on its current one, whereas rows would all be hidden.
        if (p != nullptr) {
            _pila->setCurrentWidget(p);
        }
        return;
    }
    if (_filas == nullptr) {
        return;
    }
    for (QWidget* w : {_cargando, _vacio, _error, _lista}) {
        if (w != nullptr) {
            w->setVisible(w == p);
        }
    }
}

void EstadosLista::mostrarFilas(bool hayFilas, bool cargandoSinDatos) {
    mostrar(hayFilas ? Estado::lista : (cargandoSinDatos ? Estado::cargando : Estado::vacio));
}

QString EstadosLista::cuerpoVisible() const {
    switch (_estado) {
    case Estado::cargando:
        return QStringLiteral("cargando");
    case Estado::vacio:
        return QStringLiteral("vacio");
    case Estado::error:
        return QStringLiteral("error");
    case Estado::lista:
        break;
    }
    return QStringLiteral("lista");
}

} // namespace korvel::ui
