#include "app/presentation/widgets/pantalla_lista_consola.h"

#include "app/core/theme/theme_roles.h"
#include "app/presentation/widgets/kit_formulario.h"
#include "app/presentation/widgets/rueda_carga.h"
#include "app/presentation/widgets/tirar_para_recargar.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace korvel::ui {

namespace {

// A card list that scrolls `holgura` past its last card, so the floating button never hides it.
class ListaConHolgura : public QListView {
public:
    explicit ListaConHolgura(int holgura) : _holgura(holgura) {}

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
    montar(nombre);
    _columna->setContentsMargins(0, margenArriba, 0, 0);
    _columna->setSpacing(espacio);
    // The column is centred by the stretches either side once it stops growing.
    auto* centro = new QHBoxLayout;
    centro->setContentsMargins(0, 0, 0, 0);
    centro->addStretch(0);
    centro->addWidget(_cuerpo, 1);
    centro->addStretch(0);
    _raiz->addLayout(centro, 1);
}

PantallaListaConsola::PantallaListaConsola(const QString& nombre, FormaPagina forma, QWidget* parent)
    : QWidget(parent) {
    montar(nombre);
    _columna->setContentsMargins(forma.margenesColumna);
    _columna->setSpacing(forma.espacio);
    auto* lienzo = new QWidget;
    lienzo->setObjectName(QStringLiteral("lienzoCentrado"));
    lienzo->setStyleSheet(QStringLiteral("#lienzoCentrado { background: transparent; }"));
    auto* centro = new QHBoxLayout(lienzo);
    centro->setContentsMargins(forma.margenes);
    centro->addStretch(0);
    centro->addWidget(_cuerpo, 10);
    centro->addStretch(0);
    _pagina = areaDesplazable(lienzo);
    _raiz->addWidget(_pagina, 1);
    _estados = EstadosLista(_columna);
}

void PantallaListaConsola::montar(const QString& nombre) {
    setObjectName(nombre);
    setAttribute(Qt::WA_StyledBackground, true);
    _raiz = new QVBoxLayout(this);
    _raiz->setContentsMargins(0, 0, 0, 0);
    _raiz->setSpacing(0);
    _cuerpo = new QWidget;
    _columna = new QVBoxLayout(_cuerpo);
}

void PantallaListaConsola::recargarConF5() {
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    f5->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f5, &QShortcut::activated, this, [this] { recargar(); });
}

void PantallaListaConsola::ponerRecarga(QBoxLayout* fila, QAbstractButton* boton, const QString& nombreRueda) {
    _recarga = boton;
    connect(boton, &QAbstractButton::clicked, this, [this] { recargar(); });
    fila->addWidget(boton);
    _ruedaRecarga = new RuedaCarga(theme::color(theme::Rol::textoInverso), 20);
    _ruedaRecarga->setObjectName(nombreRueda);
    _ruedaRecarga->hide();
    fila->addWidget(_ruedaRecarga);
}

void PantallaListaConsola::mostrarRecargando(bool cargando) {
    if (_recarga != nullptr) {
        _recarga->setVisible(!cargando);
        _recarga->setEnabled(!cargando);
        _ruedaRecarga->setVisible(cargando);
    }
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
    auto* paginas = new QStackedWidget;
    _lista = new ListaConHolgura(opciones.holgura);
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
    _estados = EstadosLista(paginas);
    _estados.setPagina(Estado::lista, _lista);
    _columna->addWidget(paginas, 1);
    return _lista;
}

void PantallaListaConsola::setPaginaCargando(const QColor& color, int lado) {
    auto* espera = new QWidget;
    auto* col = new QVBoxLayout(espera);
    col->addWidget(new RuedaCarga(color, lado), 0, Qt::AlignCenter);
    setPagina(Estado::cargando, espera);
}

void PantallaListaConsola::setPagina(Estado estado, QWidget* pagina) {
    _estados.setPagina(estado, pagina);
}

void PantallaListaConsola::mostrar(Estado estado) {
    _estados.mostrar(estado);
}

void PantallaListaConsola::mostrarFilas(bool hayFilas, bool cargandoSinDatos) {
    _estados.mostrarFilas(hayFilas, cargandoSinDatos);
}

void PantallaListaConsola::setBotonFlotante(QWidget* boton) {
    _flotante = boton;
    if (boton->parentWidget() != this) {
        boton->setParent(this);
        boton->show();
    }
}

QToolButton* PantallaListaConsola::ponerBotonRedondo(const QString& nombre, const QString& ayuda,
                                                     std::function<void()> alPulsar) {
    auto* boton = new QToolButton(this);
    boton->setObjectName(nombre);
    boton->setToolTip(ayuda);
    boton->setIcon(core::MaterialIcon("add").icon(28, theme::color(theme::Rol::textoInverso)));
    boton->setIconSize(QSize(28, 28));
    boton->setFixedSize(56, 56);
    boton->setCursor(Qt::PointingHandCursor);
    connect(boton, &QToolButton::clicked, this, std::move(alPulsar));
    setBotonFlotante(boton);
    return boton;
}

QPushButton* PantallaListaConsola::ponerBotonConTexto(const QString& nombre, const QString& texto,
                                                      core::MaterialIcon icono, int ladoIcono,
                                                      std::function<void()> alPulsar) {
    auto* boton = new QPushButton(texto, this);
    boton->setObjectName(nombre);
    boton->setIcon(icono.icon(ladoIcono, theme::color(theme::Rol::textoInverso)));
    boton->setCursor(Qt::PointingHandCursor);
    connect(boton, &QPushButton::clicked, this, std::move(alPulsar));
    setBotonFlotante(boton);
    return boton;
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
    const bool otraVez = _cargaEnCadaMuestra && !event->spontaneous();
    if (_iniciado && !otraVez) {
        return;
    }
    const bool primera = !_iniciado;
    _iniciado = true;
    // After the first frame, so the screen paints before it waits on anything.
    QTimer::singleShot(0, this, [yo = QPointer<PantallaListaConsola>(this), primera] {
        if (yo && ((primera && yo->_primeraCargaOculta) || yo->isVisible())) {
            yo->alMostrarse();
        }
    });
}

void PantallaListaConsola::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _cuerpo->setMaximumWidth(width() >= _anchoDesde ? _anchoMaximo : QWIDGETSIZE_MAX);
    colocarBotonFlotante();
}

} // namespace korvel::ui
