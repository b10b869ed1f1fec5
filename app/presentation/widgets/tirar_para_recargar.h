#pragma once

#include <QObject>

#include <functional>
#include <optional>

class QAbstractScrollArea;

namespace korvel::ui {

// A list that reloads when pulled down: a press at the top of the scroll area, then a drag of more than
// `kDistancia` downwards, calls `recargar` once per drag. Touch-style pulls with the mouse on the desktop.
class TirarParaRecargar : public QObject {
    Q_OBJECT
public:
    static constexpr int kDistancia = 80;

    TirarParaRecargar(QAbstractScrollArea* area, std::function<void()> recargar);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractScrollArea* _area;
    std::function<void()> _recargar;
    std::optional<qreal> _desde;
};

} // namespace korvel::ui
