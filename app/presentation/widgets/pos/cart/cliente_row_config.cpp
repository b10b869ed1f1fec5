/*
 * Decides what the ticket's customer row and its take-away variant show, without building widgets.
 * ClienteRowConfig::resolver picks the wording for a case, opcionesIdentificacion turns that
 * choice into the options of the identification dialog, and vistaClienteRow combines it with the
 * cart's customer data. The take-away functions read the cart directly and need no configuration.
 * Names, phones and addresses are trimmed before they are tested, so blank text falls through to
 * the next fallback.
 */
#include "app/presentation/widgets/pos/cart/cliente_row_config.h"

#include "app/core/theme/theme_roles.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/montos.h"
#include "app/presentation/providers/cart/cart_state.h"
#include "app/presentation/widgets/pos/cart/cart_views_rules.h"
#include "app/presentation/widgets/pos/modal_identificar_cliente.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTextBoundaryFinder>

namespace korvel::ui {

namespace {

QString limpio(const std::optional<QString>& texto) {
    return texto ? texto->trimmed() : QString();
}

// The first `cuantos` grapheme clusters of a word.
QString primerosGrafemas(const QString& palabra, int cuantos) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, palabra);
    qsizetype fin = 0;
    for (int i = 0; i < cuantos; ++i) {
        const qsizetype siguiente = finder.toNextBoundary();
        // The finder returns -1 past the end. Asking for 2 clusters of "A" moves fin to 1 and
        // stops there, so a short word comes back whole.
        if (siguiente < 0) {
            break;
        }
        fin = siguiente;
    }
    return palabra.left(fin);
}

} // namespace

ClienteRowConfig ClienteRowConfig::resolver(bool obligatorio, bool esTablet, bool esEnvio) {
    // Required identification is tested first and overrides esEnvio, so a row that is both gets
    // the reservation texts and does not ask for an address.
    if (obligatorio) {
        // The values are matched to the struct's fields by position. The last two are
        // pedirDireccion and esReserva, both bool, so swapping them would still compile.
        return {theme::color(theme::Rol::aviso),
                QStringLiteral("Identificar cliente (requerido)"),
                QStringLiteral("Teléfono, o solo nombre / referencia"),
                QStringLiteral("Identificado por nombre / referencia"),
                QStringLiteral("+"),
                false,
                true};
    }
    if (!esEnvio) {
        return {theme::color(theme::Rol::cian),
                QStringLiteral("Identificar cliente (opcional)"),
                QStringLiteral("Nombre de comensal o ticket en app"),
                QStringLiteral("Cliente en mesa / local"),
                QStringLiteral("+"),
                false,
                false};
    }
    return {theme::color(theme::Rol::violetaClaro),
            esTablet ? QStringLiteral("Seleccionar cliente") : QStringLiteral("Selecciona cliente"),
            esTablet ? QStringLiteral("Necesario para envío") : QStringLiteral("Necesario para envío a domicilio"),
            QStringLiteral("Envío a domicilio"),
            QStringLiteral("MR"),
            true,
            false};
}

OpcionesIdentificarCliente ClienteRowConfig::opcionesIdentificacion() const {
    OpcionesIdentificarCliente o;
    o.pedirDireccion = pedirDireccion;
    // Only a reservation replaces the dialog's own texts; the other cases keep its defaults and
    // pass on just whether an address is asked for.
    if (esReserva) {
        o.pedirDireccion = false;
        o.titulo = QStringLiteral("Cliente para la reserva");
        o.subtitulo = QStringLiteral("Busca por teléfono o escribe solo nombre / referencia");
        o.nombreLabel = QStringLiteral("Nombre o referencia (obligatorio sin teléfono)");
        o.nombreHint = QStringLiteral("Ej. Juan Pérez, Mesa ventana, Auto rojo...");
    }
    return o;
}

QString inicialesCliente(const QString& nombre) {
    static const QRegularExpression espacios(QStringLiteral("\\s+"));
    // Skipping empty parts leaves no piece for a blank name, which the next test turns into "?".
    const QStringList piezas = nombre.trimmed().split(espacios, Qt::SkipEmptyParts);
    if (piezas.isEmpty()) {
        return QStringLiteral("?");
    }
    if (piezas.size() == 1) {
        return primerosGrafemas(piezas.front(), 2).toUpper();
    }
    // Middle words are ignored: "mesa ventana norte" gives "MN", while the single word "mesa"
    // gives "ME".
    return (primerosGrafemas(piezas.front(), 1) + primerosGrafemas(piezas.back(), 1)).toUpper();
}

bool ocultaDeudaCliente(std::optional<domain::UserRole> rol) {
    return cart::esRolMesero(rol);
}

VistaClienteRow vistaClienteRow(const CartState& cart, const ClienteRowConfig& config, bool ocultarDeuda) {
    VistaClienteRow v;
    v.identificado = cart.tieneClienteIdentificado();
    // Without an identified customer the view is taken from the configuration alone, and no debt
    // is set.
    if (!v.identificado) {
        v.avatar = config.textoAvatar;
        v.titulo = config.titulo;
        v.subtitulo = config.subtitulo;
        return v;
    }
    const QString nombre = limpio(cart.clienteNombre());
    const QString telefono = limpio(cart.clienteTelefono());
    const QString direccion = limpio(cart.direccionResumen());
    // A name that is set, even an empty one, gives the initials.
    v.avatar = cart.clienteNombre()     ? inicialesCliente(*cart.clienteNombre())
               : cart.clienteTelefono() ? inicialesCliente(*cart.clienteTelefono())
                                        : QStringLiteral("?");
    // The title looks at the trimmed text, while the avatar looks at whether the value is set. A
    // blank name with a phone therefore shows "?" beside the phone. With no name set, the phone
    // gives the avatar too: "5512345678" becomes "55".
    v.titulo = !nombre.isEmpty() ? nombre : !telefono.isEmpty() ? telefono : QStringLiteral("Cliente");
    v.subtitulo = !direccion.isEmpty() ? direccion : !telefono.isEmpty() ? telefono : config.subtituloIdentificado;
    // The presence test must stay ahead of the comparison, which reads through the optional. A
    // debt that does not compare above zero leaves the field unset.
    if (!ocultarDeuda && cart.deudaCliente() && core::compararMontos(cart.deudaCliente()->totalDeuda, 0.0) > 0) {
        v.deuda = QStringLiteral("Deuda: ") + core::formatMetaMoney(cart.deudaCliente()->totalDeuda);
    }
    return v;
}

bool llevarTieneCliente(const CartState& cart) {
    // A phone alone does not count here, and neither does a name made of spaces; a customer id
    // counts even without a name.
    return cart.clienteId().has_value() || !limpio(cart.clienteNombre()).isEmpty();
}

VistaClienteLlevar vistaClienteLlevar(const CartState& cart) {
    VistaClienteLlevar v;
    v.eligiendo = !cart.subModalityLlevar().has_value();
    // An address id marks the ticket as delivery even before a sub-modality is chosen, so
    // eligiendo and esEnvio can both be true.
    v.esEnvio = cart.subModalityLlevar() == u"domicilio" || cart.direccionId().has_value();
    const QString nombre = limpio(cart.clienteNombre());
    if (v.esEnvio) {
        const QString telefono = limpio(cart.clienteTelefono());
        const QString direccion = limpio(cart.direccionResumen());
        v.titulo = !nombre.isEmpty() ? nombre : !telefono.isEmpty() ? telefono : QStringLiteral("Cliente Domicilio");
        v.subtitulo = !direccion.isEmpty() ? direccion : QStringLiteral("Envío a domicilio");
    } else {
        v.titulo = !nombre.isEmpty() ? nombre : QStringLiteral("Cliente Retiro");
        v.subtitulo = QStringLiteral("Pasa a recoger en tienda");
    }
    return v;
}

std::optional<double> tarifaLlevarAAplicar(double tarifa, double actual) {
    // Written as a negated comparison so that NaN is refused along with zero and negative fares. A
    // fare of 35 over a current 35 gives none, over 0 it gives 35.
    if (!(tarifa > 0) || tarifa == actual) {
        return std::nullopt;
    }
    return tarifa;
}

} // namespace korvel::ui
