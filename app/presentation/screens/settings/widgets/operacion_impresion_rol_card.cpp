/*
 * Works out, as plain text and flags, how this terminal prints for the current operator, and then
 * draws it as a column of blocks. contenido reads the holders and builds no widgets; reconstruir
 * stores its result in _mostrado and turns it into rows. A change notice from a holder does not
 * redraw at once but starts a zero-delay timer, so several notices in a row end in one rebuild.
 * The helpers above contenido choose the kitchen that applies and phrase the printers, while the
 * ones that build labels and boxes serve reconstruir.
 */
#include "app/presentation/screens/settings/widgets/operacion_impresion_rol_card.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/domain/services/kds_filtro.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/modulos_provider.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/widgets/kit_formulario.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace korvel::ui {

using domain::PrinterConfig;
using domain::PrinterType;
using theme::Rol;

namespace {

// Describes one printer with its connection type, its address if it has one, and a suffix when it
// is offline. A USB printer "Barra" with no address that is offline gives "Barra (USB) (Remota
// offline)"; a network one would end in "(Sin conexión)".
QString detalleImpresora(const PrintersProvider& printers, const PrinterConfig& p) {
    QString tipo = p.type == PrinterType::network ? QStringLiteral("Red")
                   : p.type == PrinterType::usb   ? QStringLiteral("USB")
                                                  : QStringLiteral("Bluetooth");
    QString texto = p.name + QStringLiteral(" (") + tipo;
    if (!p.address.isEmpty()) {
        texto += QStringLiteral(" · ") + p.address;
    }
    texto += u')';
    if (!printers.isPrinterOnline(p)) {
        texto +=
            p.type == PrinterType::network ? QStringLiteral(" (Sin conexión)") : QStringLiteral(" (Remota offline)");
    }
    return texto;
}

// An empty list gives an empty string, so callers test for that first and show a sentence of their
// own.
QString detalles(const PrintersProvider& printers, const std::vector<PrinterConfig>& lista) {
    QStringList out;
    for (const PrinterConfig& p : lista) {
        out << detalleImpresora(printers, p);
    }
    return out.join(QStringLiteral(", "));
}

// The kitchen that applies to this terminal: a label saying where the choice came from, and its
// active printers. An empty list is a valid result, and contenido then shows the label alone.
struct CocinaDelRol {
    QString etiqueta;
    std::vector<PrinterConfig> impresoras;
};

// With tieneImpresora off the station counts as having no printers, even if some are still listed
// in it.
std::vector<PrinterConfig> impresorasDe(const domain::EstacionCocina& c) {
    return c.tieneImpresora ? c.impresorasActivas() : std::vector<PrinterConfig>{};
}

// Picks the first source that applies: the kitchen this device is fixed to, the station assigned
// to the operator, the kitchen printer in their profile, the branch's general kitchen, and last a
// generic label. The first match wins even when it has no active printers; the search does not go
// on to find one that has.
CocinaDelRol cocinaDelRol(const PrintersProvider& printers, const std::optional<domain::Empleado>& operador) {
    if (const auto fija = printers.localCocina()) {
        return {QStringLiteral("Cocina de este equipo (") + fija->nombre + u')', impresorasDe(*fija)};
    }
    if (operador) {
        // An assigned id that matches no existing station is not an error: the loop ends and the
        // profile's printer is tried next.
        if (const auto id = operador->idCocinaAsignada()) {
            for (const auto& c : printers.cocinas()) {
                if (c.id == *id) {
                    return {QStringLiteral("Cocina asignada (") + c.nombre + u')', impresorasDe(c)};
                }
            }
        }
        if (operador->impresoraCocina) {
            return {QStringLiteral("Impresora de cocina de tu perfil"), {*operador->impresoraCocina}};
        }
    }
    if (printers.modoCocinaGeneral()) {
        return {QStringLiteral("Cocina General de sucursal"), printers.impresorasActivasCocinaGeneralSucursal()};
    }
    return {QStringLiteral("Según estaciones de cocina configuradas"), {}};
}

// Wraps etiquetaFormulario to turn on word wrap, since the printer lists in this card can be long.
QLabel* texto(const QString& t, int puntos, core::FontWeight peso, Rol color, const QString& nombre = {}) {
    auto* l = etiquetaFormulario(t, puntos, peso, color, nombre);
    l->setWordWrap(true);
    return l;
}

// The badge has no parent yet; the layout it is added to gives it one. The same colour role is
// used for the text and, at low alpha, for the background.
QLabel* insignia(const QString& t, Rol color) {
    auto* l = new QLabel(t);
    l->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 8px; padding: 2px 8px; font-size: 11px; "
                                    "font-weight: 700;")
                         .arg(theme::css(color), cssConAlfa(color, 30)));
    return l;
}

// An icon, a title with an optional badge, and a text below, in a tinted box.
QFrame* bloque(const QString& nombre, const core::MaterialIcon& icono, Rol color, const QString& titulo,
               const QString& cuerpo, QWidget* badge = nullptr, std::optional<Rol> tinte = std::nullopt) {
    auto* caja = new QFrame;
    // The name doubles as the id selector in the style sheet below, so the border and background
    // apply to the box and not to the labels inside it.
    caja->setObjectName(nombre);
    caja->setAttribute(Qt::WA_StyledBackground, true);
    // Without a tint the box is grey and fainter: alpha 10 for the fill and 40 for the border,
    // against 22 and 80 with one.
    const Rol fondo = tinte.value_or(Rol::textoApagado);
    caja->setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 12px; }")
                            .arg(nombre, cssConAlfa(fondo, tinte ? 22 : 10), cssConAlfa(fondo, tinte ? 80 : 40)));
    auto* fila = new QHBoxLayout(caja);
    fila->setContentsMargins(12, 10, 12, 10);
    fila->setSpacing(10);
    auto* i = new QLabel(caja);
    i->setPixmap(icono.pixmap(22, theme::color(color)));
    fila->addWidget(i, 0, Qt::AlignTop);
    auto* col = new QVBoxLayout;
    col->setSpacing(2);
    auto* cabeza = new QHBoxLayout;
    cabeza->addWidget(texto(titulo, 13, core::FontWeight::bold, Rol::textoPrincipal, nombre + QStringLiteral("Titulo")),
                      1);
    // The badge is optional; the title has the stretch, so the badge keeps its own size at the
    // right edge.
    if (badge != nullptr) {
        cabeza->addWidget(badge);
    }
    col->addLayout(cabeza);
    col->addWidget(texto(cuerpo, 12, core::FontWeight::regular, Rol::textoMedio, nombre + QStringLiteral("Texto")));
    // Until this call the column and its heading belong to no widget. Adding them to fila makes
    // caja the parent of the labels and of the badge.
    fila->addLayout(col, 1);
    return caja;
}

} // namespace

// Static and free of widgets, so it can be called without a card. Only the printers holder is
// required: without it the result is an empty Contenido with its default flags. The other holders
// may be null, and each has a fallback below.
OperacionImpresionRolCard::Contenido OperacionImpresionRolCard::contenido(const ImpresorasServicios& s) {
    Contenido c;
    if (!s.printers) {
        return c;
    }
    const PrintersProvider& printers = *s.printers;
    const auto operador = s.operador ? s.operador->empleadoActivo() : std::nullopt;
    const auto perfil = s.profile ? s.profile->profile() : std::nullopt;
    // The active operator's role goes before the role in the signed-in profile; with neither, the
    // generic label stays.
    QString rol = QStringLiteral("Colaborador");
    if (operador) {
        rol = domain::displayLabel(operador->rol);
    } else if (perfil) {
        rol = domain::displayLabel(perfil->rol);
    }
    // A device is described by one station, checked in the order cash desk, kitchen, self-service.
    // One fixed to "Caja 1" with no operator or profile reads "Rol: Colaborador · Caja fija: Caja
    // 1".
    QString estacion = QStringLiteral("Terminal Móvil / Sin estación fija");
    if (const auto caja = printers.localCaja()) {
        estacion = QStringLiteral("Caja fija: ") + caja->nombre;
    } else if (const auto cocina = printers.localCocina()) {
        estacion = QStringLiteral("Pantalla KDS fija: ") + cocina->nombre;
    } else if (const auto kiosco = printers.localAutoservicio()) {
        estacion = QStringLiteral("Autoservicio: ") + kiosco->nombre;
    }
    c.encabezado = QStringLiteral("Rol: ") + rol + QStringLiteral(" · ") + estacion;

    // Without the modules holder the defaults of ConfiguracionModulos decide both the mode and
    // whether printers are enabled.
    const domain::ConfiguracionModulos modulos =
        s.modulos ? s.modulos->configuracion() : domain::ConfiguracionModulos{};
    const bool moduloImpresoras = modulos.impresoras;
    // Only "digital" and "mixto" are tested by name; any other value, an empty one included, is
    // described as printed tickets.
    if (modulos.modoKds == QStringLiteral("digital")) {
        c.modoTitulo = QStringLiteral("KDS Digital");
        c.modoTexto = QStringLiteral("La preparación se gestiona en pantalla KDS sin comandas impresas automáticas.");
    } else if (modulos.modoKds == QStringLiteral("mixto")) {
        c.modoTitulo = QStringLiteral("Mixto (KDS + Comandas)");
        c.modoTexto = QStringLiteral("Los pedidos aparecen en pantalla KDS y también imprimen comandas en cocina.");
    } else {
        c.modoTitulo = QStringLiteral("Comandas Impresas");
        c.modoTexto = QStringLiteral("La cocina trabaja con tickets impresos en papel; KDS queda para entrega.");
    }
    c.impresorasDesactivadas = !moduloImpresoras;

    const CashierPrinterResolution caja = printers.describeCashierPrinterDestination();
    // Ready means that the module is on and a cash printer was found. It does not ask whether that
    // printer is online; an offline one still counts, and its suffix in the text says so.
    c.precuentaLista = moduloImpresoras && !caja.impresoras.empty();
    // The module being off is reported before a missing printer, because linking a printer would
    // not help while the module is disabled.
    if (!moduloImpresoras) {
        c.precuenta = QStringLiteral("El módulo de impresoras está desactivado en la sucursal.");
    } else if (caja.impresoras.empty()) {
        c.precuenta = caja.origen + QStringLiteral(". Un administrador debe vincular una impresora de caja.");
    } else {
        // With cash desk "Caja 1" and an online USB printer "Barra" without an address, the first
        // line reads "Caja 1 → Barra (USB)" and the second names the origin. Without a desk name
        // the arrow is left out too.
        c.precuenta = (caja.nombreCaja ? *caja.nombreCaja + QStringLiteral(" → ") : QString()) +
                      detalles(printers, caja.impresoras) + QStringLiteral("\nOrigen: ") + caja.origen;
    }

    const CocinaDelRol cocina = cocinaDelRol(printers, operador);
    // This summary lists the assigned printers whether or not the printing module is on; the badge
    // on the mode block tells the user when it is off.
    QString lineaCaja = QStringLiteral("• Caja / Tickets: Sin impresora asignada");
    if (!caja.impresoras.empty()) {
        lineaCaja = QStringLiteral("• Caja / Tickets: ") +
                    (caja.nombreCaja ? *caja.nombreCaja + QStringLiteral(": ") : QString()) +
                    detalles(printers, caja.impresoras);
    }
    QString lineaCocina;
    // The second line takes the kitchen's printers first. The operator's own printer is shown only
    // when neither the kitchen nor the cash desk has any, and in the remaining cases the label
    // alone explains where kitchen tickets go.
    if (!cocina.impresoras.empty()) {
        lineaCocina = QStringLiteral("• Cocina (") + cocina.etiqueta + QStringLiteral("): ") +
                      detalles(printers, cocina.impresoras);
    } else if (operador && operador->impresora && caja.impresoras.empty()) {
        lineaCocina = QStringLiteral("• Perfil: ") + detalleImpresora(printers, *operador->impresora);
    } else {
        lineaCocina = QStringLiteral("• Cocina: ") + cocina.etiqueta;
    }
    c.asignadas = lineaCaja + u'\n' + lineaCocina;

    const auto fija = printers.localCocina();
    // Taken from the operator's KDS filter; it stays empty when nobody is active.
    const QString idCocinaOperador = operador ? domain::leerFiltroKds(operador->filtroKds).idCocina : QString();
    for (const auto& e : printers.cocinas()) {
        Cocina t;
        t.nombre = e.nombre;
        t.activa = e.activa;
        // A station is yours if this device is fixed to it or the operator's filter names it. The
        // check for an empty id keeps a missing filter from matching a station whose id is empty.
        t.tuya = (fija && fija->id == e.id) || (!idCocinaOperador.isEmpty() && e.id == idCocinaOperador);
        const auto activas = impresorasDe(e);
        // One online printer is enough for the station to count as reachable. No active printers
        // also counts as reachable, but the flag is read only where there is at least one.
        const bool alcanzable =
            activas.empty() || std::any_of(activas.begin(), activas.end(),
                                           [&](const PrinterConfig& p) { return printers.isPrinterOnline(p); });
        QString impresoras = QStringLiteral("Solo pantalla KDS / Sin impresora");
        // Three cases: active printers are listed by name, listed printers that are all off are
        // only counted, and the rest keep the text for a station that works by screen. Two listed
        // printers with none active give "2 impresora(s) apagada(s)".
        if (e.tieneImpresora && !activas.empty()) {
            QStringList nombres;
            for (const auto& p : activas) {
                nombres << p.name;
            }
            impresoras = QStringLiteral("Impresora(s): ") + nombres.join(QStringLiteral(", ")) +
                         (alcanzable ? QString() : QStringLiteral(" (Remota offline)"));
        } else if (e.tieneImpresora && !e.impresoras.empty()) {
            impresoras = QString::number(e.impresoras.size()) + QStringLiteral(" impresora(s) apagada(s)");
        }
        const QString menu =
            e.todoElMenu
                ? QStringLiteral("Todo el menú")
                : QStringLiteral("%1 categorías · %2 productos").arg(e.categorias.size()).arg(e.productos.size());
        t.linea = impresoras + QStringLiteral(" · ") + menu;
        c.cocinas.push_back(std::move(t));
    }
    // The general kitchen is described only when there are no stations. Either cocinaGeneral or
    // sinCocinas is then set, not both, so reconstruir draws a block or a note.
    if (c.cocinas.empty()) {
        if (printers.modoCocinaGeneral()) {
            const auto activas = printers.impresorasActivasCocinaGeneralSucursal();
            const auto todas = printers.impresorasCocinaGeneralSucursal();
            if (!activas.empty()) {
                c.cocinaGeneral =
                    QStringLiteral("Impresora(s): ") + detalles(printers, activas) + QStringLiteral(" · Todo el menú");
            } else if (!todas.empty()) {
                c.cocinaGeneral =
                    QString::number(todas.size()) + QStringLiteral(" impresora(s) apagada(s) · Todo el menú");
            } else {
                c.cocinaGeneral = QStringLiteral("Sin impresora fija asignada · Todo el menú");
            }
        } else {
            c.sinCocinas = true;
        }
    }
    return c;
}

OperacionImpresionRolCard::OperacionImpresionRolCard(ImpresorasServicios servicios, QWidget* parent)
    : QFrame(parent), _s(std::move(servicios)) {
    setObjectName(QStringLiteral("OperacionImpresionRolCard"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(theme::hoja("#OperacionImpresionRolCard { background: @superficie; border: 1px solid @borde; "
                              "border-radius: 14px; }"));
    _cuerpo = new QVBoxLayout(this);
    _cuerpo->setContentsMargins(14, 14, 14, 14);
    _cuerpo->setSpacing(10);
    auto* pendiente = new QTimer(this);
    pendiente->setSingleShot(true);
    // A zero interval fires once control is back in the event loop. Starting the timer again
    // before that only restarts it, which is what merges the notices.
    pendiente->setInterval(0);
    connect(pendiente, &QTimer::timeout, this, &OperacionImpresionRolCard::reconstruir);
    // Each holder has its own class, so the signal is named through the type of the pointer passed
    // in. A null holder is skipped, as its data is optional in contenido.
    const auto observar = [&](auto* holder) {
        if (holder != nullptr) {
            connect(holder, &std::remove_pointer_t<decltype(holder)>::changed, pendiente, qOverload<>(&QTimer::start));
        }
    };
    observar(_s.printers.get());
    observar(_s.modulos.get());
    observar(_s.operador.get());
    observar(_s.profile.get());
    // The first drawing is direct, so the card already has its content when the constructor
    // returns.
    reconstruir();
}

void OperacionImpresionRolCard::reconstruir() {
    // The rows are added as widgets, not as nested layouts, so deleting each item's widget clears
    // the whole card. A row added as a bare layout would leave its labels behind.
    while (QLayoutItem* item = _cuerpo->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->deleteLater();
        }
        delete item;
    }
    // Stored before drawing, so mostrado() returns the same content the rows are built from.
    _mostrado = contenido(_s);
    const Contenido& c = _mostrado;
    _cuerpo->addWidget(
        texto(QStringLiteral("Operación e Impresión del Puesto"), 15, core::FontWeight::bold, Rol::textoPrincipal));
    _cuerpo->addWidget(
        texto(c.encabezado, 12, core::FontWeight::semiBold, Rol::textoApagado, QStringLiteral("encabezadoRol")));
    _cuerpo->addWidget(bloque(
        QStringLiteral("bloqueModo"), core::MaterialIcon("soup_kitchen"), Rol::primario,
        QStringLiteral("Modo de operación: ") + c.modoTitulo, c.modoTexto,
        c.impresorasDesactivadas ? insignia(QStringLiteral("Impresoras desactivadas"), Rol::avisoFuerte) : nullptr));
    // Both the icon and the tint follow precuentaLista: success colours when there is somewhere to
    // print, warning colours when something must be set up first.
    _cuerpo->addWidget(bloque(QStringLiteral("bloquePrecuenta"), core::MaterialIcon("receipt_long"),
                              c.precuentaLista ? Rol::exitoFuerte : Rol::avisoFuerte,
                              QStringLiteral("Dónde se imprime la precuenta"), c.precuenta, nullptr,
                              c.precuentaLista ? Rol::exito : Rol::aviso));
    _cuerpo->addWidget(bloque(QStringLiteral("bloqueAsignadas"), core::MaterialIcon("print"), Rol::indigo,
                              QStringLiteral("Impresoras asignadas"), c.asignadas));
    _cuerpo->addWidget(
        texto(QStringLiteral("COCINAS DISPONIBLES"), 11, core::FontWeight::extraBold, Rol::textoApagado));
    for (const Cocina& k : c.cocinas) {
        // bloque takes a single badge widget, so the state badge and the optional "Tu cocina"
        // badge share a container.
        auto* badge = new QWidget;
        auto* badges = new QHBoxLayout(badge);
        badges->setContentsMargins(0, 0, 0, 0);
        badges->setSpacing(4);
        badges->addWidget(insignia(k.activa ? QStringLiteral("Activa") : QStringLiteral("Inactiva"),
                                   k.activa ? Rol::exitoFuerte : Rol::textoApagado));
        if (k.tuya) {
            badges->addWidget(insignia(QStringLiteral("Tu cocina"), Rol::primario));
        }
        // A station that is yours is highlighted; the icon is coloured only for an active one.
        _cuerpo->addWidget(bloque(QStringLiteral("cocinaRol"), core::MaterialIcon("kitchen"),
                                  k.activa ? Rol::primario : Rol::textoTenue, k.nombre, k.linea, badge,
                                  k.tuya ? std::optional(Rol::primario) : std::nullopt));
    }
    // When this block or the note below appears, the loop above has drawn nothing, since both
    // depend on the list of stations being empty.
    if (c.cocinaGeneral) {
        _cuerpo->addWidget(bloque(QStringLiteral("bloqueCocinaGeneral"), core::MaterialIcon("kitchen"), Rol::primario,
                                  QStringLiteral("Cocina General (Sucursal)"), *c.cocinaGeneral));
    }
    if (c.sinCocinas) {
        auto* nota = texto(QStringLiteral("No hay estaciones de cocina configuradas en esta sucursal."), 12,
                           core::FontWeight::regular, Rol::textoApagado, QStringLiteral("notaSinCocinas"));
        theme::aplicarEstilo(nota, theme::Estilo::avisoInfo);
        _cuerpo->addWidget(nota);
    }
}

} // namespace korvel::ui
