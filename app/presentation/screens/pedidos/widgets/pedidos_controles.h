#pragma once

#include "app/domain/entities/cortes_caja/corte_caja.h"
#include "app/domain/entities/pedidos/pedidos_columna_config.h"
#include "app/domain/entities/reportes/estadistica_tiempo_lavado.h"
#include "app/domain/entities/ventas/venta.h"
#include "app/domain/enums/user_role.h"
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_lista.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace korvel::ui {

class ModulosProvider;
class PedidosListBody;
class PedidosProvider;
class RepartidoresLocalesProvider;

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

// The driver chips of the delivery view: all, each of the business's own drivers in the store's order (without a
// store, each driver named on the day's deliveries), none assigned.
class PedidosRepartidoresFilterRow : public QWidget {
    Q_OBJECT
public:
    explicit PedidosRepartidoresFilterRow(PedidosProvider* provider,
                                          RepartidoresLocalesProvider* repartidores = nullptr,
                                          QWidget* parent = nullptr);
    void refrescar();

private:
    QStringList nombres() const;

    QPointer<PedidosProvider> _provider;
    QPointer<RepartidoresLocalesProvider> _repartidores;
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
    void setAccionesLavado(PedidosListBody::AlLavado alLavado);
    void setAccionesTarjeta(std::function<std::optional<domain::UserRole>()> rol,
                            PedidosListBody::AlAccionFila alAccion);
    void setFuentesTarjeta(PedidosCardDelegate::Fuentes fuentes);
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
    PedidosListBody::AlLavado _alLavado;
    std::function<std::optional<domain::UserRole>()> _rolAcciones;
    PedidosListBody::AlAccionFila _alAccionFila;
    PedidosCardDelegate::Fuentes _fuentes;
};

namespace pedidos_cortes {

struct ChipCorte {
    QString idCorte;
    QString etiqueta;          // "Activo #1 · Ana (09:05 AM)" / "Turno #2 · Cajero (09:05 AM - 01:30 PM)"
    std::optional<int> cuenta; // none for an open cut without orders
    bool abierto = false;
    bool seleccionado = false;
};

// The opening as "09:05 AM" on `hoy`, else "3 ene 09:05 AM".
QString textoApertura(const QDateTime& apertura, const QDate& hoy);
// One chip per cut of the day, numbered from 1 in the board's order.
std::vector<ChipCorte> chips(const std::vector<domain::CorteCaja>& cortes, const std::vector<domain::Venta>& ventas,
                             const std::optional<QString>& seleccionado, const QDate& hoy);

} // namespace pedidos_cortes

// The measuring period of the car-wash average, as the module configuration stores it.
enum class PeriodoMedicionLavado {
    dia,
    semana,
    mes,
    seisMeses,
};

namespace periodo_lavado {
// "semana", "mes", "6_meses" and "seis_meses" by name; anything else measures by day.
PeriodoMedicionLavado fromKey(const std::optional<QString>& clave);
QString clave(PeriodoMedicionLavado periodo); // "6_meses" for six months
QString etiqueta(PeriodoMedicionLavado periodo);
domain::MetricaPeriodoLavado metrica(const std::optional<domain::EstadisticaTiempoLavado>& estadisticas,
                                     PeriodoMedicionLavado periodo);
// The average, or "--" without a wash or with an average of 0 s.
QString promedio(const domain::MetricaPeriodoLavado& metrica);
} // namespace periodo_lavado

// An administrator narrows the board to one cash cut of the day: "Todos" and one chip per cut.
class PedidosCortesSelector : public QWidget {
    Q_OBJECT
public:
    explicit PedidosCortesSelector(PedidosProvider* provider, QWidget* parent = nullptr);
    void refrescar();

private:
    QPointer<PedidosProvider> _provider;
    QHBoxLayout* _fila;
};

// "LAVADO PROM:" with the average and the count of washes of the business's period; administrators change the
// period from a menu, everyone else sees it as a label.
class PedidosTiempoLavadoIndicator : public QWidget {
    Q_OBJECT
public:
    struct Fuentes {
        std::shared_ptr<ModulosProvider> modulos;
        std::function<std::optional<domain::UserRole>()> rol;
        std::function<std::optional<QString>()> idNegocio;
    };
    PedidosTiempoLavadoIndicator(PedidosProvider* provider, Fuentes fuentes, QWidget* parent = nullptr);
    void refrescar();
    QToolButton* botonPeriodo() const { return _periodo; }
    void seleccionarPeriodo(PeriodoMedicionLavado periodo);

private:
    QPointer<PedidosProvider> _provider;
    Fuentes _fuentes;
    QLabel* _promedio;
    QLabel* _cuenta;
    QToolButton* _periodo;
    QLabel* _periodoFijo;
};

// Takes a rebuilt part out of the tree at once and deletes it after the current event (it may be the sender).
void descartarWidget(QWidget* widget);

// One chip button in the board's style.
QPushButton* chipPedidos(const QString& nombre, const QString& texto, const QColor& tono, bool seleccionado,
                         int alto = 34);

} // namespace korvel::ui
