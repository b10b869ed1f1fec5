#pragma once

#include "app/domain/entities/estaciones/estacion_autoservicio.h"
#include "app/presentation/screens/settings/cocinas/impresoras_servicios.h"
#include "app/presentation/widgets/hoja_formulario.h"

#include <QFuture>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace korvel::ui {

class ToggleSwitch;

// Creates or edits one kiosk station: its name, the table it sells for (or general), the waiting-ticket printer
// and whether this device runs as that station. Nothing reaches the printers holder before "Guardar", and a failed
// save keeps everything entered.
class AutoservicioFormSheet : public HojaFormulario {
    Q_OBJECT
public:
    using AlTerminar = std::function<void(const std::optional<domain::EstacionAutoservicio>&)>;

    // Opens the form as a sheet (at most 560 wide) over `contexto`'s window; `alTerminar` gets the saved station,
    // or nothing when the sheet was closed without saving.
    static AutoservicioFormSheet* show(QWidget* contexto, ImpresorasServicios servicios,
                                       std::optional<domain::EstacionAutoservicio> estacion = std::nullopt,
                                       AlTerminar alTerminar = {});

    AutoservicioFormSheet(ImpresorasServicios servicios, std::optional<domain::EstacionAutoservicio> estacion,
                          QWidget* parent = nullptr);

    bool esEdicion() const { return _editada.has_value(); }
    ToggleSwitch* interruptorImpresora() const { return _interruptor; }
    ToggleSwitch* interruptorEsteEquipo() const { return _esteEquipo; }
    QComboBox* listaImpresoras() const { return _lista; }
    QPushButton* botonProbar() const { return _probar; }
    QWidget* cajaMesa() const { return _cajaMesa; }
    const std::optional<QString>& idImpresora() const { return _idImpresora; }
    const std::optional<QString>& idMesa() const { return _idMesa; }

    // Validates and saves; the future ends when the save is over (successful or not).
    QFuture<void> guardar();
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

    ImpresorasServicios _s;
    std::optional<domain::EstacionAutoservicio> _editada;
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
