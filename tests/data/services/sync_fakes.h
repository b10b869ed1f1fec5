/*
 * Stands in for the backend, the kitchen feed, the cash repository and the local network while a
 * test runs sync passes. A test fills the public fields, lets the pass run and then reads what was
 * recorded. Sales calls are logged before their hook runs, so failed attempts show up too, while
 * kitchen and table records are added after the hook and list what got through. The sales fake
 * locks its log because a test may read it while a pass is still calling; the others have no lock
 * and are meant to be read once the pass has ended.
 */
#pragma once

#include "app/data/services/sync/sync_remotes.h"
#include "app/domain/errors/ventas_errors.h"
#include "app/domain/repositories/cortes_caja_repository.h"
#include "app/platform/backend/backend_exception.h"
#include "app/platform/http/network_exception.h"

#include <QStringList>

#include <functional>
#include <map>
#include <mutex>

// Plain fakes of the replay's seams: an in-memory backend with hooks that fail a call the way a test needs.
namespace korvel::test {

// The code and the HTTP status are what tests vary, with 400 as the default status. Details are
// for failures whose telling part is not in the message, such as a foreign key error that names
// its column there.
inline platform::BackendException errorBackend(const char* code, const QString& message, int status = 400,
                                               const QString& details = {}) {
    return platform::BackendException(QString::fromLatin1(code), message, details, QString(), status);
}

// Carries no backend code or status, so the caller can't tell from it whether the call took effect
// before the connection was lost.
inline platform::NetworkException caidaRed() {
    return platform::NetworkException(platform::NetworkException::Kind::Connection, QStringLiteral("sin red"));
}

class FakeVentasSync : public data::VentasSyncRemote {
public:
    // Orders by id, as the backend holds them. Tests also write rows here directly, to start from
    // an order that is already stored or already paid.
    std::map<QString, domain::Venta> servidor;
    // Run before a call does anything; may throw.
    std::function<void(const QString& idVenta)> antesDeCrear;
    // Gets the charge as well as the order, so a hook can refuse a charge that names a cut and let
    // the same charge through without it.
    std::function<void(const QString& idVenta, const data::CobroEnCola& cobro)> antesDeCobrar;
    std::function<void(const QString& tipo, const QString& idVenta)> antesDeMutar;
    // One entry per call in order of arrival, such as crear:v1, leer:v1 or cobrar:v1:c1.
    QStringList llamadas;
    // Goes up when an order is first stored: the first one gets F-1, and a repeated creation uses
    // up no number.
    int folios = 0;

    // Creation is idempotent by id: a second call with the same id returns the stored order
    // unchanged, whatever its draft says. The hook runs before the lock is taken, so a hook that
    // blocks does not keep the test's thread from calling cuenta().
    domain::Venta crearPedido(const domain::VentaDraft& draft, const QString& idVenta, data::Limite) override {
        anotar(QStringLiteral("crear:") + idVenta);
        if (antesDeCrear) {
            antesDeCrear(idVenta);
        }
        std::lock_guard lock(_mutex);
        if (!servidor.contains(idVenta)) {
            domain::Venta venta;
            venta.idVenta = idVenta;
            venta.idNegocio = draft.idNegocio;
            venta.tipoEntrega = draft.tipoEntrega;
            venta.total = draft.total;
            venta.folio = QStringLiteral("F-%1").arg(++folios);
            servidor[idVenta] = venta;
        }
        return servidor[idVenta];
    }
    domain::Venta fetchVenta(const QString& idVenta, data::Limite) override {
        anotar(QStringLiteral("leer:") + idVenta);
        std::lock_guard lock(_mutex);
        if (!servidor.contains(idVenta)) {
            // The answer PostgREST gives when a single-row read matches no row. It lets the caller
            // tell a missing order from a failed read.
            throw errorBackend("PGRST116", QStringLiteral("JSON object requested, multiple (or no) rows returned"),
                               406);
        }
        return servidor[idVenta];
    }
    void cobrarPedido(const QString& idVenta, const data::CobroEnCola& cobro, data::Limite) override {
        // A charge without a cut is logged with a dash, as cobrar:v1:-, which tells it apart from
        // a try that names cut c1.
        anotar(QStringLiteral("cobrar:%1:%2").arg(idVenta, cobro.idCorte.value_or(QStringLiteral("-"))));
        if (antesDeCobrar) {
            antesDeCobrar(idVenta, cobro);
        }
        std::lock_guard lock(_mutex);
        // For an order that isn't stored, at() throws std::out_of_range, where operator[] would
        // quietly add an empty one.
        auto& venta = servidor.at(idVenta);
        // Checked before any field is written, so a refused second charge leaves the first one's
        // method, amounts and cut as they were.
        if (venta.estadoVenta == domain::EstadoVenta::pagada) {
            throw domain::VentaYaCobradaException(domain::ventas_mensajes::ventaYaCobrada(idVenta));
        }
        venta.estadoVenta = domain::EstadoVenta::pagada;
        venta.idCorte = cobro.idCorte;
        venta.metodoPago = cobro.metodoPago;
        venta.montoRecibido = cobro.montoRecibido;
        venta.cambio = cobro.cambio;
    }
    void transferirPedidoMesa(const QString& idVenta, const QString& idMesa, const std::optional<QString>&,
                              const std::optional<QString>&, const std::optional<QString>&, data::Limite) override {
        // The hook gets both ids joined, for example gone>m3, so it has to match the order by
        // prefix.
        mutar(QStringLiteral("transferir"), idVenta + u'>' + idMesa);
    }
    void marcarEntregado(const QString& idVenta, const std::optional<QString>&, data::Limite) override {
        mutar(QStringLiteral("entregado"), idVenta);
    }
    void marcarEnCamino(const QString& idVenta, data::Limite) override { mutar(QStringLiteral("en_camino"), idVenta); }

    // Matches by prefix: crear counts the creations of all orders, and crear:v1 would also count
    // those of an order v10.
    int cuenta(const QString& prefijo) const {
        std::lock_guard lock(_mutex);
        return static_cast<int>(
            std::count_if(llamadas.begin(), llamadas.end(), [&](const QString& l) { return l.startsWith(prefijo); }));
    }

private:
    // Takes the lock and gives it back before returning, so the hook that follows runs unlocked.
    void anotar(const QString& llamada) {
        std::lock_guard lock(_mutex);
        llamadas << llamada;
    }
    // For changes that tests follow through the log alone, as in entregado:d1; the stored orders
    // stay untouched. If the hook throws, the attempt is still logged.
    void mutar(const QString& tipo, const QString& id) {
        anotar(tipo + u':' + id);
        if (antesDeMutar) {
            antesDeMutar(tipo, id);
        }
    }
    // Mutable so that the const cuenta() can lock it, and recursive so that a thread already
    // holding it may take it again.
    mutable std::recursive_mutex _mutex;
};

class FakeKdsSync : public data::KdsSyncFeed {
public:
    // What tests need to know of one published ticket: its line keys, whether item metadata came
    // with it and whether that metadata marks everything as prepared.
    struct Publicacion {
        QString idVenta;
        QStringList lineas;
        bool conMeta = false;
        bool todasPreparadas = false;
    };
    std::vector<Publicacion> publicadas;
    // Business id and alert of each notice that went out; an attempt stopped by antesDeAvisar
    // leaves no entry.
    std::vector<std::pair<QString, data::AlertaAdminSync>> avisos;
    QStringList entregados;
    std::function<void()> antesDeAvisar;
    std::function<void()> antesDeEntregar;

    void publicarTicket(const data::LineasKds& lineas, const domain::Venta& venta,
                        const std::optional<data::MetaItemsKds>& meta, data::Limite) override {
        // The last field starts as true when there is metadata and false when there is none, so a
        // ticket without metadata never counts as prepared.
        Publicacion p{venta.idVenta, {}, meta.has_value(), meta.has_value()};
        for (const auto& [clave, linea] : lineas) {
            p.lineas << clave;
        }
        if (meta) {
            for (const auto& [clave, m] : *meta) {
                // A single unprepared item makes the result false, and later items can't turn it
                // back. Metadata with no items leaves it true.
                p.todasPreparadas = p.todasPreparadas && m.preparado;
            }
        }
        publicadas.push_back(p);
    }
    void marcarEntregado(const QString& idNegocio, const QString& idVenta, data::Limite) override {
        if (antesDeEntregar) {
            antesDeEntregar();
        }
        // Reached when the hook did not throw. The entry joins business and order, as in n1/d1.
        entregados << idNegocio + u'/' + idVenta;
    }
    void emitirAlertaAdminInformativa(const QString& idNegocio, const data::AlertaAdminSync& alerta,
                                      data::Limite) override {
        if (antesDeAvisar) {
            antesDeAvisar();
        }
        avisos.emplace_back(idNegocio, alerta);
    }
};

class FakeMesasSync : public data::MesasSyncRemote {
public:
    std::vector<std::pair<QString, domain::MesaEstatus>> cambios;
    std::function<void()> antes;
    void updateEstatus(const QString& idMesa, domain::MesaEstatus estatus, const QDateTime&, data::Limite) override {
        // A hook that throws here leaves cambios without the change, as a failed table update
        // would.
        if (antes) {
            antes();
        }
        cambios.emplace_back(idMesa, estatus);
    }
};

class FakeActividadSync : public data::ActividadSyncRemote {
public:
    // Payloads are kept whole and in order of arrival, so a test can look for keys that were
    // filled in on the way.
    std::vector<core::json::Json> registros;
    void registrarActividad(const core::json::Json& payload, data::Limite) override { registros.push_back(payload); }
};

class FakeLanSync : public data::LanSyncControl {
public:
    // Follows the last switch made. A test may also set it beforehand, to begin a pass with the
    // local network already offline.
    bool activo = false;
    QStringList llamadas;
    QMap<QString, QString> ultimosFolios;
    bool isActive() const override { return activo; }
    void configureNegocio(const QString& id) override { llamadas << QStringLiteral("configurar:") + id; }
    void activateOfflineMode() override {
        llamadas << QStringLiteral("offline");
        activo = true;
    }
    void deactivateToOnlineMode(const QMap<QString, QString>& folios) override {
        llamadas << QStringLiteral("online");
        // Replaced at each return to online mode, so it holds the folios handed over last.
        ultimosFolios = folios;
        activo = false;
    }
};

// Only the replay's calls of the cash repository; the rest are never reached by the sync manager.
class FakeCortesSync : public domain::CortesCajaRepository {
public:
    // Set apart from cortesEnCola: adding a cut there does not make this true.
    bool pendientes = false;
    QStringList cortesEnCola;
    // Counts the replays asked for; zero shows that a deferred pass never got as far as the cash
    // records.
    int replays = 0;

    void sincronizarCortesPendientes() override { ++replays; }
    bool hayPendientesDeSincronizar() override { return pendientes; }
    // The cuts carry an id and otherwise default values, enough to tell whether the cut named by a
    // charge is still queued on this device.
    std::vector<domain::CorteCaja> getCortesEnCola() override {
        std::vector<domain::CorteCaja> cortes;
        for (const auto& id : cortesEnCola) {
            domain::CorteCaja corte;
            corte.idCorte = id;
            cortes.push_back(corte);
        }
        return cortes;
    }
    // Cuts the backend refused for good.
    QStringList rechazados;
    // The refused record is itself a cut, so idRegistro and idCorte hold the same id. Code 23505
    // is PostgreSQL's unique violation, an error that sending the same row again would not clear.
    std::vector<domain::RegistroCajaRechazado> getRegistrosRechazados() override {
        std::vector<domain::RegistroCajaRechazado> registros;
        for (const auto& id : rechazados) {
            domain::RegistroCajaRechazado registro;
            registro.tipo = QStringLiteral("corte");
            registro.idRegistro = id;
            registro.idCorte = id;
            registro.codigo = QStringLiteral("23505");
            registro.motivo = QStringLiteral("duplicate key value violates unique constraint");
            registros.push_back(registro);
        }
        return registros;
    }

    // From here on each override returns an empty value, false or nothing at all, and records no
    // call.
    std::vector<domain::CajitaPropina> obtenerCajitasPropinas(const QString&) override { return {}; }
    std::vector<domain::MovimientoCaja> getMovimientos(const QString&) override { return {}; }
    domain::TotalesVentasCorte getTotalesVentasCorte(const QString&) override { return {}; }
    std::vector<domain::CorteCaja> getHistorialCortes(const std::optional<QDateTime>&, const std::optional<QDateTime>&,
                                                      const QString&, const std::optional<QString>&, int,
                                                      int) override {
        return {};
    }
    std::vector<domain::CorteCaja> getCortesDelDia(const QDateTime&, const QString&, bool) override { return {}; }
    std::vector<domain::CorteCaja> getCortesActivos(const QString&) override { return {}; }
    bool consultarEstadoCajaNegocio(const QString&) override { return false; }
    domain::CorteCaja cerrarCaja(std::optional<double>, std::optional<double>, const QString&, double, double,
                                 double) override {
        return {};
    }
    domain::CorteCaja abrirCaja(bool, double, const QString&, const QString&) override { return {}; }
    std::optional<domain::CorteCaja> getCorteActivo(const QString&, const QString&) override { return {}; }
    domain::DetalleCorteCompleto getDetalleCorteCompleto(const QString&) override { return {}; }
    domain::MovimientoCaja registrarMovimiento(const QString&, const QString&, const QString&, const QString&,
                                               const QString&, double, const std::optional<QString>&,
                                               domain::TipoMovimientoCaja, const MovimientoExtras&) override {
        return {};
    }
    std::vector<domain::MovimientoPropinaHistorial> obtenerHistorialCajitaPropina(const QString&,
                                                                                  const QString&) override {
        return {};
    }
    void asignarVentaACajita(const QString&, const QString&, const QString&) override {}
    void eliminarCajitaPropina(const QString&, const QString&) override {}
    domain::CajitaPropina actualizarCajitaPropina(const QStringList&, const QString&, const QString&,
                                                  const QString&) override {
        return {};
    }
    domain::CajitaPropina crearCajitaPropina(const QStringList&, const QString&, const QString&,
                                             const QString&) override {
        return {};
    }
};

} // namespace korvel::test
