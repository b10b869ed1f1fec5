/*
 * Lays out the common scaffold of a station tab and the cards in its list. The constructor makes
 * the page and its banner, further rows are appended with ponerFila, and ponerLista then creates
 * the list, so the pieces that use _lista work only after that call. From there a rebuild passes
 * through rehacer, which empties the list and lets the subclass refill it with tarjetaEstacion.
 * Clicks leave through callbacks: the reload button runs _refrescar and the "new" buttons reach
 * the virtual nuevaEstacion.
 */
#include "app/presentation/screens/settings/widgets/tab_estaciones.h"

#include "app/core/theme/theme_sheet.h"
#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/screens/settings/widgets/estacion_dispositivo_banner.h"
#include "app/presentation/screens/settings/widgets/estacion_impresoras_quick_switches.h"
#include "app/presentation/utils/al_terminar_futuro.h"
#include "app/presentation/widgets/dialogs/kit_dialogo.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvel::ui {

using theme::Rol;

// `textos` is kept by reference, so it must outlive the tab; its strings are read again whenever a
// header, empty card or station card is built. `servicios` has been moved from by the time the
// body runs, which is why the banner takes _s. The list is not filled here because reconstruir is
// pure virtual and the subclass does not exist yet.
TabEstaciones::TabEstaciones(const Textos& textos, const QString& pista, ImpresorasServicios servicios,
                             std::function<void()> refrescar, QWidget* parent)
    : QWidget(parent), _s(std::move(servicios)), _refrescar(std::move(refrescar)), _textos(textos) {
    setObjectName(QString::fromUtf8(textos.nombre));
    _pagina = paginaEstaciones(this, QString::fromUtf8(textos.nombreContenido));
    ponerFila(new EstacionDispositivoBanner(_s, pista, _pagina.contenido));
}

QWidget* TabEstaciones::cabecera(QWidget* padre) {
    return cabeceraEstaciones({.titulo = QString::fromUtf8(_textos.titulo),
                               .tooltipRecargar = QString::fromUtf8(_textos.ayudaRecargar),
                               .nombreRecargar = QString::fromUtf8(_textos.nombreRecargar),
                               .textoNuevo = QString::fromUtf8(_textos.textoNuevo),
                               .nombreNuevo = QString::fromUtf8(_textos.nombreNuevo),
                               .recargar = _refrescar,
                               .nuevo = [this] { nuevaEstacion(); }},
                              padre);
}

QWidget* TabEstaciones::vacio(QWidget* padre) {
    return vacioEstaciones({.nombre = QString::fromUtf8(_textos.nombreVacio),
                            .icono = _textos.iconoVacio,
                            .tamanoIcono = _textos.tamanoIconoVacio,
                            .titulo = QString::fromUtf8(_textos.tituloVacio),
                            .texto = QString::fromUtf8(_textos.textoVacio),
                            .textoBoton = QString::fromUtf8(_textos.textoCrear),
                            .nombreBoton = QString::fromUtf8(_textos.nombreCrear),
                            .crear = [this] { nuevaEstacion(); }},
                           padre);
}

void TabEstaciones::ponerFila(QWidget* fila) {
    _pagina.columna->addWidget(fila);
}

// Valid only once ponerLista has set _lista, which is null until then.
QWidget* TabEstaciones::padreLista() const {
    return _lista->parentWidget();
}

// The old rows go first, so reconstruir can simply append and never has to compare with what was
// shown before.
void TabEstaciones::rehacer() {
    vaciarLista(_lista);
    reconstruir();
}

std::vector<domain::Empleado> TabEstaciones::empleados() const {
    return _s.empleados ? _s.empleados->empleados() : std::vector<domain::Empleado>();
}

// The tieneImpresora flag wins over the list: with it off the result is `sin`, even if printers
// are still listed. With three printers of which two are active the line ends in "2/3 impresoras
// encendidas".
QString TabEstaciones::lineaImpresorasEstacion(const domain::ImpresorasEstacion& e, const QString& sin) {
    const QString simbolo = QStringLiteral("\U0001F5A8\uFE0F ");
    if (!e.tieneImpresora || e.impresoras.empty()) {
        return sin;
    }
    if (e.impresoras.size() == 1) {
        const domain::PrinterConfig& p = e.impresoras.front();
        return simbolo + p.name + QStringLiteral(" (") + domain::toWire(p.type).toUpper() + u')' +
               (e.isImpresoraEncendida(p.id) ? QString() : QStringLiteral(" · Apagada"));
    }
    return simbolo + QString::number(e.impresorasActivas().size()) + u'/' + QString::number(e.impresoras.size()) +
           QStringLiteral(" impresoras encendidas");
}

// The label is created without a parent; it gets one from the layout it ends up in.
QLabel* TabEstaciones::iconoEstacion(core::MaterialIcon icono, theme::Rol color) {
    auto* l = new QLabel;
    l->setPixmap(icono.pixmap(28, theme::color(color)));
    return l;
}

QLabel* TabEstaciones::lineaTarjeta(const QString& texto, const QString& nombre, QWidget* padre, theme::Hoja estilo,
                                    bool ajustar) {
    QLabel* l = etiquetaEstacion(texto, estilo, padre);
    l->setObjectName(nombre);
    l->setWordWrap(ajustar);
    return l;
}

QPushButton* TabEstaciones::botonEsteEquipo(const QString& texto, const QString& nombre, theme::Rol color,
                                            QWidget* padre) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    // theme::hoja resolves the @ names first, and only then does arg put the text colour in %1.
    b->setStyleSheet(theme::hoja("QPushButton { background: @primarioFondo; color: %1; border: 1px solid "
                                 "@primarioBorde; border-radius: 10px; padding: 8px 14px; font-weight: bold; }")
                         .arg(theme::css(color)));
    return b;
}

TabEstaciones::CuerpoTarjeta TabEstaciones::tarjetaEstacion(const Tarjeta& datos) {
    // Works on a copy because the suffix may have to be filled in, and both the object names below
    // and ponerAccionesEstacion read it from there.
    Tarjeta d = datos;
    if (d.acciones.sufijoNombres.isEmpty()) {
        d.acciones.sufijoNombres = QString::fromUtf8(_textos.sufijo);
    }
    const bool activa = d.acciones.activa;
    const QString nombre = QStringLiteral("tarjeta") + d.acciones.sufijoNombres + u'_' + d.id;
    auto* t = new QWidget(padreLista());
    t->setObjectName(nombre);
    t->setAttribute(Qt::WA_StyledBackground, true);
    // The selector carries the card's own object name so that the border and background do not
    // spread to the child widgets, which are QWidgets too. For suffix "Cocina" and id "7", "#X"
    // becomes "#tarjetaCocina_7". The replacement applies to whichever of the two sheets was
    // chosen.
    t->setStyleSheet(
        (d.aqui ? theme::hoja("QWidget#X { background: @superficie; border: 2px solid %1; border-radius: 14px; }")
                      .arg(theme::css(d.acciones.acento))
                : theme::hoja("QWidget#X { background: @superficie; border: 1px solid @borde; border-radius: 14px; }"))
            .replace(QStringLiteral("#X"), u'#' + nombre));
    auto* col = new QVBoxLayout(t);
    col->setContentsMargins(14, 12, 14, 12);
    auto* fila = new QHBoxLayout;
    fila->addWidget(d.icono);
    auto* textos = new QVBoxLayout;
    auto* nombreFila = new QHBoxLayout;
    nombreFila->addWidget(lineaTarjeta(d.titulo, QStringLiteral("nombre") + d.acciones.sufijoNombres, t,
                                       activa
                                           ? theme::Hoja("font-size: 15px; font-weight: bold; color: @textoPrincipal;")
                                           : theme::Hoja("font-size: 15px; font-weight: bold; color: @textoTenue;"),
                                       d.ajustarTextos));
    // This badge and the "Apagada" one are independent, so a switched-off station on this device
    // shows both, this one first.
    if (d.aqui) {
        auto* b = new QLabel(d.insigniaAqui, t);
        b->setObjectName(d.nombreInsigniaAqui);
        b->setStyleSheet(theme::hoja("font-size: 10px; font-weight: bold; color: @textoInverso; background: %1; "
                                     "border-radius: 6px; padding: 2px 6px;")
                             .arg(theme::css(d.acciones.acento)));
        nombreFila->addWidget(b);
    }
    if (!activa) {
        auto* b = new QLabel(QStringLiteral("Apagada"), t);
        b->setObjectName(QStringLiteral("insigniaApagada"));
        b->setStyleSheet(theme::hoja("font-size: 10px; font-weight: bold; color: @textoApagado; background: "
                                     "@superficieApagada; border-radius: 6px; padding: 2px 6px;"));
        nombreFila->addWidget(b);
    }
    // Takes up the spare width so that the badges stay next to the name.
    nombreFila->addStretch(1);
    textos->addLayout(nombreFila);
    textos->addWidget(lineaTarjeta(d.lineaImpresoras, d.nombreLineaImpresoras, t,
                                   "font-size: 12px; color: @textoApagado;", d.ajustarTextos));
    fila->addLayout(textos, 1);
    // `fila` has not been added to `col` here; both are handed over together, with the tab as a
    // further argument. It comes before the quick switches so that these land below the top row.
    ponerAccionesEstacion(fila, col, t, this, d.acciones);
    // The null check must come first, since a card may be built without printer data. A single
    // printer gets no switch row.
    if (d.impresoras != nullptr && d.impresoras->tieneImpresora && d.impresoras->impresoras.size() >= 2) {
        col->addWidget(new EstacionImpresorasQuickSwitches(d.impresoras->impresoras, d.impresoras->impresorasApagadas,
                                                           theme::color(d.acciones.acento), d.alEncenderImpresora, t));
    }
    return {t, col};
}

// `borrar` is called only after the user accepts, so cancelling starts nothing. With suffix
// "Cocina" the box is titled "Eliminar Cocina" and its button is named "aceptarEliminarCocina".
void TabEstaciones::eliminarTrasConfirmar(const QString& texto, const QString& hecho,
                                          const std::function<QFuture<void>()>& borrar) {
    const QString sufijo = QString::fromUtf8(_textos.sufijo);
    if (!confirmarEliminacion(this, QStringLiteral("Eliminar ") + sufijo, texto,
                              QStringLiteral("confirmarEliminar") + sufijo,
                              QStringLiteral("aceptarEliminar") + sufijo)) {
        return;
    }
    // The deletion ends later, when the tab may already be gone: the guarded pointer turns null in
    // that case and no message is shown. `hecho` is captured by copy because the caller's string
    // may not last that long.
    QPointer<TabEstaciones> yo(this);
    alTerminarFuturo(this, borrar(), [yo, hecho](const std::optional<QString>&) {
        if (yo) {
            SnackBar::show(yo, hecho, SnackBar::Kind::success);
        }
    });
}

} // namespace korvel::ui
