/*
 * Draws the editable printer list of a station and runs its test prints. `setDatos` stores the
 * owner's data and `reconstruir` throws away the whole content widget and has `llenar` build a new
 * one, so controls are never patched in place. User choices leave through `_acciones`, and the
 * owner is expected to answer with another `setDatos`. Test progress is the card's own state:
 * `_probando` and `_probandoTodas` survive redraws and decide which test buttons are disabled.
 */
#include "app/presentation/screens/settings/widgets/estacion_impresoras_selector_card.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace korvel::ui {

using domain::PrinterConfig;
using domain::PrinterType;

// The network case leaves the switch and shares the final return, which also covers a value
// outside the enum.
core::MaterialIcon iconoTipoImpresora(PrinterType tipo) {
    switch (tipo) {
    case PrinterType::usb:
        return core::MaterialIcon("usb");
    case PrinterType::bluetooth:
        return core::MaterialIcon("bluetooth");
    case PrinterType::network:
        break;
    }
    return core::MaterialIcon("lan");
}

namespace {

QToolButton* botonIcono(core::MaterialIcon icono, const QColor& tono, const QString& tooltip, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setIcon(icono.icon(20, tono));
    b->setIconSize(QSize(20, 20));
    b->setToolTip(tooltip);
    b->setFixedSize(44, 44);
    b->setCursor(Qt::PointingHandCursor);
    theme::aplicarEstilo(b, theme::Estilo::botonDiscreto);
    return b;
}

} // namespace

// The printer's own `activa` is checked first and wins: an inactive printer whose id is also in
// `apagadas` is `apagadaEnImpresoras`, not `respaldo`. So `encendida` needs both an active printer
// and an id missing from the list.
EstadoImpresoraEstacion estadoImpresoraEstacion(const PrinterConfig& printer, const QStringList& apagadas) {
    if (!printer.activa) {
        return EstadoImpresoraEstacion::apagadaEnImpresoras;
    }
    return apagadas.contains(printer.id) ? EstadoImpresoraEstacion::respaldo : EstadoImpresoraEstacion::encendida;
}

QString etiquetaImpresoraConTipo(const PrinterConfig& printer) {
    return printer.name + QStringLiteral(" [") + domain::toWire(printer.type).toUpper() + u']';
}

// Creates just the outer column; the card stays empty until the first `setDatos`.
EstacionImpresorasSelectorCard::EstacionImpresorasSelectorCard(Acciones acciones, QWidget* parent)
    : QWidget(parent), _acciones(std::move(acciones)) {
    _columna = new QVBoxLayout(this);
    _columna->setContentsMargins(0, 0, 0, 0);
}

// Replaces all the owner's data in one go and redraws once. The test state is left alone, so a
// print still running keeps its hourglass after the owner sends new data.
void EstacionImpresorasSelectorCard::setDatos(std::vector<PrinterConfig> ofrecidas, std::vector<PrinterConfig> estacion,
                                              QStringList apagadas, QString textoSinImpresoras,
                                              QString etiquetaAgregar) {
    _ofrecidas = std::move(ofrecidas);
    _estacion = std::move(estacion);
    _apagadas = std::move(apagadas);
    _textoSinImpresoras = std::move(textoSinImpresoras);
    _etiquetaAgregar = std::move(etiquetaAgregar);
    reconstruir();
}

// Builds one printer's row as a child of `_contenido`, so it must run after `reconstruir` has
// created the new content. The row keeps no link to the stored lists: its handlers hold copies of
// the printer or its id.
QWidget* EstacionImpresorasSelectorCard::fila(const PrinterConfig& printer) {
    const EstadoImpresoraEstacion estado = estadoImpresoraEstacion(printer, _apagadas);
    const bool imprime = estado == EstadoImpresoraEstacion::encendida;
    auto* marco = new QWidget(_contenido);
    marco->setObjectName(QStringLiteral("filaImpresora"));
    // Lets this plain widget paint the background and border given in its style sheet.
    marco->setAttribute(Qt::WA_StyledBackground);
    // The `#filaImpresora` selector limits the border and background to the frame; without it the
    // labels and buttons inside would inherit them.
    marco->setStyleSheet(imprime ? theme::hoja("#filaImpresora { background: @primarioFondo; border: 2px solid "
                                               "@primario; border-radius: 12px; }")
                                 : theme::hoja("#filaImpresora { background: @superficieTenue; border: 1px solid "
                                               "@borde; border-radius: 12px; }"));
    auto* filaLayout = new QHBoxLayout(marco);
    filaLayout->setContentsMargins(12, 6, 6, 6);
    auto* icono = new QLabel(marco);
    icono->setPixmap(iconoTipoImpresora(printer.type)
                         .pixmap(22, theme::color(imprime ? theme::Rol::primario : theme::Rol::textoApagado)));
    filaLayout->addWidget(icono);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    auto* nombre = new QLabel(marco);
    nombre->setObjectName(QStringLiteral("nombreImpresora"));
    nombre->setMinimumWidth(80);
    // A name wider than 220 pixels is cut with an ellipsis, so a long one cannot widen the sheet;
    // the tooltip keeps it whole.
    nombre->setText(QFontMetrics(nombre->font()).elidedText(printer.name, Qt::ElideRight, 220));
    nombre->setToolTip(printer.name);
    nombre->setStyleSheet(imprime ? theme::hoja("font-weight: bold; color: @textoPrincipal; background: transparent;")
                                  : theme::hoja("color: @textoApagado; background: transparent;"));
    textos->addWidget(nombre);
    auto* detalle = new QHBoxLayout;
    auto* tipo = new QLabel(domain::toWire(printer.type).toUpper() + QStringLiteral(" · ") + printer.paperWidth, marco);
    tipo->setStyleSheet(theme::hoja("font-size: 12px; color: @textoSecundario; background: transparent;"));
    detalle->addWidget(tipo);
    auto* insignia = new QLabel(marco);
    insignia->setObjectName(QStringLiteral("estadoImpresora"));
    switch (estado) {
    case EstadoImpresoraEstacion::apagadaEnImpresoras:
        insignia->setText(QStringLiteral("Apagada en Impresoras"));
        insignia->setStyleSheet(theme::hoja("font-size: 11px; font-weight: bold; color: @peligroTexto; background: "
                                            "@peligroFondo; border-radius: 8px; padding: 1px 8px;"));
        break;
    case EstadoImpresoraEstacion::encendida:
        insignia->setText(QStringLiteral("Encendida"));
        insignia->setStyleSheet(theme::hoja("font-size: 11px; font-weight: bold; color: @exitoTexto; background: "
                                            "@exitoFondo; border-radius: 8px; padding: 1px 8px;"));
        break;
    case EstadoImpresoraEstacion::respaldo:
        insignia->setText(QStringLiteral("Respaldo apagada"));
        insignia->setStyleSheet(theme::hoja("font-size: 11px; font-weight: bold; color: @textoApagado; background: "
                                            "@superficieApagada; border-radius: 8px; padding: 1px 8px;"));
        break;
    }
    // Keeps the badge no wider than its text; the stretch added after it takes up the rest of the
    // line.
    insignia->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    detalle->addWidget(insignia, 0, Qt::AlignVCenter);
    detalle->addStretch(1);
    textos->addLayout(detalle);
    filaLayout->addLayout(textos, 1);

    // A test of all blocks the test button of each row, including rows of printers that are
    // switched off, while a single test blocks just its own row.
    const bool ocupado = _probandoTodas || _probando.contains(printer.id);
    auto* probar = botonIcono(ocupado ? core::MaterialIcon("hourglass_top") : core::MaterialIcon("print"),
                              theme::color(theme::Rol::primario), QStringLiteral("Probar esta impresora"), marco);
    probar->setObjectName(QStringLiteral("probarImpresora"));
    probar->setEnabled(!ocupado);
    // The lambda owns a copy of the printer. `probarUna` receives a reference to that copy and
    // goes on using it after redrawing, which works because the old row is deleted later and not
    // during the click.
    connect(probar, &QToolButton::clicked, this, [this, printer] { probarUna(printer); });
    filaLayout->addWidget(probar);
    auto* interruptor = new ToggleSwitch(marco);
    interruptor->setObjectName(QStringLiteral("interruptorImpresora"));
    // Shows the station's choice alone, so a printer that is off in Impresoras can still have its
    // switch on while its badge says it is off. Set before connecting, so a redraw does not report
    // a change to the owner.
    interruptor->setChecked(!_apagadas.contains(printer.id));
    const QString id = printer.id;
    connect(interruptor, &ToggleSwitch::toggled, this, [this, id](bool encendida) {
        if (_acciones.encender) {
            _acciones.encender(id, encendida);
        }
    });
    filaLayout->addWidget(interruptor);
    auto* quitar = botonIcono(core::MaterialIcon("close"), theme::color(theme::Rol::peligro),
                              QStringLiteral("Quitar de esta estación"), marco);
    quitar->setObjectName(QStringLiteral("quitarImpresora"));
    connect(quitar, &QToolButton::clicked, this, [this, id] {
        if (_acciones.quitar) {
            _acciones.quitar(id);
        }
    });
    filaLayout->addWidget(quitar);
    return marco;
}

// Swaps the whole content for a fresh one built from the current fields. Call it after changing
// the fields, since controls read them just while being built.
void EstacionImpresorasSelectorCard::reconstruir() {
    if (_contenido != nullptr) {
        // Hidden now and deleted from the event loop, because a redraw often starts inside a
        // signal of one of these very controls; deleting it at once would destroy the sender while
        // its handler is still running.
        _contenido->hide();
        _contenido->deleteLater();
    }
    // Must be assigned before `llenar`, which uses `_contenido` as the parent of what it creates.
    _contenido = new QWidget(this);
    auto* col = new QVBoxLayout(_contenido);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);
    _columna->addWidget(_contenido);
    llenar(col);
    // Shown now rather than on the layout's next turn, so a redraw never leaves a moment without controls.
    if (isVisible()) {
        _contenido->show();
    }
}

// Fills the column from top to bottom: a notice if needed, the station's rows, the list of
// printers to add and the button that tests all. Each part appears only when it has something to
// offer.
void EstacionImpresorasSelectorCard::llenar(QVBoxLayout* col) {

    // A station printer missing from `_ofrecidas` still gets its row, so the owner's notice
    // appears, alone, when both lists are empty.
    if (_ofrecidas.empty() && _estacion.empty()) {
        auto* aviso = new QLabel(_textoSinImpresoras, _contenido);
        aviso->setObjectName(QStringLiteral("sinImpresoras"));
        aviso->setWordWrap(true);
        aviso->setStyleSheet(theme::hoja("font-size: 12px; color: @peligro;"));
        col->addWidget(aviso);
        return;
    }
    if (_estacion.empty()) {
        auto* nota = new QLabel(QStringLiteral("Aún no has agregado impresoras a esta estación. Selecciona una abajo."),
                                _contenido);
        nota->setObjectName(QStringLiteral("notaSinImpresoras"));
        nota->setWordWrap(true);
        theme::aplicarEstilo(nota, theme::Estilo::avisoInfo);
        col->addWidget(nota);
    }
    for (const PrinterConfig& printer : _estacion) {
        col->addWidget(fila(printer));
    }
    // Matches by id, so a printer already in the station is not offered again even if its stored
    // copy differs from the offered one.
    std::vector<PrinterConfig> disponibles;
    for (const PrinterConfig& p : _ofrecidas) {
        if (std::none_of(_estacion.begin(), _estacion.end(), [&](const PrinterConfig& e) { return e.id == p.id; })) {
            disponibles.push_back(p);
        }
    }
    if (!disponibles.empty()) {
        auto* lista = new QComboBox(_contenido);
        lista->setObjectName(QStringLiteral("agregarImpresora"));
        lista->setMinimumHeight(44);
        theme::aplicarEstilo(lista, theme::Estilo::campo);
        const int n = static_cast<int>(disponibles.size());
        // With the default label, three printers left read "+ Agregar impresora (3 disponibles)"
        // and one reads "+ Agregar impresora (1 disponible)".
        lista->setPlaceholderText(_estacion.empty() ? QStringLiteral("Seleccionar impresora")
                                                    : QStringLiteral("+ %1 (%2 disponible%3)")
                                                          .arg(_etiquetaAgregar)
                                                          .arg(n)
                                                          .arg(n == 1 ? QString() : QStringLiteral("s")));
        for (const PrinterConfig& p : disponibles) {
            lista->addItem(iconoTipoImpresora(p.type).icon(18, theme::color(theme::Rol::textoSecundario)),
                           etiquetaImpresoraConTipo(p));
        }
        // Adding the first item selects it; going back to -1 brings up the placeholder and leaves
        // no printer looking chosen.
        lista->setCurrentIndex(-1);
        // `activated` fires on a user's choice and not on the index change above. The handler
        // keeps its own copy of `disponibles`, so the index refers to the printers listed in this
        // combo whatever the fields hold by then.
        connect(lista, &QComboBox::activated, this, [this, disponibles](int i) {
            if (i >= 0 && i < static_cast<int>(disponibles.size()) && _acciones.agregar) {
                _acciones.agregar(disponibles[static_cast<std::size_t>(i)]);
            }
        });
        col->addWidget(lista);
    }
    // Holds the printers that would really print. With three in the station, one inactive and one
    // in `_apagadas`, a single one is left and the button below is not drawn, as its row already
    // has a test.
    std::vector<PrinterConfig> imprimen;
    for (const PrinterConfig& p : _estacion) {
        if (estadoImpresoraEstacion(p, _apagadas) == EstadoImpresoraEstacion::encendida) {
            imprimen.push_back(p);
        }
    }
    if (imprimen.size() >= 2) {
        auto* todas =
            new QPushButton(QStringLiteral("Probar todas las encendidas (%1)").arg(imprimen.size()), _contenido);
        todas->setObjectName(QStringLiteral("probarTodas"));
        todas->setMinimumHeight(44);
        todas->setIcon((_probandoTodas ? core::MaterialIcon("hourglass_top") : core::MaterialIcon("print"))
                           .icon(18, theme::color(theme::Rol::textoInverso)));
        todas->setEnabled(!_probandoTodas);
        theme::aplicarEstilo(todas, theme::Estilo::botonPrimario);
        // The run uses the printers that were on when the button was drawn, the same ones its
        // label counts.
        connect(todas, &QPushButton::clicked, this, [this, imprimen] { probarTodas(imprimen); });
        col->addWidget(todas);
    }
}

// Tests one printer and marks it busy until its future ends. The guards ignore a click during a
// test of all, a second click on the same printer, and a card whose owner gave no `probar`.
// Different printers may be tested at the same time.
void EstacionImpresorasSelectorCard::probarUna(const PrinterConfig& printer) {
    if (_probandoTodas || _probando.contains(printer.id) || !_acciones.probar) {
        return;
    }
    // Marked and redrawn before the print starts, so the button is already disabled and a future
    // that ends at once removes a mark that exists.
    _probando.insert(printer.id);
    reconstruir();
    QPointer<EstacionImpresorasSelectorCard> vivo(this);
    const QString id = printer.id;
    // Both continuations use this widget as context, so they run in its thread and may touch its
    // controls.
    _acciones.probar(printer)
        .then(this,
              [vivo, id] {
                  if (vivo) {
                      vivo->_probando.remove(id);
                      vivo->reconstruir();
                  }
              })
        .onFailed(this, [vivo, id] {
            if (vivo) {
                vivo->_probando.remove(id);
                vivo->reconstruir();
            }
        });
}

// Tests the given printers in sequence, each starting when the one before has finished. The shared
// flag keeps single tests and a second run out until `terminar` clears it.
void EstacionImpresorasSelectorCard::probarTodas(std::vector<PrinterConfig> imprimen) {
    if (_probandoTodas || imprimen.empty() || !_acciones.probar) {
        return;
    }
    _probandoTodas = true;
    reconstruir();
    // One after another in station order; a failure stops the rest.
    auto pendientes = std::make_shared<std::vector<PrinterConfig>>(std::move(imprimen));
    // The step function is held by shared pointer and captures itself, which keeps it and the
    // pending list alive between prints after this method has returned. The price is a reference
    // cycle that each ending must break by emptying the function.
    auto siguiente = std::make_shared<std::function<void(std::size_t)>>();
    QPointer<EstacionImpresorasSelectorCard> vivo(this);
    // Used by both endings, normal and failed, so the flag is cleared and the buttons come back in
    // either case.
    const auto terminar = [vivo] {
        if (vivo) {
            vivo->_probandoTodas = false;
            vivo->reconstruir();
        }
    };
    *siguiente = [this, vivo, pendientes, siguiente, terminar](std::size_t i) {
        // With two printers, step 0 tests the first, its completion calls step 1 for the second,
        // and step 2 finds 2 >= 2 and ends the run.
        if (!vivo || i >= pendientes->size()) {
            terminar();
            *siguiente = nullptr; // breaks the cycle
            // Emptying the function destroys this closure with its captures, so no code after that
            // may use them.
            return;
        }
        _acciones.probar((*pendientes)[i])
            .then(this,
                  [siguiente, i] {
                      if (*siguiente) {
                          (*siguiente)(i + 1);
                      }
                  })
            .onFailed(this, [siguiente, terminar] {
                // A failed print skips the `then` above, so the next step is never requested and
                // the run has to be closed here.
                terminar();
                *siguiente = nullptr;
            });
    };
    (*siguiente)(0);
}

} // namespace korvel::ui
