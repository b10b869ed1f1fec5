/*
 * Holds the rules that sales queries share, without calling the backend: day windows and UTC text
 * for filters, merging unsynced local sales, matching folios and phones, and reading errors. The
 * functions keep no state between calls; those that depend on the current time read a clock, the
 * others work on their arguments alone. Sales days are compared in local time, while instants are
 * compared or sent in UTC.
 */
#include "app/data/datasources/remote/ventas_consultas.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/utils/clock.h"
#include "app/core/utils/dia_negocio.h"
#include "app/platform/authorization_error.h"
#include "app/platform/http/network_exception.h"

#include <QSet>

#include <algorithm>

#include <cstdlib>

namespace korvel::data::ventas_consultas {

VentanaDia ventanaDia(const QDate& dia, const std::optional<QDateTime>& inicioAnterior) {
    VentanaDia ventana;
    ventana.inicio = core::dia_negocio::inicioDe(dia);
    ventana.fin = core::dia_negocio::finDe(dia);
    ventana.cotaInferior = ventana.inicio;
    // The lower bound only ever moves back: an earlier start widens the search, and one inside the
    // day is ignored. The day's own start and end stay as they are.
    if (inicioAnterior && inicioAnterior->isValid() && inicioAnterior->toUTC() < ventana.inicio) {
        ventana.cotaInferior = inicioAnterior->toUTC();
    }
    return ventana;
}

QString instanteUtc(const QDateTime& instante) {
    // The final Z is plain text in the format, so without the conversion a local time would be
    // labelled as UTC.
    return instante.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
}

bool esHoy(const QDate& dia) {
    return dia == core::Clock::now().toLocalTime().date();
}

// Rows in `ventas` win over local copies with the same id, and local sales of other days are left
// out. The result is newest first.
std::vector<domain::Venta> conNoSincronizadas(std::vector<domain::Venta> ventas,
                                              const std::vector<domain::Venta>& locales, const QDate& dia) {
    QSet<QString> vistas;
    vistas.reserve(static_cast<qsizetype>(ventas.size() + locales.size()));
    for (const auto& venta : ventas) {
        vistas.insert(venta.idVenta);
    }
    for (const auto& venta : locales) {
        if (venta.creadoEn.toLocalTime().date() == dia && !vistas.contains(venta.idVenta)) {
            // Recording the id here also drops a second local copy of the same sale.
            vistas.insert(venta.idVenta);
            ventas.push_back(venta);
        }
    }
    // Stable, so sales of the same instant keep their order, with the local additions last.
    std::stable_sort(ventas.begin(), ventas.end(),
                     [](const domain::Venta& a, const domain::Venta& b) { return a.creadoEn > b.creadoEn; });
    return ventas;
}

QString limpiarFolio(const QString& folio) {
    QString limpio = folio.trimmed();
    if (limpio.startsWith(u'#')) {
        limpio.remove(0, 1);
    }
    return limpio;
}

std::optional<QString> resolverFolio(const std::vector<FilaFolio>& filas, const QDateTime& referencia) {
    if (filas.empty()) {
        return std::nullopt;
    }
    // A single candidate is taken whatever its date; the reference only settles repeated folios.
    if (filas.size() == 1) {
        return filas.front().idVenta;
    }
    const QDateTime ref = referencia.toUTC();
    // Five minutes of slack past the reference. With a reference of 12:00 and rows at 11:00, 12:04
    // and 12:10, the limit is 12:05 and 12:04 wins as the newest within it. With only 12:10 and
    // 12:30, none qualifies and the nearest, 12:10, is used.
    const QDateTime limite = ref.addSecs(300);
    const FilaFolio* preferida = nullptr;
    const FilaFolio* cercana = nullptr;
    qint64 distancia = 0;
    for (const auto& fila : filas) {
        if (fila.idVenta.isEmpty() || !fila.creadoEn || !fila.creadoEn->isValid()) {
            continue;
        }
        const QDateTime creado = fila.creadoEn->toUTC();
        if (creado <= limite && (preferida == nullptr || creado > preferida->creadoEn->toUTC())) {
            preferida = &fila;
        }
        const qint64 d = std::llabs(creado.msecsTo(ref));
        if (cercana == nullptr || d < distancia) {
            cercana = &fila;
            distancia = d;
        }
    }
    if (preferida != nullptr) {
        return preferida->idVenta;
    }
    if (cercana != nullptr) {
        return cercana->idVenta;
    }
    // No row had both an id and a valid date, so the first one answers, even if its id is empty.
    return filas.front().idVenta;
}

QString soloDigitos(const QString& texto) {
    QString digitos;
    for (const QChar c : texto) {
        // Compared by range because QChar::isDigit also accepts digits of other scripts.
        if (c >= u'0' && c <= u'9') {
            digitos += c;
        }
    }
    return digitos;
}

std::optional<QString> digitosTelefonoBusqueda(const QString& telefono) {
    QString digitos = soloDigitos(telefono);
    // The prefix goes only when there are more than ten digits, so a ten-digit number starting
    // with 52 stays whole. "+52 1 55 1234 5678" gives 13 digits, then 11, and the last ten are
    // 5512345678.
    if (digitos.size() > 10 && digitos.startsWith(u"52")) {
        digitos.remove(0, 2);
    }
    if (digitos.size() > 10) {
        digitos = digitos.right(10);
    }
    // Fewer than seven digits are too few to search by.
    if (digitos.size() < 7) {
        return std::nullopt;
    }
    return digitos;
}

QDateTime inicioDiaBusquedaTelefono(const QDateTime& ahoraUtc) {
    return core::dia_negocio::inicioDelDia(ahoraUtc);
}

bool conceptoEsDelFolio(const QString& concepto, const QString& folio) {
    if (folio.isEmpty()) {
        return false;
    }
    const QString buscado = u'#' + folio;
    for (qsizetype at = concepto.indexOf(buscado, 0, Qt::CaseInsensitive); at >= 0;
         at = concepto.indexOf(buscado, at + 1, Qt::CaseInsensitive)) {
        const qsizetype despues = at + buscado.size();
        // A digit right after the match means a longer folio: for folio 12, "#123" is passed over
        // and the search goes on, so "#123 y #12" still matches at its end.
        if (despues >= concepto.size() || !concepto.at(despues).isDigit()) {
            return true;
        }
    }
    return false;
}

QString textoDeFallo(const std::exception& error) {
    if (const auto* propia = dynamic_cast<const core::KorvelException*>(&error)) {
        return propia->text();
    }
    return QString::fromUtf8(error.what());
}

bool esErrorAutorizacion(const std::exception& error) {
    if (platform::isAuthorizationError(error)) {
        return true;
    }
    // Errors the typed check doesn't recognise are judged by their text, in upper case so that
    // spelling doesn't matter.
    QString texto;
    if (const auto* korvel = dynamic_cast<const core::KorvelException*>(&error)) {
        texto = korvel->text();
    } else {
        texto = QString::fromUtf8(error.what());
    }
    texto = texto.toUpper();
    return texto.contains(u"JWT") || texto.contains(u"PERMISSION DENIED");
}

std::chrono::milliseconds tiempoRestante(std::chrono::steady_clock::time_point fin) {
    const auto quedan = std::chrono::duration_cast<std::chrono::milliseconds>(fin - std::chrono::steady_clock::now());
    // The remainder is cut to whole milliseconds, so less than one counts as expired. Throwing
    // here means a returned limit is always positive.
    if (quedan <= std::chrono::milliseconds::zero()) {
        throw platform::NetworkException(platform::NetworkException::Kind::Timeout,
                                         QStringLiteral("tiempo de espera agotado"));
    }
    return quedan;
}

} // namespace korvel::data::ventas_consultas
