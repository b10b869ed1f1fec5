#pragma once

#include "app/domain/entities/cortes_caja/corte_caja.h"
#include "app/domain/entities/cortes_caja/movimiento_caja.h"
#include "app/domain/repositories/cortes_caja_repository.h"
#include "app/domain/services/cortes_caja/totales_corte.h"
#include "app/presentation/screens/caja/corte_caja_rules.h"

#include <QWidget>

#include <functional>
#include <map>
#include <optional>

class QLabel;
class QPushButton;
class QToolButton;

namespace korvel::ui {

// The drawer counted note by note: a row per denomination with minus, count, plus and subtotal, and the
// total. Updated in place so a count never rebuilds the page.
class CorteConteoFisicoTab : public QWidget {
    Q_OBJECT
public:
    explicit CorteConteoFisicoTab(QWidget* parent = nullptr);
    void setConteo(const corte::Conteo& conteo);

signals:
    void incrementar(double denominacion);
    void decrementar(double denominacion);
    void limpiar();

private:
    struct Fila {
        QToolButton* menos;
        QLabel* piezas;
        QLabel* subtotal;
    };
    std::map<double, Fila, std::greater<>> _filas;
    QLabel* _total;
};

// The manual movements of the shown cut, newest first, with chips for the tickets each one refers to (a tap
// opens the order); each row's button reprints its voucher (no button without `onReimprimir`).
QWidget* crearCorteMovimientosTab(const std::vector<domain::MovimientoCaja>& movimientos,
                                  std::function<void(const domain::MovimientoCaja&)> onReimprimir = {});

struct CorteHeaderDatos {
    std::optional<domain::CorteCaja> corte;
    bool esAdmin = false;
    bool conReporte = false;
    std::function<void()> onRefrescar;
    std::function<void()> onGenerarPdf;
    std::function<void()> onHistorial;
    std::function<void()> onCerrarPantalla;
};
QWidget* crearCorteHeader(const CorteHeaderDatos& d);

struct CorteCajeroDatos {
    bool esAdmin = false;
    std::optional<QString> usuarioCajaId;
    QString nombreCajero;
    std::optional<domain::CorteCaja> corte;
    int cantidadVentas = 0;
    std::vector<std::pair<QString, QString>> opciones; // administrators: (id, name)
    std::function<void(const QString&)> onUsuarioCajaChanged;
};
QWidget* crearCorteCajeroCard(const CorteCajeroDatos& d);

// The line of the cash taken for sales set aside for review (shown only when there is some).
inline const QString kLineaEfectivoApartado = QStringLiteral("Efectivo apartado (cobrado en otra terminal)");
// The payments on account a cut received, already within its totals by method.
inline const QString kLineaAbonos = QStringLiteral("Incluye abonos a cuenta");

// Expected cash, transfers and cards, and the platform's retained markup (administrators only).
QWidget* crearCorteHeroEfectivo(const domain::CorteCaja& corte, const domain::TotalesVentasCorte& totales,
                                double efectivoEsperado, const domain::ResumenMovimientosCorte& resumen);
QWidget* crearCorteHeroMetodo(bool transferencias, double ventas, double entradas, double salidas);
QWidget* crearCorteMarkupRetenido(double monto);
QWidget* crearCorteCiegoBanner();

struct CorteTabsDatos {
    int tabActual = 0;
    int cantidadMovimientos = 0;
    std::function<void(int)> onTabChanged;
};
QWidget* crearCorteTabSelector(const CorteTabsDatos& d);

struct CorteAccionesDatos {
    bool esTablet = false;
    bool cerrando = false;
    std::function<void()> onRegistrarMovimiento;
    std::function<void()> onCerrar;
};
QWidget* crearCorteBottomActions(const CorteAccionesDatos& d);

struct CajaCerradaDatos {
    bool esAdmin = false;
    bool hayCajasAbiertas = false;
    std::function<void()> onAperturar;
    std::function<void()> onOperarAbierta;
};
QWidget* crearCajaCerradaView(const CajaCerradaDatos& d);

QWidget* crearCorteAccesoRestringido(std::function<void()> onVolver);

} // namespace korvel::ui
