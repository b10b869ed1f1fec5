#pragma once

#include "app/core/theme/theme_roles.h"

#include <QColor>
#include <QListView>

class QEvent;
class QPaintEvent;
class QWidget;

namespace korvel::ui {

// A list of painted cards whose delegate paints its whole rows, the gaps and the corners around each card in the
// list's backdrop (the colour of `fondo`, as the theme has it now) included: the viewport paints no background under
// them, only where no row is (below the last one), so a repaint writes each pixel once instead of filling the list and
// then covering it with cards.
class ListaTarjetas : public QListView {
    Q_OBJECT
public:
    explicit ListaTarjetas(theme::Rol fondo, QWidget* parent = nullptr);

    const QColor& fondo() const { return theme::color(_fondo); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void sinFondoPropio();

    theme::Rol _fondo;
};

} // namespace korvel::ui
