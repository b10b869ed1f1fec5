/*
 * Shows the confirmation after a reservation is created or edited, with a summary and a button to
 * print its ticket. The summary box is thrown away and built again by reconstruir, which runs at
 * construction, when MesasProvider reports a change and when printing starts or ends. The
 * _imprimiendo flag is the one source for the print button's state and also blocks a second print.
 * Printing is asynchronous and may outlast the widget, so its result is handled through a
 * QPointer.
 */
#include "app/presentation/screens/reservaciones/confirmacion_reservacion_modal.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/providers/mesas_provider.h"
#include "app/presentation/screens/mesas/hoja_opciones.h"
#include "app/presentation/screens/reservaciones/reservacion_carrito_lineas.h"
#include "app/presentation/screens/reservaciones/reservacion_ui.h"
#include "app/presentation/widgets/bottom_sheet.h"

#include <QApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace korvel::ui {

using namespace reservacion_ui;

namespace {

// One summary row: a grey icon, the grey label and ": ", the bold value taking the rest.
QWidget* infoRow(const char* nombre, core::MaterialIcon icono, const QString& etiqueta, const QString& valor) {
    auto* w = new QWidget;
    w->setObjectName(QString::fromLatin1(nombre));
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 2, 0, 2);
    h->setSpacing(8);
    auto* i = new QLabel;
    // Icon and label are aligned to the top so they stay level with the first line when a long
    // value wraps.
    i->setPixmap(icono.pixmap(18, kGris));
    h->addWidget(i, 0, Qt::AlignTop);
    auto* e = new QLabel(etiqueta + QStringLiteral(": "));
    e->setStyleSheet(QStringLiteral("color: %1; font-size: 14px;").arg(kGris.name()));
    h->addWidget(e, 0, Qt::AlignTop);
    auto* v = new QLabel(valor);
    v->setObjectName(QStringLiteral("valor"));
    v->setWordWrap(true);
    v->setFont(core::AppFonts::font(14, core::FontWeight::bold));
    v->setStyleSheet(QStringLiteral("color: %1;").arg(core::brand::text.name()));
    h->addWidget(v, 1);
    return w;
}

} // namespace

ConfirmacionReservacionModal::ConfirmacionReservacionModal(const domain::Reservacion& reservacion, bool esEdicion,
                                                           ReservacionesServicios servicios, QWidget* parent)
    : QWidget(parent), _s(std::move(servicios)), _reservacion(reservacion), _esEdicion(esEdicion) {
    setObjectName(QStringLiteral("ConfirmacionReservacionModal"));
    setMaximumWidth(520);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(24, 24, 24, 20);
    v->setSpacing(12);
    auto* check = new QLabel;
    check->setFixedSize(64, 64);
    check->setAlignment(Qt::AlignCenter);
    check->setPixmap(core::MaterialIcon("check").pixmap(38, theme::color(theme::Rol::textoInverso)));
    // A radius of 32 on a fixed 64 by 64 label makes a full circle.
    check->setStyleSheet(QStringLiteral("background: %1; border-radius: 32px;").arg(kVerde.name()));
    v->addWidget(check, 0, Qt::AlignHCenter);
    auto* t =
        titulo(esEdicion ? QStringLiteral("Reservación Actualizada") : QStringLiteral("Reservación Confirmada"), 20);
    t->setObjectName(QStringLiteral("tituloConfirmacion"));
    t->setAlignment(Qt::AlignCenter);
    v->addWidget(t);
    // Date and time are both taken from the converted value, because the conversion can change the
    // day: 02:00 UTC on the 5th is 20:00 on the 4th at UTC-6.
    const QDateTime local = reservacion.fechaHora.toLocalTime();
    auto* cuando = new QLabel(
        QStringLiteral("%1 · %2 · %3 personas")
            .arg(core::formatDate(local.date(), QStringLiteral("dd/MM/yyyy")), core::formatTime12h(local.time()))
            .arg(reservacion.numeroPersonas));
    cuando->setObjectName(QStringLiteral("cuandoConfirmacion"));
    cuando->setAlignment(Qt::AlignCenter);
    cuando->setStyleSheet(QStringLiteral("color: %1; font-size: 15px; font-weight: 600;").arg(kMorado.name()));
    v->addWidget(cuando);
    // An empty layout holding the summary's place, so each rebuilt box lands here, above the
    // notice and the buttons.
    _resumen = new QVBoxLayout;
    v->addLayout(_resumen);
    // Stricter than the phone row in the summary: a short number such as "555-1234" is listed
    // there but does not bring up this notice.
    if (tieneTelefonoReal(reservacion.telefonoCliente)) {
        auto* aviso = new QLabel(
            QStringLiteral("Esta reservación ya es visible en el Centro de Pedidos de la app Korvel del cliente."));
        aviso->setObjectName(QStringLiteral("avisoApp"));
        aviso->setWordWrap(true);
        aviso->setStyleSheet(theme::hoja("background: @violetaFondo; color: %1; border-radius: 10px; padding: 10px; "
                                         "font-size: 13px;")
                                 .arg(kMorado.name()));
        v->addWidget(aviso);
    }
    _imprimir = botonContorno(QStringLiteral("Imprimir ticket de reservación"));
    _imprimir->setObjectName(QStringLiteral("imprimirTicket"));
    _imprimir->setIcon(core::MaterialIcon("print").icon(18, kMorado));
    _imprimir->setMaximumWidth(400);
    connect(_imprimir, &QPushButton::clicked, this, &ConfirmacionReservacionModal::imprimir);
    // The button's stretch of 100 against 0 for the sides lets it grow first, up to its maximum of
    // 400; only the width left over goes to the sides, which centres it.
    const auto centrado = [v](QPushButton* b) {
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        auto* fila = new QHBoxLayout;
        fila->addStretch();
        fila->addWidget(b, 100);
        fila->addStretch();
        v->addLayout(fila);
    };
    centrado(_imprimir);
    auto* listo = botonPrimario(QStringLiteral("Listo"));
    listo->setObjectName(QStringLiteral("listo"));
    listo->setMaximumWidth(400);
    listo->setDefault(true);
    connect(listo, &QPushButton::clicked, this, [this] { cerrarHoja(this); });
    centrado(listo);
    // Table names can arrive or change while the sheet is open; the rebuild picks them up.
    if (_s.mesas) {
        connect(_s.mesas.get(), &MesasProvider::changed, this, &ConfirmacionReservacionModal::reconstruir);
    }
    // Must come last: reconstruir uses both _resumen and _imprimir, which have to exist by now.
    reconstruir();
}

ConfirmacionReservacionModal* ConfirmacionReservacionModal::mostrar(QWidget* contexto,
                                                                    const domain::Reservacion& reservacion,
                                                                    bool esEdicion,
                                                                    const ReservacionesServicios& servicios) {
    auto* m = new ConfirmacionReservacionModal(reservacion, esEdicion, servicios);
    // Without a context the width counts as 0, which selects the narrow margin of 12. A window of
    // 560 or wider gets 24.
    const int ancho = contexto != nullptr ? contexto->window()->width() : 0;
    BottomSheet::Options o;
    o.placement = BottomSheet::Placement::centre;
    o.maxWidth = 520;
    o.maxHeightFactor = 0.9;
    o.margin = ancho < 560 ? 12 : 24;
    BottomSheet::show(contexto, m, o);
    return m;
}

// Gives one entry per table id, in the same order. An id the provider does not know, or any id
// without a provider, stands in for its name, so no table drops out of the summary or the ticket.
QStringList ConfirmacionReservacionModal::resolverNombresMesas() const {
    QStringList nombres;
    for (const QString& id : _reservacion.todasMesasIds()) {
        const auto m = _s.mesas ? _s.mesas->mesa(id) : std::nullopt;
        nombres << (m ? m->nombre : id);
    }
    return nombres;
}

// Counts only the digits 0 to 9, ignoring spaces, signs and brackets: "+52 (55) 1234-5678" has 12
// and passes, "555-1234" has 7 and does not. No phone counts as zero digits.
bool ConfirmacionReservacionModal::tieneTelefonoReal(const std::optional<QString>& telefono) {
    int digitos = 0;
    for (const QChar c : telefono.value_or(QString())) {
        if (c >= u'0' && c <= u'9') {
            ++digitos;
        }
    }
    return digitos >= 10;
}

void ConfirmacionReservacionModal::reconstruir() {
    // Null on the first call. Deleting at once, rather than later, means the old and new boxes
    // never show together; pointers to rows inside the box do not survive a rebuild.
    if (_cajaResumen != nullptr) {
        _resumen->removeWidget(_cajaResumen);
        delete _cajaResumen;
    }
    _cajaResumen = new QWidget;
    _cajaResumen->setObjectName(QStringLiteral("resumenReservacion"));
    _cajaResumen->setAttribute(Qt::WA_StyledBackground, true);
    // The selector by object name limits the background and rounded corners to the box, so the
    // labels inside do not inherit them.
    _cajaResumen->setStyleSheet(QStringLiteral("#resumenReservacion { background: %1; border-radius: 12px; }")
                                    .arg(core::brand::panelBackground.name()));
    auto* v = new QVBoxLayout(_cajaResumen);
    v->setContentsMargins(14, 10, 14, 10);
    v->setSpacing(2);
    const auto& r = _reservacion;
    v->addWidget(infoRow("filaCliente", "person", QStringLiteral("Cliente"), r.nombreCliente));
    if (r.telefonoCliente && !r.telefonoCliente->isEmpty()) {
        v->addWidget(infoRow("filaTelefono", "phone", QStringLiteral("Teléfono"), *r.telefonoCliente));
    }
    v->addSpacing(6);
    const QStringList mesas = resolverNombresMesas();
    // No assigned tables is a valid state and gets its own text instead of an empty value.
    v->addWidget(infoRow("filaMesas", "table_restaurant", QStringLiteral("Mesa(s)"),
                         mesas.isEmpty() ? QStringLiteral("Por asignar al llegar") : mesas.join(QStringLiteral(", "))));
    if (r.tieneCarrito()) {
        v->addWidget(infoRow(
            "filaPrePedido", "shopping_cart", QStringLiteral("Pre-pedido"),
            QStringLiteral("%1 línea(s) · %2").arg(r.carritoDraft.size()).arg(core::formatMoney(r.totalEstimado))));
    }
    // Notes made only of spaces count as none and add no row.
    if (r.notas && !r.notas->trimmed().isEmpty()) {
        v->addWidget(infoRow("filaNotas", "notes", QStringLiteral("Notas"), r.notas->trimmed()));
    }
    _resumen->addWidget(_cajaResumen);
    // The button lives outside the rebuilt box, so its state is refreshed here from the flag;
    // changing _imprimiendo has no visible effect until this runs.
    _imprimir->setEnabled(!_imprimiendo);
    _imprimir->setText(_imprimiendo ? QStringLiteral("Imprimiendo...")
                                    : QStringLiteral("Imprimir ticket de reservación"));
}

// Does nothing while a print is running or when no print service was supplied.
void ConfirmacionReservacionModal::imprimir() {
    if (_imprimiendo || !_s.imprimirTicket) {
        return;
    }
    // The flag goes up before the rebuild, which then disables the button and changes its text.
    _imprimiendo = true;
    reconstruir();
    const auto negocio = _s.negocioActivo();
    // A missing business or one with an empty name prints under the fixed fallback name; address
    // and phone are simply left out when there is no business.
    const QString nombre = negocio && !negocio->nombre.isEmpty() ? negocio->nombre : QStringLiteral("Korvel");
    QFuture<bool> futuro =
        _s.imprimirTicket(this, negocio ? negocio->direccion : std::nullopt, nombre,
                          negocio ? negocio->telefono : std::nullopt, resolverNombresMesas(), _reservacion);
    QPointer<ConfirmacionReservacionModal> yo(this);
    // The wait is given qApp and not this widget, and the callback touches the widget only through
    // yo. An error is therefore logged before checking whether the sheet is still there.
    esperarFuturo(qApp, futuro, [yo](const auto& r) {
        if (!r.ok()) {
            qWarning().noquote() << "[ConfirmacionReservacion] Error al imprimir:" << r.error;
        }
        if (yo) {
            // Lowered after success and failure alike, so the ticket can be printed again.
            yo->_imprimiendo = false;
            yo->reconstruir();
        }
    });
}

} // namespace korvel::ui
