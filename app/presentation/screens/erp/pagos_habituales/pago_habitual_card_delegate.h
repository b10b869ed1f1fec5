#pragma once

#include "app/core/theme/material_icon.h"
#include "app/domain/entities/erp/pago_habitual.h"
#include "app/presentation/screens/erp/pagos_habituales/pagos_habituales_reglas.h"
#include "app/presentation/widgets/delegado_tarjeta_consola.h"
#include "app/presentation/widgets/modelo_registros.h"

#include <QColor>

#include <optional>
#include <vector>

namespace korvel::ui::erp {

// The shown templates, one card each, read as their names.
class PagosHabitualesListaModelo : public ModeloRegistrosPor<domain::PagoHabitual, &domain::PagoHabitual::nombre> {
public:
    using ModeloRegistrosPor::ModeloRegistrosPor;
    const std::vector<domain::PagoHabitual>& pagos() const { return filas(); }
    const domain::PagoHabitual* pago(int indice) const { return fila(indice); }
};

// What one card shows, so tests read what the painter writes.
struct TextosPagoHabitualCard {
    QString nombre;
    QString insignia;
    EstadoPagoHabitual estado = EstadoPagoHabitual::alDia;
    QString frecuencia; // the key in upper case
    QString categoria;  // empty: no pill
    QString grupo;      // empty: no pill
    QString monto;
    QString fecha;
    QString proveedor; // empty: none
    QString notas;     // empty: none
    QString accion;
    bool accionHabilitada = true;
    QColor acento;
    // Red for an active overdue template, amber for one due soon; none: the neutral border.
    std::optional<theme::Rol> borde;
};
TextosPagoHabitualCard textosPagoHabitualCard(const domain::PagoHabitual& pago, const QDate& hoy);

// Paints one template as a card (PagoHabitualCard): the category's icon on its tint, the name and the traffic-light
// badge, the frequency, category and group pills, the estimate and due date, the supplier and notes, and the
// booking action at the bottom; a menu button at the top right.
class PagoHabitualCardDelegate : public DelegadoTarjetaRegistro<domain::PagoHabitual> {
    Q_OBJECT
public:
    using DelegadoTarjetaRegistro::DelegadoTarjetaRegistro;

    // Where a card in `fila` (the item's rectangle) draws its bottom action; `conDetalle`: the card shows the
    // supplier and notes line.
    static QRect rectAccion(const QRect& fila, bool conDetalle);

signals:
    // A tap on the bottom action of an active template.
    void registrarPedido(int fila);

protected:
    int altoTarjeta(const domain::PagoHabitual& pago, int ancho) const override;
    void pintar(QPainter& p, const QRect& fila, const QRect& tarjeta, const domain::PagoHabitual& pago) const override;
    bool pulsada(const QModelIndex& index, const QRect& fila, const QPoint& punto) override;
};

} // namespace korvel::ui::erp
