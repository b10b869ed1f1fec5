#pragma once

#include "app/presentation/screens/pedidos/widgets/detalle/pedido_items_filas.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace korvel::ui {

// The items card's lines, painted in one widget (an order of a hundred lines builds at once): quantity, name,
// modifiers, kitchen note, markup and amount; the split mode's box or the paid mark on the left and the
// cancel button on the right. A tap on a split-mode row (or its box) toggles it, a tap on the cancel button
// offers the line's cancellation. From the keyboard, the arrows move between the boxes or buttons and Space
// or Enter presses the one in focus.
class PedidoItemsLista : public QWidget {
    Q_OBJECT
public:
    PedidoItemsLista(std::vector<pedido_items::Fila> filas, std::function<void(const QString& idDetalle)> alAlternar,
                     std::function<void(const domain::DetalleVenta&)> alCancelarLinea, QWidget* parent = nullptr);

    const std::vector<pedido_items::Fila>& filas() const { return _filas; }
    // Where a line's row, its box and its cancel button's touch area are, in this widget; none without them.
    std::optional<QRect> zonaFila(const QString& idDetalle) const;
    std::optional<QRect> zonaCasilla(const QString& idDetalle) const;
    std::optional<QRect> zonaCancelar(const QString& idDetalle) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int ancho) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    struct Caja {
        QRectF fila, marca, cantidad, titulo, extra, opciones, iconoNota, nota, costo, markup, monto, cancelar;
        // The cancel button's touch area: 44 wide around its icon, as high as the row and half the gaps around it.
        QRectF toqueCancelar;
    };
    struct Disposicion {
        int ancho = -1;
        std::vector<Caja> cajas;
        qreal alto = 0;
    };
    enum class Zona {
        ninguna,
        fila,
        cancelar
    };
    struct Toque {
        int fila = -1;
        Zona zona = Zona::ninguna;
    };

    Disposicion disponer(int ancho) const;
    const Disposicion& disposicion() const;
    std::optional<int> indiceDe(const QString& idDetalle) const;
    Toque toqueEn(const QPointF& punto) const;
    // Whether the row can be pressed at all (a split-mode box or a cancel button).
    bool accionable(int fila) const;
    void accionar(int fila);
    void moverFoco(int paso);
    void pintarFila(QPainter& p, const pedido_items::Fila& f, const Caja& c, bool enFoco) const;

    // A font's metrics with its characters' advances, so a line's width is summed instead of shaped: most lines
    // fit their column, and only those that may not are laid out with wrapping.
    struct Medida {
        explicit Medida(const QFont& f) : fuente(f), metricas(f) {}
        qreal ancho(const QString& texto) const;
        // The height of `texto` wrapped at `ancho`.
        qreal alto(const QString& texto, qreal ancho) const;
        QFont fuente;
        QFontMetricsF metricas;
        mutable QHash<char16_t, qreal> avances;
    };

    std::vector<pedido_items::Fila> _filas;
    std::function<void(const QString&)> _alAlternar;
    std::function<void(const domain::DetalleVenta&)> _alCancelarLinea;
    Medida _cantidad, _titulo, _extra, _opciones, _nota, _costo, _markup, _monto;
    mutable Disposicion _disposicion;
    mutable QHash<int, int> _altos;
    Toque _presionado;
    int _foco = -1;
    // The focus ring shows once the keyboard moved the focus here, not after a tap.
    bool _focoTeclado = false;
    bool _manoPuesta = false;
};

} // namespace korvel::ui
