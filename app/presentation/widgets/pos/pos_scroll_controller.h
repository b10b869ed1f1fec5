#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class QAbstractScrollArea;

namespace korvel::ui {

// The scroll position shared by the selling column's grid, its category chips and the category sheet:
// choosing a category brings the grid back to its top. Owned by the selling column.
class PosScrollController : public QObject {
    Q_OBJECT
public:
    explicit PosScrollController(QObject* parent = nullptr) : QObject(parent) {}

    // The grid that scrolls (one at a time); null detaches.
    void adjuntar(QAbstractScrollArea* vista);
    QAbstractScrollArea* vista() const { return _vista; }
    bool adjuntado() const { return !_vista.isNull(); }

    // Jumps the grid to its top when one is attached, then records the section; listeners hear of it only
    // when the section changed.
    void resetToTop(const QString& seccion);
    const std::optional<QString>& seccion() const { return _seccion; }

signals:
    void seccionCambiada(const QString& seccion);

private:
    QPointer<QAbstractScrollArea> _vista;
    std::optional<QString> _seccion;
};

} // namespace korvel::ui
