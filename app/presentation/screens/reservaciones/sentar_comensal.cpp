/*
 * Seats the guests of a reservation at tables and changes its status, all from modal sheets. The
 * seating dialog and the reserved-table sheet both settle on a list of tables and pass it to
 * sentarComensalEnMesas, which asks before discarding a ticket that has products. Then the cart is
 * refilled with the table, the client and the pre-order, and the reservation is saved as seated.
 * The status menu saves a status alone and leaves the cart untouched. Sheets and saves finish
 * later, so callbacks keep copies of the data and a QPointer to the calling widget, which may be
 * gone by then.
 */
#include "app/presentation/screens/reservaciones/sentar_comensal.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/formatters.h"
#include "app/domain/entities/mesas/linea_carrito_reservacion.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/mesas_provider.h"
#include "app/presentation/providers/reservaciones_provider.h"
#include "app/presentation/screens/mesas/hoja_opciones.h"
#include "app/presentation/screens/reservaciones/reservacion_ui.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QApplication>
#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPromise>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace korvel::ui {

using domain::EstatusReservacion;
using namespace reservacion_ui;

namespace {

QStringList nombres(const std::vector<domain::Mesa>& mesas) {
    QStringList n;
    for (const auto& m : mesas) {
        n << m.nombre;
    }
    return n;
}

// The result follows the order of the reservation's own ids, which matters because later steps
// treat the first table as the main one. Ids that are not among the tables of active areas are
// dropped: with A and B assigned and B in an inactive area, only A comes back. The list can thus
// be empty even for a reservation that has tables.
std::vector<domain::Mesa> mesasAsignadas(const domain::Reservacion& r, const ReservacionesServicios& s) {
    std::vector<domain::Mesa> salida;
    if (!s.mesas) {
        return salida;
    }
    const auto activas = s.mesas->mesasDeAreasActivas();
    for (const QString& id : r.todasMesasIds()) {
        const auto it = std::find_if(activas.begin(), activas.end(), [&](const domain::Mesa& m) { return m.id == id; });
        if (it != activas.end()) {
            salida.push_back(*it);
        }
    }
    return salida;
}

// A widget whose sheet is closed with `resultado` before `accion` runs on the next turn.
void alTocar(QPushButton* b, QWidget* raiz, const QVariant& resultado, std::function<void()> accion) {
    // The delayed action is tied to qApp rather than to raiz, because raiz may be destroyed with
    // its sheet before the next turn. An empty action means that the sheet's result alone carries
    // the choice.
    QObject::connect(b, &QPushButton::clicked, raiz, [raiz, resultado, accion] {
        cerrarHoja(raiz, resultado);
        if (accion) {
            QTimer::singleShot(0, qApp, accion);
        }
    });
}

// Gives callers a future that is already finished, so that waiting on it works the same when there
// was nothing to do. A promise dropped without finish would leave its future cancelled instead.
QFuture<void> terminado() {
    QPromise<void> p;
    p.start();
    p.finish();
    return p.future();
}

// Needs at least one table, because the first one is read without a check. The cart is filled at
// once, while the status is saved asynchronously and its reply is handled in the callback below.
void llenarCarritoYSentar(QPointer<QWidget> contexto, const domain::Reservacion& r,
                          const std::vector<domain::Mesa>& mesas, const ReservacionesServicios& s,
                          std::shared_ptr<QPromise<void>> promesa) {
    const QString etiquetaMesas = nombres(mesas).join(QStringLiteral(" + "));
    if (CartProvider* cart = s.carrito) {
        // The old ticket is cleared first so that its lines don't mix with those of the pre-order.
        cart->clear();
        cart->setModality(domain::OrderModality::local);
        // With several tables the cart carries all the names but only the first id: tables M1 and
        // M2 give the name "M1 + M2" with the id of M1.
        cart->setMesa(mesas.size() == 1 ? mesas.front().nombre : etiquetaMesas, mesas.front().id);
        cart->setClienteYDireccion(r.idCliente, r.nombreCliente, r.telefonoCliente, std::nullopt, std::nullopt);
        QPointer<CatalogoProvider> catalogo = s.catalogo;
        // The lookup returns null once the catalogue is gone, in which case no line is added and
        // the cart keeps just the table and the client.
        for (const auto& c : configuracionesDePrePedido(r, [catalogo](const QString& id) -> const domain::Producto* {
                 return catalogo ? catalogo->productoPorId(id) : nullptr;
             })) {
            cart->addConfiguracion(c);
        }
    }
    // With no provider there is nothing to save, but the promise must still finish or the caller's
    // future would stay open.
    if (!s.reservaciones) {
        promesa->finish();
        return;
    }
    // Taken out before the save starts, because r and s are references that may no longer be valid
    // when the reply arrives.
    const bool conPrePedido = r.tieneCarrito();
    auto volver = s.volverAlInicio;
    esperarFuturo(qApp, s.reservaciones->actualizarEstatus(r.id, EstatusReservacion::sentada, mesas.front().id),
                  [contexto, etiquetaMesas, conPrePedido, volver, promesa](const auto& res) {
                      // Messages and navigation need a calling screen that is still there and
                      // visible; otherwise the reply is taken silently.
                      if (contexto && contexto->isVisible()) {
                          if (res.ok()) {
                              SnackBar::show(
                                  contexto,
                                  conPrePedido
                                      ? QStringLiteral("Comensal sentado en %1 con su pre-pedido listo para "
                                                       "editar o mandar a cocina.")
                                            .arg(etiquetaMesas)
                                      : QStringLiteral("Comensal sentado en %1. Carrito enlazado.").arg(etiquetaMesas),
                                  SnackBar::Kind::success);
                              // Runs after the message is shown, because going back closes the
                              // screens above the first one, and contexto may be among them.
                              if (volver) {
                                  volver(contexto);
                              }
                          } else {
                              SnackBar::show(contexto, QStringLiteral("Error al sentar comensal: ") + res.error,
                                             SnackBar::Kind::error);
                          }
                      }
                      // Stands outside the visibility check, so the promise finishes on success,
                      // on error and when the screen has gone.
                      promesa->finish();
                  });
}

} // namespace

// Turns the stored draft back into cart lines using the product data that buscar supplies now.
// Entries that can't be read, have no product id or name a product that isn't found are skipped,
// so the result can be shorter than the draft. The product is copied into the line, so the pointer
// from buscar only has to last for one pass of the loop.
std::vector<ConfiguracionLinea>
configuracionesDePrePedido(const domain::Reservacion& r,
                           const std::function<const domain::Producto*(const QString&)>& buscar) {
    std::vector<ConfiguracionLinea> salida;
    for (const auto& entrada : r.carritoDraft) {
        const auto linea = domain::leerLineaCarritoReservacion(entrada);
        if (!linea || linea->idProducto.isEmpty()) {
            continue;
        }
        const domain::Producto* p = buscar ? buscar(linea->idProducto) : nullptr;
        if (p == nullptr) {
            continue;
        }
        ConfiguracionLinea c;
        c.producto = *p;
        // A variant id that the product no longer has leaves the variant unset and keeps the line.
        // The package below works the same way.
        if (!linea->idVariante.isEmpty()) {
            for (const auto& v : p->variantes) {
                if (v.idVariante == linea->idVariante) {
                    c.variante = v;
                    break;
                }
            }
        }
        if (!linea->idPaquete.isEmpty()) {
            for (const auto& pq : p->paquetesCantidad) {
                if (pq.id == linea->idPaquete) {
                    c.paquete = pq;
                    break;
                }
            }
        }
        // Options are looked up by id across all groups of the product. The inner break leaves
        // just one group, so the check after it is what stops the outer loop.
        for (const auto& o : linea->opciones) {
            std::optional<domain::OpcionPersonalizacion> hallada;
            for (const auto& g : p->gruposPersonalizacion) {
                for (const auto& op : g.opciones) {
                    if (op.id == o.idOpcion) {
                        hallada = op;
                        break;
                    }
                }
                if (hallada) {
                    break;
                }
            }
            // An option that is no longer in the product is rebuilt from the draft, with the name
            // and extra price stored there, so the guest's choice is not lost. It is marked as
            // available.
            if (!hallada) {
                domain::OpcionPersonalizacion op;
                op.id = o.idOpcion;
                op.idGrupo = o.idGrupo;
                op.nombre = o.nombre;
                op.precioAdicional = o.precioExtra;
                op.disponible = true;
                hallada = op;
            }
            c.opciones.push_back(*hallada);
        }
        const auto& qty = linea->qty;
        // The quantity is limited twice: first as a floating-point number, so that the conversion
        // to int can't overflow, then to the range 1 to 999. A missing quantity or 0 becomes 1,
        // 2.7 becomes 2, and 5e9 is first cut to 1e6 and then to 999.
        c.qty = std::clamp(qty ? int(std::clamp(*qty, -1e6, 1e6)) : 1, 1, 999);
        c.pesoGramos = linea->pesoGramos;
        c.nota = linea->notas;
        salida.push_back(std::move(c));
    }
    return salida;
}

// The returned future carries no result: it tells that the process ended, not whether the guests
// were seated. An empty table list returns at once without touching the cart.
QFuture<void> sentarComensalEnMesas(QWidget* contexto, const domain::Reservacion& r,
                                    const std::vector<domain::Mesa>& mesas, const ReservacionesServicios& s) {
    if (mesas.empty()) {
        return terminado();
    }
    // Shared because several callbacks may finish it, and because QPromise can't be copied while
    // std::function needs a callable that can.
    auto promesa = std::make_shared<QPromise<void>>();
    promesa->start();
    QFuture<void> futuro = promesa->future();
    QPointer<QWidget> llamador(contexto);
    // A missing or empty cart has nothing to lose, so the question is left out and seating starts
    // directly.
    if (s.carrito && !s.carrito->state().items().empty()) {
        BottomSheet* hoja = preguntar(
            contexto, QStringLiteral("DescartarTicket"), QStringLiteral("Sentar Comensal"),
            QStringLiteral("El ticket actual tiene productos. ¿Descartarlo para sentar la reservación?"),
            {QStringLiteral("Cancelar"), QStringLiteral("Descartar y sentar")},
            [llamador, r, mesas, s, promesa](int respuesta) {
                // Index 1 is "Descartar y sentar". Any other answer ends the promise and keeps the
                // ticket.
                if (respuesta != 1) {
                    promesa->finish();
                    return;
                }
                llenarCarritoYSentar(llamador, r, mesas, s, promesa);
            },
            1);
        // A dismissed question leaves the cart as it was.
        if (hoja != nullptr) {
            // The signal comes however the sheet went away, also after an answer, so the promise
            // may already be finished and is checked first.
            QObject::connect(hoja, &QObject::destroyed, qApp, [promesa] {
                if (!promesa->future().isFinished()) {
                    promesa->finish();
                }
            });
        }
        return futuro;
    }
    llenarCarritoYSentar(llamador, r, mesas, s, promesa);
    return futuro;
}

// Takes one of three ways: a confirmation when the reservation has assigned tables, a list of free
// tables when it has none, or a notice when no table is free either.
void mostrarSentarComensalModal(QWidget* contexto, const domain::Reservacion& r, const ReservacionesServicios& s) {
    const auto asignadas = mesasAsignadas(r, s);
    QPointer<QWidget> llamador(contexto);
    if (!asignadas.empty()) {
        const QString lista = nombres(asignadas).join(QStringLiteral(", "));
        QString texto = asignadas.size() == 1
                            ? QStringLiteral("¿Deseas sentar al cliente en la mesa asignada \"%1\"?").arg(lista)
                            : QStringLiteral("¿Deseas sentar al cliente en las mesas asignadas \"%1\"?").arg(lista);
        // Warns that the pre-order will be loaded, since seating replaces the contents of the
        // cart.
        if (r.tieneCarrito()) {
            texto += QStringLiteral("\n\nSe cargará el carrito pre-configurado en el POS.");
        }
        preguntar(
            contexto, QStringLiteral("SentarComensal"), QStringLiteral("Sentar Comensal"), texto,
            {QStringLiteral("Cancelar"), QStringLiteral("Sí, sentar")},
            [llamador, r, asignadas, s](int respuesta) {
                // Seating waits for the next turn because it may open a question of its own, and
                // this answer arrives while the first sheet is still handling its click. The
                // caller is checked again inside, as it can vanish in between.
                if (respuesta == 1 && llamador) {
                    QTimer::singleShot(0, llamador, [llamador, r, asignadas, s] {
                        if (llamador) {
                            (void)sentarComensalEnMesas(llamador, r, asignadas, s);
                        }
                    });
                }
            },
            1);
        return;
    }
    std::vector<domain::Mesa> libres;
    if (s.mesas) {
        for (const auto& m : s.mesas->mesasDeAreasActivas()) {
            // Only tables marked as free are offered here, while the assigned tables above are
            // taken whatever their status. Without a table provider the list stays empty and leads
            // to the notice.
            if (m.estatus == domain::MesaEstatus::libre) {
                libres.push_back(m);
            }
        }
    }
    if (libres.empty()) {
        // The single button just closes the notice: preguntar accepts an empty callback and skips
        // the call.
        preguntar(contexto, QStringLiteral("SinMesasLibres"), QStringLiteral("Sin Mesas Libres"),
                  QStringLiteral("No hay mesas disponibles libres para sentar al comensal. Por favor, libera una mesa "
                                 "primero."),
                  {QStringLiteral("Entendido")}, {}, 0);
        return;
    }
    auto* raiz = new QWidget;
    raiz->setObjectName(QStringLiteral("SeleccionarMesa"));
    raiz->setMinimumWidth(320);
    auto* v = new QVBoxLayout(raiz);
    v->setContentsMargins(20, 16, 20, 16);
    v->setSpacing(8);
    auto* cab = new QHBoxLayout;
    cab->addWidget(titulo(QStringLiteral("Seleccionar Mesa")), 1);
    auto* cerrar = botonCerrar();
    QObject::connect(cerrar, &QPushButton::clicked, raiz, [raiz] { cerrarHoja(raiz, {}); });
    cab->addWidget(cerrar);
    v->addLayout(cab);
    auto* explica =
        new QLabel(QStringLiteral("Selecciona la mesa donde se sentará el cliente para iniciar el pedido."));
    explica->setWordWrap(true);
    explica->setStyleSheet(QStringLiteral("color: %1; font-size: 14px;").arg(kGris.name()));
    v->addWidget(explica);
    // The provider can be used without a check here, because libres has entries only if it exists.
    const auto areas = s.mesas->areas();
    // Puts a separator before each row except the first, so three tables get two lines.
    bool primera = true;
    for (const auto& m : libres) {
        if (!primera) {
            auto* linea = new QFrame;
            linea->setFrameShape(QFrame::HLine);
            linea->setStyleSheet(QStringLiteral("color: %1;").arg(core::brand::neutralFill.name()));
            v->addWidget(linea);
        }
        primera = false;
        // This text stays when the table has no area or its area isn't in the list.
        QString area = QStringLiteral("Área General");
        for (const auto& a : areas) {
            if (m.idArea && a.id == *m.idArea) {
                area = a.nombre;
            }
        }
        auto* fila = filaOpcion(QStringLiteral("libre_") + m.id, "table_restaurant", m.nombre, area, kMorado);
        // The arrow ignores the mouse so that a tap on it reaches the row button beneath.
        if (auto* l = fila->layout()) {
            auto* flecha = new QLabel;
            flecha->setPixmap(core::MaterialIcon("chevron_right").pixmap(22, kGris));
            flecha->setAttribute(Qt::WA_TransparentForMouseEvents);
            l->addWidget(flecha);
        }
        // The tap comes after this function has returned and libres is gone, so the action needs
        // its own copy of the table.
        const domain::Mesa mesa = m;
        alTocar(fila, raiz, QVariant(true), [llamador, r, mesa, s] {
            if (llamador) {
                (void)sentarComensalEnMesas(llamador, r, {mesa}, s);
            }
        });
        v->addWidget(fila);
    }
    abrirHoja(contexto, raiz, 560);
}

// Offers all five statuses, the current one included. Choosing "Sentado" here only saves the
// status: it assigns no table and loads no pre-order, unlike the seating dialog.
void mostrarCambiarEstatusModal(QWidget* contexto, const domain::Reservacion& r, const ReservacionesServicios& s) {
    QPointer<QWidget> llamador(contexto);
    HojaOpciones hoja(QStringLiteral("Cambiar estatus"), QStringLiteral("CambiarEstatusReservacion"), 560);
    const EstatusReservacion estados[] = {EstatusReservacion::pendiente, EstatusReservacion::confirmada,
                                          EstatusReservacion::sentada, EstatusReservacion::cancelada,
                                          EstatusReservacion::noAsistio};
    // Runs parallel to estados: the icon at each index belongs to the status at the same index, so
    // both arrays and the loop limit of 5 must change together.
    const core::MaterialIcon iconos[] = {"schedule", "check_circle", "event_seat", "cancel", "person_off"};
    for (int i = 0; i < 5; ++i) {
        const EstatusReservacion e = estados[i];
        auto* fila = filaOpcion(QStringLiteral("estatus_") + domain::toWire(e), iconos[i], etiqueta(e));
        // The first label found in the row is taken as its icon and repainted in the status
        // colour.
        if (auto* icono = fila->findChild<QLabel*>()) {
            icono->setPixmap(iconos[i].pixmap(22, color(e)));
        }
        hoja.agregar(fila, [llamador, r, e, s] {
            if (!s.reservaciones) {
                return;
            }
            // The reservation's own table id is passed along unchanged. The callback is tied to
            // qApp and checks the caller itself, so the save doesn't depend on the screen staying
            // open; only the message does.
            esperarFuturo(qApp, s.reservaciones->actualizarEstatus(r.id, e, r.idMesa), [llamador, e](const auto& res) {
                if (!llamador || !llamador->isVisible()) {
                    return;
                }
                if (res.ok()) {
                    SnackBar::show(llamador,
                                   QStringLiteral("Estatus de reservación actualizado a %1.").arg(etiqueta(e)),
                                   SnackBar::Kind::success);
                } else {
                    SnackBar::show(llamador, QStringLiteral("Error al actualizar estatus: ") + res.error,
                                   SnackBar::Kind::error);
                }
            });
        });
    }
    abrirHoja(contexto, hoja.raiz, 560);
}

// The sheet's result answers one question for the caller: whether the table is to be used without
// seating the reservation. Only "Usar mesa sin sentar reserva" closes it with true. The close
// button, seating and no-show give false, and the last two do their own work from here.
void mostrarMesaReservadaSheet(QWidget* contexto, const domain::Mesa& mesa, const domain::Reservacion& r,
                               std::function<void(bool)> alCerrar, const ReservacionesServicios& s) {
    QPointer<QWidget> llamador(contexto);
    auto* raiz = new QWidget;
    raiz->setObjectName(QStringLiteral("MesaReservadaSheet"));
    raiz->setMinimumWidth(320);
    auto* v = new QVBoxLayout(raiz);
    v->setContentsMargins(20, 16, 20, 18);
    v->setSpacing(10);
    auto* cab = new QHBoxLayout;
    auto* icono = new QLabel;
    icono->setPixmap(core::MaterialIcon("event_seat").pixmap(28, kMorado));
    cab->addWidget(icono);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(0);
    auto* t = titulo(mesa.nombre + QStringLiteral(" · Reservada"));
    textos->addWidget(t);
    // The reservation time is converted to local time before it is formatted, so the hour shown is
    // that of the device.
    auto* sub = new QLabel(QStringLiteral("%1 · %2 personas")
                               .arg(core::formatTime12h(r.fechaHora.toLocalTime().time()))
                               .arg(r.numeroPersonas));
    sub->setObjectName(QStringLiteral("horaReservada"));
    sub->setStyleSheet(QStringLiteral("color: %1; font-size: 14px;").arg(kGris.name()));
    textos->addWidget(sub);
    cab->addLayout(textos, 1);
    auto* cerrar = botonCerrar();
    QObject::connect(cerrar, &QPushButton::clicked, raiz, [raiz] { cerrarHoja(raiz, QVariant(false)); });
    cab->addWidget(cerrar);
    v->addLayout(cab);

    auto* caja = new QWidget;
    caja->setObjectName(QStringLiteral("detallesReserva"));
    caja->setAttribute(Qt::WA_StyledBackground, true);
    caja->setStyleSheet(theme::hoja("#detallesReserva { background: @violetaFondo; border-radius: 12px; }"));
    auto* vc = new QVBoxLayout(caja);
    vc->setContentsMargins(14, 10, 14, 10);
    vc->setSpacing(4);
    // Adds one text row to the details box. The two flags append style rules to the same sheet,
    // and an unset flag adds an empty string.
    const auto linea = [vc](const QString& nombre, const QString& texto, bool cursiva = false, bool negrita = false) {
        auto* l = new QLabel(texto);
        l->setObjectName(nombre);
        l->setWordWrap(true);
        l->setStyleSheet(QStringLiteral("color: %1; font-size: 14px;%2%3")
                             .arg(core::brand::text.name(),
                                  cursiva ? QStringLiteral(" font-style: italic;") : QString(),
                                  negrita ? QStringLiteral(" font-weight: bold;") : QString()));
        vc->addWidget(l);
    };
    linea(QStringLiteral("clienteReservado"), r.nombreCliente, false, true);
    if (r.telefonoCliente && !r.telefonoCliente->isEmpty()) {
        linea(QStringLiteral("telefonoReservado"), QStringLiteral("Tel: ") + *r.telefonoCliente);
    }
    const QStringList ids = r.todasMesasIds();
    // The row appears only for a group of two or more tables. A table that can't be found is
    // listed by its id, so the group still shows its full size.
    if (ids.size() >= 2) {
        QStringList n;
        for (const QString& id : ids) {
            const auto m = s.mesas ? s.mesas->mesa(id) : std::nullopt;
            n << (m ? m->nombre : id);
        }
        linea(QStringLiteral("mesasGrupo"), QStringLiteral("Mesas del grupo: ") + n.join(QStringLiteral(", ")));
    }
    if (r.tieneCarrito()) {
        // Counts the stored entries; the cart may receive fewer, since seating skips entries whose
        // product isn't found.
        linea(QStringLiteral("prePedido"), QStringLiteral("Pre-pedido: %1 línea(s) · %2")
                                               .arg(r.carritoDraft.size())
                                               .arg(core::formatMoney(r.totalEstimado)));
    }
    // Notes made of blanks alone count as none and get no row.
    if (r.notas && !r.notas->trimmed().isEmpty()) {
        linea(QStringLiteral("notasReserva"), QStringLiteral("Notas: ") + r.notas->trimmed(), true);
    }
    v->addWidget(caja);

    auto* sentar = botonPrimario(QStringLiteral("Sentar cliente (Abrir mesa)"));
    sentar->setObjectName(QStringLiteral("sentarCliente"));
    sentar->setIcon(core::MaterialIcon("event_seat").icon(18, theme::color(theme::Rol::textoInverso)));
    auto* usar = botonContorno(QStringLiteral("Usar mesa sin sentar reserva"), core::brand::primary);
    usar->setObjectName(QStringLiteral("usarMesa"));
    auto* noAsistio = botonTexto(QStringLiteral("Marcar No Asistió / Liberar"), kRojo);
    noAsistio->setObjectName(QStringLiteral("marcarNoAsistio"));
    v->addWidget(sentar);
    v->addWidget(usar);
    v->addWidget(noAsistio);

    alTocar(sentar, raiz, QVariant(false), [llamador, r, mesa, s] {
        if (!llamador) {
            return;
        }
        // The assigned tables are looked up at the moment of the tap, not when the sheet was
        // built. If none is found, the table the sheet was opened for is used, so the list passed
        // on is never empty.
        auto mesas = mesasAsignadas(r, s);
        if (mesas.empty()) {
            mesas.push_back(mesa);
        }
        (void)sentarComensalEnMesas(llamador, r, mesas, s);
    });
    // Needs no action: the true result is the whole answer, and alCerrar receives it.
    alTocar(usar, raiz, QVariant(true), {});
    // The save goes ahead even if the calling screen has gone, as only the message needs it. A
    // failure is written to the log and not shown to the user.
    alTocar(noAsistio, raiz, QVariant(false), [llamador, r, s] {
        if (!s.reservaciones) {
            return;
        }
        esperarFuturo(qApp, s.reservaciones->actualizarEstatus(r.id, EstatusReservacion::noAsistio, r.idMesa),
                      [llamador](const auto& res) {
                          if (!res.ok()) {
                              qWarning().noquote() << "[MesaReservada] No se pudo marcar No asistió:" << res.error;
                              return;
                          }
                          if (llamador && llamador->isVisible()) {
                              SnackBar::show(llamador,
                                             QStringLiteral("Reservación marcada como No asistió. Mesa liberada."),
                                             SnackBar::Kind::info, 4000);
                          }
                      });
    });
    BottomSheet* hoja = abrirHoja(contexto, raiz, 520);
    // The continuation runs in the thread of qApp. An invalid result, meaning that no choice was
    // given, is reported as false, so the caller uses the table only after an explicit yes.
    if (hoja != nullptr && alCerrar) {
        (void)hoja->result().then(qApp, [alCerrar](const QVariant& v) { alCerrar(v.isValid() && v.toBool()); });
    }
}

} // namespace korvel::ui
