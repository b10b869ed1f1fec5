#pragma once

#include "app/presentation/screens/empleados/widgets/form/seccion_empleado_form.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace korvel::ui {

class CatalogoProvider;
class EmpleadosProvider;
class FiltroCatalogoCocinaWidget;
class PrintersProvider;
class ToggleSwitch;

// What the station blocks open beyond the printers holder: the station forms and the table picker.
struct AperturasEstacionEmpleado {
    using AlTerminarCocina = std::function<void(const std::optional<domain::EstacionCocina>&)>;
    using AlTerminarCaja = std::function<void(const std::optional<domain::EstacionCaja>&)>;
    // The kitchen-station form: a new station when none is given.
    std::function<void(QWidget* sobre, std::optional<domain::EstacionCocina>, AlTerminarCocina)> cocina;
    // The cash-station form; empty until the feature that owns it registers it ("Crear Caja" stays hidden).
    std::function<void(QWidget* sobre, std::optional<domain::EstacionCaja>, AlTerminarCaja)> caja;
    // The tables page in picking mode: (table id, table name), "CLEAR" as id to clear, nothing when cancelled.
    std::function<void(QWidget* sobre, std::function<void(std::optional<std::pair<QString, QString>>)>)> mesa;
};

// Where the cash-station form registers its opener at start-up.
void registrarAbridorCajaForm(
    std::function<void(QWidget*, std::optional<domain::EstacionCaja>, AperturasEstacionEmpleado::AlTerminarCaja)>
        abrir);
std::function<void(QWidget*, std::optional<domain::EstacionCaja>, AperturasEstacionEmpleado::AlTerminarCaja)>
abridorCajaForm();

// The kitchen station of a cook and the cash station of anybody who is not only a cook; administrators get
// the free-access notice.
class SelectorEstacionEmpleadoWidget : public SeccionEmpleadoForm {
    Q_OBJECT
public:
    SelectorEstacionEmpleadoWidget(std::shared_ptr<PrintersProvider> printers, AperturasEstacionEmpleado aperturas,
                                   CambioEmpleado cambiar, QWidget* parent = nullptr);
    void mostrar(const ValoresEmpleadoForm& v) override;

    QComboBox* listaCocinas() const { return _cocina.lista; }
    QComboBox* listaCajas() const { return _caja.lista; }
    QPushButton* crearCocina() const { return _cocina.crear; }
    QPushButton* crearCaja() const { return _caja.crear; }
    QLabel* tarjetaCocina() const { return _cocina.info; }
    QLabel* tarjetaCaja() const { return _caja.info; }
    QWidget* avisoAdmin() const { return _avisoAdmin; }

    // One station's block: caption with reload and create, the "none yet" notice, the list, the chosen
    // station's card and its edit button.
    struct BloqueEstacion {
        QWidget* bloque = nullptr;
        QToolButton* recargar = nullptr;
        QPushButton* crear = nullptr;
        QLabel* aviso = nullptr;
        QComboBox* lista = nullptr;
        QLabel* info = nullptr;
        QToolButton* editar = nullptr;
    };

private:
    // Reload, create (the new station is chosen) and edit of a block over its station form.
    template <class Estacion, class Abrir>
    void conectarBloque(const BloqueEstacion& b, Abrir AperturasEstacionEmpleado::*abrir,
                        std::vector<Estacion> (PrintersProvider::*estaciones)() const,
                        std::optional<QString> ValoresEmpleadoForm::*elegida,
                        std::function<void(const QString&)> elegir);
    // Notice or list, and the chosen station's card and buttons; the chosen station, if any.
    template <class Estacion>
    const Estacion* mostrarBloque(const BloqueEstacion& b, const std::vector<Estacion>& estaciones,
                                  const std::optional<QString>& id, bool conFormulario);
    void elegirCocina(const QString& id);
    void elegirCaja(const std::optional<QString>& id);
    void recargar();

    std::shared_ptr<PrintersProvider> _printers;
    AperturasEstacionEmpleado _aperturas;
    ValoresEmpleadoForm _ultimos;

    QLabel* _cargando = nullptr;
    BloqueEstacion _cocina;
    BloqueEstacion _caja;
    QWidget* _avisoAdmin = nullptr;
};

// The portable printer, the kiosk table and the restricted sales catalogue switch.
class EmpleadoEstacionesCatalogoSection : public SeccionEmpleadoForm {
    Q_OBJECT
public:
    EmpleadoEstacionesCatalogoSection(std::shared_ptr<PrintersProvider> printers,
                                      std::shared_ptr<CatalogoProvider> catalogo,
                                      std::shared_ptr<EmpleadosProvider> empleados,
                                      std::optional<domain::Empleado> empleado, AperturasEstacionEmpleado aperturas,
                                      std::function<void(const domain::PrinterConfig&)> probar, CambioEmpleado cambiar,
                                      QWidget* parent = nullptr);
    void mostrar(const ValoresEmpleadoForm& v) override;
    void setProbando(bool probando);

    ToggleSwitch* interruptorPortatil() const { return _portatil; }
    QLabel* etiquetaPortatil() const { return _etiquetaPortatil; }
    QComboBox* listaImpresoras() const { return _impresoras; }
    QPushButton* botonProbar() const { return _probar; }
    QLabel* avisoSinImpresoras() const { return _sinImpresoras; }
    QPushButton* filaMesa() const { return _mesa; }
    ToggleSwitch* interruptorCatalogo() const { return _catalogo; }
    FiltroCatalogoCocinaWidget* filtro() const { return _filtro; }

    // The printers the selector lists: the known ones, plus the employee's stored printer when no known one has
    // its id or address and it does not hang on another terminal.
    static std::vector<domain::PrinterConfig>
    impresorasListadas(const std::vector<domain::PrinterConfig>& conocidas,
                       const std::optional<domain::Empleado>& empleado,
                       const std::function<bool(const domain::PrinterConfig&)>& remota);
    // "Barra [Red]", "Caja [Local]", "Cocina [Remota BT]".
    static QString textoImpresora(const domain::PrinterConfig& p, bool remota);

private:
    void rehacerImpresoras();

    std::shared_ptr<PrintersProvider> _printers;
    std::optional<domain::Empleado> _empleado;
    AperturasEstacionEmpleado _aperturas;
    std::function<void(const domain::PrinterConfig&)> _alProbar;
    ValoresEmpleadoForm _ultimos;
    std::vector<domain::PrinterConfig> _listadas;

    QWidget* _bloquePortatil = nullptr;
    ToggleSwitch* _portatil = nullptr;
    QLabel* _etiquetaPortatil = nullptr;
    QWidget* _selector = nullptr;
    QLabel* _sinImpresoras = nullptr;
    QComboBox* _impresoras = nullptr;
    QPushButton* _probar = nullptr;
    QWidget* _bloqueMesa = nullptr;
    QPushButton* _mesa = nullptr;
    QPushButton* _quitarMesa = nullptr;
    QWidget* _bloqueCatalogo = nullptr;
    ToggleSwitch* _catalogo = nullptr;
    FiltroCatalogoCocinaWidget* _filtro = nullptr;
};

} // namespace korvel::ui
