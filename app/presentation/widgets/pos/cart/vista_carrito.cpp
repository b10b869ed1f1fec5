#include "app/presentation/widgets/pos/cart/vista_carrito.h"

#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/widgets/pos/cart/boton_ajustes_carrito.h"
#include "app/presentation/widgets/pos/cart/cart_cta_footer.h"
#include "app/presentation/widgets/pos/cart/cart_totals_card.h"
#include "app/presentation/widgets/pos/cart/filas_modalidad_carrito.h"
#include "app/presentation/widgets/pos/cart/modalidad_grid.h"

#include <QBoxLayout>
#include <QLabel>

namespace korvel::ui {

namespace {

// The action with the view as its context; nothing when the host gave none.
std::function<void()> con(QWidget* vista, const std::function<void(QWidget*)>& accion) {
    return [vista, accion] {
        if (accion) {
            accion(vista);
        }
    };
}

// The action run with the view in place of the control that asked for it.
std::function<void(QWidget*)> enVista(QWidget* vista, const std::function<void(QWidget*)>& accion) {
    if (!accion) {
        return {};
    }
    return [vista, accion](QWidget*) { accion(vista); };
}

} // namespace

void PiezasCarrito::refrescar(const CartState& estado) const {
    filas->refrescar();
    ajustes->refrescar(estado);
    totales->refrescar();
}

PiezasCarrito agregarPiezasCarrito(QBoxLayout* destino, const DependenciasVistaCarrito& d, QWidget* vista,
                                   bool tablet) {
    if (tablet) {
        destino->addWidget(new TabletModalidadGrid(d.cart, d.rol, d.puedeCrearPedidosDomicilio));
    } else {
        destino->addWidget(new ModalidadSelectorGrid(d.cart, d.rol, d.puedeCrearPedidosDomicilio));
    }
    FilasModalidadCarrito::Dependencias filas;
    AccionesFilasCliente& a = filas.acciones;
    a.cart = d.cart;
    a.rol = d.rol;
    // Every dialog hangs from the view: the rows are rebuilt under it while it is open.
    if (d.identificarCliente) {
        a.identificar = [vista, abrir = d.identificarCliente](QWidget*, const OpcionesIdentificarCliente& o) {
            abrir(vista, o);
        };
    }
    if (d.selectorCliente) {
        a.selectorCliente = [vista, abrir = d.selectorCliente](QWidget*, std::function<void()> alCerrar) {
            abrir(vista, std::move(alCerrar));
        };
    }
    a.retiro = enVista(vista, d.retiro);
    a.selectorVehiculo = enVista(vista, d.selectorVehiculo);
    a.elegirMesa = enVista(vista, d.elegirMesa);
    a.tarifaLlevar = d.tarifaLlevar;
    a.productosCatalogo = d.productosCatalogo;
    a.guardarVehiculo = d.guardarVehiculo;
    filas.tablet = tablet;
    filas.horarios = d.horarios;
    filas.intervaloReserva = d.intervaloReserva;
    filas.idNegocio = d.idNegocio;
    PiezasCarrito piezas;
    piezas.filas = new FilasModalidadCarrito(std::move(filas));
    destino->addWidget(piezas.filas);
    piezas.ajustes = new BotonAjustesCarrito(d.rol, con(vista, d.ajustes));
    destino->addWidget(piezas.ajustes);
    piezas.totales = new CartTotalsCard(d.cart, tablet);
    QObject::connect(piezas.totales, &CartTotalsCard::ajustesRequested, vista, con(vista, d.ajustes));
    destino->addWidget(piezas.totales);
    return piezas;
}

CartCtaFooter* makeCtaFooterCarrito(const DependenciasVistaCarrito& d, QWidget* vista, bool tablet) {
    CartCtaFooter::Acciones acciones;
    acciones.cobrar = con(vista, d.cobrar);
    acciones.enviar = con(vista, d.enviar);
    acciones.guardar = con(vista, d.guardar);
    return new CartCtaFooter(d.cart, d.preferences, d.rol, tablet, acciones);
}

QLabel* textoCarrito(const QString& t, double size, core::FontWeight weight, const QColor& color) {
    auto* label = new QLabel(t);
    label->setFont(core::AppFonts::font(size, weight));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name()));
    return label;
}

std::optional<QString> textoCajaDeVenta(const std::optional<domain::CorteCaja>& propio,
                                        const std::optional<domain::CorteCaja>& operativo, const QString& nombreDueno) {
    if (!operativo || (propio && propio->idCorte == operativo->idCorte)) {
        return std::nullopt;
    }
    QString nombre = operativo->nombreUsuario.value_or(QString()).trimmed();
    if (nombre.isEmpty()) {
        nombre = nombreDueno.trimmed();
    }
    return QStringLiteral("Venta en la caja de ") + (nombre.isEmpty() ? QStringLiteral("otro cajero") : nombre);
}

} // namespace korvel::ui
