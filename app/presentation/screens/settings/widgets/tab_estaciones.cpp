#include "app/presentation/screens/settings/widgets/tab_estaciones.h"

#include "app/core/theme/theme_sheet.h"
#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/screens/settings/widgets/estacion_dispositivo_banner.h"
#include "app/presentation/widgets/al_terminar_futuro.h"
#include "app/presentation/widgets/dialogs/kit_dialogo.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvel::ui {

using theme::Rol;

TabEstaciones::TabEstaciones(const QString& nombre, const QString& nombreContenido, const QString& pista,
                             ImpresorasServicios servicios, std::function<void()> refrescar, QWidget* parent)
    : QWidget(parent), _s(std::move(servicios)), _refrescar(std::move(refrescar)) {
    setObjectName(nombre);
    _pagina = paginaEstaciones(this, nombreContenido);
    ponerFila(new EstacionDispositivoBanner(_s, pista, _pagina.contenido));
}

void TabEstaciones::ponerFila(QWidget* fila) {
    _pagina.columna->addWidget(fila);
}

QWidget* TabEstaciones::padreLista() const {
    return _lista->parentWidget();
}

void TabEstaciones::rehacer() {
    vaciarLista(_lista);
    reconstruir();
}

std::vector<domain::Empleado> TabEstaciones::empleados() const {
    return _s.empleados ? _s.empleados->empleados() : std::vector<domain::Empleado>();
}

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
    b->setStyleSheet(theme::hoja("QPushButton { background: @primarioFondo; color: %1; border: 1px solid "
                                 "@primarioBorde; border-radius: 10px; padding: 8px 14px; font-weight: bold; }")
                         .arg(theme::css(color)));
    return b;
}

TabEstaciones::CuerpoTarjeta TabEstaciones::tarjetaEstacion(const Tarjeta& d) {
    const bool activa = d.acciones.activa;
    const QString nombre = QStringLiteral("tarjeta") + d.acciones.sufijoNombres + u'_' + d.id;
    auto* t = new QWidget(padreLista());
    t->setObjectName(nombre);
    t->setAttribute(Qt::WA_StyledBackground, true);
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
    nombreFila->addStretch(1);
    textos->addLayout(nombreFila);
    textos->addWidget(lineaTarjeta(d.lineaImpresoras, d.nombreLineaImpresoras, t,
                                   "font-size: 12px; color: @textoApagado;", d.ajustarTextos));
    fila->addLayout(textos, 1);
    ponerAccionesEstacion(fila, col, t, this, d.acciones);
    return {t, col};
}

void TabEstaciones::eliminarTrasConfirmar(const Eliminacion& e, const std::function<QFuture<void>()>& borrar) {
    if (!confirmarEliminacion(this, e.titulo, e.texto, e.nombre, e.nombreEliminar)) {
        return;
    }
    QPointer<TabEstaciones> yo(this);
    alTerminarFuturo(this, borrar(), [yo, hecho = e.hecho](const std::optional<QString>&) {
        if (yo) {
            SnackBar::show(yo, hecho, SnackBar::Kind::success);
        }
    });
}

} // namespace korvel::ui
