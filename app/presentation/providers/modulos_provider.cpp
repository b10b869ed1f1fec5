#include "app/presentation/providers/modulos_provider.h"

#include "app/presentation/providers/en_segundo_plano.h"

#include <QDebug>
#include <QPointer>
#include <QPromise>

namespace korvel::ui {

using domain::ConfiguracionModulos;

ModulosProvider::ModulosProvider(std::shared_ptr<domain::ModulosRepository> repository,
                                 std::shared_ptr<data::RtdbSignalsService> senales, QObject* parent)
    : QObject(parent), _repository(std::move(repository)), _senales(std::move(senales)) {}

ModulosProvider::~ModulosProvider() {
    dispose();
}

QFuture<void> ModulosProvider::cargar(const QString& idNegocio) {
    _idNegocioCargado = idNegocio;
    _status = Status::loading;
    _errorMessage.reset();
    emit changed();

    auto promesa = std::make_shared<QPromise<void>>();
    promesa->start();
    auto repositorio = _repository;
    enSegundoPlano(
        this, [repositorio, idNegocio] { return repositorio->getConfiguracion(idNegocio); },
        [this, idNegocio, promesa](Resultado<ConfiguracionModulos> resultado) {
            if (resultado.ok()) {
                _configuracion = *resultado.valor;
                _status = Status::loaded;
            } else {
                _errorMessage = resultado.error;
                _status = Status::error;
            }
            emit changed();
            refrescar(idNegocio).then(this, [this, idNegocio, promesa] {
                if (_senales && !_disposed) {
                    QPointer<ModulosProvider> self(this);
                    _quitarReconexion = _senales->addReconnectListener([self, idNegocio] {
                        if (self && !self->_disposed && self->_idNegocioCargado == idNegocio) {
                            self->refrescar(idNegocio);
                        }
                    });
                }
                promesa->finish();
            });
        });
    return promesa->future();
}

QFuture<void> ModulosProvider::refrescar(const QString& idNegocio) {
    auto repositorio = _repository;
    return enSegundoPlano(
        this, [repositorio, idNegocio] { return repositorio->refrescarConfiguracionRemota(idNegocio); },
        [this, idNegocio](Resultado<ConfiguracionModulos> resultado) {
            if (!resultado.ok()) {
                qWarning().noquote() << "[ModulosProvider] Error al revalidar módulos remotos:" << idNegocio
                                     << resultado.error;
                return;
            }
            if (_disposed || _idNegocioCargado != idNegocio) {
                return;
            }
            _configuracion = *resultado.valor;
            _status = Status::loaded;
            _errorMessage.reset();
            emit changed();
        });
}

QFuture<void> ModulosProvider::editar(const QString& idNegocio,
                                      const std::function<void(ConfiguracionModulos&)>& cambio) {
    const ConfiguracionModulos previa = _configuracion;
    ConfiguracionModulos nueva = previa;
    cambio(nueva);
    _configuracion = nueva;
    _errorMessage.reset();
    emit changed();
    auto repositorio = _repository;
    return enSegundoPlano(
        this, [repositorio, idNegocio, nueva] { repositorio->guardarConfiguracion(idNegocio, nueva); },
        [this, previa](Resultado<std::monostate> resultado) {
            if (resultado.ok()) {
                return;
            }
            _configuracion = previa;
            _errorMessage = resultado.error;
            emit changed();
        });
}

QFuture<void> ModulosProvider::toggleImpresoras(const QString& id) {
    return editar(id, [](ConfiguracionModulos& c) { c.impresoras = !c.impresoras; });
}
QFuture<void> ModulosProvider::toggleMesas(const QString& id) {
    return editar(id, [](ConfiguracionModulos& c) { c.mesas = !c.mesas; });
}
QFuture<void> ModulosProvider::toggleVentaGranel(const QString& id) {
    return editar(id, [](ConfiguracionModulos& c) { c.ventaAGranel = !c.ventaAGranel; });
}
QFuture<void> ModulosProvider::toggleControlInventario(const QString& id) {
    return editar(id, [](ConfiguracionModulos& c) { c.controlInventario = !c.controlInventario; });
}
QFuture<void> ModulosProvider::toggleCodigoBarras(const QString& id) {
    return editar(id, [](ConfiguracionModulos& c) { c.codigoBarras = !c.codigoBarras; });
}
QFuture<void> ModulosProvider::toggleModificadores(const QString& id) {
    return editar(id, [](ConfiguracionModulos& c) { c.modificadores = !c.modificadores; });
}
QFuture<void> ModulosProvider::toggleServiciosAgenda(const QString& id) {
    return editar(id, [](ConfiguracionModulos& c) { c.serviciosAgenda = !c.serviciosAgenda; });
}
QFuture<void> ModulosProvider::setModoKds(const QString& id, const QString& modo) {
    return editar(id, [modo](ConfiguracionModulos& c) { c.modoKds = modo; });
}
QFuture<void> ModulosProvider::guardarIntervaloReservas(const QString& id, int minutos) {
    return editar(id, [minutos](ConfiguracionModulos& c) { c.intervaloReservaMinutos = minutos; });
}
QFuture<void> ModulosProvider::guardarCapacidadSimultanea(const QString& id, int capacidad) {
    return editar(id, [capacidad](ConfiguracionModulos& c) { c.capacidadSimultaneaReserva = capacidad; });
}
QFuture<void> ModulosProvider::guardarPeriodoPromedioLavado(const QString& id, const QString& periodo) {
    return editar(id, [periodo](ConfiguracionModulos& c) { c.periodoPromedioLavado = periodo; });
}

void ModulosProvider::dispose() {
    _disposed = true;
    _quitarReconexion.reset();
}

} // namespace korvel::ui
