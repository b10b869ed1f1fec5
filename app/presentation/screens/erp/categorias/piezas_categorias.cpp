/*
 * Supplies the group selector shared by the category form and the categories screen, with helpers
 * that translate between its entries and an optional group id. Each entry carries its group id as
 * item data, and the first one carries an empty string that stands for no group. Callers build the
 * box, preselect with elegirGrupoEn and read choices with grupoElegidoEn.
 */
#include "app/presentation/screens/erp/categorias/piezas_categorias.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/erp_icon_helper.h"

#include <QComboBox>
#include <QPainter>
#include <QPixmap>

namespace korvel::ui::erp {

using theme::Rol;

QIcon puntoColorGrupo(const QString& color) {
    QPixmap punto(12, 12);
    // A new pixmap holds undefined pixels, so it is cleared before drawing.
    punto.fill(Qt::transparent);
    QPainter p(&punto);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(core::ErpIconHelper::parseColor(color));
    // The 10 wide circle starts at 1 and ends at 11 of 12, leaving a margin for its smoothed edge.
    p.drawEllipse(QRectF(1, 1, 10, 10));
    return QIcon(punto);
}

QComboBox* selectorGruposConsola(const QString& primero, const std::vector<domain::GrupoNegocio>& grupos,
                                 const QString& nombre) {
    auto* combo = new QComboBox;
    combo->setObjectName(nombre);
    combo->setFont(core::AppFonts::font(14));
    combo->setCursor(Qt::PointingHandCursor);
    combo->setMinimumHeight(44);
    combo->setStyleSheet(theme::hoja(
        "QComboBox { background: @textoFuerte(150); color: @textoInverso; border: 1px solid @textoFuerte; "
        "border-radius: 12px; padding: 6px 12px; }"
        "QComboBox:focus { border: 1px solid @primarioClaro; }"
        "QComboBox::drop-down { border: none; width: 28px; }"
        "QComboBox QAbstractItemView { background: @panelOscuro; color: @textoInverso; border: 1px solid "
        "@textoFuerte; selection-background-color: @primarioClaro; selection-color: @textoInverso; outline: 0; }"));
    combo->addItem(primero, QString());
    for (const auto& g : grupos) {
        combo->addItem(puntoColorGrupo(g.color), g.nombre, g.idGrupo);
    }
    return combo;
}

void elegirGrupoEn(QComboBox* selector, const std::optional<QString>& idGrupo) {
    // No group finds the first entry, index 0. An id that is not listed gives -1, which leaves the
    // box without a current entry.
    selector->setCurrentIndex(selector->findData(idGrupo.value_or(QString())));
}

std::optional<QString> grupoElegidoEn(const QComboBox* selector) {
    // With no current entry the data is invalid and converts to an empty string, so it reads as no
    // group, just like the first entry.
    const QString id = selector->currentData().toString();
    return id.isEmpty() ? std::nullopt : std::optional(id);
}

} // namespace korvel::ui::erp
