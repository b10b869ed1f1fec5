#pragma once

#include "app/core/utils/subscription.h"
#include "app/core/utils/temporizador.h"
#include "app/domain/entities/kds/ticket_kds.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace korvel::platform {
class RealtimeDatabase;
}

namespace korvel::data {

class KdsRedLocal;

// The live kitchen tickets of one business: every record under "negocios/<id>/kds", oldest first, delivered
// whole after each change on the thread the feed lives on (the GUI thread). Changes are coalesced: one list
// 30 ms after the last of a burst; an empty kitchen gets an empty list after 250 ms. The tickets the
// local-network sync holds are added (they never remove one). Handles share one stream; when the last one
// goes, the stream stops and a new first handle starts again from nothing.
class KdsFeed : public QObject {
    Q_OBJECT
public:
    using OnData = std::function<void(const std::vector<domain::TicketKds>&)>;
    using OnError = std::function<void(const QString&)>;

    struct Opciones {
        core::FabricaTemporizadores temporizadores = core::temporizadorQt;
        std::chrono::milliseconds debounce{30};
        std::chrono::milliseconds primeraEmision{250};
        // Waits before reconnecting after a failure in a row.
        std::vector<std::chrono::milliseconds> reintentos{std::chrono::seconds(2), std::chrono::seconds(5),
                                                          std::chrono::seconds(10)};
    };

    KdsFeed(std::shared_ptr<platform::RealtimeDatabase> database, QString idNegocio, Opciones opciones,
            std::shared_ptr<KdsRedLocal> redLocal, QObject* parent = nullptr);
    ~KdsFeed() override;

    // Joins the stream; a handle that joins a running stream gets the last list at once.
    core::Subscription escuchar(OnData onData, OnError onError = {});

    bool activo() const { return _activo; }
    int oyentes() const { return static_cast<int>(_oyentes.size()); }
    const QString& idNegocio() const { return _idNegocio; }

    // One child's change: the parsed ticket, or nothing when the child is gone or does not read.
    using Cambio = std::pair<QString, std::optional<domain::TicketKds>>;

private:
    struct Oyente {
        OnData onData;
        OnError onError;
    };
    struct Lectura;

    void quitar(int id);
    void iniciar();
    void detener();
    void aplicar(int generacion, std::vector<Cambio> cambios);
    void agregarDeRed(const std::vector<domain::TicketKds>& tickets);
    void fallo(int generacion, const QString& motivo);
    void programarEmision();
    void emitir();

    std::shared_ptr<platform::RealtimeDatabase> _database;
    QString _idNegocio;
    Opciones _opciones;
    std::shared_ptr<KdsRedLocal> _redLocal;
    std::map<int, Oyente> _oyentes;
    int _siguienteId = 0;
    bool _activo = false;
    int _generacion = 0;
    QHash<QString, domain::TicketKds> _tickets;
    std::optional<std::vector<domain::TicketKds>> _ultima;
    std::unique_ptr<core::Temporizador> _emision;
    std::unique_ptr<core::Temporizador> _primera;
    core::Subscription _escucha;
    core::Subscription _escuchaRed;
};

// The tickets ordered oldest first (stable for equal times).
std::vector<domain::TicketKds> ordenarPorCreacion(const QHash<QString, domain::TicketKds>& tickets);

} // namespace korvel::data
