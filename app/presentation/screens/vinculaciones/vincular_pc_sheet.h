#pragma once

#include "app/presentation/screens/vinculaciones/vinculacion_servicios.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace korvel::ui {

// "Vincular Terminal PC": the administrator types (or scans) the six characters a PC's sign-in screen shows and
// authorises that code for the business as a POS terminal; the PC, which watches its code, signs in by itself.
class VincularPcSheet : public QWidget {
    Q_OBJECT
public:
    // Reads one QR code with a camera; nothing when the reading was abandoned. None given: this device has no
    // camera reader and the code is typed.
    using Escaner = std::function<std::optional<QString>(QWidget* sobre)>;

    // Opens the sheet (at most 560 wide) over `contexto`'s window.
    static VincularPcSheet* show(QWidget* contexto, ServiciosVinculacion servicios, Escaner escaner = {});

    explicit VincularPcSheet(ServiciosVinculacion servicios, Escaner escaner = {}, QWidget* parent = nullptr);

    // Authorises `codigo` (white space removed; not six characters: the red box, no call).
    void autorizar(const QString& codigo);
    // "Escanear Código QR": readings that are not six characters are ignored and the camera opens again.
    void escanear();

    bool ocupado() const { return _ocupado; }
    QLineEdit* campoCodigo() const { return _codigo; }
    QLineEdit* campoNombre() const { return _nombre; }
    QPushButton* botonAutorizar() const { return _autorizar; }
    QPushButton* botonEscanear() const { return _escanear; }
    QLabel* error() const { return _error; }
    QLabel* exito() const { return _exito; }

private:
    void setOcupado(bool ocupado);

    ServiciosVinculacion _s;
    Escaner _escaner;
    bool _ocupado = false;
    QLineEdit* _codigo = nullptr;
    QLineEdit* _nombre = nullptr;
    QPushButton* _autorizar = nullptr;
    QPushButton* _escanear = nullptr;
    QLabel* _error = nullptr;
    QLabel* _exito = nullptr;
};

} // namespace korvel::ui
