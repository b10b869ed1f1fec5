/*
 * Builds the shared pieces of the station screens: page, header, empty notice, card actions and
 * form header. A tab calls `paginaEstaciones` first, adds what goes on top to its column, then
 * gets a row layout from `listaEstaciones`, which `vaciarLista` can empty before a refill. The
 * functions keep no state: widgets belong to the parent passed in, and behaviour comes from
 * callbacks copied into the connections.
 */
#include "app/presentation/screens/settings/widgets/estaciones_kit.h"

#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

using theme::Rol;

// Wraps long text, and passes the style through `theme::hoja` so that it can name theme colours
// such as `@borde`.
QLabel* etiquetaEstacion(const QString& texto, theme::Hoja estilo, QWidget* padre) {
    auto* l = new QLabel(texto, padre);
    l->setWordWrap(true);
    l->setStyleSheet(theme::hoja(estilo));
    return l;
}

QToolButton* botonIconoEstacion(core::MaterialIcon icono, Rol color, const QString& tooltip, const QString& nombre,
                                QWidget* padre) {
    auto* b = new QToolButton(padre);
    b->setObjectName(nombre);
    b->setToolTip(tooltip);
    b->setAutoRaise(true);
    b->setIcon(icono.icon(22, theme::color(color)));
    b->setIconSize(QSize(22, 22));
    b->setMinimumSize(44, 44);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// Appends the switch, edit and delete buttons to `fila`, after whatever the caller already put
// there, then adds the row and a dividing line to the card. `fila` must not belong to another
// layout, as `tarjeta` takes it over. The three callbacks are called unchecked, so `a` must
// provide them all.
void ponerAccionesEstacion(QHBoxLayout* fila, QVBoxLayout* tarjeta, QWidget* padre, QObject* contexto,
                           const AccionesEstacion& a) {
    auto* interruptor = new ToggleSwitch(padre);
    interruptor->setObjectName(QStringLiteral("interruptor") + a.sufijoNombres);
    interruptor->setAccent(theme::color(a.acento));
    interruptor->setChecked(a.activa);
    // The callbacks are copied out of `a`, which may therefore be a temporary. The connections end
    // with `contexto`, so it should live no longer than what the callbacks use.
    QObject::connect(interruptor, &ToggleSwitch::clicked, contexto,
                     [alCambiar = a.alCambiar](bool v) { alCambiar(v); });
    fila->addWidget(interruptor);
    auto* editar = botonIconoEstacion("edit", Rol::primario, QStringLiteral("Editar ") + a.nombre,
                                      QStringLiteral("editar") + a.sufijoNombres, padre);
    QObject::connect(editar, &QToolButton::clicked, contexto, [editar = a.editar] { editar(); });
    fila->addWidget(editar);
    auto* eliminar = botonIconoEstacion("delete", Rol::peligro, QStringLiteral("Eliminar ") + a.nombre,
                                        QStringLiteral("eliminar") + a.sufijoNombres, padre);
    QObject::connect(eliminar, &QToolButton::clicked, contexto, [eliminar = a.eliminar] { eliminar(); });
    fila->addWidget(eliminar);
    tarjeta->addLayout(fila);
    auto* linea = new QFrame(padre);
    linea->setFrameShape(QFrame::HLine);
    linea->setStyleSheet(theme::hoja("color: @borde;"));
    tarjeta->addWidget(linea);
}

// Title on the left taking the spare width, reload and new buttons on the right. An empty callback
// leaves its button visible but without effect.
QWidget* cabeceraEstaciones(const CabeceraEstaciones& d, QWidget* padre) {
    auto* cabecera = new QWidget(padre);
    auto* h = new QHBoxLayout(cabecera);
    h->setContentsMargins(0, 0, 0, 0);
    auto* titulo = new QLabel(d.titulo, cabecera);
    titulo->setStyleSheet(theme::hoja("font-size: 12px; font-weight: bold; color: @textoApagado;"));
    h->addWidget(titulo, 1);
    auto* recargar = botonIconoEstacion("refresh", Rol::primario, d.tooltipRecargar, d.nombreRecargar, cabecera);
    QObject::connect(recargar, &QToolButton::clicked, cabecera, [f = d.recargar] {
        if (f) {
            f();
        }
    });
    h->addWidget(recargar);
    auto* nuevo = new QPushButton(d.textoNuevo, cabecera);
    nuevo->setObjectName(d.nombreNuevo);
    nuevo->setIcon(core::MaterialIcon("add").icon(18, theme::color(Rol::textoInverso)));
    theme::aplicarEstilo(nuevo, theme::Estilo::botonPrimario);
    QObject::connect(nuevo, &QPushButton::clicked, cabecera, [f = d.nuevo] {
        if (f) {
            f();
        }
    });
    h->addWidget(nuevo);
    return cabecera;
}

// Card shown in place of an empty list: icon, title, text and a button to create the first entry,
// which does nothing when `crear` is empty.
QWidget* vacioEstaciones(const VacioEstaciones& d, QWidget* padre) {
    auto* caja = new QWidget(padre);
    caja->setObjectName(d.nombre);
    theme::aplicarEstilo(caja, theme::Estilo::tarjeta);
    auto* c = new QVBoxLayout(caja);
    c->setContentsMargins(24, 24, 24, 24);
    auto* icono = new QLabel(caja);
    icono->setPixmap(d.icono.pixmap(d.tamanoIcono, theme::color(Rol::textoTenue)));
    icono->setAlignment(Qt::AlignCenter);
    c->addWidget(icono);
    auto* t = new QLabel(d.titulo, caja);
    t->setAlignment(Qt::AlignCenter);
    t->setStyleSheet(theme::hoja("font-size: 16px; font-weight: bold; color: @textoPrincipal;"));
    c->addWidget(t);
    auto* texto = new QLabel(d.texto, caja);
    texto->setWordWrap(true);
    texto->setAlignment(Qt::AlignCenter);
    texto->setStyleSheet(theme::hoja("color: @textoApagado;"));
    c->addWidget(texto);
    auto* crear = new QPushButton(d.textoBoton, caja);
    crear->setObjectName(d.nombreBoton);
    theme::aplicarEstilo(crear, theme::Estilo::botonPrimario);
    QObject::connect(crear, &QPushButton::clicked, caja, [f = d.crear] {
        if (f) {
            f();
        }
    });
    c->addWidget(crear, 0, Qt::AlignCenter);
    return caja;
}

// Builds the cancel, title and save row of a form. The returned `fila` has no parent layout yet,
// so the caller must add it to one. The caller also gets the save button and the progress bar, to
// disable and show them while saving. `guardar` must be callable, as it is connected directly.
CabeceraFormulario cabeceraFormularioEstacion(QWidget* form, const QString& titulo, const QString& sufijoNombres,
                                              std::function<void()> guardar) {
    CabeceraFormulario c;
    auto* fila = new QHBoxLayout;
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), form);
    cancelar->setObjectName(QStringLiteral("cancelar") + sufijoNombres);
    theme::aplicarEstilo(cancelar, theme::Estilo::botonDiscreto);
    QObject::connect(cancelar, &QPushButton::clicked, form, [form] {
        // Closes the sheet without a result. For a form opened with `abrirFormularioEstacion`, no
        // station has been stored by then, so `alTerminar` receives an empty optional. Outside a
        // sheet the button does nothing.
        if (auto* hoja = BottomSheet::of(form)) {
            hoja->finish();
        }
    });
    fila->addWidget(cancelar);
    auto* etiqueta = new QLabel(titulo, form);
    etiqueta->setObjectName(QStringLiteral("titulo") + sufijoNombres + QStringLiteral("Form"));
    etiqueta->setAlignment(Qt::AlignCenter);
    etiqueta->setStyleSheet(theme::hoja("font-size: 17px; font-weight: bold; color: @textoPrincipal;"));
    fila->addWidget(etiqueta, 1);
    c.guardar = new QPushButton(QStringLiteral("Guardar"), form);
    c.guardar->setObjectName(QStringLiteral("guardar") + sufijoNombres);
    theme::aplicarEstilo(c.guardar, theme::Estilo::botonPrimario);
    QObject::connect(c.guardar, &QPushButton::clicked, form, std::move(guardar));
    fila->addWidget(c.guardar);
    auto* progreso = new QProgressBar(form);
    // An equal minimum and maximum of 0 turns the bar into a busy indicator without a percentage.
    // It starts hidden.
    progreso->setRange(0, 0);
    progreso->setFixedSize(72, 6);
    progreso->setTextVisible(false);
    progreso->setVisible(false);
    c.progreso = progreso;
    fila->addWidget(progreso);
    c.fila = fila;
    return c;
}

// Gives `tab` its layout, so it must not have one yet, and puts a scrollable column inside.
PaginaEstaciones paginaEstaciones(QWidget* tab, const QString& nombreContenido) {
    auto* exterior = new QVBoxLayout(tab);
    exterior->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(tab);
    // Makes the content follow the width of the visible area, so that texts wrap and cards fill
    // the page.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    PaginaEstaciones p;
    p.contenido = new QWidget(scroll);
    p.contenido->setObjectName(nombreContenido);
    p.columna = new QVBoxLayout(p.contenido);
    p.columna->setContentsMargins(16, 16, 16, 24);
    p.columna->setSpacing(12);
    // Done after the content has its layout, as QScrollArea requires; the scroll area then owns
    // the widget.
    scroll->setWidget(p.contenido);
    exterior->addWidget(scroll);
    return p;
}

// Call it once per page, after adding what goes above the list. The rows live in their own widget,
// so emptying the returned layout leaves the header and the final stretch in place.
QVBoxLayout* listaEstaciones(const PaginaEstaciones& pagina) {
    auto* lista = new QWidget(pagina.contenido);
    auto* filas = new QVBoxLayout(lista);
    filas->setContentsMargins(0, 0, 0, 0);
    filas->setSpacing(12);
    pagina.columna->addWidget(lista);
    // Takes the leftover height, keeping a short list at the top instead of spreading its rows.
    pagina.columna->addStretch(1);
    return filas;
}

// Removes the items until none is left, so an empty list is fine. Rows must be added as widgets:
// those inside a nested layout are not hidden or deleted here.
void vaciarLista(QLayout* lista) {
    while (auto* item = lista->takeAt(0)) {
        if (auto* w = item->widget()) {
            // Hidden at once so old and new rows are not seen together; the delayed deletion lets
            // a button inside a row trigger the refill.
            w->hide();
            w->deleteLater();
        }
        // `takeAt` hands over the item, and deleting it does not delete its widget, hence the two
        // separate steps.
        delete item;
    }
}

} // namespace korvel::ui
