#pragma once

#include "app/domain/entities/erp/erp_categoria.h"
#include "app/domain/entities/erp/erp_transaccion.h"
#include "app/domain/entities/erp/grupo_negocio.h"
#include "app/domain/services/erp/cifras_libro.h"
#include "app/presentation/providers/erp/erp_periodo.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace korvel::ui {

// The ledger as every console screen shares it: what is loaded, the period and the selected group, and the
// figures derived from them. A plain value; the figures are worked out on first read and kept until the state
// changes (every setter starts a new version), so screens may read them as often as they draw. Dates local.
class ErpEstado {
public:
    // The reference date defaults to now (core::Clock).
    ErpEstado();
    explicit ErpEstado(QDateTime fechaReferencia);

    ErpStatus status() const { return _status; }
    const std::optional<QString>& idNegocio() const { return _idNegocio; }
    const std::vector<domain::GrupoNegocio>& grupos() const { return _grupos; }
    const std::vector<domain::ErpCategoria>& categorias() const { return _categorias; }
    const std::vector<domain::ErpTransaccion>& transacciones() const { return _transacciones; }
    const PeriodoErp& periodo() const { return _periodo; }
    ErpPeriodoFiltro filtroPeriodo() const { return _periodo.filtro; }
    const QDateTime& fechaReferencia() const { return _periodo.fechaReferencia; }
    bool filtroTodos() const { return _periodo.filtroTodos; }
    const std::optional<QDateTime>& fechaInicio() const { return _periodo.fechaInicio; }
    const std::optional<QDateTime>& fechaFin() const { return _periodo.fechaFin; }
    const std::optional<QString>& idGrupo() const { return _idGrupo; }

    void setStatus(ErpStatus status);
    void setIdNegocio(const QString& idNegocio);
    void setDatos(std::vector<domain::GrupoNegocio> grupos, std::vector<domain::ErpCategoria> categorias,
                  std::vector<domain::ErpTransaccion> transacciones);
    void setGrupos(std::vector<domain::GrupoNegocio> grupos);
    // Replaces the entry with the same id, else puts it first.
    void ponerTransaccion(const domain::ErpTransaccion& transaccion);
    void insertarTransaccionAlFrente(const domain::ErpTransaccion& transaccion);
    // Replaces the category with the same id or appends it, then orders by orden.
    void ponerCategoria(const domain::ErpCategoria& categoria);
    void quitarCategoria(const QString& idCategoria);
    // Replaces the group with the same id or appends it, then orders by orden.
    void ponerGrupo(const domain::GrupoNegocio& grupo);
    // Removes the group; a selection of it goes back to the consolidated view and its categories become general.
    void quitarGrupo(const QString& idGrupo);

    // The period (see PeriodoErp; "now" is core::Clock). Leaves whole-history mode; the reference date and custom
    // dates stay.
    void setFiltroPeriodo(ErpPeriodoFiltro filtro);
    void setFechaReferencia(const QDateTime& fecha);
    void setPeriodoPersonalizado(const QDateTime& inicio, const QDateTime& fin);
    void setFiltroTodos();
    // False, changing nothing, when it cannot step forward.
    bool avanzarPeriodo();
    void retrocederPeriodo();
    bool puedeAvanzarPeriodo() const;
    QString etiquetaRangoActivo() const;
    // False when it was already selected.
    bool seleccionarGrupo(const std::optional<QString>& idGrupo);

    // The active period's first and last instant (both included; the end at .999).
    std::pair<QDateTime, QDateTime> rango() const;
    const std::vector<domain::ErpTransaccion>& transaccionesFiltradas() const;
    const std::vector<domain::ErpTransaccion>& transaccionesIngresos() const;
    const std::vector<domain::ErpTransaccion>& transaccionesGastos() const;
    double totalIngresosPeriodo() const;
    // Expenses, a split counting only the selected group's share.
    double totalGastosPeriodo() const;
    // Incomes (whole amounts) less totalGastosPeriodo.
    double balanceNetoPeriodo() const;
    // Main-category id (or "sin_categoria") to pesos, in the order keys first occur.
    const std::vector<std::pair<QString, double>>& montosPorCategoriaGastos() const;
    // Incomes by main category, whole amounts, in the order keys first occur.
    const std::vector<std::pair<QString, double>>& montosPorCategoriaIngresos() const;
    // The main categories of each kind, in list order, whatever the selected group.
    const std::vector<domain::ErpCategoria>& categoriasPrincipalesIngresos() const;
    const std::vector<domain::ErpCategoria>& categoriasPrincipalesGastos() const;
    const std::vector<domain::erp::SalidaPorConcepto>& salidasCajaAgrupadasPorConcepto() const;
    // Over every loaded entry, whatever the period: "efectivo", "transferencia", "tarjeta".
    const std::vector<std::pair<QString, double>>&
    desglosePorMetodoPago(const std::optional<QString>& idGrupo = {}) const;
    QString resolverCategoriaPrincipalId(const std::optional<QString>& idCategoria) const;
    std::vector<domain::ErpCategoria> subcategoriasDe(const QString& idCategoria) const;
    std::vector<domain::ErpCategoria> categoriasParaContextoActivo() const;
    std::optional<domain::GrupoNegocio> selectedGrupo() const;
    QString nombreGrupoActivo() const;
    double balanceActivo() const;
    // The group a new entry goes to by default; with no groups loaded, the given id as it is.
    std::optional<QString> resolveDefaultGrupoId(const std::optional<QString>& idGrupoPredeterminado = {}) const;

private:
    struct Cifras;
    const Cifras& cifras() const;
    void cambio();
    void cambioDeLista();
    void cambioDePeriodo(const PeriodoErp& antes);
    // The figures worked out already take a new first entry in, instead of being worked out again.
    bool sumarAlFrente(const domain::ErpTransaccion& transaccion);
    bool pasaGrupo(const domain::ErpTransaccion& t) const;

    ErpStatus _status = ErpStatus::initial;
    std::optional<QString> _idNegocio;
    std::vector<domain::GrupoNegocio> _grupos;
    std::vector<domain::ErpCategoria> _categorias;
    std::vector<domain::ErpTransaccion> _transacciones;
    PeriodoErp _periodo;
    std::optional<QString> _idGrupo;

    // Each entry's date in milliseconds, made when the list changes, so a period change compares numbers.
    std::shared_ptr<const std::vector<qint64>> _instantes;
    std::uint64_t _version = 0;
    // Changes with the entry list only.
    std::uint64_t _versionLista = 0;
    mutable std::shared_ptr<Cifras> _cifras;
    // The breakdown by method per group asked for, kept while the list only grows at the front.
    struct Desglose {
        domain::erp::SumasPorMetodo centavos{0, 0, 0};
        std::vector<std::pair<QString, double>> pesos;
    };
    mutable std::uint64_t _desgloseVersion = 0;
    mutable std::map<std::optional<QString>, Desglose> _desglose;
};

} // namespace korvel::ui
