#pragma once

#include "app/presentation/screens/kds/kds_servicios.h"

#include <QWidget>

#include <functional>

class QEvent;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace korvel::ui {

class IconBtn;
class KdsBlankZone;
class KdsCardDelegate;
class KdsControlador;
class KdsDivisorHistorial;
class AlertaPrediccionCocina;
class KdsFranjaFijada;
class KdsHistorialHeader;
class KdsKitchenFilterBar;
class KdsTicketsModel;

// The kitchen board: a header to switch between "Cocina" and "Entrega" with search and notifications, the
// pinned-station strip or the station chips, the live tickets as cards and the last finished ones on a page of
// their own. Holds the live feed only while shown. Two layouts of the same board: a column that scrolls down
// (the phone; the finished tickets one scroll up) and a row of 340-wide cards that scrolls sideways (counter and
// tablet; the finished ones to the left).
class KdsBoard : public QWidget {
    Q_OBJECT
public:
    enum class Forma {
        columna,
        fila
    };

    // `menu` (column only): opens the side drawer; without it the header offers the way back.
    KdsBoard(Forma forma, KdsServicios servicios, std::function<void()> menu, QWidget* parent = nullptr);
    ~KdsBoard() override;

    Forma forma() const { return _forma; }
    KdsControlador* controlador() const { return _ctrl; }
    // 0: history, 1: active tickets.
    int pagina() const;
    void setPagina(int pagina);
    QListView* activa() const { return _activa; }
    QListView* historial() const { return _historial; }
    // In a column both lists share the active one's delegate.
    KdsCardDelegate* delegadoActivo() const { return _delegadoActivo; }
    KdsCardDelegate* delegadoHistorial() const { return _delegadoHistorial; }
    // The row's "Completados" divider; none in a column.
    KdsDivisorHistorial* divisor() const { return _divisor; }

    AlertaPrediccionCocina* prediccion() const { return _prediccion; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* cabeceraColumna(const std::function<void()>& menu);
    QWidget* cabeceraFila();
    QLineEdit* campoBusqueda();
    void botonesLado(QHBoxLayout* fila);
    void campanaYChip(QHBoxLayout* fila, int lado);
    void paginas();
    void delegados();
    void actualizar();
    void actualizarLados();
    void evaluarPrediccion();
    void alternarBusqueda();
    void desplazar(int paso);
    void colocarBotones();
    bool ruedaColumna(QObject* watched, QEvent* event);
    bool ruedaFila(QObject* watched, QEvent* event);

    Forma _forma;
    KdsControlador* _ctrl = nullptr;
    QToolButton* _btnBuscar = nullptr;
    IconBtn* _campana = nullptr;
    QWidget* _selector = nullptr;
    QPushButton* _btnCocina = nullptr;
    QPushButton* _btnEntrega = nullptr;
    QLineEdit* _busqueda = nullptr;
    KdsFranjaFijada* _franja = nullptr;
    AlertaPrediccionCocina* _prediccion = nullptr;
    KdsKitchenFilterBar* _filtro = nullptr;
    QStackedWidget* _cuerpo = nullptr;
    QLabel* _error = nullptr;
    QStackedWidget* _paginas = nullptr;
    QStackedWidget* _activaPila = nullptr;
    KdsHistorialHeader* _cabeceraHistorial = nullptr;
    KdsDivisorHistorial* _divisor = nullptr;
    QListView* _activa = nullptr;
    QListView* _historial = nullptr;
    KdsBlankZone* _vacia = nullptr;
    KdsTicketsModel* _modeloActivo = nullptr;
    QString _vistaActiva; // the view of the active list shown
    KdsTicketsModel* _modeloHistorial = nullptr;
    KdsCardDelegate* _delegadoActivo = nullptr;
    KdsCardDelegate* _delegadoHistorial = nullptr;
    QToolButton* _nubIzq = nullptr;
    QToolButton* _nubDer = nullptr;
};

} // namespace korvel::ui
