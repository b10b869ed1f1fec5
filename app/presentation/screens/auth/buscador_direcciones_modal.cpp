/*
 * Searches addresses while the user types and hands the chosen place to whoever opened the screen.
 * A text change restarts a timer; when it runs out, buscar sends the text and the answer fills
 * _predicciones. The visible page follows from _cargando, _predicciones and the text, so methods
 * change these first and call mostrar afterwards. Picking a row requests the place's details, and
 * cerrar pops the screen with a map of them, or with an empty value when there is no place to
 * return.
 */
#include "app/presentation/screens/auth/buscador_direcciones_modal.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/widgets/page_stack.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace korvel::ui {

using theme::Rol;

namespace {

// The values are indexes into _cuerpo, so they must match the order in which the constructor adds
// the pages: loading, empty, list.
enum Pagina {
    kCargando = 0,
    kVacio = 1,
    kLista = 2
};

} // namespace

BuscadorDireccionesModal::BuscadorDireccionesModal(MapaServicios servicios, QWidget* parent)
    : QWidget(parent), _servicios(std::move(servicios)), _campo(new QLineEdit), _lista(new QListWidget),
      _cuerpo(new QStackedWidget), _vacioTexto(new QLabel), _vacioIcono(new QLabel), _espera(new QTimer(this)) {
    setObjectName(QStringLiteral("BuscadorDireccionesModal"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(theme::hoja("#BuscadorDireccionesModal { background: @superficieApagada; }"));
    // Each keystroke stops and restarts the timer, so it fires once, after a pause in the typing,
    // and not for every letter.
    _espera->setSingleShot(true);
    _espera->setInterval(kEspera);
    connect(_espera, &QTimer::timeout, this, &BuscadorDireccionesModal::buscar);

    auto* externo = new QHBoxLayout(this);
    externo->setContentsMargins(0, 0, 0, 0);
    _columna = new QWidget;
    externo->addWidget(_columna, 0, Qt::AlignHCenter);
    auto* capa = new QVBoxLayout(_columna);
    capa->setContentsMargins(16, 12, 16, 0);
    capa->setSpacing(12);

    auto* barra = new QHBoxLayout;
    auto* atras = new QPushButton;
    atras->setObjectName(QStringLiteral("atras"));
    atras->setFixedSize(44, 44);
    atras->setCursor(Qt::PointingHandCursor);
    atras->setIcon(core::MaterialIcon("arrow_back").icon(22, theme::color(Rol::textoPrincipal)));
    atras->setStyleSheet(theme::hoja("QPushButton { background: @superficie; border: none; border-radius: 22px; }"));
    // The empty value tells the caller that no place was chosen.
    connect(atras, &QPushButton::clicked, this, [this] { cerrar({}); });
    barra->addWidget(atras);
    _campo->setObjectName(QStringLiteral("campoBuscarDireccion"));
    _campo->setPlaceholderText(QStringLiteral("Buscar calle, colonia, negocio o referencia..."));
    _campo->setClearButtonEnabled(true);
    _campo->setMinimumHeight(44);
    // textChanged also fires for the field's clear button, so emptying the text takes the same
    // path as typing.
    connect(_campo, &QLineEdit::textChanged, this, &BuscadorDireccionesModal::alCambiar);
    barra->addWidget(_campo, 1);
    capa->addLayout(barra);

    auto* cargando = new QWidget;
    auto* capaCargando = new QVBoxLayout(cargando);
    auto* barraProgreso = new QProgressBar;
    barraProgreso->setRange(0, 0);
    barraProgreso->setTextVisible(false);
    barraProgreso->setMaximumWidth(160);
    barraProgreso->setMaximumHeight(6);
    capaCargando->addStretch();
    capaCargando->addWidget(barraProgreso, 0, Qt::AlignCenter);
    capaCargando->addStretch();
    _cuerpo->addWidget(cargando);

    auto* vacio = new QWidget;
    auto* capaVacio = new QVBoxLayout(vacio);
    capaVacio->addStretch();
    _vacioIcono->setAlignment(Qt::AlignCenter);
    capaVacio->addWidget(_vacioIcono);
    _vacioTexto->setObjectName(QStringLiteral("textoVacio"));
    _vacioTexto->setAlignment(Qt::AlignCenter);
    _vacioTexto->setWordWrap(true);
    _vacioTexto->setStyleSheet(theme::hoja("color: @textoSecundario; font-size: 15px;"));
    capaVacio->addWidget(_vacioTexto);
    capaVacio->addStretch();
    _cuerpo->addWidget(vacio);

    _lista->setObjectName(QStringLiteral("listaLugares"));
    _lista->setFrameShape(QFrame::NoFrame);
    _lista->setSpacing(4);
    _lista->setStyleSheet(theme::hoja("QListWidget { background: transparent; } QListWidget::item { background: "
                                      "@superficie; border-radius: 12px; padding: 12px; color: @textoPrincipal; }"
                                      "QListWidget::item:selected { background: @primarioFondo; }"));
    _lista->setIconSize(QSize(24, 24));
    _lista->setWordWrap(true);
    _lista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The row number doubles as the index into _predicciones, because mostrar adds one item per
    // prediction in the same order.
    connect(_lista, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { seleccionar(_lista->row(item)); });
    // Activation lets the keyboard choose a row as well as the mouse.
    connect(_lista, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { seleccionar(_lista->row(item)); });
    _cuerpo->addWidget(_lista);
    capa->addWidget(_cuerpo, 1);
    // Selects the first page; with the field still empty, that is the hint to type at least 3
    // characters.
    mostrar();
}

void BuscadorDireccionesModal::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The user can type as soon as the screen appears.
    _campo->setFocus();
}

void BuscadorDireccionesModal::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // From 750 pixels on, the column is 560 wide and centred; below that it fills the screen. A
    // width of 749 gives 749, and 750 gives 560.
    _columna->setFixedWidth(width() >= 750 ? 560 : width());
}

void BuscadorDireccionesModal::alCambiar(const QString& texto) {
    _espera->stop();
    // Spaces at the ends do not count, so "  ab " has a length of 2. A long enough text shows the
    // loading page at once, during the wait and before any request is sent.
    if (texto.trimmed().size() >= kMinimoCaracteres) {
        _cargando = true;
        _espera->start();
    } else {
        ++_ultimaBusqueda; // an answer still on its way is for a text no longer there
        _predicciones.clear();
        _cargando = false;
    }
    mostrar();
}

void BuscadorDireccionesModal::buscar() {
    if (!_servicios.buscarLugares) {
        return;
    }
    // The number goes along with the request and is compared when the answer comes. If searches 4
    // and 5 are both running and 4 answers last, 4 no longer equals _ultimaBusqueda and its answer
    // is dropped.
    const int etiqueta = ++_ultimaBusqueda;
    // The answer may arrive after the screen has been closed; the guarded pointer is null by then
    // and the callback returns.
    QPointer<BuscadorDireccionesModal> vivo(this);
    _servicios.buscarLugares(_campo->text().trimmed(), this,
                             [vivo, etiqueta](std::vector<core::json::Json> predicciones) {
                                 if (vivo.isNull() || etiqueta != vivo->_ultimaBusqueda) {
                                     return; // only the latest text's answer is shown
                                 }
                                 vivo->_predicciones.clear();
                                 for (const core::json::Json& prediccion : predicciones) {
                                     vivo->_predicciones.push_back(data::PrediccionLugar::fromJson(prediccion));
                                 }
                                 // Must be cleared before mostrar, which would otherwise stay on
                                 // the loading page and not list the predictions.
                                 vivo->_cargando = false;
                                 vivo->mostrar();
                             });
}

// The list is emptied first in every case, so no old row remains behind another page. Loading
// comes before the rest: predictions from an earlier search may still be stored, but are not
// shown.
void BuscadorDireccionesModal::mostrar() {
    _lista->clear();
    if (_cargando) {
        _cuerpo->setCurrentIndex(kCargando);
        return;
    }
    if (_predicciones.empty()) {
        // An empty result has two meanings: too little text to search, or a search that found
        // nothing. The length tells them apart.
        const bool corto = _campo->text().trimmed().size() < kMinimoCaracteres;
        _vacioTexto->setText(corto ? QStringLiteral("Escribe al menos 3 caracteres para buscar")
                                   : QStringLiteral("No encontramos resultados para tu búsqueda"));
        // The pixel ratio is passed so that the icon is drawn sharp on high-density screens.
        _vacioIcono->setPixmap((corto ? core::MaterialIcon("travel_explore") : core::MaterialIcon("search_off"))
                                   .pixmap(48, theme::color(Rol::textoPista), devicePixelRatioF()));
        _cuerpo->setCurrentIndex(kVacio);
        return;
    }
    for (const data::PrediccionLugar& prediccion : _predicciones) {
        const QString& titulo = prediccion.titulo;
        const QString& subtitulo = prediccion.subtitulo;
        // One item shows both lines; without a subtitle the line break is left out, so no blank
        // line appears.
        auto* item = new QListWidgetItem(subtitulo.isEmpty() ? titulo : titulo + u'\n' + subtitulo);
        item->setIcon((prediccion.establecimiento ? core::MaterialIcon("storefront") : core::MaterialIcon("place"))
                          .icon(24, theme::color(Rol::primario)));
        QFont negrita = item->font();
        negrita.setPixelSize(14);
        negrita.setWeight(QFont::DemiBold);
        item->setFont(negrita);
        item->setToolTip(subtitulo);
        _lista->addItem(item);
    }
    _cuerpo->setCurrentIndex(kLista);
}

void BuscadorDireccionesModal::seleccionar(int fila) {
    // QListWidget::row gives -1 for an item it does not hold, and this check turns away that and
    // any index past the end.
    if (fila < 0 || fila >= int(_predicciones.size())) {
        return;
    }
    const QString placeId = _predicciones[std::size_t(fila)].placeId;
    // Without an id or a details function there is no position to return, so the screen closes
    // with an empty value.
    if (placeId.isEmpty() || !_servicios.detalleLugar) {
        cerrar({});
        return;
    }
    // The loading page replaces the list, so a second row cannot be picked while the details are
    // on their way.
    _cargando = true;
    mostrar();
    QPointer<BuscadorDireccionesModal> vivo(this);
    _servicios.detalleLugar(placeId, this, [vivo](std::optional<core::json::Json> respuesta) {
        if (vivo.isNull()) {
            return;
        }
        // No answer and an answer that cannot be read both end as nullopt, and both close the
        // screen without a place.
        const auto detalle = respuesta ? data::DetalleLugar::fromJson(*respuesta) : std::nullopt;
        if (!detalle) {
            vivo->cerrar({});
            return;
        }
        QVariantMap lugar;
        lugar.insert(QStringLiteral("lat"), detalle->lat);
        lugar.insert(QStringLiteral("lng"), detalle->lng);
        lugar.insert(QStringLiteral("name"), detalle->nombre);
        lugar.insert(QStringLiteral("formatted_address"), detalle->direccionFormateada);
        lugar.insert(QStringLiteral("address_components"), detalle->componentesJson);
        vivo->cerrar(lugar);
    });
}

// Pops only while this screen is on top. Details that arrive after it has been left, or while
// another page covers it, then cannot close a page that is not its own.
void BuscadorDireccionesModal::cerrar(const QVariant& resultado) {
    if (PageStack* stack = PageStack::of(this); stack != nullptr && stack->top() == this) {
        stack->pop(resultado);
    }
}

} // namespace korvel::ui
