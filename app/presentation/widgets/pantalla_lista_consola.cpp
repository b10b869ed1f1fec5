#include "app/presentation/widgets/pantalla_lista_consola.h"

#include "app/presentation/widgets/rueda_carga.h"
#include "app/presentation/widgets/tirar_para_recargar.h"

#include <QHBoxLayout>
#include <QListView>
#include <QPointer>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace korvel::ui {

namespace {

// A card list that scrolls `holgura` past its last card, so the floating button never hides it.
class ListaTarjetas : public QListView {
public:
    explicit ListaTarjetas(int holgura) : _holgura(holgura) {}

protected:
    void updateGeometries() override {
        QListView::updateGeometries();
        QScrollBar* barra = verticalScrollBar();
        // Only a list that scrolls already gets the room: adding it to one that fits would show the bar, narrow
        // the cards, hide the bar again on the next layout, and so on without end.
        if (_holgura > 0 && model() != nullptr && model()->rowCount() > 0 && barra->maximum() > 0) {
            barra->setRange(0, std::max(barra->maximum(), contentsSize().height() + _holgura - viewport()->height()));
        }
    }

private:
    int _holgura;
};

} // namespace

PantallaListaConsola::PantallaListaConsola(const QString& nombre, int margenArriba, int espacio, QWidget* parent)
    : QWidget(parent) {
    setObjectName(nombre);
    setAttribute(Qt::WA_StyledBackground, true);
    _raiz = new QVBoxLayout(this);
    _raiz->setContentsMargins(0, 0, 0, 0);
    _raiz->setSpacing(0);
    // The column is centred by the stretches either side once it stops growing.
    auto* centro = new QHBoxLayout;
    centro->setContentsMargins(0, 0, 0, 0);
    _cuerpo = new QWidget;
    _columna = new QVBoxLayout(_cuerpo);
    _columna->setContentsMargins(0, margenArriba, 0, 0);
    _columna->setSpacing(espacio);
    centro->addStretch(0);
    centro->addWidget(_cuerpo, 1);
    centro->addStretch(0);
    _raiz->addLayout(centro, 1);
}

void PantallaListaConsola::setBarra(QWidget* barra) {
    _raiz->insertWidget(0, barra);
    ++_filasArriba;
}

void PantallaListaConsola::setAnchoColumna(int maximo, int desde) {
    _anchoMaximo = maximo;
    _anchoDesde = desde;
}

void PantallaListaConsola::ponerFranja(QWidget* franja) {
    _raiz->insertWidget(_filasArriba++, franja);
}

void PantallaListaConsola::ponerCuerpo(QWidget* cuerpo) {
    _columna->addWidget(cuerpo, 1);
}

QListView* PantallaListaConsola::ponerLista(const QString& nombre, QAbstractItemModel* modelo,
                                            QAbstractItemDelegate* delegado, OpcionesLista opciones) {
    _paginas = new QStackedWidget;
    _lista = new ListaTarjetas(opciones.holgura);
    _lista->setObjectName(nombre);
    _lista->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    _lista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _lista->setResizeMode(QListView::Adjust);
    _lista->setSelectionMode(QAbstractItemView::NoSelection);
    _lista->setFocusPolicy(opciones.enfocable ? Qt::StrongFocus : Qt::NoFocus);
    _lista->setMouseTracking(true);
    _lista->setUniformItemSizes(opciones.alturasIguales);
    _lista->setModel(modelo);
    _lista->setItemDelegate(delegado);
    if (opciones.tirarParaRecargar) {
        new TirarParaRecargar(_lista, [this] { recargar(); });
    }
    _paginas->addWidget(_lista);
    _columna->addWidget(_paginas, 1);
    return _lista;
}

void PantallaListaConsola::setPaginaCargando(const QColor& color, int lado) {
    auto* espera = new QWidget;
    auto* col = new QVBoxLayout(espera);
    col->addWidget(new RuedaCarga(color, lado), 0, Qt::AlignCenter);
    setPagina(Estado::cargando, espera);
}

void PantallaListaConsola::setPagina(Estado estado, QWidget* pagina) {
    QWidget** sitio = estado == Estado::cargando ? &_cargando
                      : estado == Estado::vacio  ? &_vacio
                      : estado == Estado::error  ? &_error
                                                 : nullptr;
    if (sitio == nullptr || _paginas == nullptr) {
        return;
    }
    if (*sitio != nullptr) {
        _paginas->removeWidget(*sitio);
        (*sitio)->deleteLater();
    }
    *sitio = pagina;
    _paginas->addWidget(pagina);
    if (_estado == estado) {
        _paginas->setCurrentWidget(pagina);
    }
}

QWidget* PantallaListaConsola::pagina(Estado estado) const {
    switch (estado) {
    case Estado::cargando:
        return _cargando;
    case Estado::vacio:
        return _vacio;
    case Estado::error:
        return _error != nullptr ? _error : _vacio;
    case Estado::lista:
        return _lista;
    }
    return _lista;
}

void PantallaListaConsola::mostrar(Estado estado) {
    _estado = estado;
    if (QWidget* p = pagina(estado); p != nullptr && _paginas != nullptr) {
        _paginas->setCurrentWidget(p);
    }
}

void PantallaListaConsola::mostrarFilas(bool hayFilas, bool cargandoSinDatos) {
    mostrar(hayFilas ? Estado::lista : (cargandoSinDatos ? Estado::cargando : Estado::vacio));
}

QString PantallaListaConsola::cuerpoVisible() const {
    switch (_estado) {
    case Estado::cargando:
        return QStringLiteral("cargando");
    case Estado::vacio:
        return QStringLiteral("vacio");
    case Estado::error:
        return QStringLiteral("error");
    case Estado::lista:
        return QStringLiteral("lista");
    }
    return {};
}

void PantallaListaConsola::setBotonFlotante(QWidget* boton) {
    _flotante = boton;
    if (boton->parentWidget() != this) {
        boton->setParent(this);
        boton->show();
    }
}

void PantallaListaConsola::colocarBotonFlotante() {
    if (_flotante == nullptr) {
        return;
    }
    _flotante->adjustSize();
    _flotante->move(width() - _flotante->width() - kMargenBotonFlotante,
                    height() - _flotante->height() - kMargenBotonFlotante);
    _flotante->raise();
}

void PantallaListaConsola::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    colocarBotonFlotante();
    if (_iniciado) {
        return;
    }
    _iniciado = true;
    // After the first frame, so the screen paints before it waits on anything.
    QTimer::singleShot(0, this, [yo = QPointer<PantallaListaConsola>(this)] {
        if (yo && (yo->_primeraCargaOculta || yo->isVisible())) {
            yo->recargar();
        }
    });
}

void PantallaListaConsola::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _cuerpo->setMaximumWidth(width() >= _anchoDesde ? _anchoMaximo : QWIDGETSIZE_MAX);
    colocarBotonFlotante();
}

} // namespace korvel::ui
