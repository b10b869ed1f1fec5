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
class AlertaPrediccionCocina;
class KdsFranjaFijada;
class KdsHistorialHeader;
class KdsKitchenFilterBar;
class KdsTicketsModel;

// The kitchen display of a phone-sized window: one station's tickets as cards in a column, the kitchen view
// and, for viewers not locked to the kitchen, the hand-over view ("Entrega"); the last finished tickets one
// scroll up. Holds the live feed only while shown.
class KdsScreen : public QWidget {
    Q_OBJECT
public:
    // `menu`: opens the side drawer (given only where the screen is the home screen of a cook or a pinned device).
    explicit KdsScreen(KdsServicios servicios, std::function<void()> menu = {}, QWidget* parent = nullptr);
    ~KdsScreen() override;

    KdsControlador* controlador() const { return _ctrl; }
    // 0: history, 1: active tickets.
    int paginaVertical() const;
    void setPaginaVertical(int pagina);
    QListView* listaActiva() const { return _activa; }
    QListView* listaHistorial() const { return _historial; }
    KdsCardDelegate* delegado() const { return _delegado; }

    AlertaPrediccionCocina* prediccion() const { return _prediccion; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void evaluarPrediccion();
    void actualizar();
    void alternarBusqueda();

    KdsControlador* _ctrl = nullptr;
    QToolButton* _btnBuscar = nullptr;
    IconBtn* _campana = nullptr;
    QWidget* _selector = nullptr;
    QPushButton* _optCocina = nullptr;
    QPushButton* _optEntrega = nullptr;
    QLineEdit* _busqueda = nullptr;
    KdsFranjaFijada* _franja = nullptr;
    AlertaPrediccionCocina* _prediccion = nullptr;
    KdsKitchenFilterBar* _filtro = nullptr;
    QStackedWidget* _cuerpo = nullptr;
    QLabel* _error = nullptr;
    QStackedWidget* _paginas = nullptr;
    QStackedWidget* _activaPila = nullptr;
    KdsHistorialHeader* _cabeceraHistorial = nullptr;
    QListView* _activa = nullptr;
    QListView* _historial = nullptr;
    KdsBlankZone* _vacia = nullptr;
    KdsTicketsModel* _modeloActivo = nullptr;
    QString _vistaActiva; // the view of the active list shown
    KdsTicketsModel* _modeloHistorial = nullptr;
    KdsCardDelegate* _delegado = nullptr;
};

} // namespace korvel::ui
