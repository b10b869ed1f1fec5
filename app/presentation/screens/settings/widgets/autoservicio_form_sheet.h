#pragma once

#include "app/domain/entities/estaciones/estacion_autoservicio.h"
#include "app/presentation/screens/settings/widgets/hoja_formulario_estacion.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace korvel::ui {

// Creates or edits one kiosk station: its name, the table it sells for (or general), the waiting-ticket printer
// and whether this device runs as that station. Nothing reaches the printers holder before "Guardar", and a failed
// save keeps everything entered.
class AutoservicioFormSheet : public HojaFormularioEstacion<AutoservicioFormSheet, domain::EstacionAutoservicio> {
    Q_OBJECT
public:
    AutoservicioFormSheet(ImpresorasServicios servicios, std::optional<domain::EstacionAutoservicio> estacion,
                          QWidget* parent = nullptr);

    ToggleSwitch* interruptorImpresora() const { return _interruptor; }
    ToggleSwitch* interruptorEsteEquipo() const { return _esteEquipo; }
    QComboBox* listaImpresoras() const { return _lista; }
    QPushButton* botonProbar() const { return _probar; }
    QWidget* cajaMesa() const { return _cajaMesa; }
    const std::optional<QString>& idImpresora() const { return _idImpresora; }
    const std::optional<QString>& idMesa() const { return _idMesa; }

    QFuture<void> guardar() override;
    // The test page on the printer the form resolves.
    QFuture<void> probarImpresora();
    // The table picker; its answer: "CLEAR" (no table), a table's id and name, or none (closed).
    void elegirMesa();
    void aplicarMesaElegida(const std::optional<std::pair<QString, QString>>& elegida);

signals:
    void guardada(const domain::EstacionAutoservicio& estacion);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void construirCajaMesa();
    void refrescarMesa();
    void refrescarImpresora();
    std::optional<domain::PrinterConfig> impresoraResuelta() const;

    std::optional<QString> _idImpresora;
    std::optional<QString> _idMesa;
    std::optional<QString> _nombreMesa;
    bool _probando = false;

    QLineEdit* _nombre = nullptr;
    QWidget* _cajaMesa = nullptr;
    QLabel* _iconoMesa = nullptr;
    QLabel* _tituloMesa = nullptr;
    QLabel* _explicaMesa = nullptr;
    QToolButton* _aGeneral = nullptr;
    QLabel* _chevronMesa = nullptr;
    ToggleSwitch* _interruptor = nullptr;
    QWidget* _impresoraCuerpo = nullptr;
    QComboBox* _lista = nullptr;
    QPushButton* _probar = nullptr;
    QLabel* _sinImpresoras = nullptr;
    ToggleSwitch* _esteEquipo = nullptr;
};

} // namespace korvel::ui
