#pragma once

#include "app/domain/entities/erp/erp_merma.h"
#include "app/presentation/widgets/delegado_tarjeta_consola.h"
#include "app/presentation/widgets/modelo_registros.h"

#include <vector>

namespace korvel::ui::erp {

// The product a record names, or "Producto mermado".
QString tituloMerma(const domain::ErpMerma& merma);

// The shown waste records, one row each, read as their product.
class MermasListModel : public ModeloRegistros<domain::ErpMerma> {
public:
    explicit MermasListModel(QObject* parent = nullptr) : ModeloRegistros(&tituloMerma, parent) {}
    const std::vector<domain::ErpMerma>& mermas() const { return filas(); }
    const domain::ErpMerma* merma(int indice) const { return fila(indice); }
};

// The texts a card shows, so tests read what the painter writes.
struct TextosMermaCard {
    QString titulo;
    QString variante; // empty: no line
    QString motivo;
    QString perdida; // "-$25.00"
    QString detalle; // "2.50 u. × $10.00"
    QString notas;   // empty: no line
    QString fecha;   // "dd/MM/yyyy"
    QString usuario; // empty: none
    bool stockDescontado = false;
};
TextosMermaCard textosMermaCard(const domain::ErpMerma& merma);

// Paints one record as a card (MermaCard): the reason's icon on its tint, the product and variant, the reason's
// badge, the loss in red with quantity × cost, the notes, and the date, user and stock mark under a divider; a
// menu button at the top right (menuPedido).
class MermaCardDelegate : public DelegadoTarjetaRegistro<domain::ErpMerma> {
    Q_OBJECT
public:
    using DelegadoTarjetaRegistro::DelegadoTarjetaRegistro;

protected:
    int altoTarjeta(const domain::ErpMerma& merma, int ancho) const override;
    void pintar(QPainter& p, const QRect& fila, const QRect& tarjeta, const domain::ErpMerma& merma) const override;
};

} // namespace korvel::ui::erp
