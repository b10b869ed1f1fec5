#pragma once

#include "app/domain/entities/impresoras/printer_config.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/screens/settings/cocinas/impresoras_servicios.h"

#include <QFuture>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;

namespace korvel::ui {

// Adds or edits one printer: name, kind of connection, paper, the device (USB, Bluetooth) or the address and
// port (network, with a search of the Wi-Fi), a connection test, save and delete. Saves through the printers
// holder; a failed save keeps everything typed.
class ImpresoraFormSheet : public QWidget {
    Q_OBJECT
public:
    // Opens the form as a sheet (at most 560 wide) over `contexto`'s window; none adds a printer.
    static ImpresoraFormSheet* show(QWidget* contexto, ImpresorasServicios servicios,
                                    std::optional<domain::PrinterConfig> impresora = std::nullopt);

    ImpresoraFormSheet(ImpresorasServicios servicios, std::optional<domain::PrinterConfig> impresora,
                       QWidget* parent = nullptr);

    static bool esLoopback(const QString& direccion);
    // The text a failed test shows, for the address and port it tried.
    static QString textoFalloPrueba(const data::PrintResult& r, domain::PrinterType tipo, const QString& direccion,
                                    int puerto);

    domain::PrinterType tipo() const { return _type; }
    const QString& anchoPapel() const { return _paperWidth; }
    const QString& direccion() const { return _address; }
    QLineEdit* campoNombre() const { return _nombre; }
    QLineEdit* campoIp() const { return _ip; }
    QLineEdit* campoPuerto() const { return _puerto; }
    QPushButton* botonTipo(domain::PrinterType tipo) const;
    QPushButton* botonPapel(const QString& ancho) const;
    QPushButton* botonProbar() const { return _probar; }
    QPushButton* botonGuardar() const { return _guardar; }
    QPushButton* botonEliminar() const { return _eliminar; }
    QPushButton* botonBuscarRed() const { return _buscarRed; }
    QListWidget* listaDispositivos() const { return _dispositivos; }
    QListWidget* listaRed() const { return _red; }
    QLabel* mensajePrueba() const { return _mensaje; }
    QSize sizeHint() const override;

    QFuture<void> probar();
    QFuture<void> guardar();
    // What a finished network search shows (the search's own answer goes through here).
    void setResultadosRed(std::vector<PrintersProvider::EntradaEscaneoLan> resultados);

private:
    void cambiarTipo(domain::PrinterType tipo);
    void reconstruir();
    bool validar();
    void buscarEnRed();
    void eliminar();
    void elegirDispositivo(int fila);
    void elegirResultadoRed(int fila);
    int puertoEscrito() const;
    void cerrar();

    ImpresorasServicios _s;
    std::optional<domain::PrinterConfig> _editada;
    domain::PrinterType _type = domain::PrinterType::usb;
    QString _address;
    int _port = 9100;
    QString _paperWidth;
    bool _probando = false;
    bool _buscando = false;
    std::vector<PrintersProvider::EntradaEscaneoLan> _resultadosRed;
    std::optional<QString> _textoPrueba;
    bool _pruebaExitosa = false;

    QWidget* _cuerpo = nullptr;
    QScrollArea* _scroll = nullptr;
    QLineEdit* _nombre = nullptr;
    QLabel* _errorNombre = nullptr;
    std::vector<std::pair<domain::PrinterType, QPushButton*>> _tipos;
    std::vector<std::pair<QString, QPushButton*>> _papeles;
    QWidget* _seccionRed = nullptr;
    QWidget* _seccionDispositivos = nullptr;
    QLabel* _tituloDispositivos = nullptr;
    QPushButton* _escanear = nullptr;
    QLabel* _vacioDispositivos = nullptr;
    QListWidget* _dispositivos = nullptr;
    QPushButton* _buscarRed = nullptr;
    QLineEdit* _ip = nullptr;
    QLabel* _errorIp = nullptr;
    QLineEdit* _puerto = nullptr;
    QLabel* _errorPuerto = nullptr;
    QLabel* _avisoLoopback = nullptr;
    QListWidget* _red = nullptr;
    QPushButton* _probar = nullptr;
    QLabel* _mensaje = nullptr;
    QPushButton* _eliminar = nullptr;
    QPushButton* _guardar = nullptr;
};

// Before a printer is deleted: with places still holding it, a box that lists them and deletes nothing;
// otherwise the question, and `alConfirmar` on "Eliminar".
void confirmarEliminarImpresora(QWidget* padre, const QString& nombre, const QStringList& vinculadas,
                                std::function<void()> alConfirmar);

} // namespace korvel::ui
