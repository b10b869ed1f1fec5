/*
 * Loads an order's detail in stages and announces each visible change with changed(). recargar
 * shows the local copy if there is one, then leerRemota fetches the order and leerAbonos its
 * payments, and mostrar publishes the result. The remote stages run under a time limit, and a
 * later failure does not remove a detail already on show.
 */
#include "app/presentation/screens/pedidos/pedido_detalle_carga.h"

#include "app/presentation/providers/en_segundo_plano.h"

#include <QDebug>
#include <QTimer>

#include <memory>

namespace korvel::ui {

namespace {

// Runs `trabajo` off the GUI thread and hands `alTerminar` its outcome, or a time-out failure once `limite`
// passed first; whichever comes second is dropped.
template <typename T, typename Trabajo, typename AlTerminar>
void conLimite(QObject* contexto, std::chrono::milliseconds limite, Trabajo trabajo, AlTerminar alTerminar) {
    // Both callbacks share this flag. exchange sets it and returns the old value, so only the
    // first to arrive sees false and calls fin. A time-out does not stop the work, it only
    // discards its late result.
    auto hecho = std::make_shared<bool>(false);
    auto fin = std::make_shared<AlTerminar>(std::move(alTerminar));
    QTimer::singleShot(limite, contexto, [hecho, fin] {
        if (!std::exchange(*hecho, true)) {
            Resultado<T> r;
            r.fallo = std::make_exception_ptr(std::runtime_error("timeout"));
            r.error = QStringLiteral("Tiempo de espera agotado");
            (*fin)(r);
        }
    });
    enSegundoPlano(contexto, std::move(trabajo), [hecho, fin](const Resultado<T>& r) {
        if (!std::exchange(*hecho, true)) {
            (*fin)(r);
        }
    });
}

} // namespace

PedidoDetalleCarga::PedidoDetalleCarga(QString idVenta, Lecturas lecturas, QObject* parent)
    : QObject(parent), _idVenta(std::move(idVenta)), _lecturas(std::move(lecturas)) {}

void PedidoDetalleCarga::recargar() {
    // Each callback of this run carries the number and returns early when vigente rejects it, so
    // an older reload does not go on to its next stage.
    const int generacion = ++_generacion;
    if (!_lecturas.local) {
        leerRemota(generacion);
        return;
    }
    enSegundoPlano(
        this, [leer = _lecturas.local, id = _idVenta] { return leer(id); },
        [this, generacion](const Resultado<std::optional<domain::VentaParaEditar>>& r) {
            if (!vigente(generacion)) {
                return;
            }
            if (!r.ok()) {
                // A failed local read is only logged, and an empty one shows nothing; both still
                // go on to the remote read.
                qWarning().noquote() << QStringLiteral("[PedidoDetalleScreen] Aviso leyendo caché local: ") + r.error;
            } else if (*r.valor) {
                // The first star reaches the optional in the result, the second the order inside
                // it.
                const auto& local = **r.valor;
                mostrar(
                    {_detalle ? _detalle->abonos : std::vector<domain::MovimientoCaja>{}, local.lineas, local.venta});
            }
            // Started only after the local copy has been handled, so that copy cannot overwrite
            // the remote one within a run.
            leerRemota(generacion);
        });
}

void PedidoDetalleCarga::leerRemota(int generacion) {
    // The loading state is for an empty screen. With a detail on show, the refresh runs without a
    // signal until it has something new.
    if (!_detalle && !_cargando) {
        _cargando = true;
        _error.clear();
        emit changed();
    }
    conLimite<domain::VentaParaEditar>(
        this, _lecturas.limiteRemota, [leer = _lecturas.remota, id = _idVenta] { return leer(id); },
        [this, generacion](const Resultado<domain::VentaParaEditar>& r) {
            if (!vigente(generacion)) {
                return;
            }
            if (r.ok()) {
                // Nothing is published yet: the loading state lasts until the payments have been
                // read or have failed.
                leerAbonos(generacion, *r.valor);
                return;
            }
            if (_detalle) {
                qWarning().noquote()
                    << QStringLiteral("[PedidoDetalleScreen] Revalidación remota omitida (modo offline/lento): ") +
                           r.error;
                return;
            }
            _cargando = false;
            _error = r.error;
            emit changed();
        });
}

void PedidoDetalleCarga::leerAbonos(int generacion, const domain::VentaParaEditar& remota) {
    const auto& v = remota.venta;
    // The payment search starts 300 seconds before the order's creation: for one created at 10:00
    // it begins at 9:55.
    conLimite<std::vector<domain::MovimientoCaja>>(
        this, _lecturas.limiteAbonos,
        [leer = _lecturas.abonos, negocio = v.idNegocio, folio = v.folio, desde = v.creadoEn.addSecs(-300)] {
            return leer ? leer(negocio, folio, desde) : std::vector<domain::MovimientoCaja>{};
        },
        [this, generacion, remota](const Resultado<std::vector<domain::MovimientoCaja>>& r) {
            if (!vigente(generacion)) {
                return;
            }
            // Starts from the payments already on show, so a failed read keeps them and the fresh
            // order is still published.
            std::vector<domain::MovimientoCaja> abonos =
                _detalle ? _detalle->abonos : std::vector<domain::MovimientoCaja>{};
            if (r.ok()) {
                abonos = *r.valor;
            } else {
                qWarning().noquote() << QStringLiteral("Error al cargar abonos: ") + r.error;
            }
            mostrar({std::move(abonos), remota.lineas, remota.venta});
        });
}

// The state is complete before the signal goes out, so a slot that reads it at once finds the new
// detail with no loading or error left over.
void PedidoDetalleCarga::mostrar(DetallePedido detalle) {
    _detalle = std::move(detalle);
    _cargando = false;
    _error.clear();
    emit changed();
}

} // namespace korvel::ui
