/*
 * Shows the inbox of incoming orders, table reservations and cancellation requests, and lets staff
 * accept, reject or dismiss them. NotificationsProvider holds the data and carries out the
 * decisions; its changed signal leads to reconstruir, which discards the pages and builds new ones
 * from the provider, the viewer's role and the search text. Card buttons ask for a deposit
 * confirmation or a reason where needed, call the provider, and handle the returned future on this
 * view to report errors. What must outlive a rebuild stays in the view itself: the search text,
 * the selected tab and the set of expanded cards. Free functions count the inbox for a badge and
 * open the view in a bottom sheet.
 */
#include "app/presentation/widgets/pos/notifications/notificaciones_vista.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_styles.h"
#include "app/core/utils/clock.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/rounding.h"
#include "app/domain/errors/ventas_errors.h"
#include "app/presentation/providers/notifications_provider.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/centered_message_screen.h"
#include "app/presentation/widgets/click_guard.h"
#include "app/presentation/widgets/notification_badge.h"
#include "app/presentation/widgets/pos/notifications/pos_notifications_filter.h"
#include "app/presentation/widgets/pos/notifications/tarjeta_entrante.h"
#include "app/presentation/widgets/pos/notifications/tarjetas_notificacion.h"
#include "app/presentation/widgets/pos/notifications/vista_pedido_entrante.h"
#include "app/presentation/widgets/pos/notifications/vista_reservacion_entrante.h"
#include "app/presentation/widgets/pos/notifications/vista_solicitud.h"
#include "app/presentation/widgets/pos/pos_search_bar.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

using domain::Reservacion;
using domain::SolicitudCancelacion;
using domain::UserRole;
using domain::Venta;
namespace filtro = pos_notifications_filter;

namespace {

// An empty optional compares unequal to both values, so a viewer without a role is not an
// administrator.
bool esAdministrador(const std::optional<UserRole>& rol) {
    return rol == UserRole::admin || rol == UserRole::superAdmin;
}

// Deposits, appointments and table reservations are confirmed only by these.
bool autorizadoReservas(const std::optional<UserRole>& rol) {
    // A cashier passes here but not in esAdministrador, so the cashier can confirm deposits and
    // reservations yet does not get the authorizations tab.
    return esAdministrador(rol) || rol == UserRole::cajero;
}

// Turns the outcome of a future into text: empty for success, otherwise the message to show.
// waitForFinished rethrows the stored exception, and the catch blocks go from the application's
// own type to the most general one. The copy is there because waitForFinished cannot be called on
// a const future; copies share one state, so nothing is run twice. Called inside continuations,
// where the future has already finished and the wait returns at once.
QString textoError(const QFuture<void>& f) {
    try {
        QFuture<void>(f).waitForFinished();
    } catch (const core::KorvelException& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("error desconocido");
    }
    // Callers test isEmpty() to recognise success, so a failure needs a non-empty message to be
    // reported.
    return {};
}

// Tells the one failure that rechazarPedido treats as information apart from the others. Success
// and other exceptions both give false, so the caller still has to ask textoError which of the two
// it was.
bool esNoCancelable(const QFuture<void>& f) {
    try {
        QFuture<void>(f).waitForFinished();
    } catch (const domain::VentaNoCancelableException&) {
        return true;
    } catch (...) {
    }
    return false;
}

// Deposit texts: "$1234.50", no thousands separator.
QString pesos(double monto) {
    return core::formatPlainMoney(monto);
}

// The delivery kind's colour and icon: the accent bar and the kind label of an incoming order.
std::pair<theme::Rol, const char*> colorTipo(domain::TipoEntrega tipo) {
    switch (tipo) {
    case domain::TipoEntrega::local:
        return {theme::Rol::cian, "table_restaurant"};
    case domain::TipoEntrega::llevar:
        return {theme::Rol::naranja, "shopping_bag"};
    case domain::TipoEntrega::domicilio:
        return {theme::Rol::violetaClaro, "delivery_dining"};
    case domain::TipoEntrega::agendar:
        return {theme::Rol::aviso, "event"};
    }
    // Reached for a value outside the four cases, which then looks like a local order. The switch
    // has no default, so a compiler can warn when a new delivery kind is added without a colour.
    return {theme::Rol::cian, "table_restaurant"};
}

// A reservation's labels, each with its colours: kind, date, party, then the tables and the deposit.
std::vector<EtiquetaTarjeta> etiquetasReservacion(const VistaReservacionEntrante& v) {
    using theme::Rol;
    std::vector<EtiquetaTarjeta> e;
    const int fijas = 3;
    // The label list has no marks of its own, so position and count tell what each entry is. With
    // a deposit the last entry is the deposit: five labels give conMesas 4, so index 3 is the
    // tables and index 4 the deposit. Four labels with a deposit give conMesas 3, so index 3 is
    // already the deposit; four without one give 4, and index 3 is the tables. A change in the
    // order of v.etiquetas must be matched here.
    const qsizetype conMesas = v.etiquetas.size() - (v.conAnticipo ? 1 : 0);
    for (qsizetype i = 0; i < v.etiquetas.size(); ++i) {
        EtiquetaTarjeta t;
        t.texto = v.etiquetas.at(i);
        if (i == 0) {
            t = {t.texto, "table_restaurant", Rol::violetaRelleno, 255, Rol::violetaTexto};
        } else if (i == 1) {
            t = {t.texto, "event", Rol::superficieApagada, 255, Rol::textoPrincipal};
        } else if (i == 2) {
            t = {t.texto, "group", Rol::superficieApagada, 255, Rol::textoFuerte};
        } else if (i == fijas && i < conMesas) {
            t = {t.texto, "table_bar", Rol::violetaSuave, 255, Rol::violetaTexto};
        } else {
            t = {t.texto, "payments", Rol::avisoSuave, 255, Rol::avisoTexto};
        }
        e.push_back(t);
    }
    return e;
}

using FabricaTarjeta = std::function<QWidget*()>;

// Cards are built as they come into view, a batch at a time: a long inbox opens at once.
constexpr int kTarjetasPorLote = 20;

// Makes a scrolling column out of card factories, running the first batch now and later ones as
// the user nears the bottom. The factories live as long as the scroll area, so what they capture
// has to stay valid until then, not just during this call.
QScrollArea* lista(std::vector<FabricaTarjeta> tarjetas) {
    auto* area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    auto* contenido = new QWidget;
    auto* columna = new QVBoxLayout(contenido);
    columna->setContentsMargins(12, 8, 12, 8);
    columna->setSpacing(8);
    columna->addStretch();
    area->setWidget(contenido);
    // The lambda is copied into the connection below, while the original is called once here.
    // Sharing the factories and the counter keeps both copies in step; separate counters would
    // build the first batch twice.
    auto pendientes = std::make_shared<std::vector<FabricaTarjeta>>(std::move(tarjetas));
    auto hechas = std::make_shared<std::size_t>(0);
    const auto otroLote = [columna, pendientes, hechas] {
        // Clamped to the number of factories: 45 cards come as 20, 20 and 5. Once all are built,
        // hasta equals the counter and further calls do nothing.
        const std::size_t hasta = std::min(pendientes->size(), *hechas + kTarjetasPorLote);
        for (; *hechas < hasta; ++*hechas) {
            // Before the closing stretch.
            columna->insertWidget(columna->count() - 1, (*pendientes)[*hechas]());
        }
    };
    otroLote();
    QObject::connect(area->verticalScrollBar(), &QScrollBar::valueChanged, area, [area, otroLote](int valor) {
        // Loads the next batch one viewport before the end. With a maximum of 2000 and a viewport
        // 600 high, it starts at 1400. Inserted cards raise the maximum, so the threshold moves
        // down with the list.
        if (valor >= area->verticalScrollBar()->maximum() - area->viewport()->height()) {
            otroLote();
        }
    });
    return area;
}

} // namespace

// Cancellation requests count only for a viewer who may see them: 3 orders, 2 reservations and 4
// requests give 9 with authorizations and 5 without. The badge and the view's title both use this
// function, so they agree when given the same permission.
int cuentaBandeja(const NotificationsProvider& bandeja, bool veAutorizaciones) {
    const auto entrantes = bandeja.pedidosEntrantes().size() + bandeja.reservacionesEntrantes().size();
    return static_cast<int>(entrantes + (veAutorizaciones ? bandeja.solicitudes().size() : 0));
}

// Sets the badge once right away and again on every change of the inbox. The permission is asked
// anew at each update, and a missing function counts as no permission. A role change by itself
// does not update the badge; it takes effect with the next changed signal.
void seguirCuentaBandeja(NotificationBadge* insignia, NotificationsProvider* bandeja,
                         std::function<bool()> veAutorizaciones) {
    if (insignia == nullptr || bandeja == nullptr) {
        return;
    }
    const auto actualizar = [insignia, bandeja, veAutorizaciones] {
        insignia->setCount(cuentaBandeja(*bandeja, veAutorizaciones && veAutorizaciones()));
    };
    // The badge is the connection's context and the provider its sender, so the connection ends
    // when either is destroyed and the raw pointers in the lambda are not used after that.
    QObject::connect(bandeja, &NotificationsProvider::changed, insignia, actualizar);
    actualizar();
}

// Opens the view made by the factory in a bottom sheet over the anchor's window, or a placeholder
// sheet when there is no factory. The factory receives true for the sheet form and a function that
// closes the sheet. Does nothing without an anchor.
void abrirHojaNotificaciones(QWidget* ancla, const std::function<QWidget*(bool hoja, std::function<void()>)>& fabrica) {
    if (ancla == nullptr) {
        return;
    }
    if (!fabrica) {
        QWidget* lugar = makePlaceholderScreen(QStringLiteral("NotificationsSheet"), QStringLiteral("Notificaciones"));
        lugar->setAutoFillBackground(false);
        lugar->setMinimumHeight(240);
        BottomSheet::show(ancla, lugar);
        return;
    }
    // The view needs its close function before the sheet that will hold it exists. The shared slot
    // solves this: the function keeps the slot, which is filled after show() returns. Until then,
    // and once the sheet is gone, closing does nothing. The QPointer does not own the sheet.
    auto hoja = std::make_shared<QPointer<BottomSheet>>();
    QWidget* vista = fabrica(true, [hoja] {
        if (*hoja) {
            (*hoja)->finish();
        }
    });
    // At least 65% of the window's height but not under 320: a window of 1000 gives 650, one of
    // 400 would give 260 and gets 320.
    vista->setMinimumHeight(qMax(320, ancla->window()->height() * 65 / 100));
    BottomSheet::Options opciones;
    opciones.maxHeightFactor = 0.88;
    *hoja = BottomSheet::show(ancla, vista, opciones);
    ClickGuard::proteger(*hoja);
}

// Builds the fixed frame (title, refresh, close, search, tabs, page stack) once; the contents come
// from reconstruir at the end. That call needs the title, tabs and stack to exist, so it must stay
// last. Widgets are created without a parent and get one when their layout is installed or they
// are added to it.
NotificacionesVista::NotificacionesVista(Forma forma, Dependencias dependencias, QWidget* parent)
    : QWidget(parent), _forma(forma), _d(std::move(dependencias)) {
    setObjectName(forma == Forma::panel ? QStringLiteral("NotificationsPanelBody")
                                        : QStringLiteral("NotificationsSheet"));
    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(6);

    auto* encabezado = new QHBoxLayout;
    encabezado->setContentsMargins(12, 8, 8, 0);
    auto* textos = new QVBoxLayout;
    auto* rotulo =
        new QLabel(forma == Forma::panel ? QStringLiteral("APP DEL CLIENTE") : QStringLiteral("NOTIFICACIONES"));
    rotulo->setFont(core::AppFonts::font(11, core::FontWeight::bold));
    theme::aplicarEstilo(rotulo, theme::Estilo::insignia);
    _titulo = new QLabel;
    _titulo->setObjectName(QStringLiteral("tituloBandeja"));
    _titulo->setFont(core::AppFonts::font(16, core::FontWeight::bold));
    textos->addWidget(rotulo, 0, Qt::AlignLeft);
    textos->addWidget(_titulo);
    encabezado->addLayout(textos, 1);
    auto* refrescar = new QToolButton;
    refrescar->setObjectName(QStringLiteral("refrescarBandeja"));
    refrescar->setToolTip(QStringLiteral("Actualizar pedidos"));
    refrescar->setIcon(core::MaterialIcon("refresh").icon(20, palette().color(QPalette::WindowText)));
    refrescar->setAutoRaise(true);
    connect(refrescar, &QToolButton::clicked, this, [this] {
        if (_d.bandeja) {
            _d.bandeja->refresh();
        }
    });
    encabezado->addWidget(refrescar);
    // The button exists only when the caller supplied a close function at construction, so its
    // click handler can call the function without testing it again.
    if (_d.cerrar) {
        auto* cerrar = new QToolButton;
        cerrar->setObjectName(QStringLiteral("cerrarBandeja"));
        cerrar->setIcon(core::MaterialIcon("close").icon(20, palette().color(QPalette::WindowText)));
        cerrar->setAutoRaise(true);
        connect(cerrar, &QToolButton::clicked, this, [this] { _d.cerrar(); });
        encabezado->addWidget(cerrar);
    }
    columna->addLayout(encabezado);

    PosSearchBar::Opciones busqueda;
    busqueda.sugerencia = QStringLiteral("Buscar por nombre, teléfono o folio…");
    busqueda.alCambiar = [this](const QString& texto) {
        _busqueda = texto;
        reconstruir();
    };
    busqueda.alLimpiar = [this] {
        _busqueda.clear();
        reconstruir();
    };
    _buscador = new PosSearchBar(busqueda);
    columna->addWidget(_buscador);

    // Both tabs exist from the start with empty texts, which the page builders fill in together
    // with their counts. Tab and page positions must match, 0 for incoming and 1 for
    // authorizations, because currentChanged goes straight to the stack's setCurrentIndex.
    _pestanas = new QTabBar;
    _pestanas->setObjectName(QStringLiteral("pestanasBandeja"));
    _pestanas->addTab(QString());
    _pestanas->addTab(QString());
    _pestanas->setExpanding(true);
    columna->addWidget(_pestanas);
    _paginas = new QStackedWidget;
    columna->addWidget(_paginas, 1);
    connect(_pestanas, &QTabBar::currentChanged, _paginas, &QStackedWidget::setCurrentIndex);

    if (_d.bandeja) {
        connect(_d.bandeja.data(), &NotificationsProvider::changed, this, &NotificacionesVista::reconstruir);
    }
    reconstruir();
}

void NotificacionesVista::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Each opening reloads the incoming lists.
    if (!_refrescadoAlMostrar && _d.bandeja) {
        // Set before the timer fires, so a second show event in between does not queue another
        // reload. The zero-delay timer moves the refresh, and any rebuild it triggers, out of the
        // show event; the provider is tested again because it may be gone by then.
        _refrescadoAlMostrar = true;
        QTimer::singleShot(0, this, [this] {
            if (_d.bandeja) {
                _d.bandeja->refresh();
            }
        });
    }
}

// Uses the whole inbox, not the search matches, so typing in the search box leaves the title
// alone. Requests are counted only for an administrator, the same condition that shows the
// authorizations tab.
int NotificacionesVista::cuentaEncabezado() const {
    if (!_d.bandeja) {
        return 0;
    }
    const Visor visor = _d.visor ? _d.visor() : Visor{};
    return cuentaBandeja(*_d.bandeja, esAdministrador(visor.rol));
}

// Zero gives "Bandeja al día"; a count of 3 gives "3 pedidos nuevos" in the panel and "3
// pendientes" in the sheet.
QString NotificacionesVista::titulo() const {
    const int n = cuentaEncabezado();
    if (n < 1) {
        return QStringLiteral("Bandeja al día");
    }
    return QString::number(n) +
           (_forma == Forma::panel ? QStringLiteral(" pedidos nuevos") : QStringLiteral(" pendientes"));
}

// Replaces every page with a new one; it runs on each provider change, on search edits and from
// the clear button. The viewer is read anew, so a changed role shows or hides the authorizations
// tab here. Cards hold no state worth keeping: whether they are open is in _expandidas, and the
// builders read it back.
void NotificacionesVista::reconstruir() {
    const Visor visor = _d.visor ? _d.visor() : Visor{};
    const bool autorizaciones = esAdministrador(visor.rol);
    _titulo->setText(titulo());
    // Read before the stack is emptied, so the user stays on the same tab. Without authorizations
    // there is a single page, so the index falls back to 0 even if the second tab was selected
    // earlier.
    const int pagina = autorizaciones ? _pestanas->currentIndex() : 0;
    while (_paginas->count() > 0) {
        QWidget* w = _paginas->widget(0);
        _paginas->removeWidget(w);
        // Out of the tree at once (a click inside it may be what asked for this); gone once the event is done.
        w->hide();
        w->setParent(nullptr);
        w->deleteLater();
    }
    _paginas->addWidget(paginaEntrantes(_busqueda));
    if (autorizaciones) {
        _paginas->addWidget(paginaAutorizaciones(_busqueda, visor));
    }
    _pestanas->setVisible(autorizaciones);
    // currentIndex() is -1 when a tab bar has no current tab; the clamp turns that into the first
    // page.
    _paginas->setCurrentIndex(std::max(0, pagina));
}

// Page shown in place of a list, with a message and one button. limpiar chooses both the button's
// label and its action: clear the search when a filter hid everything, or refresh the provider
// when there is nothing to show.
QWidget* NotificacionesVista::vacio(const QString& titulo, const QString& mensaje, bool limpiar) {
    auto* caja = new QWidget;
    caja->setObjectName(QStringLiteral("bandejaVacia"));
    auto* columna = new QVBoxLayout(caja);
    columna->addStretch();
    auto* t = new QLabel(titulo);
    t->setObjectName(QStringLiteral("tituloVacio"));
    t->setFont(core::AppFonts::font(15, core::FontWeight::bold));
    t->setAlignment(Qt::AlignCenter);
    auto* m = new QLabel(mensaje);
    m->setWordWrap(true);
    m->setAlignment(Qt::AlignCenter);
    theme::aplicarEstilo(m, theme::Estilo::avisoInfo);
    auto* accion = new QPushButton(limpiar ? QStringLiteral("Limpiar búsqueda") : QStringLiteral("Actualizar bandeja"));
    accion->setObjectName(accion->text());
    theme::aplicarEstilo(accion, theme::Estilo::botonSecundario);
    connect(accion, &QPushButton::clicked, this, [this, limpiar] {
        if (limpiar) {
            // The stored text is cleared and the pages rebuilt explicitly, so the result does not
            // depend on whether clearing the field makes the search bar report a change. The
            // rebuild discards the page holding this very button, which works because reconstruir
            // deletes pages later, not during the click.
            _buscador->campo()->clear();
            _busqueda.clear();
            reconstruir();
        } else if (_d.bandeja) {
            _d.bandeja->refresh();
        }
    });
    columna->addWidget(t);
    columna->addWidget(m);
    columna->addWidget(accion, 0, Qt::AlignCenter);
    columna->addStretch();
    return caja;
}

// Builds the incoming page: reservations first, then orders, each as a factory for lista. The
// references into the provider's lists are used only during this call; what a card needs later is
// copied into its factory or handlers.
QWidget* NotificacionesVista::paginaEntrantes(const QString& busqueda) {
    if (!_d.bandeja) {
        return vacio(QStringLiteral("Bandeja al día"),
                     QStringLiteral("No hay pedidos ni reservaciones entrantes pendientes."), false);
    }
    QPointer<NotificationsProvider> bandeja = _d.bandeja;
    const auto& pedidos = bandeja->pedidosEntrantes();
    const auto& reservaciones = bandeja->reservacionesEntrantes();
    const auto mesas = _d.mesas ? _d.mesas() : std::vector<domain::Mesa>{};
    const auto pedidosFiltrados =
        filtro::filterVentas(pedidos, busqueda, [&](const Venta& v) { return bandeja->getVentaExpandida(v); });
    const auto reservacionesFiltradas = filtro::filterReservaciones(reservaciones, busqueda, mesas);
    // Shows the full count without a search and the number of matches with one: 4 orders and 2
    // reservations read "Entrantes (6)", and "Entrantes (1)" if the search finds one of them.
    _pestanas->setTabText(0, QStringLiteral("Entrantes (%1)")
                                 .arg(busqueda.isEmpty() ? pedidos.size() + reservaciones.size()
                                                         : pedidosFiltrados.size() + reservacionesFiltradas.size()));
    // Tested before the filtered lists, so an inbox that is truly empty says so and offers a
    // refresh, while one emptied by the search offers to clear it.
    if (pedidos.empty() && reservaciones.empty()) {
        return vacio(QStringLiteral("Bandeja al día"),
                     QStringLiteral("No hay pedidos ni reservaciones entrantes pendientes."), false);
    }
    if (pedidosFiltrados.empty() && reservacionesFiltradas.empty()) {
        return vacio(QStringLiteral("Sin resultados"),
                     QStringLiteral("No se encontraron pedidos ni reservaciones para \"%1\".").arg(busqueda), true);
    }
    std::vector<FabricaTarjeta> tarjetas;
    // Copied into the reservation handlers below, so their role check uses the viewer as of this
    // build. aceptarPedido, in contrast, reads the viewer at the click.
    const Visor visor = _d.visor ? _d.visor() : Visor{};
    for (const Reservacion& r : reservacionesFiltradas) {
        const QStringList nombres = filtro::nombresMesas(r, mesas);
        // Accepting a reservation: role check, then a question about the deposit if there is one,
        // then the provider call. The handler holds its own copy of the reservation, so it does
        // not depend on the list that is being shown.
        auto aceptar = [this, r, visor] {
            if (!autorizadoReservas(visor.rol)) {
                avisar(QStringLiteral("Solo el cajero o administrador pueden validar reservaciones de mesa."),
                       SnackBar::Kind::error);
                return;
            }
            // Decides whether the question is asked, is passed on to the provider, and picks the
            // success text, so the three agree.
            const bool conAnticipo = r.montoAnticipo > 0;
            const auto confirmar = [this, r, conAnticipo] {
                if (!_d.bandeja) {
                    return;
                }
                // Taking the QFuture itself, not just its completion, makes the continuation run
                // after a failure too, so textoError can read the exception. With this view as
                // context it runs in the view's thread and is dropped if the view is destroyed
                // first. The same pattern is used for the other provider calls here.
                _d.bandeja->aceptarReservacionMesa(r, conAnticipo).then(this, [this, conAnticipo](QFuture<void> f) {
                    if (const QString error = textoError(f); !error.isEmpty()) {
                        avisar(QStringLiteral("No se pudo confirmar la reservación: ") + error, SnackBar::Kind::error);
                        return;
                    }
                    avisar(conAnticipo ? QStringLiteral("Anticipo validado. Reservación de mesa confirmada en Agenda.")
                                       : QStringLiteral("Reservación de mesa confirmada y agregada a la Agenda."),
                           SnackBar::Kind::success);
                });
            };
            if (!conAnticipo) {
                confirmar();
                return;
            }
            // Opened without blocking and owned by the view, not by the card, so a rebuild while
            // it is open does not close it. The values go into one arg() call, which replaces the
            // markers in a single pass: a customer name containing "%2" stays as typed, where
            // chained calls would substitute it.
            auto* caja = new QMessageBox(
                QMessageBox::Question, QStringLiteral("Confirmar Anticipo de Mesa"),
                QStringLiteral("Para confirmar la reservación de %1, verifica que el anticipo de "
                               "mesa haya sido recibido en la cuenta bancaria.\n\n"
                               "Anticipo del Negocio: %2%3")
                    .arg(r.nombreCliente, pesos(r.montoAnticipo),
                         r.totalAnticipoB2c > 0 ? QStringLiteral("\nTotal pagado en App: ") + pesos(r.totalAnticipoB2c)
                                                : QString()),
                QMessageBox::NoButton, this);
            caja->setAttribute(Qt::WA_DeleteOnClose);
            caja->addButton(QStringLiteral("Aún no recibido"), QMessageBox::RejectRole);
            auto* si = caja->addButton(QStringLiteral("Confirmar y Agendar"), QMessageBox::AcceptRole);
            // Compares with the stored button, so anything but the confirm button leaves the
            // reservation as it was.
            connect(caja, &QMessageBox::buttonClicked, this, [si, confirmar](QAbstractButton* b) {
                if (b == si) {
                    confirmar();
                }
            });
            caja->open();
        };
        // Same role rule as accepting. The reason is optional and goes to the provider as given.
        auto rechazar = [this, r, visor] {
            if (!autorizadoReservas(visor.rol)) {
                avisar(QStringLiteral("Solo el cajero o administrador pueden validar reservaciones de mesa."),
                       SnackBar::Kind::error);
                return;
            }
            pedirMotivo(this, QStringLiteral("Rechazar Reservación de Mesa"),
                        QStringLiteral("¿Deseas rechazar la reservación de %1? La mesa quedará disponible nuevamente "
                                       "para ese horario.")
                            .arg(r.nombreCliente),
                        QStringLiteral("Rechazar"), QStringLiteral("Cancelar"),
                        [this, r](std::optional<QString> motivo) {
                            // The provider is looked up again because it may have gone away while
                            // the reason was being asked.
                            if (!_d.bandeja) {
                                return;
                            }
                            _d.bandeja->rechazarReservacionMesa(r, motivo).then(this, [this](QFuture<void> f) {
                                if (const QString error = textoError(f); !error.isEmpty()) {
                                    avisar(QStringLiteral("No se pudo rechazar la reservación: ") + error,
                                           SnackBar::Kind::error);
                                    return;
                                }
                                avisar(QStringLiteral("Reservación rechazada y mesa liberada."), SnackBar::Kind::error);
                            });
                        });
        };
        const VistaReservacionEntrante vista =
            vistaReservacionEntrante(r, nombres, _d.nombreNegocio ? _d.nombreNegocio() : QString(), core::Clock::now());
        std::vector<BotonTarjeta> botones;
        if (!vista.enlaceWhatsApp.isEmpty()) {
            botones.push_back({vista.textoWhatsApp,
                               [this, enlace = vista.enlaceWhatsApp] {
                                   if (_d.abrirEnlace) {
                                       _d.abrirEnlace(enlace);
                                   }
                               },
                               false, QStringLiteral("WhatsApp"), true});
        }
        botones.push_back({QStringLiteral("Rechazar"), rechazar, true});
        botones.push_back({vista.confirmar, aceptar, false, QStringLiteral("Confirmar")});
        ContenidoEntrante c;
        c.iniciales = vista.iniciales;
        c.degradado = degradadoReservacion();
        c.avatarRedondo = false;
        c.borde = vista.conAnticipo ? theme::Rol::aviso : theme::Rol::violeta;
        c.alfaBorde = vista.conAnticipo ? 115 : 71;
        c.titulo = vista.nombre;
        c.detalle = vista.recibida;
        c.etiquetas = etiquetasReservacion(vista);
        c.filas = vista.detalles;
        if (!vista.notas.isEmpty()) {
            c.filas << vista.notas;
        }
        c.filas << vista.anticipo;
        c.botones = botones;
        // The prefix keeps reservations and orders apart in the shared set of expanded cards: ids
        // that happen to be equal, such as 15, become "r:15" and "p:15".
        const QString clave = QStringLiteral("r:") + r.id;
        // _expandidas is read when the card is built, not when it is queued, so a card reached by
        // scrolling gets the state of that moment.
        tarjetas.push_back([this, c = std::move(c), clave] {
            return new TarjetaEntrante(QStringLiteral("TarjetaReservacion"), c, _expandidas.contains(clave),
                                       recordarForma(clave));
        });
    }
    // The fallback of 50 must equal the one in aceptarPedido; otherwise the card would be worked
    // out with a different percentage from the one used on acceptance.
    const int porcentaje = _d.porcentajeAnticipo ? _d.porcentajeAnticipo() : 50;
    const QDateTime ahora = core::Clock::now();
    // One copy of the tables serves the waiting order cards; each takes its own when it is built,
    // so a long queue does not hold the list many times over.
    const auto mesasCompartidas = std::make_shared<const std::vector<domain::Mesa>>(mesas);
    for (const Venta& original : pedidosFiltrados) {
        // Read now, worked out when the card is built (a full inbox builds its cards a batch at a time).
        EntradaPedidoEntrante entrada;
        entrada.venta = bandeja->getVentaExpandida(original);
        entrada.lineas = bandeja->getDraftsForVenta(original.idVenta);
        entrada.totalPos = bandeja->getPosTotalForVenta(original.idVenta);
        entrada.porcentajeAnticipo = porcentaje;
        entrada.ahora = ahora;
        // mutable is needed because the factory writes the tables into its captured entry just
        // before building the card.
        tarjetas.push_back([this, entrada = std::move(entrada), mesasCompartidas]() mutable {
            entrada.mesas = *mesasCompartidas;
            return tarjetaPedido(entrada);
        });
    }
    return lista(std::move(tarjetas));
}

// Gives a card the function that records whether it is expanded. It changes the set without a
// rebuild, since the card already shows its new form.
std::function<void(bool)> NotificacionesVista::recordarForma(const QString& clave) {
    // A discarded page has no parent and waits for its deferred deletion, so a card can briefly
    // outlive the view; the QPointer lets its callback notice that.
    QPointer<NotificacionesVista> yo(this);
    return [yo, clave](bool expandida) {
        if (!yo) {
            return;
        }
        if (expandida) {
            yo->_expandidas.insert(clave);
        } else {
            yo->_expandidas.remove(clave);
        }
    };
}

// Builds an order card in one of two forms. A cancelled order gets danger colours and can only be
// dismissed; any other gets the colours of its delivery kind, contact buttons where links exist,
// and the reject and accept buttons.
QWidget* NotificacionesVista::tarjetaPedido(const EntradaPedidoEntrante& entrada) {
    QPointer<NotificationsProvider> bandeja = _d.bandeja;
    const VistaPedidoEntrante vista = vistaPedidoEntrante(entrada);
    const Venta& venta = entrada.venta;
    const auto [tipoColor, tipoIcono] = colorTipo(venta.tipoEntrega);
    ContenidoEntrante c;
    c.iniciales = vista.iniciales;
    c.degradado = degradadoPedido(vista.degradado);
    c.barra = vista.cancelado ? theme::Rol::peligroFuerte : tipoColor;
    c.borde = vista.cancelado ? theme::Rol::peligroBorde : theme::Rol::borde;
    c.relleno = vista.cancelado ? theme::Rol::peligroVelo : theme::Rol::superficie;
    c.titulo = vista.titulo;
    c.tipo = EtiquetaTarjeta{vista.tipo, tipoIcono, tipoColor, 26, tipoColor};
    QStringList detalle;
    // Left out when empty, so the joined text does not begin with a separator.
    if (!vista.telefono.isEmpty()) {
        detalle << vista.telefono;
    }
    detalle << vista.transcurrido;
    c.detalle = detalle.join(QStringLiteral(" · "));
    c.monto = vista.total;
    c.pago = vista.pago;
    c.pagoResaltado = vista.pagoTransferencia;
    c.resumen = vista.resumen;
    // An order without lines shows a loading text instead of an empty body; the next changed
    // signal rebuilds the card with whatever the provider has then.
    c.filas = vista.lineas.isEmpty() ? QStringList{QStringLiteral("Cargando detalles del pedido…")} : vista.lineas;
    for (const QString& extra : {vista.direccion, vista.recibe}) {
        if (!extra.isEmpty()) {
            c.filas << extra;
        }
    }
    c.filas << vista.avisoTransferencia;
    if (!vista.horario.isEmpty()) {
        c.filas << vista.horario;
    }
    if (vista.cancelado) {
        const QString id = venta.idVenta;
        // Shared by the two dismiss buttons of the card. It holds the provider and the id, not the
        // view or the card.
        const auto descartar = [bandeja, id] {
            if (bandeja) {
                bandeja->descartarPedidoCancelado(id);
            }
        };
        c.franja = vista.franjaCancelado;
        c.botonesCompactos.push_back({QStringLiteral("Descartar"), descartar});
        c.filas << QStringLiteral("El cliente canceló este pedido");
        if (!vista.motivoCancelado.isEmpty()) {
            c.filas << vista.motivoCancelado;
        }
        c.botones.push_back(
            {QStringLiteral("Descartar notificación"), descartar, false, QStringLiteral("DescartarNotificacion")});
    } else {
        // Makes one click handler per link. The inner lambda copies the URL, since the argument is
        // gone by the time of the click.
        const auto enlace = [this](const QString& url) {
            return [this, url] {
                if (_d.abrirEnlace) {
                    _d.abrirEnlace(url);
                }
            };
        };
        if (!vista.enlaceWhatsAppConMensaje.isEmpty()) {
            c.botones.push_back({vista.textoWhatsAppConMensaje.join(u'\n'), enlace(vista.enlaceWhatsAppConMensaje),
                                 false, QStringLiteral("WhatsApp"), true});
        }
        // The call link alone decides both buttons, so the plain WhatsApp button appears exactly
        // when calling is possible.
        if (!vista.enlaceLlamar.isEmpty()) {
            c.botones.push_back({QStringLiteral("Llamar"), enlace(vista.enlaceLlamar), false, {}, true});
            c.botones.push_back({QStringLiteral("WhatsApp: ") + vista.telefono, enlace(vista.enlaceWhatsApp), false,
                                 QStringLiteral("WhatsApp"), true});
        }
        c.botones.push_back({QStringLiteral("Rechazar"), [this, id = venta.idVenta] { rechazarPedido(id); }, true});
        // Rejecting needs just the id, but accepting works with the amounts, payment method and
        // delivery kind, so the whole order is copied. venta refers to the caller's entry, and the
        // copy frees the handler from that entry's lifetime.
        c.botones.push_back({vista.aceptar, [this, venta] { aceptarPedido(venta); }, false, QStringLiteral("Aceptar")});
    }
    const QString clave = QStringLiteral("p:") + venta.idVenta;
    return new TarjetaEntrante(QStringLiteral("TarjetaPedido"), std::move(c), _expandidas.contains(clave),
                               recordarForma(clave));
}

// Builds the administrators' page. Counts and the two kinds of empty page follow the same rules as
// the incoming page; the wording of the empty text depends on whether the view is a panel or a
// sheet.
QWidget* NotificacionesVista::paginaAutorizaciones(const QString& busqueda, const Visor& visor) {
    const auto& solicitudes = _d.bandeja->solicitudes();
    const auto filtradas = filtro::filterSolicitudes(solicitudes, busqueda);
    _pestanas->setTabText(
        1, QStringLiteral("Autorizaciones (%1)").arg(busqueda.isEmpty() ? solicitudes.size() : filtradas.size()));
    if (solicitudes.empty()) {
        return vacio(QStringLiteral("Sin actividad"),
                     _forma == Forma::panel ? QStringLiteral("No hay cancelaciones ni autorizaciones pendientes.")
                                            : QStringLiteral("No hay cancelaciones ni autorizaciones registradas."),
                     false);
    }
    if (filtradas.empty()) {
        return vacio(QStringLiteral("Sin resultados"),
                     QStringLiteral("No se encontraron autorizaciones para \"%1\".").arg(busqueda), true);
    }
    QPointer<NotificationsProvider> bandeja = _d.bandeja;
    std::vector<FabricaTarjeta> tarjetas;
    for (const SolicitudCancelacion& s : filtradas) {
        const VistaSolicitud vista = vistaSolicitud(s);
        std::vector<BotonTarjeta> botones;
        // Dismisses a request without deciding it. Success shows no message; a failure does.
        const BotonTarjeta entendido{QStringLiteral("Entendido"), [this, bandeja, id = s.id] {
                                         if (!bandeja) {
                                             return;
                                         }
                                         bandeja->descartarAuditoria(id).then(this, [this](QFuture<void> f) {
                                             if (const QString error = textoError(f); !error.isEmpty()) {
                                                 avisar(QStringLiteral("No se pudo descartar la solicitud: ") + error,
                                                        SnackBar::Kind::error);
                                             }
                                         });
                                     }};
        // Rejecting and approving need both a viewer who may resolve and a request that is still
        // pending. If either is missing, the card offers just "Entendido".
        if (!visor.puedeResolver || !s.esPendiente()) {
            botones.push_back(entendido);
        } else {
            botones.push_back(
                {QStringLiteral("Rechazar"),
                 [this, bandeja, s, visor] {
                     // Rejecting asks for a reason first, while approving goes straight to the
                     // provider. Both pass the approver's id and name as they were when the page
                     // was built.
                     pedirMotivo(this, QStringLiteral("Rechazar Solicitud"),
                                 QStringLiteral("¿Deseas rechazar esta solicitud de autorización?"),
                                 QStringLiteral("Rechazar"), QStringLiteral("Volver"),
                                 [this, bandeja, s, visor](std::optional<QString> motivo) {
                                     if (!bandeja) {
                                         return;
                                     }
                                     bandeja->rechazarSolicitud(visor.idAprobador, visor.nombreAprobador, motivo, s)
                                         .then(this, [this](QFuture<void> f) {
                                             if (const QString e = textoError(f); !e.isEmpty()) {
                                                 avisar(QStringLiteral("No se pudo rechazar la solicitud: ") + e,
                                                        SnackBar::Kind::error);
                                             }
                                         });
                                 });
                 },
                 true});
            botones.push_back({vista.aprobar,
                               [this, bandeja, s, visor] {
                                   if (!bandeja) {
                                       return;
                                   }
                                   bandeja->aprobarSolicitud(visor.idAprobador, visor.nombreAprobador, s)
                                       .then(this, [this](QFuture<void> f) {
                                           if (const QString e = textoError(f); !e.isEmpty()) {
                                               avisar(QStringLiteral("No se pudo aprobar la solicitud: ") + e,
                                                      SnackBar::Kind::error);
                                           }
                                       });
                               },
                               false, QStringLiteral("Aprobar")});
        }
        // The inner vistaSolicitud call is a different overload from the one above: it takes the
        // prepared view, not the request.
        tarjetas.push_back([vista, botones] {
            return tarjetaNotificacion(QStringLiteral("TarjetaSolicitud"), vistaSolicitud(vista), botones);
        });
    }
    return lista(std::move(tarjetas));
}

// Accepts an order, asking first when a scheduled service was paid by transfer and has a deposit.
// Example at 50%: a total of 350 with 50 for delivery gives a base of 300, a deposit of 150 and a
// balance of 150 to pay on arrival.
void NotificacionesVista::aceptarPedido(const Venta& venta) {
    const Visor visor = _d.visor ? _d.visor() : Visor{};
    const bool porTransferencia = venta.metodoPago == domain::MetodoPago::transferencia;
    const bool esCita = venta.tipoEntrega == domain::TipoEntrega::agendar;
    // Appointments and transfers need a cashier or administrator. Other orders, such as one to
    // take away paid in cash, can be accepted by whoever sees the card.
    if ((esCita || porTransferencia) && !autorizadoReservas(visor.rol)) {
        avisar(QStringLiteral("Solo el cajero o administrador pueden confirmar anticipos y agendar citas."),
               SnackBar::Kind::error);
        return;
    }
    // The deposit is worked out without the delivery cost. The lower bound keeps the base at 0 if
    // that cost exceeds the total.
    const double base = std::max(0.0, core::roundMoney(venta.total - venta.costoEnvio, 2));
    const int porcentaje = _d.porcentajeAnticipo ? _d.porcentajeAnticipo() : 50;
    const bool esAnticipo = esCita && porTransferencia;
    // Set only for an appointment paid by transfer; for other orders the provider receives no
    // deposit, which differs from a deposit of zero.
    const std::optional<double> anticipo =
        esAnticipo ? std::optional(core::roundMoney(base * porcentaje / 100.0, 2)) : std::nullopt;
    // A transfer reports the full total, delivery included; other methods report the base. With
    // 350 and 50 for delivery that is 350 against 300.
    const double total = porTransferencia ? venta.total : base;
    // Captures values, not references, because it may run from the dialog long after aceptarPedido
    // has returned.
    const auto enviar = [this, venta, esAnticipo, anticipo, total, porTransferencia] {
        if (!_d.bandeja) {
            return;
        }
        // Read when the order is sent, not when the question is opened, so a cut that changed in
        // between is the one used.
        const auto idCorte = _d.idCorte ? _d.idCorte() : std::nullopt;
        _d.bandeja->aceptar(venta.idVenta, esAnticipo, porTransferencia, idCorte, anticipo, total)
            .then(this, [this, venta, esAnticipo, anticipo](QFuture<void> f) {
                // On failure the function stops here, so no ticket is printed and the orders are
                // not refreshed for an order that was not accepted.
                if (const QString error = textoError(f); !error.isEmpty()) {
                    avisar(QStringLiteral("No se pudo aceptar el pedido: ") + error, SnackBar::Kind::error);
                    return;
                }
                if (_d.imprimirComanda) {
                    // The panel may close on the reload; the window stays.
                    _d.imprimirComanda(window(), venta, venta.origenVenta != u"autoservicio");
                }
                if (_d.refrescarPedidos) {
                    _d.refrescarPedidos();
                }
                if (esAnticipo) {
                    avisar(QStringLiteral("Anticipo de %1 confirmado. Cita agendada con éxito.")
                               .arg(pesos(anticipo.value_or(0))),
                           SnackBar::Kind::success);
                }
            });
    };
    // Without a deposit, or when it comes to zero (a base or a percentage of 0), there is nothing
    // to verify and the order is sent at once. Past this point anticipo holds a value, so the
    // dialog text can dereference it.
    if (!esAnticipo || anticipo.value_or(0) <= 0) {
        enviar();
        return;
    }
    // The balance is the base less the rounded deposit, so the two amounts shown add up to the
    // base: 33% of 99.99 is 33.00, leaving 66.99. As in the reservation dialog, a single arg()
    // call keeps markers inside the customer's name from being replaced.
    auto* caja = new QMessageBox(
        QMessageBox::Question, QStringLiteral("Confirmar Anticipo de Cita"),
        QStringLiteral("Para agendar el servicio de %1 (Folio #%2), confirma que el anticipo fue recibido y verificado "
                       "en la cuenta bancaria.\n\nAnticipo a Verificar: %3\nSaldo al acudir: %4\nCita programada: %5")
            .arg(venta.nombreClienteMostrador.value_or(QStringLiteral("Cliente")), venta.folio, pesos(*anticipo),
                 pesos(std::max(0.0, core::roundMoney(base - *anticipo, 2))),
                 venta.agendadoPara ? fechaHora12h(*venta.agendadoPara) : QStringLiteral("No especificada")),
        QMessageBox::NoButton, this);
    caja->setAttribute(Qt::WA_DeleteOnClose);
    caja->addButton(QStringLiteral("Aún no recibido"), QMessageBox::RejectRole);
    auto* si = caja->addButton(QStringLiteral("Confirmar y Agendar Cita"), QMessageBox::AcceptRole);
    connect(caja, &QMessageBox::buttonClicked, this, [si, enviar](QAbstractButton* b) {
        if (b == si) {
            enviar();
        }
    });
    // Returns at once; the order is sent later from buttonClicked, and only for the confirm
    // button.
    caja->open();
}

// Asks for a reason and then rejects the order by id. There is no role check on this path, unlike
// the reservations. Success shows no message.
void NotificacionesVista::rechazarPedido(const QString& idVenta) {
    pedirMotivo(this, QStringLiteral("Rechazar Pedido"),
                QStringLiteral("¿Estás seguro de que deseas rechazar este pedido? Esta acción no se puede deshacer."),
                QStringLiteral("Confirmar Rechazo"), QStringLiteral("Cancelar"),
                [this, idVenta](std::optional<QString> motivo) {
                    if (!_d.bandeja) {
                        return;
                    }
                    _d.bandeja->rechazar(idVenta, motivo).then(this, [this](QFuture<void> f) {
                        // Must come before textoError, which also returns a text for this
                        // exception and would report an order that was already cancelled as a
                        // failure.
                        if (esNoCancelable(f)) {
                            avisar(QStringLiteral("Este pedido ya había sido cancelado."), SnackBar::Kind::info);
                        } else if (const QString error = textoError(f); !error.isEmpty()) {
                            avisar(QStringLiteral("No se pudo rechazar el pedido: ") + error, SnackBar::Kind::error);
                        }
                    });
                });
}

// The view's handlers send their messages through here, so they share the same anchor and duration
// argument.
void NotificacionesVista::avisar(const QString& texto, SnackBar::Kind tipo) {
    SnackBar::show(this, texto, tipo, 4000);
}

} // namespace korvel::ui
