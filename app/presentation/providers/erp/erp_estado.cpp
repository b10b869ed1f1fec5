#include "app/presentation/providers/erp/erp_estado.h"

#include "app/core/utils/clock.h"
#include "app/core/utils/montos.h"
#include "app/domain/services/erp/libro_erp.h"

#include <algorithm>

namespace korvel::ui {

using domain::ErpCategoria;
using domain::ErpTransaccion;
using domain::GrupoNegocio;

struct ErpEstado::Cifras {
    std::uint64_t version = 0;
    std::vector<ErpTransaccion> filtradas;
    std::vector<ErpTransaccion> ingresos;
    std::vector<ErpTransaccion> gastos;
    double totalIngresos = 0.0;
    std::vector<std::pair<QString, double>> gastosPorCategoria;
};

namespace {

const QString kSinCategoria = QStringLiteral("sin_categoria");

QDateTime inicioDelDia(const QDate& dia) {
    return QDateTime(dia, QTime(0, 0));
}

QDateTime finDelDia(const QDate& dia) {
    return QDateTime(dia, QTime(23, 59, 59, 999));
}

std::shared_ptr<const std::vector<qint64>> instantesDe(const std::vector<ErpTransaccion>& transacciones) {
    auto instantes = std::make_shared<std::vector<qint64>>();
    instantes->reserve(transacciones.size());
    for (const auto& t : transacciones) {
        instantes->push_back(t.fecha.toMSecsSinceEpoch());
    }
    return instantes;
}

} // namespace

ErpEstado::ErpEstado() : ErpEstado(core::Clock::now()) {}

ErpEstado::ErpEstado(QDateTime fechaReferencia)
    : _fechaReferencia(std::move(fechaReferencia)), _instantes(instantesDe({})) {}

void ErpEstado::cambio() {
    ++_version;
    _cifras.reset();
}

void ErpEstado::cambioDeLista() {
    _instantes = instantesDe(_transacciones);
    cambio();
}

void ErpEstado::setStatus(ErpStatus status) {
    _status = status;
}

void ErpEstado::setIdNegocio(const QString& idNegocio) {
    _idNegocio = idNegocio;
}

void ErpEstado::setDatos(std::vector<GrupoNegocio> grupos, std::vector<ErpCategoria> categorias,
                         std::vector<ErpTransaccion> transacciones) {
    _grupos = std::move(grupos);
    _categorias = std::move(categorias);
    _transacciones = std::move(transacciones);
    cambioDeLista();
}

void ErpEstado::setGrupos(std::vector<GrupoNegocio> grupos) {
    _grupos = std::move(grupos);
    cambio();
}

void ErpEstado::ponerTransaccion(const ErpTransaccion& transaccion) {
    for (auto& t : _transacciones) {
        if (t.idTransaccion == transaccion.idTransaccion) {
            t = transaccion;
            return cambioDeLista();
        }
    }
    insertarTransaccionAlFrente(transaccion);
}

void ErpEstado::insertarTransaccionAlFrente(const ErpTransaccion& transaccion) {
    _transacciones.insert(_transacciones.begin(), transaccion);
    cambioDeLista();
}

void ErpEstado::ponerCategoria(const ErpCategoria& categoria) {
    auto it = std::find_if(_categorias.begin(), _categorias.end(),
                           [&](const ErpCategoria& c) { return c.idCategoriaErp == categoria.idCategoriaErp; });
    if (it != _categorias.end()) {
        *it = categoria;
    } else {
        _categorias.push_back(categoria);
    }
    std::stable_sort(_categorias.begin(), _categorias.end(),
                     [](const ErpCategoria& a, const ErpCategoria& b) { return a.orden < b.orden; });
    cambio();
}

void ErpEstado::quitarCategoria(const QString& idCategoria) {
    std::erase_if(_categorias, [&](const ErpCategoria& c) { return c.idCategoriaErp == idCategoria; });
    cambio();
}

void ErpEstado::setFiltroPeriodo(ErpPeriodoFiltro filtro) {
    _filtroPeriodo = filtro;
    _filtroTodos = false;
    cambio();
}

void ErpEstado::setFechaReferencia(const QDateTime& fecha) {
    _fechaReferencia = fecha;
    cambio();
}

bool ErpEstado::seleccionarGrupo(const std::optional<QString>& idGrupo) {
    if (idGrupo == _idGrupo) {
        return false;
    }
    _idGrupo = idGrupo;
    cambio();
    return true;
}

std::pair<QDateTime, QDateTime> ErpEstado::rango() const {
    const QDate d = _fechaReferencia.date();
    const QDate primeroDelMes(d.year(), d.month(), 1);
    const QDate ultimoDelMes = primeroDelMes.addMonths(1).addDays(-1);
    switch (_filtroPeriodo) {
    case ErpPeriodoFiltro::dia:
        return {inicioDelDia(d), finDelDia(d)};
    case ErpPeriodoFiltro::semana: {
        const QDate lunes = d.addDays(-(d.dayOfWeek() - 1));
        return {inicioDelDia(lunes), finDelDia(lunes.addDays(6))};
    }
    case ErpPeriodoFiltro::mes:
        break;
    case ErpPeriodoFiltro::anio:
        return {inicioDelDia(QDate(d.year(), 1, 1)), finDelDia(QDate(d.year(), 12, 31))};
    case ErpPeriodoFiltro::periodo:
        return {_fechaInicio.value_or(inicioDelDia(primeroDelMes)),
                _fechaFin ? finDelDia(_fechaFin->date()) : finDelDia(ultimoDelMes)};
    }
    return {inicioDelDia(primeroDelMes), finDelDia(ultimoDelMes)};
}

bool ErpEstado::pasaGrupo(const ErpTransaccion& t) const {
    if (!_idGrupo) {
        return true;
    }
    if (t.idGrupo == _idGrupo) {
        return true;
    }
    if (t.tipoAsignacion != u"prorrateo") {
        return false;
    }
    return std::any_of(t.distribucionProrrateo.begin(), t.distribucionProrrateo.end(),
                       [&](const auto& parte) { return parte.idGrupo == *_idGrupo; });
}

const ErpEstado::Cifras& ErpEstado::cifras() const {
    if (_cifras && _cifras->version == _version) {
        return *_cifras;
    }
    auto c = std::make_shared<Cifras>();
    c->version = _version;
    const auto [inicio, fin] = rango();
    const qint64 desde = inicio.toMSecsSinceEpoch();
    const qint64 hasta = fin.toMSecsSinceEpoch();
    const auto& instantes = *_instantes;
    std::int64_t ingresos = 0;
    std::vector<std::pair<QString, std::int64_t>> porCategoria;
    for (size_t i = 0; i < _transacciones.size(); ++i) {
        const ErpTransaccion& t = _transacciones[i];
        if (!_filtroTodos && (instantes[i] < desde || instantes[i] > hasta)) {
            continue;
        }
        if (!pasaGrupo(t)) {
            continue;
        }
        c->filtradas.push_back(t);
        if (t.esIngreso()) {
            c->ingresos.push_back(t);
            ingresos += core::aCentavos(t.monto);
        } else if (t.esGasto()) {
            c->gastos.push_back(t);
            std::int64_t monto = core::aCentavos(t.monto);
            if (_idGrupo && t.tipoAsignacion == u"prorrateo") {
                monto = 0;
                for (const auto& parte : t.distribucionProrrateo) {
                    if (parte.idGrupo == *_idGrupo) {
                        monto = core::aCentavos(parte.monto);
                        break;
                    }
                }
            }
            const QString clave = resolverCategoriaPrincipalId(t.idCategoriaErp);
            auto it = std::find_if(porCategoria.begin(), porCategoria.end(),
                                   [&](const auto& par) { return par.first == clave; });
            if (it == porCategoria.end()) {
                porCategoria.emplace_back(clave, monto);
            } else {
                it->second += monto;
            }
        }
    }
    c->totalIngresos = core::desdeCentavos(ingresos);
    for (const auto& [clave, centavos] : porCategoria) {
        c->gastosPorCategoria.emplace_back(clave, core::desdeCentavos(centavos));
    }
    _cifras = c;
    return *_cifras;
}

const std::vector<ErpTransaccion>& ErpEstado::transaccionesFiltradas() const {
    return cifras().filtradas;
}

const std::vector<ErpTransaccion>& ErpEstado::transaccionesIngresos() const {
    return cifras().ingresos;
}

const std::vector<ErpTransaccion>& ErpEstado::transaccionesGastos() const {
    return cifras().gastos;
}

double ErpEstado::totalIngresosPeriodo() const {
    return cifras().totalIngresos;
}

const std::vector<std::pair<QString, double>>& ErpEstado::montosPorCategoriaGastos() const {
    return cifras().gastosPorCategoria;
}

QString ErpEstado::resolverCategoriaPrincipalId(const std::optional<QString>& idCategoria) const {
    if (!idCategoria) {
        return kSinCategoria;
    }
    for (const auto& c : _categorias) {
        if (c.idCategoriaErp == *idCategoria) {
            return c.esSubcategoria() ? *c.idCategoriaPadre : *idCategoria;
        }
    }
    return *idCategoria;
}

std::vector<ErpCategoria> ErpEstado::subcategoriasDe(const QString& idCategoria) const {
    std::vector<ErpCategoria> subcategorias;
    for (const auto& c : _categorias) {
        if (c.idCategoriaPadre == idCategoria) {
            subcategorias.push_back(c);
        }
    }
    return subcategorias;
}

std::vector<ErpCategoria> ErpEstado::categoriasParaContextoActivo() const {
    if (!_idGrupo) {
        return _categorias;
    }
    std::vector<ErpCategoria> visibles;
    for (const auto& c : _categorias) {
        if (!c.idGrupo || c.idGrupo == _idGrupo) {
            visibles.push_back(c);
        }
    }
    return visibles;
}

std::optional<GrupoNegocio> ErpEstado::selectedGrupo() const {
    if (!_idGrupo) {
        return std::nullopt;
    }
    for (const auto& g : _grupos) {
        if (g.idGrupo == *_idGrupo) {
            return g;
        }
    }
    return std::nullopt;
}

QString ErpEstado::nombreGrupoActivo() const {
    const auto grupo = selectedGrupo();
    return grupo ? grupo->nombre : QStringLiteral("Total");
}

double ErpEstado::balanceActivo() const {
    if (_idGrupo) {
        const auto grupo = selectedGrupo();
        return grupo ? grupo->balance : 0.0;
    }
    std::int64_t suma = 0;
    for (const auto& g : _grupos) {
        suma += core::aCentavos(g.balance);
    }
    return core::desdeCentavos(suma);
}

std::optional<QString> ErpEstado::resolveDefaultGrupoId(const std::optional<QString>& idGrupoPredeterminado) const {
    if (_grupos.empty()) {
        return idGrupoPredeterminado;
    }
    return domain::erp::grupoPredeterminado(_grupos, idGrupoPredeterminado);
}

} // namespace korvel::ui
