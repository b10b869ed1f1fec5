#pragma once

#include "app/domain/entities/mesas/area_mesa.h"
#include "app/domain/entities/mesas/mesa.h"

#include <QByteArray>
#include <QImage>
#include <QPageLayout>
#include <QString>

#include <functional>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class QRectF;

namespace korvel::platform {
class Preferences;
}

namespace korvel::ui {

// The ordering site's base address when the preference is unset; the preference key that overrides it.
inline constexpr auto kUrlPedidosMesaPredeterminada = "https://marevia.korvel.mx";
inline constexpr auto kPreferenciaUrlPedidosMesa = "mesas_qr_url_base";
// The base address from the preferences (trailing slashes dropped), else the default.
QString urlBasePedidosMesa(const platform::Preferences* preferencias);

// What a table's QR opens: base + "/business/" + business id + "?mesa=" + table id, joined as they are.
QString urlQrMesa(const QString& urlBase, const QString& idNegocio, const QString& idMesa);

// "Mi Negocio" when no business is loaded.
QString nombreNegocioQr(const QString& nombre);
// The name of the table's area among `areas`, "Área General" when none matches.
QString nombreAreaQr(const domain::Mesa& mesa, const std::vector<domain::AreaMesa>& areas);

// A name part of a saved file: only ASCII letters, digits, "_", "-" and spaces kept, spaces as "_". No "/"
// or "." survives, so the name never points into another folder.
QString parteNombreArchivo(const QString& texto);
// "QR_<business>_<table>.png" with both names cleaned.
QString nombreArchivoQr(const QString& nombreNegocio, const QString& nombreMesa);

// Columns of the QR grid for an available width: 1 under 600, 2 up to 900, 3 beyond.
int columnasGrillaQr(int ancho);

// The page of both printed documents: A6 portrait with 1 cm margins.
QPageLayout paginaQr();

// One printed page of the batch document.
struct PaginaQrMesa {
    QString nombreNegocio;
    QString nombreMesa;
    QString nombreArea;
    QString url;
};

// One page of the batch in `area` (painter units: points).
void pintarPaginaQrMesa(QPainter& painter, const QRectF& area, const PaginaQrMesa& pagina);

// Painters of the two documents on any paged device (PDF writer or printer), one page per card.
void pintarImagenQr(QPagedPaintDevice& dispositivo, const QImage& imagen);
void pintarPaginasQr(QPagedPaintDevice& dispositivo, const std::vector<PaginaQrMesa>& paginas);

// The PDF bytes of what `pintar` paints on an A6 writer. Safe on a worker thread.
QByteArray pdfQr(const std::function<void(QPagedPaintDevice&)>& pintar);

} // namespace korvel::ui
