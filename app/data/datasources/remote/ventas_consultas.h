#pragma once

#include "app/domain/entities/ventas/venta.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <chrono>
#include <exception>
#include <optional>
#include <vector>

// The pure rules of the order reads: the business day's window, folio and phone clean-up, choosing among
// orders that share a folio, and which cash movements are payments of a folio. "Now" is core::Clock.
namespace korvel::data::ventas_consultas {

// A business day runs from 06:00 UTC of its date (midnight on a fixed UTC-6 clock) for 24 hours. An earlier
// start replaces the day's start as the lower bound only when it lies before it; the end never moves.
struct VentanaDia {
    QDateTime inicio;
    QDateTime fin;
    QDateTime cotaInferior;
};
VentanaDia ventanaDia(const QDate& dia, const std::optional<QDateTime>& inicioAnterior = std::nullopt);
// ISO 8601 of the UTC instant with milliseconds and a trailing "Z".
QString instanteUtc(const QDateTime& instante);
// The date is the device's local today.
bool esHoy(const QDate& dia);

// The list with the device's unsynchronised sales created on `dia` (local calendar) that it lacks, newest
// first by creation time.
std::vector<domain::Venta> conNoSincronizadas(std::vector<domain::Venta> ventas,
                                              const std::vector<domain::Venta>& locales, const QDate& dia);

// Trimmed, without one leading "#".
QString limpiarFolio(const QString& folio);

struct FilaFolio {
    QString idVenta;
    std::optional<QDateTime> creadoEn;
};
// Among orders sharing a folio (newest first): the latest created no later than five minutes after the
// reference, else the one created closest to it, else the first row; rows without id or time are skipped.
std::optional<QString> resolverFolio(const std::vector<FilaFolio>& filas, const QDateTime& referencia);

QString soloDigitos(const QString& texto);
// The digits the backend is searched with: a leading "52" dropped from more than 10 digits, then the last
// 10; fewer than 7 digits give none.
std::optional<QString> digitosTelefonoBusqueda(const QString& telefono);
// Start of the day a phone lookup searches: the UTC instant six hours earlier, floored to its date, plus six
// hours.
QDateTime inicioDiaBusquedaTelefono(const QDateTime& ahoraUtc);

// A cash movement's concept names the folio: "#<folio>" not followed by another digit.
bool conceptoEsDelFolio(const QString& concepto, const QString& folio);

// Refused for want of a valid session or permission: HTTP 401/403, code 42501 or PGRST301/302, or "JWT" or
// "PERMISSION DENIED" in the text. Never by a bare "401"/"403" in the text, which sale ids can hold.
bool esErrorAutorizacion(const std::exception& error);

// The text form of any failure, for a log line: a project exception's `text()`, else `what()`.
QString textoDeFallo(const std::exception& error);

// What is left of a call's limit; spent, the call ends as a network time-out.
std::chrono::milliseconds tiempoRestante(std::chrono::steady_clock::time_point fin);

} // namespace korvel::data::ventas_consultas
