#pragma once

#include "app/domain/entities/erp/grupo_negocio.h"

#include <QAbstractButton>
#include <QIcon>
#include <QString>

#include <optional>
#include <vector>

class QComboBox;

namespace korvel::ui::erp {

// Pieces the categories screen and the category form share.

// A colour disc of the form; the checked one carries a white ring and a check mark.
class DiscoColorCategoria : public QAbstractButton {
    Q_OBJECT
public:
    explicit DiscoColorCategoria(QString texto, QWidget* parent = nullptr);
    const QString& texto() const { return _texto; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _texto;
};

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
