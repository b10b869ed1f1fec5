#pragma once

#include "app/domain/entities/ventas/venta.h"
#include "app/presentation/screens/pedidos/widgets/meta/meta_card_servicios.h"

#include <QFrame>
#include <QFuture>

class QBoxLayout;
class QLabel;
class QPushButton;

namespace korvel::ui {

// The foot of the meta card for an order that goes to an address or names a receiver: where it goes, who
// receives it, the map, WhatsApp to the receiver and two copies for a driver (the full message and the basic
// contact data). The contact is completed from the customer's records on a worker before a copy.
class MetaDireccionSection : public QFrame {
    Q_OBJECT
public:
    MetaDireccionSection(const domain::Venta& venta, const DraftsMeta& drafts, MetaDireccionServicios servicios,
                         QWidget* parent = nullptr);

    static const QString kSinDatosBasicos;

    // Copies the driver message; the future ends once it is on the clipboard.
    QFuture<void> compartirDatosRepartidor();
    QFuture<void> copiarDatosBasicosRepartidor();

    QPushButton* chipMaps() const { return _chipMaps; }
    QPushButton* chipWhatsAppReceptor() const { return _chipWhatsApp; }
    QPushButton* botonRepartidor() const { return _botonRepartidor; }
    QPushButton* botonBasicos() const { return _botonBasicos; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QFuture<void> copiar(bool completo);
    void abrir(const QString& enlace);

    domain::Venta _venta;
    DraftsMeta _drafts;
    MetaDireccionServicios _s;
    QPushButton* _chipMaps = nullptr;
    QPushButton* _chipWhatsApp = nullptr;
    QPushButton* _botonRepartidor = nullptr;
    QPushButton* _botonBasicos = nullptr;
    QBoxLayout* _botones = nullptr;
};

// One errand place ("Origen" or "Destino"): its name and map link, which staff open, paste or replace.
class MetaMandadoMapsRow : public QWidget {
    Q_OBJECT
public:
    MetaMandadoMapsRow(const domain::Venta& venta, const QString& etiqueta, const QString& lugar,
                       const std::optional<QString>& link, bool esOrigen, std::function<void()> onRecargar,
                       MetaDireccionServicios servicios, QWidget* parent = nullptr);

    // The link dialog; "Guardar" saves this row's link only (also an empty one).
    QDialog* agregarLink();

    QPushButton* botonMaps() const { return _maps; }
    QPushButton* botonAbrir() const { return _abrir; }
    QPushButton* botonEditar() const { return _editar; }

private:
    domain::Venta _venta;
    QString _etiqueta;
    std::optional<QString> _link;
    bool _esOrigen;
    std::function<void()> _onRecargar;
    MetaDireccionServicios _s;
    QPushButton* _maps = nullptr;
    QPushButton* _abrir = nullptr;
    QPushButton* _editar = nullptr;
};

} // namespace korvel::ui
