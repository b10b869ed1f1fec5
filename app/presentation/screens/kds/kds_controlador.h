#pragma once

#include "app/presentation/screens/kds/kds_logica.h"
#include "app/presentation/screens/kds/kds_servicios.h"

#include <QHash>
#include <QObject>
#include <QSet>

#include <memory>

namespace korvel::ui {

// The state both kitchen displays share: the feed subscription (held only while the display is shown; the
// last list stays), the viewer and its station filter, the side, the search, the chosen station chip, the
// 30 s clock and the lists worked out from the last list. GUI thread.
class KdsControlador : public QObject {
    Q_OBJECT
public:
    KdsControlador(KdsServicios servicios, QObject* parent = nullptr);
    ~KdsControlador() override;

    const KdsServicios& servicios() const { return _s; }

    // Shown: subscribes to the live feed of the business; hidden: drops it and keeps the last list.
    void activar();
    void desactivar();
    bool activo() const { return static_cast<bool>(_suscripcion.isActive()); }

    std::optional<QString> idNegocio() const { return _idNegocio; }
    const kds::Visor& visor() const { return _visor; }
    // The side in force: the kitchen while locked.
    domain::KdsStation lado() const;
    void setLado(domain::KdsStation lado);
    const QString& consulta() const { return _consulta; }
    void setConsulta(const QString& consulta);
    const std::optional<QString>& seleccionada() const { return _seleccionada; }
    void setSeleccionada(const std::optional<QString>& idCocina);

    const kds::ListasKds& listas() const { return _listas; }
    // What decides which tickets a list shows (side, search, station): a display keeps a leaving card's place
    // only while this stays the same.
    QString vistaDeListas() const;
    // Active tickets of a side after the date, station and search filters (the phone's header counts).
    int activosDe(domain::KdsStation lado) const;
    // No list has come yet (and none is held).
    bool esperando() const { return !_recibido; }
    const std::optional<QString>& error() const { return _error; }
    QDateTime ahora() const { return _ahora; }
    QString demanda() const;

    // Lines shown as prepared on a card: the feed's state, with the taps not confirmed yet on top.
    bool marcado(const QString& key, const QString& idItem) const;
    // Flips a line: `optimista` shows the new state at once and puts it back when the call fails; otherwise
    // a failure shows "Error al actualizar item: " over `pantalla`.
    void alternarLinea(const domain::TicketKds& ticket, const domain::ItemKds& item, bool optimista, QWidget* pantalla);
    // "Devolver a Cocina/Empaque".
    void regresar(const domain::TicketKds& ticket, QWidget* pantalla);

    // A list as the feed delivers it.
    void recibir(const std::vector<domain::TicketKds>& tickets);

public slots:
    // Re-reads the viewer and works the lists out again.
    void refrescar();

signals:
    void cambio();
    void reloj();

private:
    void fijarMarcas();

    KdsServicios _s;
    std::optional<QString> _idNegocio;
    kds::Visor _visor;
    domain::KdsStation _lado = domain::KdsStation::cocina;
    QString _consulta;
    std::optional<QString> _seleccionada;
    std::vector<domain::TicketKds> _ultima;
    bool _recibido = false;
    std::optional<QString> _error;
    kds::ListasKds _listas;
    QDateTime _ahora;
    // Sale id -> marked line ids.
    QHash<QString, QSet<QString>> _marcas;
    core::Subscription _suscripcion;
    std::unique_ptr<core::Temporizador> _reloj;
};

} // namespace korvel::ui
