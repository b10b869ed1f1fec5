#pragma once

#include "app/domain/entities/erp/grupo_negocio.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace korvel::ui::erp {

// Where the group dialogs start and what the group dialog stores, apart from any widget.

// The group dialog's first colour and icon: the edited group's, else the defaults.
QString colorInicialGrupo(const std::optional<domain::GrupoNegocio>& editado);
QString iconoInicialGrupo(const std::optional<domain::GrupoNegocio>& editado);

// The group the dialog stores: the edited one's id, order, balance and catalogue filter kept; a new group goes
// last (`gruposEnLibro` + 1) with balance 0 and no filter.
domain::GrupoNegocio grupoAGuardar(const std::optional<domain::GrupoNegocio>& editado, const QString& idNegocio,
                                   const QString& nombre, const QString& color, const QString& icono,
                                   std::size_t gruposEnLibro);

// The catalogue filter sheet's first selection: the filter's "categorias" and "productos" as texts when each is a
// list; empty otherwise.
struct SeleccionCatalogo {
    QStringList categorias;
    QStringList productos;
};
SeleccionCatalogo seleccionCatalogoInicial(const domain::GrupoNegocio& grupo);

// The transfer dialog's origin and destination, brought back to sense whenever its surroundings change: an origin
// defaults to the first group, a destination missing or equal to the origin to the first other group; a group that
// is gone counts as missing.
struct ParTransferencia {
    std::optional<QString> origen;
    std::optional<QString> destino;
    bool operator==(const ParTransferencia&) const = default;
};
void ajustarTransferencia(ParTransferencia& par, const std::vector<domain::GrupoNegocio>& grupos);
// The amount typed for a transfer: the trimmed text read as a decimal number with a point; empty, unreadable
// (a thousands separator, a currency sign) or not finite reads as 0.
double montoTransferencia(const QString& texto);
// The groups the destination may be: every group but the origin.
std::vector<domain::GrupoNegocio> destinosTransferencia(const std::vector<domain::GrupoNegocio>& grupos,
                                                        const std::optional<QString>& origen);

} // namespace korvel::ui::erp
