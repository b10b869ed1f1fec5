#pragma once

#include "app/domain/entities/pedidos/pedidos_columna_config.h"
#include "app/domain/entities/ventas/venta.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace korvel::ui {

class PedidosListBody;
class PedidosProvider;

// The board's search field: every change goes to the board at once; the cross empties it.
class PedidosSearchBox : public QWidget {
    Q_OBJECT
public:
    explicit PedidosSearchBox(PedidosProvider* provider, QWidget* parent = nullptr);
    QLineEdit* campo() const { return _campo; }

private:
    QPointer<PedidosProvider> _provider;
    QLineEdit* _campo;
    QToolButton* _limpiar;
};

// The channel chips with their counts and, where car washes or barbershops exist, the service-type menu.
class PedidosTabsRow : public QWidget {
    Q_OBJECT
public:
    explicit PedidosTabsRow(PedidosProvider* provider, QWidget* parent = nullptr);
    void refrescar();

private:
    QPointer<PedidosProvider> _provider;
    QHBoxLayout* _fila;
};

// The modality chips of the channels local, llevar and agenda; empty for the rest.
class PedidosModalidadSubTabsRow : public QWidget {
    Q_OBJECT
public:
    explicit PedidosModalidadSubTabsRow(PedidosProvider* provider, QWidget* parent = nullptr);
    void refrescar();

private:
    QPointer<PedidosProvider> _provider;
    QHBoxLayout* _fila;
};

// The driver chips of the delivery view: all, each driver of the day's deliveries, none assigned.
class PedidosRepartidoresFilterRow : public QWidget {
    Q_OBJECT
public:
    explicit PedidosRepartidoresFilterRow(PedidosProvider* provider, QWidget* parent = nullptr);
    void refrescar();

private:
    QPointer<PedidosProvider> _provider;
    QHBoxLayout* _fila;
};

// Money for administrators and the counts of orders, deliveries and pick-ups.
class PedidosSummaryCard : public QWidget {
    Q_OBJECT
public:
    PedidosSummaryCard(PedidosProvider* provider, bool mostrarMonto, QWidget* parent = nullptr);
    void refrescar();

private:
    QPointer<PedidosProvider> _provider;
    bool _mostrarMonto;
    QLabel* _tituloMonto = nullptr;
    QLabel* _monto = nullptr;
    QLabel* _pedidos;
    QLabel* _envios;
    QLabel* _llevar;
};

// The configured columns side by side (two below 1050 wide), each with its channel menu, switches and cards.
class PedidosMulticolumnBoard : public QWidget {
    Q_OBJECT
public:
    using AlSeleccionar = std::function<void(const QString& idVenta, bool seleccionada)>;

    explicit PedidosMulticolumnBoard(PedidosProvider* provider, QWidget* parent = nullptr);
    void setSeleccion(bool modo, const QSet<QString>& seleccionados, AlSeleccionar alSeleccionar);
    void setMenuContextual(std::function<void(QWidget*, const domain::Venta&, const QPoint&)> alMenu);
    int columnasMostradas() const { return _mostradas; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void reconstruir();

    QPointer<PedidosProvider> _provider;
    QHBoxLayout* _fila;
    int _mostradas = 0;
    std::vector<QPointer<PedidosListBody>> _cuerpos;
    std::vector<QPointer<QWidget>> _cabeceras;
    std::vector<domain::PedidosColumnaConfig> _columnas;
    bool _modo = false;
    QSet<QString> _seleccionados;
    AlSeleccionar _alSeleccionar;
    std::function<void(QWidget*, const domain::Venta&, const QPoint&)> _alMenu;
};

// Takes a rebuilt part out of the tree at once and deletes it after the current event (it may be the sender).
void descartarWidget(QWidget* widget);

// One chip button in the board's style.
QPushButton* chipPedidos(const QString& nombre, const QString& texto, const QColor& tono, bool seleccionado,
                         int alto = 34);

} // namespace korvel::ui
