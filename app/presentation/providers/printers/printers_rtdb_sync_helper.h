#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/estaciones/estacion_autoservicio.h"
#include "app/domain/entities/estaciones/estacion_caja.h"
#include "app/domain/entities/estaciones/estacion_cocina.h"
#include "app/domain/entities/impresoras/printer_config.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace korvel::platform {
class RealtimeDatabase;
}

namespace korvel::ui {

// A node read: `ok` false when the read failed (keep the local copy); `ok` with no data: the node is absent.
struct RtdbRead {
    std::optional<core::json::Json> data;
    bool ok = false;
};

// The realtime-database side of printers and stations under "negocios/<business>/": reads, writes and
// deletes that never throw (blocking: call off the GUI thread), the tolerant readers of the shared
// collections, and the reconciliation of the printer copies stations keep with the canonical records.
class PrintersRtdbSyncHelper {
public:
    explicit PrintersRtdbSyncHelper(std::shared_ptr<platform::RealtimeDatabase> database);

    RtdbRead fetchRtdbNode(const QString& path) const;
    void setRtdbData(const QString& path, const core::json::Json& value) const;
    void removeRtdbData(const QString& path) const;
    // The same writes, answering the error text (without address) of a refused one instead of only logging it.
    std::optional<QString> setRtdbDataComprobado(const QString& path, const core::json::Json& value) const;
    std::optional<QString> removeRtdbDataComprobado(const QString& path) const;

    static std::vector<domain::PrinterConfig> parsePrintersCollection(const core::json::Json& value,
                                                                      bool soloRed = false);
    static std::vector<domain::PrinterConfig> parsePrintersList(const core::json::Json& value,
                                                                const core::json::Json& single);
    static QStringList parseStringList(const core::json::Json& value);
    static std::vector<domain::EstacionCocina> parseEstacionesCocina(const core::json::Json& value);
    static std::vector<domain::EstacionCaja> parseEstacionesCaja(const core::json::Json& value);
    static std::vector<domain::EstacionAutoservicio> parseEstacionesAutoservicio(const core::json::Json& value);

    static std::optional<domain::PrinterConfig> findCanonical(const QString& id,
                                                              const std::vector<domain::PrinterConfig>& red,
                                                              const std::vector<domain::PrinterConfig>& catalogo);
    static bool haCambiado(const domain::PrinterConfig& canonica, const domain::PrinterConfig& guardada);
    static std::vector<domain::EstacionCocina> reconciliarCocinas(const std::vector<domain::PrinterConfig>& catalogo,
                                                                  std::vector<domain::EstacionCocina> cocinas,
                                                                  const std::vector<domain::PrinterConfig>& red);
    static std::vector<domain::EstacionCaja> reconciliarCajas(std::vector<domain::EstacionCaja> cajas,
                                                              const std::vector<domain::PrinterConfig>& catalogo,
                                                              const std::vector<domain::PrinterConfig>& red);
    static std::vector<domain::EstacionAutoservicio>
    reconciliarAutoservicios(std::vector<domain::EstacionAutoservicio> kioscos,
                             const std::vector<domain::PrinterConfig>& catalogo,
                             const std::vector<domain::PrinterConfig>& red);
    static std::vector<domain::PrinterConfig>
    reconciliarListaImpresoras(const std::vector<domain::PrinterConfig>& catalogo,
                               std::vector<domain::PrinterConfig> lista, const std::vector<domain::PrinterConfig>& red);

    // The error text of a failed call, with any address (and the token it may carry) left out.
    static QString errorSinDireccion(const std::exception& error);

private:
    std::shared_ptr<platform::RealtimeDatabase> _database;
};

} // namespace korvel::ui
