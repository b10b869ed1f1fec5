#pragma once

#include "app/core/theme/material_icon.h"
#include "app/domain/entities/impresoras/printer_config.h"

#include <QFuture>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class QVBoxLayout;

namespace korvel::ui {

// How a station's printer shows on the station's controls.
enum class EstadoImpresoraEstacion {
    apagadaEnImpresoras, // the printer itself is switched off
    encendida,           // on for the station and active
    respaldo,            // active but switched off for the station
};

EstadoImpresoraEstacion estadoImpresoraEstacion(const domain::PrinterConfig& printer, const QStringList& apagadas);
// The icon of a printer's kind (network, Bluetooth, USB).
core::MaterialIcon iconoTipoImpresora(domain::PrinterType tipo);
// "<name> [<KIND>]" with the kind in capitals.
QString etiquetaImpresoraConTipo(const domain::PrinterConfig& printer);

// Edits the printers of a station being configured (a main printer plus backups): lists them with their
// state, offers the printers not yet chosen, removes one, switches each on or off for the station and tests
// one or all that print. It changes no data: every choice goes to its owner's actions, and every redraw uses
// what the owner passes.
class EstacionImpresorasSelectorCard : public QWidget {
    Q_OBJECT
public:
    struct Acciones {
        std::function<void(const domain::PrinterConfig&)> agregar;
        std::function<void(const QString& id)> quitar;
        std::function<void(const QString& id, bool encendida)> encender;
        // Completes when the test print is over; a failure ends a test of all.
        std::function<QFuture<void>(const domain::PrinterConfig&)> probar;
    };

    explicit EstacionImpresorasSelectorCard(Acciones acciones, QWidget* parent = nullptr);

    void setDatos(std::vector<domain::PrinterConfig> ofrecidas, std::vector<domain::PrinterConfig> estacion,
                  QStringList apagadas, QString textoSinImpresoras,
                  QString etiquetaAgregar = QStringLiteral("Agregar impresora"));

    bool probando(const QString& id) const { return _probando.contains(id); }
    bool probandoTodas() const { return _probandoTodas; }

private:
    void reconstruir();
    void llenar(QVBoxLayout* columna);
    void probarUna(const domain::PrinterConfig& printer);
    void probarTodas(std::vector<domain::PrinterConfig> imprimen);
    QWidget* fila(const domain::PrinterConfig& printer);

    Acciones _acciones;
    std::vector<domain::PrinterConfig> _ofrecidas;
    std::vector<domain::PrinterConfig> _estacion;
    QStringList _apagadas;
    QString _textoSinImpresoras;
    QString _etiquetaAgregar;
    QSet<QString> _probando;
    bool _probandoTodas = false;
    QVBoxLayout* _columna = nullptr;
    QWidget* _contenido = nullptr;
};

} // namespace korvel::ui
