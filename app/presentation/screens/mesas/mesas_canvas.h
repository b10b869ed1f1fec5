#pragma once

#include "app/domain/entities/mesas/mesa.h"
#include "app/domain/entities/mesas/seccion_area.h"
#include "app/presentation/screens/mesas/mesa_estado.h"

#include <QGraphicsObject>
#include <QGraphicsView>
#include <QHash>
#include <QPointer>

#include <functional>
#include <optional>

class QToolButton;

namespace korvel::ui {

class MesasProvider;

// One table on the plan. Its geometry and look come from the holder; a drag only reports movement.
class MesaItem : public QGraphicsObject {
    Q_OBJECT
public:
    MesaItem(const domain::Mesa& mesa, const VistaMesa& vista);
    void actualizar(const domain::Mesa& mesa, const VistaMesa& vista);
    const domain::Mesa& mesa() const { return _mesa; }
    const VistaMesa& vista() const { return _vista; }
    void setAdmin(bool admin) { _admin = admin; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    void tocada(const QString& idMesa);
    void menuPedido(const QString& idMesa, QPoint global);
    void arrastreIniciado();
    void movida(const QString& idMesa, double dx, double dy);
    void soltada(const QString& idMesa);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    domain::Mesa _mesa;
    VistaMesa _vista;
    bool _admin = false;
    bool _arrastrando = false;
    QPointF _ultimo;
    QPointF _inicio;
};

// One coloured section: dragged and resized from its corner handle in admin mode, unless locked.
class SeccionItem : public QGraphicsObject {
    Q_OBJECT
public:
    explicit SeccionItem(const domain::SeccionArea& seccion);
    void actualizar(const domain::SeccionArea& seccion);
    const domain::SeccionArea& seccion() const { return _seccion; }
    void setAdmin(bool admin);
    bool seleccionada() const { return _seleccionada; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    void arrastreIniciado();
    void movida(const QString& id, double dx, double dy);
    void redimensionada(const QString& id, double dw, double dh);
    void soltada(const QString& id);
    void menuPedido(const QString& id, QPoint global);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;

private:
    QRectF asa() const;

    domain::SeccionArea _seccion;
    bool _admin = false;
    bool _seleccionada = false;
    bool _redimensionando = false;
    bool _arrastrando = false;
    bool _movio = false;
    QPointF _ultimo;
};

// The floor plan of the selected area: a 5000 x 5000 plan (plus margins) in a pan-and-zoom view, zoom 0.3 to
// 2.0, the alignment grid in admin mode, one view saved per area outside admin mode.
class MesasCanvas : public QGraphicsView {
    Q_OBJECT
public:
    struct Entradas {
        // The look of each table (orders, reservations, cart), asked at every update.
        std::function<VistaMesa(const domain::Mesa&)> vista;
        // "Agregar Mesa" with the viewport centre in plan units.
        std::function<void(QPointF)> agregarMesa;
        // "Agregar Sector" with the viewport centre in plan units.
        std::function<void(QPointF)> agregarSeccion;
    };

    MesasCanvas(MesasProvider* mesas, Entradas entradas, QWidget* parent = nullptr);
    ~MesasCanvas() override;

    MesaItem* itemMesa(const QString& id) const { return _mesas.value(id); }
    SeccionItem* itemSeccion(const QString& id) const { return _secciones.value(id); }
    bool arrastrando() const { return _arrastrando; }
    double zoom() const { return transform().m11(); }
    // The plan point under the centre of the viewport.
    QPointF centroVista() const;
    void centrarEnContenido();
    void sincronizar();

signals:
    void mesaTocada(const QString& idMesa);
    void menuMesa(const QString& idMesa, QPoint global);
    void menuSeccion(const QString& idSeccion, QPoint global);

protected:
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void showEvent(QShowEvent* event) override;

private:
    void alCambiarVista();
    // The selected area's saved view, else centred on its content (always centred in admin mode).
    void aplicarVistaDeArea();
    void aplicarModo();
    void colocarBotones();
    void alIniciarArrastre();
    void alTerminarArrastre();

    QPointer<MesasProvider> _provider;
    Entradas _entradas;
    QGraphicsScene* _escena;
    QHash<QString, MesaItem*> _mesas;
    QHash<QString, SeccionItem*> _secciones;
    std::optional<bool> _ultimoAdmin;
    std::optional<QString> _ultimaArea;
    bool _arrastrando = false;
    bool _vistaPendiente = false;
    bool _vistaLista = false;
    QToolButton* _centrar;
    QToolButton* _agregarSeccion;
    QToolButton* _agregarMesa;
};

} // namespace korvel::ui
