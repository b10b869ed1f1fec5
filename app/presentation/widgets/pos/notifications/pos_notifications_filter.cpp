/*
 * Narrows the lists of orders, reservations and cancellation requests to the entries that match a
 * typed search, and resolves a reservation's table names for display. The three filters share one
 * path: the search is normalized once into a Consulta, then a predicate specific to the list tests
 * each entry against it. Matching is by substring and ignores case, and survivors keep their input
 * order. Nothing is stored between calls, and the input lists are left untouched.
 */
#include "app/presentation/widgets/pos/notifications/pos_notifications_filter.h"

#include <QHash>
#include <QRegularExpression>

namespace korvel::ui::pos_notifications_filter {

namespace {

struct Consulta {
    QString texto;
    QString sinGato;
    QString digitos;
};

Consulta consulta(const QString& busqueda) {
    Consulta c;
    c.texto = busqueda.trimmed().toLower();
    // The second trim handles a space after the sign: "# 12" gives "# 12" in texto but "12" here,
    // so it still finds folio "A-12".
    c.sinGato = QString(c.texto).remove(u'#').trimmed();
    static const QRegularExpression noDigito(QStringLiteral("[^0-9]"));
    c.digitos = QString(c.texto).remove(noDigito);
    return c;
}

QString bajo(const std::optional<QString>& texto) {
    return texto.value_or(QString()).toLower();
}

QString digitosDe(const QString& texto) {
    static const QRegularExpression noDigito(QStringLiteral("[^0-9]"));
    return QString(texto).remove(noDigito);
}

bool folioCoincide(const QString& folio, const Consulta& c) {
    const QString f = folio.toLower();
    // A search of just "#" leaves sinGato empty, and an empty string is contained in every folio,
    // hence the guard.
    return f.contains(c.texto) || (!c.sinGato.isEmpty() && f.contains(c.sinGato));
}

bool telefonoCoincide(const QString& telefono, const Consulta& c) {
    // Both sides are reduced to digits, so "55-12" finds "(55) 1234". Without the emptiness check,
    // a search with no digits, such as "ana", would match every phone.
    return !c.digitos.isEmpty() && digitosDe(telefono).contains(c.digitos);
}

template <typename T, typename Pred>
std::vector<T> filtrar(const std::vector<T>& lista, const QString& busqueda, Pred coincide) {
    const Consulta c = consulta(busqueda);
    // A blank search means no filter; predicates can therefore rely on c.texto being non-empty.
    if (c.texto.isEmpty()) {
        return lista;
    }
    std::vector<T> salida;
    for (const T& x : lista) {
        if (coincide(x, c)) {
            salida.push_back(x);
        }
    }
    return salida;
}

} // namespace

std::vector<domain::Venta> filterVentas(const std::vector<domain::Venta>& ventas, const QString& busqueda,
                                        const std::function<domain::Venta(const domain::Venta&)>& expandida) {
    return filtrar(ventas, busqueda, [&](const domain::Venta& v, const Consulta& c) {
        // Runs once per order on every non-blank search, so a costly expandida slows typing. The
        // expanded copy serves only for matching; the result holds the original order.
        const domain::Venta e = expandida ? expandida(v) : v;
        const auto de = [&](std::optional<QString> domain::Venta::*campo) {
            // Falls back to the original only when the expanded field has no value; a present but
            // empty string still wins.
            return (e.*campo ? e.*campo : v.*campo).value_or(QString());
        };
        const QString telefono = de(&domain::Venta::telefonoCliente);
        const QString telefonoDestinatario = de(&domain::Venta::telefonoDestinatario);
        const QStringList textos = {de(&domain::Venta::nombreClienteMostrador), de(&domain::Venta::nombreDestinatario),
                                    de(&domain::Venta::nombreMesa), telefono, telefonoDestinatario};
        for (const QString& t : textos) {
            if (t.toLower().contains(c.texto)) {
                return true;
            }
        }
        return folioCoincide(v.folio, c) || telefonoCoincide(telefono, c) || telefonoCoincide(telefonoDestinatario, c);
    });
}

std::vector<domain::Reservacion> filterReservaciones(const std::vector<domain::Reservacion>& reservaciones,
                                                     const QString& busqueda, const std::vector<domain::Mesa>& mesas) {
    QHash<QString, QString> nombres;
    for (const auto& m : mesas) {
        // Lowercased here because c.texto already is; if an id repeats, the last table wins.
        nombres.insert(m.id, m.nombre.toLower());
    }
    return filtrar(reservaciones, busqueda, [&](const domain::Reservacion& r, const Consulta& c) {
        if (r.nombreCliente.toLower().contains(c.texto) || bajo(r.telefonoCliente).contains(c.texto) ||
            telefonoCoincide(r.telefonoCliente.value_or(QString()), c) || bajo(r.notas).contains(c.texto)) {
            return true;
        }
        for (const QString& id : r.todasMesasIds()) {
            if (nombres.contains(id) && nombres.value(id).contains(c.texto)) {
                return true;
            }
        }
        return false;
    });
}

std::vector<domain::SolicitudCancelacion> filterSolicitudes(const std::vector<domain::SolicitudCancelacion>& lista,
                                                            const QString& busqueda) {
    return filtrar(lista, busqueda, [](const domain::SolicitudCancelacion& s, const Consulta& c) {
        return folioCoincide(s.folio, c) || s.solicitadoPor.toLower().contains(c.texto) ||
               bajo(s.nombreMesa).contains(c.texto) || s.motivo.toLower().contains(c.texto);
    });
}

QStringList nombresMesas(const domain::Reservacion& reservacion, const std::vector<domain::Mesa>& mesas) {
    QHash<QString, QString> nombres;
    for (const auto& m : mesas) {
        nombres.insert(m.id, m.nombre);
    }
    QStringList salida;
    for (const QString& id : reservacion.todasMesasIds()) {
        // An id with no table in the list yields an empty name and is dropped, as is a blank one,
        // so the result can be shorter than the id list.
        const QString nombre = nombres.value(id).trimmed();
        if (!nombre.isEmpty()) {
            salida << nombre;
        }
    }
    return salida;
}

} // namespace korvel::ui::pos_notifications_filter
