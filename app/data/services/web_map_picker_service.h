#pragma once

#include "app/data/models/clientes/direccion_geocodificada.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QTimer;

namespace korvel::platform {
class LinkOpener;
class LoopbackHttpServer;
struct LoopbackRequest;
struct LoopbackResponse;
} // namespace korvel::platform

namespace korvel::data {

// A point the cashier confirmed on the map page, with the street and colonia known for it.
struct WebMapPickerResult {
    double lat = 0;
    double lng = 0;
    QString calle;
    QString colonia;
};

struct WebMapPickerPedido {
    QString nombreNegocio;
    QString nombreCliente;
    QString telefonoCliente;
    std::optional<double> latitudInicial;
    std::optional<double> longitudInicial;
    double latitudNegocio = 0;
    double longitudNegocio = 0;
};

// Where the page's map tiles ({z}/{x}/{y}) and its address search come from (.env); no tile URL: a plain map.
struct WebMapPickerConfig {
    QString tileUrl;
    QString nominatimUrl;
};

// A delivery pin dropped on a map in the computer's own browser. Each pick serves one page from the loopback
// server, under a random token that every route needs (anything else is 404), opens it in the browser and waits
// for the page to post the point back; the page's reverse look-ups are answered with the application's
// geocoding. One pick at a time: a new one, `cancel`, "/cancelar", a server error and the time-out end the open
// one with none. The page shows the customer's name and phone, so only the token opens it; no log line holds
// either, nor any address or point. GUI thread only; geocoding runs on the thread pool.
class WebMapPickerService : public QObject {
    Q_OBJECT
public:
    using Geocodificar = std::function<std::optional<DireccionGeocodificada>(double lat, double lng)>;
    using AlTerminar = std::function<void(std::optional<WebMapPickerResult>)>;

    static constexpr std::chrono::seconds kLimite{360};

    WebMapPickerService(Geocodificar geocodificar, std::shared_ptr<platform::LinkOpener> navegador,
                        WebMapPickerConfig config, QObject* parent = nullptr);
    ~WebMapPickerService() override;

    // Starts a pick (ending any open one); `alTerminar` runs once, with the confirmed point or none.
    void pickLocation(const WebMapPickerPedido& pedido, AlTerminar alTerminar);
    // Ends the open pick with none and closes its server at once; nothing when no pick is open.
    void cancel();

    bool abierto() const { return _server != nullptr; }
    // The open pick's port and token (tests); 0 and empty when none.
    quint16 puerto() const;
    QString token() const { return _token; }

    // Every constant written into the page's script: JSON with "<", ">", "&" and the line separators escaped,
    // so no text can close the script element.
    static QByteArray jsonParaScript(const QByteArray& json);
    // The page for one pick (the template from the resources with its constants).
    QByteArray pagina(const WebMapPickerPedido& pedido, quint16 puerto) const;

private:
    void atender(const platform::LoopbackRequest& pedido,
                 const std::function<void(const platform::LoopbackResponse&)>& responder);
    void confirmar(double lat, double lng, QString calle, QString colonia,
                   const std::function<void(const platform::LoopbackResponse&)>& responder);
    void terminar(std::optional<WebMapPickerResult> resultado);
    void cerrarLuego(std::chrono::milliseconds espera);
    void geocodificarEnFondo(double lat, double lng,
                             std::function<void(std::optional<DireccionGeocodificada>, QString error)> listo);

    Geocodificar _geocodificar;
    std::shared_ptr<platform::LinkOpener> _navegador;
    WebMapPickerConfig _config;

    platform::LoopbackHttpServer* _server = nullptr;
    QTimer* _vigilante = nullptr;
    AlTerminar _pendiente;
    WebMapPickerPedido _pedido;
    QString _token;
    qint64 _venceMs = 0;
    quint64 _generacion = 0;
};

} // namespace korvel::data
