#include "app/presentation/providers/horarios_provider.h"

#include "app/domain/usecases/horarios/verificar_tienda_abierta_use_case.h"
#include "app/presentation/providers/en_segundo_plano.h"

#include <QDebug>

namespace korvel::ui {

namespace {
struct Horas {
    std::vector<domain::HorarioEstandar> horarios;
    std::vector<domain::ExcepcionHorario> excepciones;
};
} // namespace

HorariosProvider::HorariosProvider(std::shared_ptr<domain::HorariosRepository> repository, QObject* parent)
    : QObject(parent), _repository(std::move(repository)) {
    _reloj.setInterval(60 * 1000);
    connect(&_reloj, &QTimer::timeout, this, &HorariosProvider::evaluarAbierta);
}

void HorariosProvider::asegurarCargado(const QString& idNegocio) {
    if (idNegocio.isEmpty() || _idNegocio == idNegocio || (_cargando && _pedido == idNegocio)) {
        return;
    }
    cargar(idNegocio);
}

void HorariosProvider::cargar(const QString& idNegocio) {
    _cargando = true;
    _pedido = idNegocio;
    auto repo = _repository;
    enSegundoPlano(
        this,
        [repo, idNegocio] {
            return Horas{repo->getHorarios(idNegocio), repo->getExcepciones(idNegocio)};
        },
        [this, idNegocio](Resultado<Horas> r) {
            if (_pedido != idNegocio) {
                return; // a later load for another business wins
            }
            _cargando = false;
            if (!r.ok()) {
                qWarning().noquote() << "[HorariosProvider] No se pudieron leer los horarios:" << r.error;
                emit changed();
                return;
            }
            _horarios = std::move(r.valor->horarios);
            _excepciones = std::move(r.valor->excepciones);
            _idNegocio = idNegocio;
            _reloj.start();
            evaluarAbierta();
            emit changed();
        });
}

void HorariosProvider::evaluarAbierta() {
    bool abierta = false;
    try {
        abierta = domain::VerificarTiendaAbiertaUseCase(*_repository).evaluarEnMemoria(_excepciones, _horarios);
    } catch (const std::exception& error) {
        qWarning().noquote() << "[HorariosProvider] Horario ilegible:" << error.what();
    }
    if (abierta != _abierta) {
        _abierta = abierta;
        emit changed();
    }
}

} // namespace korvel::ui
