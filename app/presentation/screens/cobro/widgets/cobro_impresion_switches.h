#pragma once

#include <QFrame>

#include <optional>

class QLabel;

namespace korvel::platform {
class Preferences;
}

namespace korvel::ui {

class ToggleSwitch;

// The receipt switch and the IVA switch of the checkout. The offline-host warning never changes a switch.
class CobroImpresionSwitches : public QFrame {
    Q_OBJECT
public:
    explicit CobroImpresionSwitches(QWidget* parent = nullptr);

    // `hostApagado`: the offline terminal that carries this device's receipt printer, if any.
    void actualizar(bool imprimir, bool aplicarIva, double iva, const std::optional<QString>& hostApagado);

    ToggleSwitch* switchImprimir() const { return _imprimir; }
    ToggleSwitch* switchIva() const { return _iva; }
    QString aviso() const;
    QString insignia() const;
    QString subtituloIva() const;

    // The receipt preference both checkout faces share; a missing key means off.
    static bool leerImprimirTicket(const platform::Preferences& preferencias);
    static void guardarImprimirTicket(platform::Preferences& preferencias, bool imprimir);

signals:
    void imprimirCambiado(bool imprimir);
    void ivaCambiado(bool aplicar);

private:
    ToggleSwitch* _imprimir;
    ToggleSwitch* _iva;
    QLabel* _iconoImprimir;
    QLabel* _etiquetaImprimir;
    QLabel* _aviso;
    QLabel* _etiquetaIva;
    QLabel* _insignia;
    QLabel* _subtituloIva;
};

} // namespace korvel::ui
