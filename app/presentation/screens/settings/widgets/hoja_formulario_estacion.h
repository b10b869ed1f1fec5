#pragma once

#include "app/core/theme/theme_roles.h"
#include "app/domain/entities/impresoras/printer_config.h"
#include "app/presentation/screens/settings/cocinas/impresoras_servicios.h"
#include "app/presentation/screens/settings/widgets/estacion_form_apertura.h"
#include "app/presentation/screens/settings/widgets/estacion_impresoras_eleccion.h"
#include "app/presentation/screens/settings/widgets/estaciones_kit.h"
#include "app/presentation/widgets/hoja_formulario.h"

#include <QDateTime>
#include <QFuture>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace korvel::ui {

class EstacionImpresorasSelectorCard;
class PrintersProvider;
class ToggleSwitch;
struct PruebaImpresion;

// The shape of a station's form sheet (a kitchen, a cash register, a kiosk): the header with "Cancelar", the title
// for a new or an edited station and "Guardar", the station being edited, the holders it saves through, and what
// every save starts and stamps the same way. `Form` adds its fields and says what a save writes; it emits
// `guardada(const Estacion&)` once stored.
template <typename Form, typename Estacion>
class HojaFormularioEstacion : public HojaFormulario {
public:
    using AlTerminar = std::function<void(const std::optional<Estacion>&)>;

    // Opens the form as a sheet (at most 560 wide) over `contexto`'s window; `alTerminar` gets the saved
    // station, or nothing when the sheet was closed without saving. Returns the form.
    static Form* show(QWidget* contexto, ImpresorasServicios servicios, std::optional<Estacion> estacion = std::nullopt,
                      AlTerminar alTerminar = {}) {
        auto* form = new Form(std::move(servicios), std::move(estacion));
        abrirFormularioEstacion<Form, Estacion>(contexto, form, std::move(alTerminar));
        return form;
    }

    bool esEdicion() const { return _editada.has_value(); }

    // Validates and saves; the future ends when the save is over (successful or not).
    virtual QFuture<void> guardar() = 0;

protected:
    // `sufijo` names the form ("<sufijo>FormSheet"), its header's controls and its name field ("nombre<sufijo>",
    // "errorNombre<sufijo>"); the title is "<nueva> <estacion>" or "Editar <estacion>".
    struct Titulos {
        QString sufijo;
        QString estacion;
        QString nueva;
    };
    HojaFormularioEstacion(const Titulos& titulos, ImpresorasServicios servicios, std::optional<Estacion> editada,
                           QWidget* parent)
        : HojaFormulario(titulos.sufijo + QStringLiteral("FormSheet"), parent), _sufijo(titulos.sufijo),
          _s(std::move(servicios)), _editada(std::move(editada)) {
        const CabeceraFormulario cabecera = cabeceraFormularioEstacion(
            this, _editada ? QStringLiteral("Editar ") + titulos.estacion : titulos.nueva + u' ' + titulos.estacion,
            titulos.sufijo, [this] { (void)guardar(); });
        setCabecera(cabecera.fila, cabecera.guardar, cabecera.progreso);
    }

    // The station's name field under `etiqueta` (the edited one's name in it), added to `columna` inside `padre`.
    QLineEdit* ponerNombreEstacion(QVBoxLayout* columna, QWidget* padre, const QString& etiqueta,
                                   const QString& ejemplo, const QString& error) {
        return ponerCampoNombre(columna, padre,
                                {.etiqueta = etiqueta,
                                 .nombre = QStringLiteral("nombre") + _sufijo,
                                 .texto = _editada ? _editada->nombre : QString(),
                                 .ejemplo = ejemplo,
                                 .error = error,
                                 .nombreError = QStringLiteral("errorNombre") + _sufijo});
    }
    // The printers box of a station that prints on chosen printers, switched and filled as the edited one.
    template <typename Datos>
    Datos conImpresorasEditadas(Datos datos) const {
        if (_editada) {
            datos.encendido = _editada->tieneImpresora;
            datos.guardadas = _editada->impresoras;
            datos.apagadas = _editada->impresorasApagadas;
        }
        return datos;
    }

    // The name a save may go on with: empty while a save runs, without the printers holder or without a name (then
    // the name's error shows).
    QString nombreParaGuardar() {
        if (guardando() || !_s.printers) {
            return {};
        }
        return nombreExigido();
    }
    // The station's id, on/off and creation time: the edited one's, or those of a new station.
    void sellar(Estacion& estacion) const {
        estacion.id = _editada ? _editada->id : QUuid::createUuid().toString(QUuid::WithoutBraces);
        estacion.activa = _editada ? _editada->activa : true;
        estacion.creadoEn = _editada ? _editada->creadoEn : QDateTime::currentDateTime();
    }

private:
    QString _sufijo;

protected:
    ImpresorasServicios _s;
    std::optional<Estacion> _editada;
};

// A station form's printers box: the print icon, its caption and on/off switch, a line that explains it, then the
// chosen printers (each switchable, with a test page) while the switch is on. A first printer is offered a turn
// after it is made, whatever the switch shows; turning it on with none chosen offers one too.
class PanelImpresorasEstacion : public QWidget {
    Q_OBJECT
public:
    struct Datos {
        QString nombre; // the box's object name
        QString titulo;
        QString nombreInterruptor;
        theme::Rol acento = theme::Rol::primarioClaro;
        bool encendido = false;
        QString explicacion;
        // The station's stored printers and those switched off.
        std::vector<domain::PrinterConfig> guardadas;
        QStringList apagadas;
    };
    PanelImpresorasEstacion(Datos datos, std::shared_ptr<PrintersProvider> printers, QWidget* parent);

    ToggleSwitch* interruptor() const { return _interruptor; }
    bool encendido() const;
    const QStringList& ids() const { return _eleccion.ids(); }
    const QStringList& apagadas() const { return _eleccion.apagadas(); }
    // The chosen printers in their order (this device's, else the stored ones).
    std::vector<domain::PrinterConfig> elegidas() const;
    void refrescar();
    // What the test page of a chosen printer does.
    void setProbar(std::function<QFuture<void>(const domain::PrinterConfig&)> probar) { _probar = std::move(probar); }

    // What a save stores: the chosen printers in `rol` while on, none while off; nothing (and `sinImpresoras` said
    // over `donde`) when on with none chosen.
    std::optional<std::vector<domain::PrinterConfig>> paraGuardar(domain::PrinterRole rol, const QString& sinImpresoras,
                                                                  QWidget* donde) const;
    // Writes a save's printers into the station: whether it prints, the printers, those switched off.
    template <typename Estacion>
    void guardarEn(Estacion& estacion, std::vector<domain::PrinterConfig> impresoras) const {
        estacion.tieneImpresora = encendido();
        estacion.impresoras = std::move(impresoras);
        estacion.impresorasApagadas = encendido() ? apagadas() : QStringList();
    }

private:
    void elegirPorDefecto();

    std::shared_ptr<PrintersProvider> _printers;
    std::vector<domain::PrinterConfig> _guardadas;
    EleccionImpresorasEstacion _eleccion;
    ToggleSwitch* _interruptor = nullptr;
    EstacionImpresorasSelectorCard* _selector = nullptr;
    std::function<QFuture<void>(const domain::PrinterConfig&)> _probar;
};

// Sends `prueba` to `printer` and says over `donde` (while it lives) whether it printed; the future ends after.
QFuture<void> enviarPruebaEstacion(QWidget* donde, PrintersProvider* printers, const domain::PrinterConfig& printer,
                                   const PruebaImpresion& prueba);

} // namespace korvel::ui
