/*
 * Keeps a column of rows in step with the cart by tearing it down and building it again. The
 * refresh condenses everything the rows display into one signature string and rebuilds only when
 * that string differs from the last one. The rebuild empties the layout, then picks customer,
 * table, vehicle and scheduling rows from the cart's modality and the tablet flag. A change in the
 * hours provider goes straight to the rebuild. Rows write back through the shared cart, and the
 * result shows here at the owner's next refresh.
 */
#include "app/presentation/widgets/pos/cart/filas_modalidad_carrito.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/horarios_provider.h"
#include "app/presentation/widgets/pos/agendar_picker.h"
#include "app/presentation/widgets/pos/cart/lista_lineas_carrito.h"
#include "app/presentation/widgets/pos/cart/vehiculo_cart_badge.h"
#include "app/presentation/widgets/pos/cart/vista_carrito.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace korvel::ui {

using domain::OrderModality;

FilasModalidadCarrito::FilasModalidadCarrito(Dependencias deps, QWidget* parent)
    : QWidget(parent), _deps(std::move(deps)) {
    auto* filas = new QVBoxLayout(this);
    filas->setContentsMargins(0, 0, 0, 0);
    filas->setSpacing(6);
    // Hours are not part of the signature, so their change has to bypass refrescar() and rebuild
    // directly.
    if (_deps.horarios) {
        connect(_deps.horarios.get(), &HorariosProvider::changed, this, &FilasModalidadCarrito::reconstruir);
    }
}

void FilasModalidadCarrito::refrescar() {
    const CartState& s = _deps.acciones.cart->state();
    // The customer with points and debt, the table, the vehicle and the schedule: only when what they show changed.
    const QString firma = QStringList{QString::number(s.modality() ? static_cast<int>(*s.modality()) : -1),
                                      s.clienteNombre().value_or(QString()),
                                      s.clienteId().value_or(QString()),
                                      s.clienteTelefono().value_or(QString()),
                                      QString::number(s.puntosDisponibles()),
                                      QString::number(s.deudaCliente() ? s.deudaCliente()->totalDeuda : 0.0, 'f', 2),
                                      s.mesa().value_or(QString()),
                                      s.mesaId().value_or(QString()),
                                      s.subModalityLlevar().value_or(QString()),
                                      s.direccionId().value_or(QString()),
                                      s.direccionResumen().value_or(QString()),
                                      s.scheduled().value_or(QString()),
                                      QString::number(s.hasAutolavado() ? 1 : 0),
                                      s.vehiculo() ? s.vehiculo()->id + s.vehiculo()->nombreDescriptivo() +
                                                         s.vehiculo()->tipoTamano + s.vehiculo()->color
                                                   : QString(),
                                      QString::number(s.numeroTapetes())}
                              .join(QChar(0x1F));
    // The initial "-" contains no separator, so the first call can't match it and builds the rows.
    if (firma != _firma) {
        _firma = firma;
        reconstruir();
    }
}

void FilasModalidadCarrito::reconstruir() {
    auto* filas = static_cast<QVBoxLayout*>(layout());
    // takeAt() hands over the layout item but not its widget, hence two separate disposals. The
    // widget's deletion is deferred because the rebuild may have been started by a tap inside that
    // same row.
    while (QLayoutItem* item = filas->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            retirarWidget(w);
        }
        delete item;
    }
    const CartState& s = _deps.acciones.cart->state();
    const auto modalidad = s.modality();
    const AccionesFilasCliente& a = _deps.acciones;
    const bool tablet = _deps.tablet;
    // Rows are created without a parent; addWidget() later gives them to this widget.
    const auto cliente = [&](bool esEnvio, bool obligatorio) -> QWidget* {
        if (tablet) {
            return new TabletClienteRow(a, esEnvio, obligatorio);
        }
        return new ClienteRow(a, esEnvio, obligatorio);
    };
    const auto agenda = [&](bool compacto) -> QWidget* {
        AgendarPicker::Fuentes fuentes;
        if (auto horarios = _deps.horarios) {
            // Only the full picker of a reservation starts the provider, and only with a business
            // id; the compact one reads whatever the provider already holds.
            if (!compacto) {
                if (!_deps.idNegocio.isEmpty()) {
                    horarios->start(_deps.idNegocio);
                }
            }
            // The lambdas hold their own shared pointer, so the provider lives at least as long as
            // the picker's sources.
            fuentes.horarios = [horarios] { return horarios->horarios(); };
            fuentes.excepciones = [horarios] { return horarios->excepciones(); };
        }
        fuentes.intervaloMinutos = _deps.intervaloReserva;
        auto cart = _deps.acciones.cart;
        // The callback captures the cart rather than this widget. An empty value clears the
        // schedule.
        auto* picker = new AgendarPicker(
            std::move(fuentes), s.scheduled(), [cart](std::optional<QString> valor) { cart->setScheduled(valor); },
            compacto);
        picker->setObjectName(QStringLiteral("filaAgenda"));
        return picker;
    };
    if (modalidad == OrderModality::agendar) {
        filas->addWidget(cliente(true, true));
    } else if (modalidad == OrderModality::domicilio) {
        filas->addWidget(cliente(true, false));
    } else if (modalidad == OrderModality::local) {
        QWidget* mesa = tablet ? new TabletMesaLocalRow(a) : new MesaLocalRow(a);
        if (mesa->layout()->count() == 0) { // no table and no picker: the row takes no space
            // A plain delete is enough here: the row was never placed or shown, so no event of its
            // own can be running.
            delete mesa;
        } else {
            filas->addWidget(mesa);
        }
        filas->addWidget(cliente(false, false));
    } else if (modalidad == OrderModality::llevar) {
        filas->addWidget(tablet ? static_cast<QWidget*>(new TabletClienteLlevarRow(a)) : new ClienteLlevarRow(a));
    }
    // The phone shows the car-wash vehicle in its own card; the tablet's customer row holds it.
    if (!tablet && s.vehiculo() && s.hasAutolavado()) {
        filas->addWidget(new VehiculoCartBadge({a.cart, a.productosCatalogo, a.selectorVehiculo, a.guardarVehiculo}));
    }
    // The picker goes in last, below the customer rows and any vehicle card. Local orders and a
    // cart without modality get none.
    if (modalidad == OrderModality::llevar || modalidad == OrderModality::domicilio) {
        filas->addWidget(agenda(true));
    } else if (modalidad == OrderModality::agendar) {
        filas->addWidget(agenda(false));
    }
    // The row count decides, not the modality: on the phone a car-wash vehicle keeps this visible
    // even before a modality is chosen.
    setVisible(filas->count() > 0);
}

} // namespace korvel::ui
