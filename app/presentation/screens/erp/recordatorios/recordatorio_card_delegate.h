#pragma once

#include "app/domain/entities/erp/erp_recordatorio.h"
#include "app/presentation/widgets/delegado_tarjeta_consola.h"
#include "app/presentation/widgets/modelo_registros.h"

#include <QDate>
#include <QStringList>

#include <vector>

namespace korvel::ui::erp {

// What a card shows on `hoy`, so tests read what the painter writes.
struct TextosRecordatorioCard {
    QString titulo;
    QString prioridad; // "URGENTE", "MEDIA", "BAJA"
    QString tipo;      // the type's card label
    // The group's, the supplier's and the customer's names, each only when present, in that order.
    QStringList nombres;
    QString descripcion; // empty: no line
    QString vencimiento; // the due badge
    QString monto;       // empty: no amount
    bool pendiente = false;
    bool completado = false;
};
TextosRecordatorioCard textosRecordatorioCard(const domain::ErpRecordatorio& r, const QDate& hoy);

// The reminders shown, read as their titles.
class RecordatoriosListModel : public ModeloRegistrosPor<domain::ErpRecordatorio, &domain::ErpRecordatorio::titulo> {
public:
    using ModeloRegistrosPor::ModeloRegistrosPor;
    const std::vector<domain::ErpRecordatorio>& recordatorios() const { return filas(); }
};

// Paints one reminder as a card (RecordatorioCard): the type's tile, the title with its priority badge and a menu
// button, the type and name chips, the description, and under a divider the due badge, the estimated amount and
// "Resolver" (or the tag "Resuelto"). A press on the menu button emits menuPedido, one on "Resolver" resolverPedido.
class RecordatorioCardDelegate : public DelegadoTarjetaRegistro<domain::ErpRecordatorio> {
    Q_OBJECT
public:
    using DelegadoTarjetaRegistro::DelegadoTarjetaRegistro;

    // Where the card in the item rectangle `fila` draws its "Resolver" (pending only).
    static QRect rectResolver(const QRect& fila);

signals:
    void resolverPedido(int fila);

protected:
    // Only the description changes a card's height.
    int altoTarjeta(const domain::ErpRecordatorio& r, int ancho) const override;
    void pintar(QPainter& p, const QRect& fila, const QRect& tarjeta, const domain::ErpRecordatorio& r) const override;
    // The list's viewport, so every card is laid out at the width it is painted.
    int anchoFila(const QStyleOptionViewItem& option) const override;
    bool pulsada(const QModelIndex& index, const QRect& fila, const QPoint& punto) override;
};

} // namespace korvel::ui::erp
