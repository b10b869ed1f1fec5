#include "app/presentation/screens/settings/widgets/hoja_formulario_estacion.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/screens/settings/widgets/estacion_impresoras_selector_card.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPromise>
#include <QTimer>
#include <QVBoxLayout>

namespace korvel::ui {

using domain::PrinterConfig;

PanelImpresorasEstacion::PanelImpresorasEstacion(Datos datos, std::shared_ptr<PrintersProvider> printers,
                                                 QWidget* parent)
    : QWidget(parent), _printers(std::move(printers)), _guardadas(std::move(datos.guardadas)),
      _eleccion(_guardadas, std::move(datos.apagadas)) {
    setObjectName(datos.nombre);
    // A widget of its own paints its style sheet's card only when asked.
    setAttribute(Qt::WA_StyledBackground, true);
    theme::aplicarEstilo(this, theme::Estilo::tarjeta);
    auto* col = new QVBoxLayout(this);
    auto* fila = new QHBoxLayout;
    auto* icono = new QLabel(this);
    icono->setPixmap(core::MaterialIcon("print").pixmap(20, theme::color(theme::Rol::primario)));
    fila->addWidget(icono);
    fila->addWidget(etiquetaEstacion(datos.titulo, "font-size: 12px; font-weight: bold; color: @textoApagado;", this),
                    1);
    _interruptor = new ToggleSwitch(this);
    _interruptor->setObjectName(datos.nombreInterruptor);
    _interruptor->setAccent(theme::color(datos.acento));
    _interruptor->setChecked(datos.encendido);
    connect(_interruptor, &ToggleSwitch::toggled, this, [this](bool encendida) {
        if (encendida && _eleccion.ids().isEmpty()) {
            elegirPorDefecto();
        }
        refrescar();
    });
    fila->addWidget(_interruptor);
    col->addLayout(fila);
    col->addWidget(etiquetaEstacion(datos.explicacion, "font-size: 12px; color: @textoApagado;", this));
    auto acciones = _eleccion.acciones([this] { refrescar(); });
    acciones.probar = [this](const PrinterConfig& p) { return _probar ? _probar(p) : QFuture<void>(); };
    _selector = new EstacionImpresorasSelectorCard(std::move(acciones), this);
    col->addWidget(_selector);
    if (_printers) {
        connect(_printers.get(), &PrintersProvider::changed, this, &PanelImpresorasEstacion::refrescar);
    }
    refrescar();
    // A first printer is offered, whatever the switch shows; saving with the switch off drops it.
    QTimer::singleShot(0, this, [this] {
        if (_eleccion.ids().isEmpty()) {
            elegirPorDefecto();
        }
        refrescar();
    });
}

bool PanelImpresorasEstacion::encendido() const {
    return _interruptor->isChecked();
}

void PanelImpresorasEstacion::elegirPorDefecto() {
    _eleccion.elegirPorDefecto(_printers ? _printers->printers() : std::vector<PrinterConfig>());
}

std::vector<PrinterConfig> PanelImpresorasEstacion::elegidas() const {
    return resolverImpresorasElegidas(_eleccion.ids(), _printers ? _printers->printers() : std::vector<PrinterConfig>(),
                                      _guardadas);
}

void PanelImpresorasEstacion::refrescar() {
    _selector->setVisible(encendido());
    _selector->setDatos(_printers ? _printers->printers() : std::vector<PrinterConfig>(), elegidas(),
                        _eleccion.apagadas(),
                        QStringLiteral("No hay impresoras térmicas configuradas. Ve a Ajustes > Impresoras para "
                                       "agregar una."),
                        QStringLiteral("Agregar impresora"));
}

std::optional<std::vector<PrinterConfig>>
PanelImpresorasEstacion::paraGuardar(domain::PrinterRole rol, const QString& sinImpresoras, QWidget* donde) const {
    std::vector<PrinterConfig> impresoras;
    if (!encendido()) {
        return impresoras;
    }
    for (PrinterConfig p : elegidas()) {
        p.role = rol;
        impresoras.push_back(std::move(p));
    }
    if (impresoras.empty()) {
        SnackBar::show(donde, sinImpresoras, SnackBar::Kind::error, 4000);
        return std::nullopt;
    }
    return impresoras;
}

QFuture<void> enviarPruebaEstacion(QWidget* donde, PrintersProvider* printers, const PrinterConfig& printer,
                                   const PruebaImpresion& prueba) {
    auto promesa = std::make_shared<QPromise<void>>();
    promesa->start();
    auto salida = promesa->future();
    if (printers == nullptr) {
        promesa->finish();
        return salida;
    }
    QPointer<QWidget> yo(donde);
    printers->sendTestPrint(printer, prueba)
        .then(donde,
              [yo, printer, promesa](const data::PrintResult& r) {
                  if (yo) {
                      if (r.impreso()) {
                          SnackBar::show(yo, QStringLiteral("Prueba enviada a \"%1\" exitosamente.").arg(printer.name),
                                         SnackBar::Kind::success);
                      } else {
                          SnackBar::show(yo,
                                         QStringLiteral("Error al conectar con \"%1\": %2").arg(printer.name, r.motivo),
                                         SnackBar::Kind::error);
                      }
                  }
                  promesa->finish();
              })
        .onFailed([promesa] { promesa->finish(); });
    return salida;
}

} // namespace korvel::ui
