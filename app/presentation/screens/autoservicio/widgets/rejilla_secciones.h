#pragma once

#include "app/presentation/screens/autoservicio/autoservicio_logica.h"
#include "app/presentation/widgets/pos/product_card.h"

#include <QAbstractScrollArea>
#include <QHash>

#include <functional>
#include <optional>
#include <vector>

class QVariantAnimation;

namespace korvel::ui {

// The kiosk's menu as one painted scroll: for each section a header (a divider, its title, a divider) and a grid
// of product cards, however many products there are. Without headers it is a plain grid (the search results).
class RejillaSecciones : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int kMargenLateral = 18;
    static constexpr int kMargenArriba = 4;
    static constexpr int kMargenAbajo = 100; // the floating cart bar never hides the last row
    static constexpr int kAltoCabecera = 28;

    struct Medidas {
        int columnas = 3;
        int espaciado = 8;
        double aspecto = 0.83; // width to height
    };
    // 3 columns: tight (8 px, 0.83); any other count 12 px and 0.86.
    static Medidas medidasPara(int columnas);

    using VistaDe = std::function<ProductCardView(const domain::Producto&)>;

    explicit RejillaSecciones(VistaDe vistaDe, QWidget* parent = nullptr);

    void setSecciones(std::vector<autoservicio::Seccion> secciones, bool conCabeceras, Medidas medidas);
    const std::vector<autoservicio::Seccion>& secciones() const { return _secciones; }
    const Medidas& medidas() const { return _medidas; }
    // The cards' views are worked out again at the next paint (cart or prices changed).
    void refrescar();

    // The header's top relative to the top of the visible area (negative once above it); none when out of range.
    std::optional<int> offsetCabecera(int seccion) const;
    // The card of a product in viewport coordinates; empty when it is not in the grid.
    QRect rectDe(const QString& idProducto) const;
    // Scrolls so that the section's header meets the top (animated over 350 ms).
    void irASeccion(int seccion);
    int alturaContenido() const { return _alto; }

signals:
    void tocado(const QString& idProducto);
    void desplazado();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;

private:
    struct Colocacion {
        int yCabecera = 0; // -1 without header
        int yRejilla = 0;
        int filas = 0;
    };
    void recalcular();
    // The product under a viewport point, if any.
    const domain::Producto* productoEn(const QPoint& punto) const;
    QRectF rectTarjeta(int seccion, int indice) const;

    VistaDe _vistaDe;
    std::vector<autoservicio::Seccion> _secciones;
    std::vector<Colocacion> _colocaciones;
    bool _conCabeceras = true;
    Medidas _medidas;
    double _anchoTarjeta = 0;
    double _altoTarjeta = 0;
    int _alto = 0;
    QHash<QString, ProductCardView> _vistas;
    const domain::Producto* _presionado = nullptr;
    QVariantAnimation* _salto = nullptr;
};

} // namespace korvel::ui
