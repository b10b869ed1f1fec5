#pragma once

#include "app/domain/entities/erp/erp_configuracion.h"
#include "app/domain/entities/erp/erp_recordatorio.h"
#include "app/domain/entities/erp/pago_habitual.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace korvel::platform {
class LocalStore;
}

namespace korvel::ui {

class ErpConfiguracionProvider;

// One item that comes due: its store key ("recordatorio:<id>" or "pago:<id>"), its due date and its line.
struct AvisoVencimiento {
    QString clave;
    QDate fecha;
    QString linea;
};

// The items of one business that are due for a notice on `hoy`: pending reminders that ask for one and are
// overdue or due within `diasAnticipacion` days, then active recurring payments overdue or due within their own
// alert days; each group earliest first. Each line is the title or name, " — " and the card's due badge.
std::vector<AvisoVencimiento> vencimientosParaAvisar(const QString& idNegocio,
                                                     const std::vector<domain::ErpRecordatorio>& recordatorios,
                                                     const std::vector<domain::PagoHabitual>& pagos,
                                                     int diasAnticipacion, const QDate& hoy);

// The console's due notices: once per item and due date on this device, while the ledger setting
// `notificacionesLocales` is on. What was shown is kept per business in the local store, so a reload, a restart
// or a second screen never shows it again; a new due date (postponed, booked) shows again. Has no timer: each
// load of reminders or recurring payments feeds it. A failure (store, sink) is logged and never thrown. GUI
// thread only.
class AvisosVencimientoErp {
public:
    // Shows one text: up to three lines, or the summary line.
    using Sink = std::function<void(const QString& texto)>;
    // The business's ledger settings, none while they are not loaded.
    using FuenteConfiguracion = std::function<std::optional<domain::ErpConfiguracion>()>;

    AvisosVencimientoErp(platform::LocalStore& store, std::shared_ptr<ErpConfiguracionProvider> configuracion,
                         Sink sink);
    AvisosVencimientoErp(platform::LocalStore& store, FuenteConfiguracion configuracion, Sink sink);

    // Works out what is newly due, hands it to the sink in one call (the lines joined by "\n", or
    // "Tienes <n> vencimientos pendientes en el ERP." for more than three) and records it once the sink took it.
    // Silent while the settings are not loaded, belong to another business or have the switch off.
    void alimentar(const QString& idNegocio, const std::vector<domain::ErpRecordatorio>& recordatorios,
                   const std::vector<domain::PagoHabitual>& pagos);

    // More than this many at once become the summary line.
    static constexpr int kMaxLineas = 3;

    // The due date last shown of each reminder and each recurring payment, by id.
    struct Mostrados {
        QHash<QString, QDate> recordatorios;
        QHash<QString, QDate> pagos;
    };

private:
    void pasada(const QString& idNegocio, const std::vector<domain::ErpRecordatorio>& recordatorios,
                const std::vector<domain::PagoHabitual>& pagos);
    // As stored for the business.
    const Mostrados& mostrados(const QString& idNegocio);
    void guardarMostrados(const QString& idNegocio, Mostrados mostrados);

    platform::LocalStore& _store;
    FuenteConfiguracion _configuracion;
    Sink _sink;
    // The last stored text read and what it holds, so a pass parses it only when it changed.
    QString _textoLeido;
    QString _negocioLeido;
    Mostrados _mostrados;
};

} // namespace korvel::ui
