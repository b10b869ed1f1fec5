/*
 * Builds the sideways rows of filter chips and sets up the card lists of the console's screens.
 * Each chip carries its key in the "claveChip" property, which ponerFilaChips writes and
 * marcarChips later compares, so a chip has to go through the first before the second can select
 * it.
 */
#include "app/presentation/screens/erp/widgets/filas_chips_consola.h"

#include "app/core/theme/app_fonts.h"
#include "app/presentation/screens/erp/widgets/consola_kit.h"

#include <QHBoxLayout>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScroller>
#include <QVBoxLayout>

namespace korvel::ui::erp {

QScrollArea* filaChipsDesplazable(QHBoxLayout** fila) {
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    // Lets the inner widget widen to the viewport, which gives the trailing stretch of a short row
    // room to push its chips left.
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto* dentro = new QWidget;
    *fila = new QHBoxLayout(dentro);
    (*fila)->setContentsMargins(16, 0, 16, 0);
    (*fila)->setSpacing(8);
    // The area takes ownership of the inner widget, so the layout handed out through `fila` lives
    // no longer than the area.
    area->setWidget(dentro);
    area->setFixedHeight(44);
    // With both bars hidden, this gesture is what lets a mouse drag move the row.
    QScroller::grabGesture(area->viewport(), QScroller::LeftMouseButtonGesture);
    return area;
}

QPushButton* chipFiltroConsola(const QString& texto, const QString& nombre) {
    auto* b = new QPushButton(texto);
    b->setObjectName(nombre);
    b->setProperty("erp", QStringLiteral("chip"));
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(core::AppFonts::font(13, core::FontWeight::semiBold));
    return b;
}

void ponerFilaChips(QVBoxLayout* columna, std::span<QPushButton* const> chips, const std::vector<QString>& claves,
                    std::function<void(const QString&)> alTocar) {
    QHBoxLayout* fila = nullptr;
    columna->addWidget(filaChipsDesplazable(&fila));
    // Stops at the shorter list: with four chips and three keys, the fourth chip gets no key, no
    // click handler and no place in the row.
    for (std::size_t i = 0; i < chips.size() && i < claves.size(); ++i) {
        QPushButton* chip = chips[i];
        chip->setProperty("claveChip", claves[i]);
        // The key and the callback are copied into the handler, so the caller's vector need not
        // outlive this call.
        QObject::connect(chip, &QPushButton::clicked, chip, [alTocar, clave = claves[i]] { alTocar(clave); });
        fila->addWidget(chip);
    }
    fila->addStretch(1);
}

void marcarChips(std::span<QPushButton* const> chips, const std::optional<QString>& clave) {
    for (QPushButton* chip : chips) {
        // Every chip is written, not just the match, so the one selected before loses its mark.
        ponerPropiedadHoja(chip, "seleccionado", clave.has_value() && chip->property("claveChip").toString() == *clave);
    }
}

void prepararListaTarjetas(QListView* lista) {
    lista->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    lista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lista->setResizeMode(QListView::Adjust);
    lista->setSelectionMode(QAbstractItemView::NoSelection);
    lista->setFocusPolicy(Qt::NoFocus);
}

} // namespace korvel::ui::erp
