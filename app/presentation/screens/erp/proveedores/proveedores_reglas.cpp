/*
 * Holds the supplier pages' rules as free functions that keep no state: filtering, phone
 * addresses, credit texts, ledger totals and lookups, and reading form fields. Results are
 * returned as copies, and a missing result is an empty optional or an invalid address, which
 * callers must check.
 */
#include "app/presentation/screens/erp/proveedores/proveedores_reglas.h"

#include "app/core/utils/enlaces_externos.h"
#include "app/core/utils/montos.h"
#include "app/domain/services/claves_telefono.h"
#include "app/platform/link_opener.h"

#include <algorithm>
#include <iterator>

namespace korvel::ui::erp {

using domain::Proveedor;

namespace {

bool contiene(const std::optional<QString>& campo, const QString& consulta) {
    return campo && campo->contains(consulta, Qt::CaseInsensitive);
}

} // namespace

// Inactive suppliers drop out before the query is looked at, so no search brings them back.
std::vector<Proveedor> filtrarProveedores(const std::vector<Proveedor>& proveedores, const QString& consulta) {
    const QString q = consulta.trimmed();
    std::vector<Proveedor> salida;
    std::copy_if(proveedores.begin(), proveedores.end(), std::back_inserter(salida), [&q](const Proveedor& p) {
        if (!p.activo) {
            return false;
        }
        return q.isEmpty() || p.nombre.contains(q, Qt::CaseInsensitive) || contiene(p.contactoNombre, q) ||
               contiene(p.telefono, q) || contiene(p.rfc, q);
    });
    return salida;
}

QString numeroWhatsApp(const QString& telefono) {
    // A number that already carries a country code isn't exactly ten digits, so it doesn't get the
    // prefix a second time.
    if (const auto diez = domain::telefonoExacto10(telefono)) {
        return QStringLiteral("52") + *diez;
    }
    return domain::telefonoLlamada(telefono);
}

QUrl direccionWhatsApp(const core::EnlacesExternos& enlaces, const QString& telefono) {
    const QString numero = numeroWhatsApp(telefono);
    // The invalid address is what abrirSiSePuede tests to open nothing.
    if (numero.isEmpty()) {
        return {};
    }
    return QUrl(enlaces.clickToChat(numero, {}));
}

QUrl direccionLlamada(const QString& telefono) {
    const QString digitos = domain::telefonoLlamada(telefono);
    return digitos.isEmpty() ? QUrl() : platform::LinkOpener::telUrl(digitos);
}

// Zero and negative days both read as cash, here and in textoCondicion.
QString textoCredito(int diasCredito) {
    return diasCredito < 1 ? QStringLiteral("Contado") : QStringLiteral("Crédito %1d").arg(diasCredito);
}

QString textoCondicion(int diasCredito) {
    return diasCredito < 1 ? QStringLiteral("Contado inmediato")
                           : QStringLiteral("%1 días de crédito").arg(diasCredito);
}

QHash<QString, std::int64_t> totalesPorProveedor(const std::vector<domain::ErpTransaccion>& transacciones) {
    QHash<QString, std::int64_t> totales;
    for (const auto& t : transacciones) {
        if (t.idProveedor) {
            // The first entry of a supplier starts from the zero that operator[] inserts. Each
            // amount becomes whole centavos before it is added, so sums gather no floating-point
            // error: 10.10 and 0.20 give 1010 + 20 = 1030.
            totales[*t.idProveedor] += core::aCentavos(t.monto);
        }
    }
    return totales;
}

std::vector<domain::ErpTransaccion> historialProveedor(const std::vector<domain::ErpTransaccion>& transacciones,
                                                       const QString& idProveedor) {
    std::vector<domain::ErpTransaccion> salida;
    // An entry without a supplier holds no value and so never equals an id, not even an empty one.
    std::copy_if(transacciones.begin(), transacciones.end(), std::back_inserter(salida),
                 [&idProveedor](const auto& t) { return t.idProveedor == idProveedor; });
    return salida;
}

std::optional<domain::ErpCategoria> categoriaDeProveedor(const std::vector<domain::ErpCategoria>& categorias,
                                                         const QString& idProveedor) {
    const auto it = std::find_if(categorias.begin(), categorias.end(),
                                 [&idProveedor](const auto& c) { return c.idProveedor == idProveedor; });
    return it == categorias.end() ? std::nullopt : std::optional(*it);
}

std::optional<domain::ErpCategoria> categoriaPorId(const std::vector<domain::ErpCategoria>& categorias,
                                                   const std::optional<QString>& idCategoria) {
    if (!idCategoria) {
        return std::nullopt;
    }
    // The value is read safely inside the search because a missing id has already returned.
    const auto it = std::find_if(categorias.begin(), categorias.end(),
                                 [&idCategoria](const auto& c) { return c.idCategoriaErp == *idCategoria; });
    return it == categorias.end() ? std::nullopt : std::optional(*it);
}

int leerDiasCredito(const QString& texto) {
    bool ok = false;
    // toInt fails on empty text, on letters and on overflow: " 15 " gives 15, "15 días" gives 0,
    // and "-3" passes through as -3.
    const int dias = texto.trimmed().toInt(&ok);
    return ok ? dias : 0;
}

std::optional<QString> valorOpcional(const QString& texto) {
    const QString limpio = texto.trimmed();
    return limpio.isEmpty() ? std::nullopt : std::optional(limpio);
}

} // namespace korvel::ui::erp
