#pragma once

#include <QWidget>

#include <functional>

namespace korvel::ui {

// The kitchen mode of the business: "KDS Digital", "Comandas Impresas" or "Mixto (KDS + Papel)". It saves
// nothing: a tap hands the tile's wire value ("digital", "impresora", "mixto") to `alElegir`.
class ModoCocinaCard : public QWidget {
    Q_OBJECT
public:
    ModoCocinaCard(const QString& modoActual, std::function<void(const QString& modo)> alElegir,
                   QWidget* parent = nullptr);

    void setModo(const QString& modo);
    const QString& modo() const { return _modo; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void reconstruir();

    QString _modo;
    std::function<void(const QString&)> _alElegir;
    QWidget* _tiles = nullptr;
    bool _enFila = true;
};

} // namespace korvel::ui
