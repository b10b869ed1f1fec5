#pragma once

#include "app/domain/entities/mesas/mesa.h"
#include "app/domain/entities/ventas/venta.h"
#include "app/domain/repositories/ventas_repository.h"

#include <QPointer>
#include <QWidget>

#include <optional>
#include <vector>

class QToolButton;
class QVBoxLayout;

namespace korvel::ui {

class SelectorMesasPage;

// The lines of a seated order with their prices, or a note that it has none.
class MesaItemsComandaList : public QWidget {
    Q_OBJECT
public:
    explicit MesaItemsComandaList(const std::vector<domain::DetalleVentaDraft>& lineas, QWidget* parent = nullptr);
};

// The summary of an occupied table (or one waiting to be cleaned): its order as loaded for editing, the lines,
// and the actions at its foot (charge, add, pre-bill, tip, detail, clean, manage). Every continuation checks
// that the sheet and the page are still there.
class MesaOcupadaSheet : public QWidget {
    Q_OBJECT
public:
    MesaOcupadaSheet(SelectorMesasPage* pagina, domain::Mesa mesa, std::optional<domain::Venta> venta, bool compacto,
                     QWidget* parent = nullptr);

    // Reads the shown sale again by its id.
    void recargarVenta();
    bool cargando() const { return _cargando; }

    // Flows of the footer and the management menus (also from tests).
    void limpiarMesa();
    void mostrarMenuGestion();
    void mostrarOpcionesLiberar();
    void mostrarTransferir();
    void desasignar();
    void cancelarPedido();
    void forzarLibre();

private:
    void construir();
    void construirVacia(QVBoxLayout* v);
    void construirActiva(QVBoxLayout* v);
    void construirError(QVBoxLayout* v);
    void construirPie(QVBoxLayout* v);
    QToolButton* botonCerrar();
    void cerrarHoja();
    void cerrarPaginaLimpiando();
    void cancelarAutorizado(const domain::Venta& venta, const std::optional<QString>& idAprobador,
                            const std::optional<QString>& nombreAprobador);
    QString nombreAtiende() const;

    QPointer<SelectorMesasPage> _pagina;
    domain::Mesa _mesa;
    std::optional<domain::Venta> _ventaInicial;
    bool _compacto;
    quint64 _carga = 0;
    bool _cargando = false;
    std::optional<QString> _error;
    std::optional<domain::VentaParaEditar> _cargada;
};

// Opens the summary of an occupied table over the page: a dialog from 750 wide, else a bottom sheet.
void mostrarResumenMesaOcupada(SelectorMesasPage* pagina, const domain::Mesa& mesa);

// Switches a table between free and occupied without touching its order.
void mostrarMenuEstadoRapidoMesa(SelectorMesasPage* pagina, const domain::Mesa& mesa, bool ocupada, bool porLimpiar,
                                 const std::vector<domain::Venta>& ventasActivas);

} // namespace korvel::ui
