#pragma once

#include "app/presentation/screens/kds/kds_servicios.h"

#include <QWidget>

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
class KdsKitchenFilterBar;
class KdsTicketsModel;

// The kitchen board of the counter and tablet shell: the live tickets as 340-wide cards in a row, the last
// finished ones on a page to the left, a header to switch between "Cocina" and "Entrega", search and
// notifications. Holds the live feed only while shown.
class TabletKdsBoard : public QWidget {
    Q_OBJECT
public:
    explicit TabletKdsBoard(KdsServicios servicios, QWidget* parent = nullptr);
    ~TabletKdsBoard() override;

    KdsControlador* controlador() const { return _ctrl; }
    // 0: history, 1: active.
    int pagina() const;
    void setPagina(int pagina);
    QListView* filaActiva() const { return _activa; }
    QListView* filaHistorial() const { return _historial; }
    KdsCardDelegate* delegadoActivo() const { return _delegadoActivo; }
    KdsCardDelegate* delegadoHistorial() const { return _delegadoHistorial; }
    KdsDivisorHistorial* divisor() const { return _divisor; }

    AlertaPrediccionCocina* prediccion() const { return _prediccion; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void evaluarPrediccion();
    void actualizar();
    void desplazar(int paso);
    void colocarBotones();

    KdsControlador* _ctrl = nullptr;
    QPushButton* _btnCocina = nullptr;
    QPushButton* _btnEntrega = nullptr;
    QWidget* _toggle = nullptr;
    QLineEdit* _busqueda = nullptr;
    QToolButton* _btnBuscar = nullptr;
    IconBtn* _campana = nullptr;
    KdsFranjaFijada* _franja = nullptr;
    AlertaPrediccionCocina* _prediccion = nullptr;
    KdsKitchenFilterBar* _filtro = nullptr;
    QStackedWidget* _cuerpo = nullptr;
    QLabel* _error = nullptr;
    QStackedWidget* _paginas = nullptr;
    QStackedWidget* _activaPila = nullptr;
    QListView* _activa = nullptr;
    QListView* _historial = nullptr;
    KdsDivisorHistorial* _divisor = nullptr;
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
