#include "app/presentation/screens/pedidos/widgets/lista/vehiculo_lavado_helper.h"

#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/providers/pedidos_provider.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QCoreApplication>
#include <QPointer>
#include <QPromise>
#include <QWidget>

#include <algorithm>

namespace korvel::ui {

using domain::EstadoPedido;
using domain::EstadoVenta;
using domain::Venta;

QString VehiculoLavadoHelper::duracion(qint64 segundos) {
    if (segundos < 1) {
        return QStringLiteral("< 1 min");
    }
    if (segundos < 60) {
        return QStringLiteral("%1 seg").arg(segundos);
    }
    const qint64 minutos = segundos / 60;
    if (minutos < 60) {
        return QStringLiteral("%1 min").arg(minutos);
    }
    const qint64 horas = minutos / 60;
    const qint64 resto = minutos % 60;
    return resto == 0 ? QStringLiteral("%1 h").arg(horas) : QStringLiteral("%1 h %2 min").arg(horas).arg(resto);
}

EstadoLavado VehiculoLavadoHelper::calcularEstado(const Venta& venta, const QDateTime& ahora) {
    EstadoLavado e;
    const bool inicio = venta.inicioLavadoEn.has_value();
    const bool fin = venta.finLavadoEn.has_value();
    const bool pedidoEntregado = venta.estadoPedido == EstadoPedido::entregado;
    e.cancelado = venta.estadoVenta == EstadoVenta::cancelada || venta.estadoPedido == EstadoPedido::cancelado;
    e.pendiente = !inicio;
    e.lavando = inicio && !fin;
    e.listo = inicio && fin && !venta.entregadoEn && !pedidoEntregado;
    e.entregado = venta.entregadoEn.has_value() || (inicio && fin && pedidoEntregado);
    if (inicio) {
        const QDateTime hasta = fin ? *venta.finLavadoEn : ahora;
        e.tiempo = duracion(std::max<qint64>(0, venta.inicioLavadoEn->secsTo(hasta)));
    }
    return e;
}

QFuture<bool> VehiculoLavadoHelper::avanzarFaseLavado(QWidget* contexto, const QString& fase, const QString& mensaje,
                                                      std::function<void()> recargar, const Venta& venta,
                                                      const Servicios& s) {
    auto promesa = std::make_shared<QPromise<bool>>();
    promesa->start();
    QFuture<bool> futuro = promesa->future();
    const QPointer<QWidget> donde(contexto != nullptr ? contexto->window() : nullptr);
    if (!s.ventas) {
        promesa->addResult(false);
        promesa->finish();
        return futuro;
    }
    QObject* duradero = s.pedidos ? static_cast<QObject*>(s.pedidos.get()) : qApp;
    enSegundoPlano(
        duradero, [repo = s.ventas, id = venta.idVenta, fase] { repo->avanzarFaseLavado(id, fase); },
        [promesa, donde, mensaje, recargar, pedidos = s.pedidos](const Resultado<std::monostate>& r) {
            if (!r.ok()) {
                if (donde) {
                    SnackBar::show(donde, QStringLiteral("Error: ") + r.error, SnackBar::Kind::error);
                }
                promesa->addResult(false);
                promesa->finish();
                return;
            }
            if (donde) {
                SnackBar::show(donde, mensaje, SnackBar::Kind::info, 2000);
            }
            if (pedidos) {
                (void)pedidos->refresh();
            }
            if (recargar) {
                recargar();
            }
            promesa->addResult(true);
            promesa->finish();
        });
    return futuro;
}

} // namespace korvel::ui
