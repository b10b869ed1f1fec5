#pragma once

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>

#include <array>

namespace korvel::ui {
class ErpGraficosProvider;
}

namespace korvel::ui::erp {

// One summary card: the upper-case title with an icon in a tile of the card's colour, the value on one line cut
// with an ellipsis, and the caption.
class TarjetaKpi : public QFrame {
    Q_OBJECT
public:
    TarjetaKpi(const QString& titulo, const QString& nombre, QWidget* parent = nullptr);

    void setDatos(const QString& valor, const QString& pie, theme::Rol color, core::MaterialIcon icono);

    QString titulo() const;
    // The whole value (what is shown may be cut).
    const QString& valor() const { return _valorCompleto; }
    QString valorMostrado() const;
    QString pie() const;
    // The card's colour role name ("exito", "peligro", ...).
    QString color() const { return _color; }
    QString icono() const { return _icono; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void cortarValor();

    QLabel* _titulo;
    QLabel* _tile;
    QLabel* _valor;
    QLabel* _pie;
    QString _valorCompleto;
    QString _color;
    QString _icono;
};

// The four summary cards in two rows: "TOTAL INGRESOS", "TOTAL EGRESOS", "UTILIDAD NETA", "MARGEN OPERATIVO".
class GraficosKpiSummary : public QWidget {
    Q_OBJECT
public:
    explicit GraficosKpiSummary(const ErpGraficosProvider* graficos, QWidget* parent = nullptr);

    // Reads the figures again.
    void refrescar();
    TarjetaKpi* tarjeta(int indice) const { return _tarjetas[static_cast<std::size_t>(indice)]; }

private:
    QPointer<const ErpGraficosProvider> _graficos;
    std::array<TarjetaKpi*, 4> _tarjetas{};
};

} // namespace korvel::ui::erp
