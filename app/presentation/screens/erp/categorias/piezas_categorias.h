#pragma once

#include "app/domain/entities/erp/grupo_negocio.h"
#include "app/presentation/screens/erp/widgets/disco_color.h"

#include <QAbstractButton>
#include <QIcon>
#include <QString>

#include <optional>
#include <vector>

class QComboBox;

namespace korvel::ui::erp {

// Pieces the categories screen and the category form share.

// The form's colour discs are the console's.
using DiscoColorCategoria = DiscoColor;

// A small round dot of a group's colour, for the group drop-downs.
QIcon puntoColorGrupo(const QString& color);

// A dark drop-down listing `primero` (no group, data empty) then every group with its dot and name (data its id).
QComboBox* selectorGruposConsola(const QString& primero, const std::vector<domain::GrupoNegocio>& grupos,
                                 const QString& nombre);
// Selects `idGrupo` in such a drop-down; a group not listed leaves it without a current entry (its hint shows).
void elegirGrupoEn(QComboBox* selector, const std::optional<QString>& idGrupo);
// The group of the drop-down's current entry.
std::optional<QString> grupoElegidoEn(const QComboBox* selector);

} // namespace korvel::ui::erp
