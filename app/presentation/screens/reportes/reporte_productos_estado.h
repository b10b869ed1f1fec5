#pragma once

#include "app/domain/entities/nominas/socio_negocio.h"

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>

namespace korvel::ui {

// The filters of one opening of the product report, on the sales day's clock (UTC−6), so "Hoy" is the same
// day on every device. Nothing here touches a widget or the network; the sheet applies what it returns.
struct ReporteProductosEstado {
    QString filtroRapido = QStringLiteral("hoy");
    QDate fechaInicio;
    QDate fechaFin;
    QTime horaInicio = QTime(0, 0);
    QTime horaFin = QTime(23, 59);
    std::optional<domain::SocioNegocio> socio;
    QSet<QString> idsCategorias;
    QSet<QString> idsExcluidos;
    // Only ever filled from the chosen partner.
    QSet<QString> idsIncluidos;
    bool generandoPdf = false;

    // What `cargarReporteProductos` is given: an empty set goes as no value.
    struct Consulta {
        QDateTime inicio;
        QDateTime fin;
        std::optional<QStringList> idsCategorias;
        std::optional<QStringList> idsExcluidos;
        std::optional<QStringList> idsIncluidos;
    };

    // "hoy", "ayer", "semana" or "mes" from `ahora`; the times go back to the whole day.
    void establecerFiltroRapido(const QString& clave, const QDateTime& ahora);
    // A picked range: key "custom", the times kept.
    void elegirRango(const QDate& desde, const QDate& hasta);
    // Within a single day a start after the end (or an end before the start) is refused: false, nothing changes.
    bool elegirHora(bool esInicio, const QTime& hora);
    void resetearHorasDiaCompleto();
    // Copies a partner's slice of the catalogue, or empties the three sets without one.
    void elegirSocio(const std::optional<domain::SocioNegocio>& nuevo);

    bool diaCompleto() const;
    bool unSoloDia() const { return fechaInicio == fechaFin; }
    // The window as chosen: the end minute reaches its 59th second.
    QDateTime inicio() const;
    QDateTime fin() const;
    // The query's window: an end before the start becomes the start plus 60 s.
    Consulta consulta() const;
    // "Reporte_" + partner or "General" + "_" + yyyyMMdd, made safe for a file name.
    QString nombreDocumento(const QDate& hoy) const;

    // The sales day's date of an instant and the instant of a sales-day date and time.
    static QDate fechaNegocio(const QDateTime& instante);
    static QDateTime instanteNegocio(const QDate& fecha, const QTime& hora);
};

} // namespace korvel::ui
