#pragma once

#include <QFuture>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QGraphicsDropShadowEffect;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class QVariantAnimation;

namespace korvel::ui {

class PedidosListBody;
class PedidosProvider;

// The narrow orders area: one scroll for the whole page (a top block that scrolls away, the filter block, the
// orders sized to their content, so the cards' own view never scrolls), and a raised copy of the filter block
// held at the top once the top block has scrolled away. Both copies act on the same board. The page scrolls by
// wheel, scroll bar or a drag; within 250 of its end it asks the board for the next page, and a drag down past
// its top refreshes.
class PedidosListaMovil : public QWidget {
    Q_OBJECT
public:
    struct Partes {
        // Scrolls away above the filters; the page takes it.
        QWidget* superior = nullptr;
        // The orders; the page takes it and sizes it to its content.
        PedidosListBody* lista = nullptr;
        // One copy of the filter block's content for the board's current filters.
        std::function<QWidget*()> crearFiltros;
        // Once per rebuild of the filter block, before its copies are made.
        std::function<void()> alCambiarFiltros;
        // The screen's refresh; the page's indicator shows until it ends.
        std::function<QFuture<void>()> refrescar;
    };

    PedidosListaMovil(PedidosProvider* provider, Partes partes, QWidget* parent = nullptr);

    QScrollArea* desplazable() const { return _desplazable; }
    PedidosListBody* lista() const { return _lista; }
    // The filter block in the page, and its copy over the page.
    QWidget* bloqueFiltros() const { return _bloque; }
    QWidget* copiaFiltros() const { return _copia; }
    // The copy is raised: orders pass beneath it.
    bool copiaElevada() const { return _elevada; }
    bool refrescando() const { return _refrescando; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // A wheel turn over the copy scrolls the page under it.
    void wheelEvent(QWheelEvent* event) override;

private:
    void reconstruirFiltros();
    void enlazarBusquedas();
    void ajustarLista();
    void alDesplazar(int valor);
    void situarCopia();
    void elevar(bool elevada);
    void tirarParaRefrescar();
    // A drag is no tap: the cards' view sees its release away from every card.
    void anularClic(QWidget* vista, const QPointF& global);

    QPointer<PedidosProvider> _provider;
    Partes _partes;
    QScrollArea* _desplazable;
    QVBoxLayout* _columna;
    QLabel* _indicador;
    PedidosListBody* _lista;
    QWidget* _bloque;
    QWidget* _copia;
    QGraphicsDropShadowEffect* _sombra;
    QVariantAnimation* _animacion;
    std::optional<int> _alturaFiltros;
    bool _elevada = false;
    bool _refrescando = false;
    bool _anulando = false;
    struct Arrastre {
        double desdeY = 0;
        int desdeValor = 0;
        bool moviendo = false;
        bool refrescado = false;
    };
    std::optional<Arrastre> _arrastre;
};

} // namespace korvel::ui
