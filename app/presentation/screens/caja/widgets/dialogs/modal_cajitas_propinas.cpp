/*
 * Builds two dialogs for tip jars: one that lists, creates, edits and deletes jars, and one that
 * shows a single jar's movements. The management dialog keeps its state in a few members (form or
 * list, jar being edited, mode, ticked employees, saving) and rebuilds its body and footer from
 * them on each redraw, so handlers change state first and then redraw. Saves and deletions go
 * through the shared provider as futures, and its change signal refreshes the list while no form
 * is open. The history dialog asks the provider once and fills its list when the answer arrives.
 */
#include "app/presentation/screens/caja/widgets/dialogs/modal_cajitas_propinas.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/id_derivado.h"
#include "app/core/utils/montos.h"
#include "app/presentation/providers/cortes_caja_provider.h"
#include "app/presentation/screens/caja/widgets/caja_ui.h"
#include "app/presentation/screens/caja/widgets/dialogs/aviso_caja.h"
#include "app/presentation/screens/caja/widgets/dialogs/dialogo_registrar_movimiento_caja.h"
#include "app/presentation/screens/caja/widgets/dialogs/movimiento_secciones.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/scroll_al_contenido.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

using caja::texto;
using core::AppFonts;
using core::FontWeight;

namespace {

QString pesos(double monto) {
    return core::formatPlainMoney(monto);
}

// Roles without a case here fall back to the enum's own member name, so a new role still gets some
// label, though not a Spanish one chosen here.
QString etiquetaRol(domain::UserRole rol) {
    using R = domain::UserRole;
    switch (rol) {
    case R::admin:
        return QStringLiteral("Administrador");
    case R::cajero:
        return QStringLiteral("Cajero");
    case R::mesero:
        return QStringLiteral("Mesero");
    case R::cocinero:
        return QStringLiteral("Cocina");
    case R::repartidor:
        return QStringLiteral("Repartidor");
    case R::superAdmin:
        return QStringLiteral("Super Admin");
    default:
        return domain::memberName(rol);
    }
}

// Wraps `contenido` in a vertical scroll area, which takes ownership of it. The caller has to add
// the returned area to a layout or give it a parent.
QScrollArea* desplazable(QWidget* contenido) {
    auto* scroll = new ScrollAlContenido;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }") +
                          core::AppTheme::scrollBarStyleSheet(false));
    scroll->setWidget(contenido);
    // The dialog's white shows through, not the viewport's grey.
    scroll->viewport()->setAutoFillBackground(false);
    // Has to come after setWidget, because QScrollArea turns autoFillBackground on for the widget
    // it receives; set earlier, it would be undone and the content would paint its own background.
    contenido->setAutoFillBackground(false);
    return scroll;
}

// Both dialogs use this button in their header. `dentro` is the connection's context as well as
// the widget whose sheet is closed, so the handler is disconnected when that widget dies.
QToolButton* botonCerrar(QWidget* dentro) {
    auto* cerrar = new QToolButton;
    cerrar->setObjectName(QStringLiteral("cerrarModal"));
    cerrar->setIcon(core::MaterialIcon("close").icon(22, core::brand::textSecondary));
    cerrar->setMinimumSize(44, 44);
    cerrar->setAutoRaise(true);
    cerrar->setCursor(Qt::PointingHandCursor);
    QObject::connect(cerrar, &QToolButton::clicked, dentro, [dentro] {
        // The sheet is looked up at click time because the button is made in the dialog's
        // constructor, before the dialog is handed to a sheet. Outside a sheet the click does
        // nothing.
        if (auto* hoja = BottomSheet::of(dentro)) {
            hoja->finish();
        }
    });
    return cerrar;
}

// Shared by both dialogs so they open as centred cards with the same height limit; just the
// maximum width is left to the caller.
BottomSheet::Options opcionesTarjeta(int ancho) {
    BottomSheet::Options o;
    o.placement = BottomSheet::Placement::centre;
    o.maxWidth = ancho;
    o.maxHeightFactor = 0.9;
    return o;
}

} // namespace

// Private data of the management dialog, holding copies of the services it needs so the caller's
// struct need not outlive the constructor. The provider and the callbacks may be empty, which is
// why each use tests them first.
struct ModalGestionarCajitasPropinas::Datos {
    std::shared_ptr<CortesCajaProvider> cortes;
    std::function<std::optional<QString>()> idNegocio;
    std::function<std::vector<domain::Empleado>()> empleados;
    std::function<void(std::function<void()>)> cargarEmpleados;
    // A new jar's id, made when its form opens: a save pressed again after a failure writes the same jar.
    QString idAlta;
};

// Builds the fixed frame (header, name field, empty body, empty footer) once; redibujar fills the
// body and footer. `idAlta` is left out of the initialiser and stays empty until iniciarNueva sets
// it.
ModalGestionarCajitasPropinas::ModalGestionarCajitasPropinas(const MovimientoCajaServicios& s, QWidget* parent)
    : QWidget(parent), _d(std::make_unique<Datos>(Datos{s.cortes, s.idNegocio, s.empleados, s.cargarEmpleados})) {
    setObjectName(QStringLiteral("ModalGestionarCajitasPropinas"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(theme::hoja("#ModalGestionarCajitasPropinas { background: @superficie; }"));
    setMaximumHeight(640);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(22, 16, 22, 16);
    raiz->setSpacing(10);
    auto* cabeza = new QHBoxLayout;
    auto* titulos = new QVBoxLayout;
    _titulo = texto({}, 18, FontWeight::bold, core::brand::text);
    titulos->addWidget(_titulo);
    titulos->addWidget(texto(QStringLiteral("Configura una cajita general para todos o cajitas por empleado"), 12,
                             FontWeight::regular, core::brand::textSecondary));
    cabeza->addLayout(titulos, 1);
    cabeza->addWidget(botonCerrar(this), 0, Qt::AlignTop);
    raiz->addLayout(cabeza);
    // Created once and parented to the dialog rather than to the form, so the typed text and the
    // pointer survive the form being rebuilt at every mode change or tick.
    _nombre = new QLineEdit(this);
    _nombre->setObjectName(QStringLiteral("nombreCajita"));
    _nombre->setMinimumHeight(44);
    _nombre->setPlaceholderText(QStringLiteral("Ej. Cajita General, Cajita Turno Matutino..."));
    _nombre->setStyleSheet(theme::hoja("QLineEdit { background: @superficieTenue; border: 1px solid @borde;"
                                       " border-radius: 10px; padding: 0 10px; }"));
    _nombre->hide();
    _cuerpo = new QWidget;
    _columnaCuerpo = new QVBoxLayout(_cuerpo);
    _columnaCuerpo->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(_cuerpo, 1);
    _pie = new QWidget;
    auto* pie = new QHBoxLayout(_pie);
    pie->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(_pie);
    if (_d->cortes) {
        connect(_d->cortes.get(), &CortesCajaProvider::changed, this, [this] {
            // Provider changes are ignored while the form is open, so it is not rebuilt under the
            // user; leaving the form redraws the list from the provider's current jars anyway.
            if (!_mostrarFormulario) {
                redibujar();
            }
        });
    }
    // Draws what the provider already holds, so the dialog has content before the loads below are
    // started.
    redibujar();
    BottomSheet::followHeightOf(this);
    // Postponed to the event loop so that loading starts after the constructor has returned. With
    // `this` as context, the call is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, this, [this] {
        const QString b = negocio();
        // Without a business there is nothing to load for, so the dialog stays with what the first
        // redraw showed.
        if (b.isEmpty()) {
            return;
        }
        if (_d->cargarEmpleados) {
            // The callback may be kept and run after the dialog has closed, hence the QPointer.
            // The redraw is needed because both member names and the form's checkboxes come from
            // the employee list.
            _d->cargarEmpleados([self = QPointer<ModalGestionarCajitasPropinas>(this)] {
                if (self) {
                    self->redibujar();
                }
            });
        }
        if (_d->cortes) {
            (void)_d->cortes->cargarCajitasPropinas(b);
        }
    });
}

// Defined here, where Datos is complete, because the unique_ptr must be able to delete it; a
// default in the header would not compile against the forward declaration.
ModalGestionarCajitasPropinas::~ModalGestionarCajitasPropinas() = default;

// A missing callback and an absent business both give an empty string, so callers have one case to
// test. It is asked again at each use rather than cached.
QString ModalGestionarCajitasPropinas::negocio() const {
    return _d->idNegocio ? _d->idNegocio().value_or(QString()) : QString();
}

// Employees that can be picked: those with `estadoAcceso` set. A jar may still hold ids of others;
// they get no checkbox but stay in `_seleccionados`, and guardarFormulario keeps them.
std::vector<domain::Empleado> ModalGestionarCajitasPropinas::ofrecidos() const {
    std::vector<domain::Empleado> lista;
    for (const auto& e : _d->empleados ? _d->empleados() : std::vector<domain::Empleado>{}) {
        if (e.estadoAcceso) {
            lista.push_back(e);
        }
    }
    return lista;
}

// Rebuilds title, body and footer from `_mostrarFormulario`, `_editando` and `_guardando`. It
// throws away the current buttons and checkboxes, so a handler must not use its sender or other
// body widgets after calling it.
void ModalGestionarCajitasPropinas::redibujar() {
    _titulo->setText(!_mostrarFormulario ? QStringLiteral("Cajitas de Propinas")
                     : _editando         ? QStringLiteral("Editar Cajita de Propinas")
                                         : QStringLiteral("Nueva Cajita de Propinas"));
    // Takes the name field out of the old form before the form is discarded. Left inside, it would
    // be deleted with its parent and `_nombre` would dangle.
    _nombre->setParent(this);
    _nombre->hide();
    while (QLayoutItem* item = _columnaCuerpo->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Hidden at once because deleteLater leaves the widget alive until control returns to
            // the event loop, and it would otherwise stay visible beside its replacement. Deferred
            // deletion also matters when the redraw was started by a signal from one of these
            // widgets.
            w->hide();
            w->deleteLater();
        }
        // takeAt hands over the layout item, which is separate from its widget and has to be freed
        // here.
        delete item;
    }
    QWidget* vista = _mostrarFormulario ? formulario() : listado();
    _columnaCuerpo->addWidget(vista);
    // Shown now rather than on the next turn of the event loop, so the sheet sizes itself to it at once.
    vista->show();
    // The cast holds because the constructor gives `_pie` a QHBoxLayout and nothing here replaces
    // it. The layout is reused; just its buttons are renewed.
    auto* pie = static_cast<QHBoxLayout*>(_pie->layout());
    while (QLayoutItem* item = pie->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    const auto boton = [](const QString& nombre, const QString& etiqueta, bool primario) {
        return caja::botonTexto(nombre, etiqueta,
                                primario ? core::brand::primary.name() : theme::css(theme::Rol::superficieApagada),
                                primario ? theme::css(theme::Rol::superficie) : core::brand::text.name());
    };
    if (!_mostrarFormulario) {
        auto* cerrar = boton(QStringLiteral("cerrarGestion"), QStringLiteral("Cerrar"), false);
        auto* crear = boton(QStringLiteral("crearCajita"), QStringLiteral("Crear Cajita"), true);
        connect(cerrar, &QPushButton::clicked, this, [this] {
            if (auto* hoja = BottomSheet::of(this)) {
                hoja->finish();
            }
        });
        connect(crear, &QPushButton::clicked, this,
                [this] { QTimer::singleShot(0, this, [this] { iniciarNueva(); }); });
        pie->addWidget(cerrar, 1);
        pie->addWidget(crear, 1);
        cerrar->show();
        crear->show();
    } else {
        auto* cancelar = boton(QStringLiteral("cancelarCajita"), QStringLiteral("Cancelar"), false);
        auto* guardar = boton(QStringLiteral("guardarCajita"),
                              _guardando ? QStringLiteral("Guardando...") : QStringLiteral("Guardar Cajita"), true);
        // Both footer buttons are locked while a save is running, which prevents a second write
        // and stops the form being left midway. The redraw after the save builds them enabled
        // again.
        cancelar->setEnabled(!_guardando);
        guardar->setEnabled(!_guardando);
        // Cancelling leaves the name, ticks and mode as they were; that is harmless because
        // iniciarNueva and iniciarEdicion both overwrite all three before showing the form.
        connect(cancelar, &QPushButton::clicked, this, [this] {
            QTimer::singleShot(0, this, [this] {
                _mostrarFormulario = false;
                _editando.reset();
                redibujar();
            });
        });
        // Connected without a delay, unlike the other footer actions that redraw:
        // guardarFormulario redraws during the click, and the button survives the rest of it
        // because redibujar uses deleteLater.
        connect(guardar, &QPushButton::clicked, this, &ModalGestionarCajitasPropinas::guardarFormulario);
        pie->addWidget(cancelar, 1);
        pie->addWidget(guardar, 1);
        cancelar->show();
        guardar->show();
    }
}

// Returns a new widget without a parent, which redibujar places in the body. A missing provider is
// treated as having no jars and shows the same empty message.
QWidget* ModalGestionarCajitasPropinas::listado() {
    const auto cajitas = _d->cortes ? _d->cortes->cajitasPropinas() : std::vector<domain::CajitaPropina>{};
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("listadoCajitas"));
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(10);
    if (cajitas.empty()) {
        col->addStretch();
        auto* vacio =
            texto(QStringLiteral("No hay cajitas de propinas activas"), 15, FontWeight::bold, core::brand::text);
        vacio->setAlignment(Qt::AlignCenter);
        col->addWidget(vacio);
        auto* pista = texto(QStringLiteral("Crea una cajita general para todos o asigna cajitas por empleado."), 13,
                            FontWeight::regular, core::brand::textSecondary);
        pista->setAlignment(Qt::AlignCenter);
        pista->setWordWrap(true);
        col->addWidget(pista);
        col->addStretch();
        return w;
    }
    // Fetched once for all the cards, since each call asks the callback again and filters the
    // result.
    const auto empleados = ofrecidos();
    auto* contenido = new QWidget;
    auto* filas = new QVBoxLayout(contenido);
    filas->setContentsMargins(0, 0, 4, 0);
    filas->setSpacing(8);
    for (const auto& c : cajitas) {
        auto* tarjeta = caja::tarjeta(QStringLiteral("cajitaGestion"), theme::css(theme::Rol::superficieTenue));
        auto* t = new QVBoxLayout(tarjeta);
        t->setContentsMargins(14, 10, 10, 10);
        auto* fila = new QHBoxLayout;
        fila->addWidget(texto(c.nombre, 14, FontWeight::bold, core::brand::text), 1);
        fila->addWidget(caja::insignia(QStringLiteral("saldoChip"),
                                       QStringLiteral("Saldo: ") + pesos(c.saldoDisponible), core::brand::success),
                        0, Qt::AlignVCenter);
        auto* editar = new QToolButton;
        editar->setObjectName(QStringLiteral("editarCajita"));
        editar->setToolTip(QStringLiteral("Editar cajita"));
        editar->setIcon(core::MaterialIcon("edit").icon(20, core::brand::primary));
        editar->setMinimumSize(44, 44);
        editar->setAutoRaise(true);
        connect(editar, &QToolButton::clicked, this,
                [this, c] { QTimer::singleShot(0, this, [this, c] { iniciarEdicion(c); }); });
        fila->addWidget(editar);
        // Compared in whole centavos so that a tiny floating-point residue does not count as
        // money: 0.01 gives 1 and blocks deletion, while 0.0000001 gives 0 and does not.
        const bool conSaldo = core::aCentavos(c.saldoDisponible) >= 1;
        auto* eliminar = new QToolButton;
        eliminar->setObjectName(QStringLiteral("eliminarCajita"));
        eliminar->setToolTip(conSaldo ? QStringLiteral("Liquida el saldo antes de eliminar")
                                      : QStringLiteral("Eliminar cajita"));
        eliminar->setIcon(
            core::MaterialIcon("delete").icon(20, conSaldo ? core::brand::textHint : core::brand::danger));
        eliminar->setMinimumSize(44, 44);
        eliminar->setAutoRaise(true);
        // The button stays enabled even with a balance, since the click is what opens the notice
        // explaining that the jar must be emptied first; confirmarEliminar makes that choice.
        connect(eliminar, &QToolButton::clicked, this, [this, c] { confirmarEliminar(c); });
        fila->addWidget(eliminar);
        t->addLayout(fila);
        const QString miembros =
            c.empleadosIds.isEmpty()
                ? QStringLiteral("Todos los empleados (Cajita General)")
                : QStringLiteral("Empleados (%1): %2").arg(c.empleadosIds.size()).arg(nombresMiembros(c, empleados));
        auto* linea = texto(miembros, 12, FontWeight::regular, core::brand::textSecondary);
        linea->setWordWrap(true);
        t->addWidget(linea);
        filas->addWidget(tarjeta);
    }
    filas->addStretch();
    col->addWidget(desplazable(contenido), 1);
    return w;
}

// Builds the form from `_esGeneral`, `_seleccionados` and `_editando`. Clicks change those members
// and redraw, so the widgets hold no state of their own apart from the name field.
QWidget* ModalGestionarCajitasPropinas::formulario() {
    auto* contenido = new QWidget;
    contenido->setObjectName(QStringLiteral("CajitaPropinaFormView"));
    auto* col = new QVBoxLayout(contenido);
    col->setContentsMargins(0, 0, 4, 0);
    col->setSpacing(10);
    col->addWidget(texto(QStringLiteral("NOMBRE DE LA CAJITA"), 11, FontWeight::bold, core::brand::textSecondary));
    // redibujar hid the field when it took it back, and a widget hidden explicitly does not
    // reappear with its parent. Adding it to this layout then moves it inside the form.
    _nombre->show();
    col->addWidget(_nombre);
    col->addWidget(
        texto(QStringLiteral("MODO DE ACUMULACIÓN DE PROPINAS"), 11, FontWeight::bold, core::brand::textSecondary));
    auto* modos = new QHBoxLayout;
    // `general` is the mode the button stands for: the button whose value equals `_esGeneral` is
    // drawn as active, and a click copies its value there.
    const auto modo = [this](const QString& nombre, const QString& titulo, const QString& pie, bool general) {
        auto* b = new QPushButton(titulo + QStringLiteral("\n") + pie);
        b->setObjectName(nombre);
        b->setCursor(Qt::PointingHandCursor);
        b->setMinimumHeight(58);
        const bool activo = _esGeneral == general;
        b->setFont(AppFonts::font(13, activo ? FontWeight::bold : FontWeight::medium));
        b->setStyleSheet(activo ? theme::hoja("QPushButton { background: @primarioFondo; color: @primario;"
                                              " border: 2px solid @primario; border-radius: 12px; }")
                                : theme::hoja("QPushButton { background: @superficie; color: @textoSecundario;"
                                              " border: 1px solid @borde; border-radius: 12px; }"));
        connect(b, &QPushButton::clicked, this, [this, general] {
            // Just the mode changes, so ticked employees are remembered: going to the general mode
            // and back shows the same ticks. The delay lets the click finish before the redraw
            // discards the button.
            QTimer::singleShot(0, this, [this, general] {
                _esGeneral = general;
                redibujar();
            });
        });
        return b;
    };
    modos->addWidget(modo(QStringLiteral("modoGeneral"), QStringLiteral("Todos los empleados"),
                          QStringLiteral("Guarda propinas generales"), true),
                     1);
    modos->addWidget(modo(QStringLiteral("modoPorEmpleado"), QStringLiteral("Por empleado(s)"),
                          QStringLiteral("1 cajita por empleado"), false),
                     1);
    col->addLayout(modos);
    if (_esGeneral) {
        auto* nota = texto(QStringLiteral("Esta cajita acumulará las propinas generales de todos los empleados que no "
                                          "tengan una cajita individual asignada."),
                           12, FontWeight::regular, core::brand::textSecondary);
        nota->setWordWrap(true);
        col->addWidget(nota);
    } else {
        col->addWidget(texto(QStringLiteral("EMPLEADOS QUE DEPOSITAN EN ESTA CAJITA (1 CAJITA POR EMPLEADO)"), 11,
                             FontWeight::bold, core::brand::textSecondary));
        const auto empleados = ofrecidos();
        if (empleados.empty()) {
            col->addWidget(texto(QStringLiteral("No hay empleados registrados."), 12, FontWeight::regular,
                                 core::brand::textSecondary));
        }
        const auto cajitas = _d->cortes ? _d->cortes->cajitasPropinas() : std::vector<domain::CajitaPropina>{};
        for (const auto& e : empleados) {
            auto* fila = new QWidget;
            auto* f = new QVBoxLayout(fila);
            f->setContentsMargins(0, 0, 0, 0);
            f->setSpacing(2);
            auto* arriba = new QHBoxLayout;
            auto* marca = new QCheckBox(e.nombre);
            marca->setObjectName(QStringLiteral("empleado_") + e.id);
            // Set before toggled is connected. In the other order, restoring a tick would itself
            // fire the handler, which redraws, restores the tick again and so on without end.
            marca->setChecked(_seleccionados.contains(e.id));
            marca->setMinimumHeight(36);
            marca->setFont(AppFonts::font(13, FontWeight::medium));
            // Captures the id and not the employee, as the loop's list is gone when the box is
            // toggled. The redraw is what updates the note below about the employee's other jar.
            connect(marca, &QCheckBox::toggled, this, [this, id = e.id](bool si) {
                QTimer::singleShot(0, this, [this, id, si] {
                    if (si) {
                        _seleccionados.insert(id);
                    } else {
                        _seleccionados.remove(id);
                    }
                    redibujar();
                });
            });
            arriba->addWidget(marca, 1);
            arriba->addWidget(
                caja::insignia(QStringLiteral("rol"), etiquetaRol(e.rol).toUpper(), core::brand::primary));
            f->addLayout(arriba);
            // Looks for another jar that already holds this employee and stops at the first. For
            // someone in "A" while "B" is edited, the note reads "Actualmente en: A" when unticked
            // and names "A" as the source of the move when ticked.
            for (const auto& c : cajitas) {
                // The jar being edited is skipped because it is the destination, not a place to
                // move from. For a new jar `_editando` is empty, so every jar is considered until
                // one matches.
                if ((_editando && c.idCajita == _editando->idCajita) || !c.empleadosIds.contains(e.id)) {
                    continue;
                }
                const bool marcado = _seleccionados.contains(e.id);
                auto* otra = texto(marcado ? QStringLiteral("Se moverá desde \"%1\" a esta cajita").arg(c.nombre)
                                           : QStringLiteral("Actualmente en: %1").arg(c.nombre),
                                   11, marcado ? FontWeight::bold : FontWeight::regular,
                                   marcado ? core::brand::warning : core::brand::textSecondary);
                otra->setObjectName(QStringLiteral("otraCajita"));
                f->addWidget(otra);
                break;
            }
            col->addWidget(fila);
        }
    }
    col->addStretch();
    return desplazable(contenido);
}

// Resets all the form state, since values from an earlier edit or a cancelled form may still be
// there.
void ModalGestionarCajitasPropinas::iniciarNueva() {
    const auto cajitas = _d->cortes ? _d->cortes->cajitasPropinas() : std::vector<domain::CajitaPropina>{};
    const bool hayGeneral =
        std::any_of(cajitas.begin(), cajitas.end(), [](const auto& c) { return c.empleadosIds.isEmpty(); });
    _editando.reset();
    _d->idAlta = core::nuevoId();
    _nombre->clear();
    _seleccionados.clear();
    // Proposes the general mode when no general jar exists yet, including when there are no jars
    // at all; otherwise it starts in the per-employee mode. The user can still switch.
    _esGeneral = !hayGeneral;
    _mostrarFormulario = true;
    redibujar();
}

// Loads the jar into the form state. The copy in `_editando` marks the form as an edit and
// supplies the id that guardarFormulario updates.
void ModalGestionarCajitasPropinas::iniciarEdicion(const domain::CajitaPropina& cajita) {
    _editando = cajita;
    _nombre->setText(cajita.nombre);
    _seleccionados = QSet<QString>(cajita.empleadosIds.begin(), cajita.empleadosIds.end());
    _esGeneral = cajita.empleadosIds.isEmpty();
    _mostrarFormulario = true;
    redibujar();
}

// Validates, locks the footer, then creates or updates. The checks come before `_guardando` is
// set, so an early return cannot leave the buttons disabled.
void ModalGestionarCajitasPropinas::guardarFormulario() {
    const QString nombre = _nombre->text().trimmed();
    if (nombre.isEmpty()) {
        SnackBar::show(this, QStringLiteral("Ingresa un nombre para la cajita de propinas."), SnackBar::Kind::error);
        return;
    }
    if (!_esGeneral && _seleccionados.isEmpty()) {
        SnackBar::show(this, QStringLiteral("Selecciona al menos un empleado o elige el modo \"Todos los empleados\"."),
                       SnackBar::Kind::warning);
        return;
    }
    if (!_d->cortes) {
        return;
    }
    _guardando = true;
    // Redrawn before the request so that the footer shows "Guardando..." and is disabled while it
    // runs.
    redibujar();
    QStringList miembros;
    // In the general mode the list stays empty even if ticks are remembered from the other mode;
    // saving them would turn the jar into a per-employee one.
    if (!_esGeneral) {
        // In the offered order, so the stored list reads like the form.
        for (const auto& e : ofrecidos()) {
            if (_seleccionados.contains(e.id)) {
                miembros << e.id;
            }
        }
        // Adds selected ids that are not among the offered employees, so editing a jar does not
        // silently drop them. With A, B and C selected and C, A offered, the result is C, A, B.
        // The order among these extras is unspecified, as it comes from a QSet.
        for (const QString& id : _seleccionados) {
            if (!miembros.contains(id)) {
                miembros << id;
            }
        }
    }
    const QString b = negocio();
    // `_editando` decides between the two calls. An update is addressed by the existing jar's id,
    // while a creation passes the id prepared when the form was opened.
    auto futuro = _editando ? _d->cortes->actualizarCajitaPropina(_editando->idCajita, nombre, miembros, b)
                            : _d->cortes->crearCajitaPropina(nombre, miembros, b, _d->idAlta);
    QPointer<ModalGestionarCajitasPropinas> self(this);
    // Passing `this` makes the continuation run in the dialog's thread, where touching widgets is
    // allowed. The header's close button still works during a save, so the dialog may be gone by
    // then.
    futuro.then(this, [self](Resultado<domain::CajitaPropina> r) {
        if (!self) {
            return;
        }
        self->_guardando = false;
        // Success returns to the list. On failure the form stays open with its name, mode and
        // ticks, so the user can correct something or try again.
        if (r.ok()) {
            self->_mostrarFormulario = false;
            self->_editando.reset();
        } else {
            SnackBar::show(self, QStringLiteral("Error al guardar cajita: ") + r.error, SnackBar::Kind::error);
        }
        self->redibujar();
    });
}

void ModalGestionarCajitasPropinas::confirmarEliminar(const domain::CajitaPropina& cajita) {
    // The same one-centavo threshold that colours the delete icon, so the icon and this answer
    // agree. A jar with a balance gets a notice without a delete option, and nothing is removed.
    if (core::aCentavos(cajita.saldoDisponible) >= 1) {
        AvisoCaja aviso;
        aviso.nombre = QStringLiteral("liquidacionRequerida");
        aviso.titulo = QStringLiteral("Liquidación requerida");
        aviso.texto = QStringLiteral("La cajita \"%1\" tiene un saldo pendiente de %2.\n\nDebes liquidar (retirar) el "
                                     "saldo de la cajita en $0.00 antes de poder eliminarla.")
                          .arg(cajita.nombre, pesos(cajita.saldoDisponible));
        aviso.icono = core::MaterialIcon("warning");
        aviso.textoSi = QStringLiteral("Entendido");
        aviso.colorSi = core::brand::warning;
        mostrarAvisoCaja(this, aviso);
        return;
    }
    AvisoCaja pregunta;
    pregunta.nombre = QStringLiteral("confirmarEliminarCajita");
    pregunta.titulo = QStringLiteral("Eliminar Cajita de Propinas");
    pregunta.texto = QStringLiteral("¿Deseas eliminar la cajita \"%1\"? Los empleados asignados quedarán libres "
                                    "para otra cajita.")
                         .arg(cajita.nombre);
    pregunta.textoNo = QStringLiteral("Cancelar");
    pregunta.textoSi = QStringLiteral("Eliminar");
    pregunta.colorSi = core::brand::danger;
    QPointer<ModalGestionarCajitasPropinas> self(this);
    // Runs when the user accepts, possibly after the dialog has closed, so it holds a guarded
    // pointer and its own copy of the id instead of the `cajita` reference.
    mostrarAvisoCaja(this, pregunta, [self, id = cajita.idCajita] {
        if (self) {
            self->eliminar(id);
        }
    });
}

void ModalGestionarCajitasPropinas::eliminar(const QString& idCajita) {
    if (!_d->cortes) {
        return;
    }
    _guardando = true;
    QPointer<ModalGestionarCajitasPropinas> self(this);
    // Reports failures but does not redraw on success: the card leaves the list through the
    // provider's change signal, connected in the constructor.
    _d->cortes->eliminarCajitaPropina(idCajita, negocio()).then(this, [self](Resultado<std::monostate> r) {
        if (!self) {
            return;
        }
        self->_guardando = false;
        if (!r.ok()) {
            // Works on a copy because remove edits the string in place, and strips the technical
            // prefix wherever it occurs so the user reads just the message.
            SnackBar::show(self, QString(r.error).remove(QStringLiteral("Exception: ")), SnackBar::Kind::error);
        }
    });
}

// --- history

ModalHistorialCajitaPropina::ModalHistorialCajitaPropina(const MovimientoCajaServicios& s, domain::CajitaPropina c,
                                                         QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("ModalHistorialCajitaPropina"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(theme::hoja("#ModalHistorialCajitaPropina { background: @superficie; }"));
    setMaximumHeight(600);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(22, 16, 22, 16);
    raiz->setSpacing(10);
    auto* cabeza = new QHBoxLayout;
    auto* titulos = new QVBoxLayout;
    titulos->addWidget(texto(QStringLiteral("Historial · ") + c.nombre, 18, FontWeight::bold, core::brand::text));
    // The amounts come from the jar passed in and are not read again, so they show its state at
    // opening even if the list below loads later.
    titulos->addWidget(texto(QStringLiteral("Disponible: %1 · Acumulado: %2 · Retirado: %3")
                                 .arg(pesos(c.saldoDisponible), pesos(c.totalAcumulado), pesos(c.totalRetirado)),
                             12, FontWeight::regular, core::brand::textSecondary));
    cabeza->addLayout(titulos, 1);
    cabeza->addWidget(botonCerrar(this), 0, Qt::AlignTop);
    raiz->addLayout(cabeza);
    auto* contenido = new QWidget;
    _lista = new QVBoxLayout(contenido);
    _lista->setContentsMargins(0, 0, 4, 0);
    auto* progreso = new QProgressBar;
    // A range of 0 to 0 puts the bar in Qt's busy mode, since the loading progress is unknown. It
    // sits in `_lista`, so mostrar clears it along with the rest.
    progreso->setRange(0, 0);
    progreso->setMaximumHeight(6);
    progreso->setTextVisible(false);
    _lista->addWidget(progreso);
    raiz->addWidget(desplazable(contenido), 1);
    BottomSheet::followHeightOf(contenido);
    const QString b = s.idNegocio ? s.idNegocio().value_or(QString()) : QString();
    if (!s.cortes) {
        // Without a provider there is nothing to wait for; showing an empty history replaces the
        // busy bar, which would otherwise run forever.
        mostrar({});
        return;
    }
    QPointer<ModalHistorialCajitaPropina> self(this);
    // `s` is used just during construction and not stored, so the history is requested once per
    // opening and does not follow later movements.
    s.cortes->obtenerHistorialCajitaPropina(b, c.idCajita)
        .then(this, [self](std::vector<domain::MovimientoPropinaHistorial> h) {
            if (self) {
                self->mostrar(h);
            }
        });
}

// Replaces whatever is in the list, at first the busy bar, with one row per entry in the order
// received.
void ModalHistorialCajitaPropina::mostrar(const std::vector<domain::MovimientoPropinaHistorial>& historial) {
    _cargando = false;
    while (QLayoutItem* item = _lista->takeAt(0)) {
        // Deleting a null widget is harmless, so layout items without one, such as the final
        // stretch, need no test.
        delete item->widget();
        delete item;
    }
    if (historial.empty()) {
        auto* vacio = texto(QStringLiteral("Aún no hay movimientos registrados en esta cajita."), 13,
                            FontWeight::regular, core::brand::textSecondary);
        vacio->setObjectName(QStringLiteral("historialVacio"));
        vacio->setAlignment(Qt::AlignCenter);
        _lista->addWidget(vacio);
        vacio->show();
        return;
    }
    for (const auto& e : historial) {
        auto* fila = new QWidget;
        fila->setObjectName(QStringLiteral("entradaHistorial"));
        auto* f = new QHBoxLayout(fila);
        f->setContentsMargins(0, 8, 0, 8);
        // esAbono decides the colour, arrow and sign together: a deposit is green-coded as success
        // with "+", anything else uses the danger colour with "-". The sign is added here, in
        // front of the formatted amount.
        const QColor color = e.esAbono() ? core::brand::success : core::brand::danger;
        auto* icono = new QLabel;
        icono->setPixmap(
            (e.esAbono() ? core::MaterialIcon("south_west") : core::MaterialIcon("north_east")).pixmap(22, color));
        f->addWidget(icono);
        auto* col = new QVBoxLayout;
        auto* concepto = texto(e.concepto, 13, FontWeight::semiBold, core::brand::text);
        concepto->setWordWrap(true);
        col->addWidget(concepto);
        // Converted to local time before splitting into date and hour, since an entry stored in
        // UTC near midnight may belong to another local day.
        col->addWidget(texto(core::formatDate(e.fecha.toLocalTime().date()) + QStringLiteral(" ") +
                                 core::formatTime12h(e.fecha.toLocalTime().time()) + QStringLiteral(" · ") +
                                 e.metodoPago.toUpper(),
                             11, FontWeight::regular, core::brand::textSecondary));
        f->addLayout(col, 1);
        auto* monto = texto((e.esAbono() ? QStringLiteral("+") : QStringLiteral("-")) + pesos(e.monto), 14,
                            FontWeight::bold, color);
        monto->setObjectName(QStringLiteral("montoHistorial"));
        f->addWidget(monto);
        _lista->addWidget(fila);
        fila->show();
    }
    _lista->addStretch();
}

// Opens the management dialog in a sheet over `contexto`. The returned future follows the sheet's
// result but drops its value, so callers learn that it ended and not how.
QFuture<void> mostrarGestionCajitas(QWidget* contexto, const MovimientoCajaServicios& servicios) {
    auto* modal = new ModalGestionarCajitasPropinas(servicios);
    return BottomSheet::show(contexto, modal, opcionesTarjeta(520))->result().then([](const QVariant&) {});
}

QFuture<void> mostrarHistorialCajita(QWidget* contexto, const MovimientoCajaServicios& servicios,
                                     const domain::CajitaPropina& cajita) {
    auto* modal = new ModalHistorialCajitaPropina(servicios, cajita);
    return BottomSheet::show(contexto, modal, opcionesTarjeta(520))->result().then([](const QVariant&) {});
}

} // namespace korvel::ui
