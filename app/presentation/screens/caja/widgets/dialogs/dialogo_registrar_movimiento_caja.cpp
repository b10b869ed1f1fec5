/*
 * Runs the form that registers a cash movement: an entry, an exit or a refund. The choices live in
 * members, and redibujar rebuilds the variable sections from them after each change. Registering
 * is a chain: registrar validates and, where needed, asks for authorization; guardar writes the
 * movement; despuesDeGuardar passes it to the ledger; terminar sends alert and activity event,
 * prints or opens the drawer, and closes the sheet. The steps are asynchronous, so continuations
 * hold a QPointer and stop if the dialog is gone. _guardando stays set from the write until the
 * end, or until the write fails.
 */
#include "app/presentation/screens/caja/widgets/dialogs/dialogo_registrar_movimiento_caja.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/id_derivado.h"
#include "app/platform/preferences/preferences.h"
#include "app/presentation/providers/cortes_caja_provider.h"
#include "app/presentation/screens/caja/movimiento_caja_rules.h"
#include "app/presentation/screens/caja/widgets/caja_ui.h"
#include "app/presentation/screens/caja/widgets/dialogs/campo_concepto_salida.h"
#include "app/presentation/screens/caja/widgets/dialogs/modal_cajitas_propinas.h"
#include "app/presentation/screens/caja/widgets/dialogs/movimiento_secciones.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/filtro_monto.h"
#include "app/presentation/widgets/pos/switch_impresion_comprobante.h"
#include "app/presentation/widgets/scroll_al_contenido.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace korvel::ui {

using caja::texto;
using core::AppFonts;
using core::FontWeight;
using domain::TipoMovimientoCaja;
namespace mov = movimiento;

namespace {

// An empty role compares unequal to both values, so an operator without a role is not an
// administrator.
bool esAdministrador(const std::optional<domain::UserRole>& rol) {
    return rol == domain::UserRole::admin || rol == domain::UserRole::superAdmin;
}

// Tip withdrawals are told apart before the switch, which sees the type alone and could not give
// them their two-copy label.
QString etiquetaSwitch(TipoMovimientoCaja tipo, const QString& subtipo) {
    if (mov::esRetiroPropina(tipo, subtipo)) {
        return QStringLiteral("Imprimir comprobante (2 copias)");
    }
    switch (tipo) {
    case TipoMovimientoCaja::salida:
        return QStringLiteral("Imprimir comprobante de salida");
    case TipoMovimientoCaja::reembolso:
        return QStringLiteral("Imprimir comprobante de reembolso");
    case TipoMovimientoCaja::entrada:
        break;
    }
    return QStringLiteral("Imprimir comprobante de entrada");
}

// Creates the styled field without a parent; the caller has to put it in a layout or give it one.
// The template argument lets the amount use CampoMonto with the same look.
template <typename Campo = QLineEdit>
Campo* campoTexto(const QString& nombre) {
    auto* campo = new Campo;
    campo->setObjectName(nombre);
    campo->setMinimumHeight(44);
    campo->setFont(AppFonts::font(14, FontWeight::regular));
    campo->setStyleSheet(theme::hoja("QLineEdit { background: @superficieTenue; border: 1px solid @borde;"
                                     " border-radius: 10px; padding: 0 10px; color: @textoPrincipal; }"
                                     "QLineEdit:focus { border-color: @primario; }"));
    return campo;
}

} // namespace

// Missing presets fall back to an entry and to the general expense subtype. The movement id is
// created here, once per dialog, so each attempt to save from this dialog carries the same id.
DialogoRegistrarMovimientoCaja::DialogoRegistrarMovimientoCaja(MovimientoCajaServicios servicios,
                                                               std::optional<QString> idCorte,
                                                               PresetsMovimiento presets, QWidget* parent)
    : QWidget(parent), _s(std::move(servicios)), _idCorte(std::move(idCorte)), _idMovimiento(core::nuevoId()),
      _tipo(presets.tipo.value_or(TipoMovimientoCaja::entrada)), _subtipo(presets.subtipo.value_or(mov::kGastoGeneral)),
      _idCajita(presets.idCajitaPropina) {
    setObjectName(QStringLiteral("DialogoRegistrarMovimientoCaja"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(theme::hoja("#DialogoRegistrarMovimientoCaja { background: @superficie; }"));
    setFocusPolicy(Qt::StrongFocus);
    // Printing is on unless a stored preference says otherwise.
    if (_s.preferencias) {
        _imprimir = _s.preferencias->getBool(QString::fromLatin1(kPreferenciaImprimir)).value_or(true);
    }
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(22, 18, 22, 16);
    raiz->setSpacing(12);
    raiz->addWidget(texto(QStringLiteral("Registrar Movimiento de Caja"), 18, FontWeight::bold, core::brand::text));

    auto* scroll = new ScrollAlContenido;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }") +
                          core::AppTheme::scrollBarStyleSheet(false));
    auto* cuerpo = new QWidget;
    cuerpo->setObjectName(QStringLiteral("cuerpoMovimiento"));
    cuerpo->setMaximumWidth(480);
    auto* col = new QVBoxLayout(cuerpo);
    col->setContentsMargins(0, 0, 4, 0);
    col->setSpacing(10);
    // Just this container is emptied and refilled by redibujar. Amount, concept and switch sit
    // outside it, so what the user typed there survives a change of type.
    _secciones = new QWidget;
    _columnaSecciones = new QVBoxLayout(_secciones);
    _columnaSecciones->setContentsMargins(0, 0, 0, 0);
    _columnaSecciones->setSpacing(12);
    col->addWidget(_secciones);
    _nuevoNombre = campoTexto(QStringLiteral("nuevoProveedorNombre"));
    _nuevoTelefono = campoTexto(QStringLiteral("nuevoProveedorTelefono"));
    // The supplier fields belong to the dialog from the start and are lent to the supplier section
    // when it is drawn; this way their text outlives each redraw.
    _nuevoNombre->setParent(this);
    _nuevoTelefono->setParent(this);
    _nuevoNombre->hide();
    _nuevoTelefono->hide();
    connect(_nuevoNombre, &QLineEdit::returnPressed, this, &DialogoRegistrarMovimientoCaja::guardarNuevoProveedor);
    connect(_nuevoTelefono, &QLineEdit::returnPressed, this, &DialogoRegistrarMovimientoCaja::guardarNuevoProveedor);

    col->addWidget(texto(QStringLiteral("MONTO"), 11, FontWeight::bold, core::brand::textSecondary));
    _monto = campoTexto<CampoMonto>(QStringLiteral("campoMonto"));
    _monto->setPlaceholderText(QStringLiteral("0.00"));
    _monto->addAction(core::MaterialIcon("attach_money").icon(18, core::brand::textSecondary),
                      QLineEdit::LeadingPosition);
    connect(_monto, &QLineEdit::returnPressed, this, &DialogoRegistrarMovimientoCaja::registrar);
    col->addWidget(_monto);
    col->addWidget(texto(QStringLiteral("CONCEPTO"), 11, FontWeight::bold, core::brand::textSecondary));
    _concepto = new CampoConceptoSalida;
    _concepto->setAlEnviar([this] { registrar(); });
    col->addWidget(_concepto);
    _switch = new SwitchImpresionComprobante;
    // The choice is stored at once, not on saving, so it holds for the next dialog even if this
    // one is cancelled.
    connect(_switch, &SwitchImpresionComprobante::cambiado, this, [this](bool imprimir) {
        _imprimir = imprimir;
        if (_s.preferencias) {
            _s.preferencias->setBool(QString::fromLatin1(kPreferenciaImprimir), imprimir);
        }
    });
    col->addWidget(_switch);
    col->addStretch();
    scroll->setWidget(cuerpo);
    // The dialog's own ground shows through: no grey viewport under or beside the fields.
    scroll->viewport()->setAutoFillBackground(false);
    // Comes after setWidget, which turns background filling on for the widget it receives.
    cuerpo->setAutoFillBackground(false);
    // A section shown or hidden, or the concept panel opening, changes the wanted height: the sheet follows.
    BottomSheet::followHeightOf(cuerpo);
    raiz->addWidget(scroll, 1);

    auto* acciones = new QHBoxLayout;
    _cancelar = caja::botonTexto(QStringLiteral("cancelarMovimiento"), QStringLiteral("Cancelar"),
                                 theme::css(theme::Rol::superficieApagada), core::brand::text.name());
    _registrar = caja::botonTexto(QStringLiteral("registrarMovimiento"), QStringLiteral("Registrar"),
                                  core::brand::primary.name(), theme::css(theme::Rol::superficie));
    // Has no effect while a movement is being saved. The sheet finishes without a value, since
    // callers of mostrar learn that it closed and nothing else.
    connect(_cancelar, &QPushButton::clicked, this, [this] {
        if (auto* hoja = BottomSheet::of(this); hoja != nullptr && !_guardando) {
            hoja->finish();
        }
    });
    connect(_registrar, &QPushButton::clicked, this, &DialogoRegistrarMovimientoCaja::registrar);
    acciones->addWidget(_cancelar, 1);
    acciones->addWidget(_registrar, 1);
    raiz->addLayout(acciones);

    // A preset tip box is found here if the provider already has it loaded. Otherwise the name
    // stays empty, and registrar looks it up again before saving.
    if (const auto c = _idCajita ? cajita(*_idCajita) : std::nullopt) {
        _nombreCajita = c->nombre;
        _concepto->campo()->setText(QStringLiteral("Retiro de propinas · ") + c->nombre);
    }
    if (_s.cortes) {
        connect(_s.cortes.get(), &CortesCajaProvider::changed, this, &DialogoRegistrarMovimientoCaja::redibujar);
    }
    // The method is settled after type and subtype, because which methods are valid depends on
    // both; the first drawing then shows a permitted one.
    _metodo = mov::metodoValido(_tipo, _subtipo, _metodo);
    redibujar();
    // The loads start on the next turn of the event loop, after the constructor has returned. With
    // the dialog as receiver, the call is dropped if it is destroyed before.
    QTimer::singleShot(0, this, &DialogoRegistrarMovimientoCaja::iniciarCargas);
}

DialogoRegistrarMovimientoCaja::~DialogoRegistrarMovimientoCaja() = default;

// Creates the dialog, hands it to a centred sheet and returns a future that finishes when the
// sheet does. The sheet's value is discarded, so a registered movement and a cancelled one look
// the same to the caller.
QFuture<void> DialogoRegistrarMovimientoCaja::mostrar(QWidget* contexto, MovimientoCajaServicios servicios,
                                                      std::optional<QString> idCorte, PresetsMovimiento presets) {
    auto* dialogo = new DialogoRegistrarMovimientoCaja(std::move(servicios), std::move(idCorte), std::move(presets));
    BottomSheet::Options opciones;
    opciones.placement = BottomSheet::Placement::centre;
    opciones.maxWidth = 540;
    opciones.maxHeightFactor = 0.92;
    BottomSheet* hoja = BottomSheet::show(contexto, dialogo, opciones);
    // The focus waits for the next turn of the event loop, when the dialog is already inside its
    // sheet.
    QTimer::singleShot(0, dialogo, [dialogo] { dialogo->_monto->setFocus(Qt::OtherFocusReason); });
    return hoja->result().then([](const QVariant&) {});
}

// Merges two sources field by field: the employee comes first, and the profile fills what is still
// missing. An employee with a role and an id but an empty name, for example, keeps both and takes
// the profile's name. With neither source the result has no role and is not an administrator.
DialogoRegistrarMovimientoCaja::Operador DialogoRegistrarMovimientoCaja::operador() const {
    Operador o;
    const auto empleado = _s.operador ? _s.operador() : std::nullopt;
    const auto perfil = _s.perfil ? _s.perfil() : std::nullopt;
    if (empleado) {
        o.rol = empleado->rol;
        o.id = empleado->id;
        o.nombre = empleado->nombre;
    }
    if (perfil) {
        if (!o.rol) {
            o.rol = perfil->rol;
        }
        if (o.id.isEmpty()) {
            o.id = perfil->id;
        }
        if (o.nombre.isEmpty()) {
            o.nombre = perfil->nombre;
        }
    }
    o.esAdmin = esAdministrador(o.rol);
    return o;
}

// The service's id wins if it is present and not empty; otherwise the profile's is used. An empty
// string means that no business is known, and callers test for it.
QString DialogoRegistrarMovimientoCaja::negocio() const {
    if (const auto id = _s.idNegocio ? _s.idNegocio() : std::nullopt; id && !id->isEmpty()) {
        return *id;
    }
    const auto perfil = _s.perfil ? _s.perfil() : std::nullopt;
    return perfil ? perfil->idNegocio.value_or(QString()) : QString();
}

// Starts the loads independently, so they may finish in any order. The lists of employees and
// suppliers redraw the dialog on arrival, while the concepts go straight to their field. Without a
// business nothing is requested.
void DialogoRegistrarMovimientoCaja::iniciarCargas() {
    const QString b = negocio();
    if (b.isEmpty()) {
        return;
    }
    QPointer<DialogoRegistrarMovimientoCaja> self(this);
    // Employees are requested just when the list is still empty.
    if (_s.cargarEmpleados && _s.empleados && _s.empleados().empty()) {
        _s.cargarEmpleados([self] {
            if (self) {
                self->redibujar();
            }
        });
    }
    if (_s.cortes) {
        (void)_s.cortes->cargarCajitasPropinas(b);
    }
    if (_s.proveedores) {
        // `this` as context runs the continuation in the dialog's thread, where touching widgets
        // is allowed.
        _s.proveedores(b).then(this, [self](std::vector<domain::Proveedor> lista) {
            if (self) {
                self->_proveedores = std::move(lista);
                self->redibujar();
            }
        });
    }
    if (_s.conceptosSalida) {
        _s.conceptosSalida(b).then(this, [self](QStringList conceptos) {
            if (self) {
                self->_concepto->setConceptos(conceptos);
            }
        });
    }
}

// Returns a copy, or nothing when the provider is missing or does not hold that id, for instance
// because the boxes are not loaded yet.
std::optional<domain::CajitaPropina> DialogoRegistrarMovimientoCaja::cajita(const QString& id) const {
    if (!_s.cortes) {
        return std::nullopt;
    }
    for (const auto& c : _s.cortes->cajitasPropinas()) {
        if (c.idCajita == id) {
            return c;
        }
    }
    return std::nullopt;
}

// Suppliers are loaded once, so one created here would be absent from the list. It is appended
// unless its id is already there: loaded A and B plus created C gives A, B, C, while a loaded list
// that already has C stays as it is.
std::vector<domain::Proveedor> DialogoRegistrarMovimientoCaja::proveedoresOfrecidos() const {
    auto lista = _proveedores;
    if (_proveedorCreado && std::none_of(lista.begin(), lista.end(), [this](const auto& p) {
            return p.idProveedor == _proveedorCreado->idProveedor;
        })) {
        lista.push_back(*_proveedorCreado);
    }
    return lista;
}

// Rebuilds the variable sections from the members and brings concept field, switch and buttons
// into line with them. Callers change the members first and then call this.
void DialogoRegistrarMovimientoCaja::redibujar() {
    while (QLayoutItem* item = _columnaSecciones->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // A redraw can start inside a handler of the old section: its create button calls
            // guardarNuevoProveedor directly. Deletion is therefore deferred, and the section is
            // hidden meanwhile. The delay also leaves time to take the supplier fields back out
            // below, before the section would delete them as its children.
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    // The supplier fields live with the dialog; a section only borrows them.
    _nuevoNombre->setParent(this);
    _nuevoTelefono->setParent(this);
    _nuevoNombre->hide();
    _nuevoTelefono->hide();
    SeccionTipoMetodoDatos tm;
    tm.tipo = _tipo;
    tm.subtipo = _subtipo;
    tm.metodo = _metodo;
    // The choice is applied one turn later, because it replaces the very section whose control is
    // reporting it; that control finishes its own event first.
    tm.alElegirTipo = [this](TipoMovimientoCaja t) { QTimer::singleShot(0, this, [this, t] { elegirTipo(t); }); };
    tm.alElegirSubtipo = [this](const QString& s) { QTimer::singleShot(0, this, [this, s] { elegirSubtipo(s); }); };
    tm.alElegirMetodo = [this](const QString& m) {
        QTimer::singleShot(0, this, [this, m] {
            _metodo = m;
            redibujar();
        });
    };
    agregarSeccion(crearSeccionTipoMetodo(tm));
    // At most one extra section follows: the tip box for tip withdrawals, the supplier for
    // supplier payments. Other movements have neither.
    if (mov::esRetiroPropina(_tipo, _subtipo)) {
        SeccionCajitaDatos c;
        if (_s.cortes) {
            c.cajitas = _s.cortes->cajitasPropinas();
        }
        c.empleados = _s.empleados ? _s.empleados() : std::vector<domain::Empleado>{};
        c.idCajita = _idCajita;
        c.esAdmin = operador().esAdmin;
        c.alElegir = [this](const domain::CajitaPropina& j) {
            QTimer::singleShot(0, this, [this, j] { elegirCajita(j); });
        };
        // Writes into the amount field alone. The field lies outside the sections, so no redraw is
        // needed.
        c.alSugerirMonto = [this](double monto) { _monto->setText(core::formatFixed(monto)); };
        c.alConfigurar = [this] { (void)mostrarGestionCajitas(this, _s); };
        c.alVerHistorial = [this](const domain::CajitaPropina& j) { (void)mostrarHistorialCajita(this, _s, j); };
        agregarSeccion(crearSeccionCajita(c));
    } else if (_tipo == TipoMovimientoCaja::salida && _subtipo == mov::kPagoProveedor) {
        SeccionProveedorDatos p;
        p.mostrarFormulario = _mostrarNuevoProveedor;
        p.guardando = _guardandoProveedor;
        p.proveedores = proveedoresOfrecidos();
        p.idProveedor = _idProveedor;
        p.nombre = _nuevoNombre;
        p.telefono = _nuevoTelefono;
        p.alCrear = [this] { guardarNuevoProveedor(); };
        p.alCancelar = [this] {
            QTimer::singleShot(0, this, [this] {
                _mostrarNuevoProveedor = false;
                redibujar();
            });
        };
        p.alAbrirFormulario = [this] {
            QTimer::singleShot(0, this, [this] {
                _mostrarNuevoProveedor = true;
                redibujar();
                // Focus comes after redibujar, which hides both fields and shows them again inside
                // the new section.
                _nuevoNombre->setFocus(Qt::OtherFocusReason);
            });
        };
        p.alElegir = [this](const QString& id) {
            QTimer::singleShot(0, this, [this, id] {
                _idProveedor = id;
                redibujar();
            });
        };
        agregarSeccion(crearSeccionProveedor(p));
        // Both fields were hidden and reparented above, so their visibility has to be set again
        // once the section holds them.
        _nuevoNombre->setVisible(_mostrarNuevoProveedor);
        _nuevoTelefono->setVisible(_mostrarNuevoProveedor);
    }
    // Suggestions serve the exits whose concept the user writes. Tip withdrawals are left out,
    // since their concept is filled in from the chosen box.
    _concepto->setSugerenciasActivas(_tipo == TipoMovimientoCaja::salida && _subtipo != mov::kPropina);
    _concepto->setPista(_tipo == TipoMovimientoCaja::salida ? QStringLiteral("Ej. Compra de cocas, Hielo, Escobas...")
                                                            : QStringLiteral("Ej. Fondo inicial, Reposición..."));
    _switch->actualizar(_imprimir, etiquetaSwitch(_tipo, _subtipo), !_guardando, core::brand::primary, std::nullopt);
    // With the new supplier form open, registering is held back, which matches the check at the
    // start of registrar.
    _registrar->setEnabled(!_guardando && !_mostrarNuevoProveedor);
    _registrar->setText(_guardando ? QStringLiteral("Guardando...") : QStringLiteral("Registrar"));
    _cancelar->setEnabled(!_guardando);
}

void DialogoRegistrarMovimientoCaja::agregarSeccion(QWidget* seccion) {
    _columnaSecciones->addWidget(seccion);
    // Shown now, not on the next turn of the event loop: the layout counts it at once, so the height is right.
    seccion->show();
}

// The current method may not be allowed for the new type, so it passes through metodoValido before
// the sections are drawn with it.
void DialogoRegistrarMovimientoCaja::elegirTipo(TipoMovimientoCaja tipo) {
    _tipo = tipo;
    _metodo = mov::metodoValido(_tipo, _subtipo, _metodo);
    redibujar();
}

void DialogoRegistrarMovimientoCaja::elegirSubtipo(const QString& subtipo) {
    _subtipo = subtipo;
    _metodo = mov::metodoValido(_tipo, _subtipo, _metodo);
    redibujar();
}

void DialogoRegistrarMovimientoCaja::elegirCajita(const domain::CajitaPropina& c) {
    // Id and name are stored together: the id goes with the saved movement, the name with the
    // title and the receipt. The concept field is overwritten, including what the user had typed.
    _idCajita = c.idCajita;
    _nombreCajita = c.nombre;
    _concepto->campo()->setText(QStringLiteral("Retiro de propinas · ") + c.nombre);
    redibujar();
}

// Enter does what the visible form calls for: it saves the supplier while that form is open, and
// registers the movement otherwise.
void DialogoRegistrarMovimientoCaja::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (_mostrarNuevoProveedor) {
            guardarNuevoProveedor();
        } else {
            registrar();
        }
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Creates a supplier from the two fields and selects it for the payment. An empty name is refused
// with a message.
void DialogoRegistrarMovimientoCaja::guardarNuevoProveedor() {
    // Ignores further presses while a creation is running, which would otherwise ask for the same
    // supplier again.
    if (_guardandoProveedor) {
        return;
    }
    const QString nombre = _nuevoNombre->text().trimmed();
    if (nombre.isEmpty()) {
        SnackBar::show(this, QStringLiteral("El nombre es obligatorio."), SnackBar::Kind::error);
        return;
    }
    const QString b = negocio();
    if (b.isEmpty() || !_s.crearProveedor) {
        return;
    }
    // Set before the redraw, so that the section is drawn in its saving state.
    _guardandoProveedor = true;
    redibujar();
    const QString telefono = _nuevoTelefono->text().trimmed();
    QPointer<DialogoRegistrarMovimientoCaja> self(this);
    // A blank phone is sent as no value, not as an empty string.
    _s.crearProveedor(b, nombre, telefono.isEmpty() ? std::nullopt : std::optional(telefono))
        .then(this, [self](std::optional<domain::Proveedor> creado) {
            if (!self) {
                return;
            }
            self->_guardandoProveedor = false;
            // On success the new supplier is selected, the form closes and its fields are emptied.
            // On failure the form stays open with the typed text, ready for another try.
            if (creado) {
                self->_proveedorCreado = creado;
                self->_idProveedor = creado->idProveedor;
                self->_mostrarNuevoProveedor = false;
                self->_nuevoNombre->clear();
                self->_nuevoTelefono->clear();
            }
            self->redibujar();
        });
}

void DialogoRegistrarMovimientoCaja::fallo(const QString& texto) {
    SnackBar::show(this, texto, SnackBar::Kind::error);
}

// Keeps three things in step: the flag that blocks a further save, the sheet's permission to be
// dismissed, and the look of the buttons. Locking the sheet keeps the user from closing it while
// the write is running.
void DialogoRegistrarMovimientoCaja::setGuardando(bool guardando) {
    _guardando = guardando;
    if (auto* hoja = BottomSheet::of(this)) {
        hoja->setDismissible(!guardando);
    }
    redibujar();
}

// Checks the form in a fixed order and stops at the first failure with its message: amount,
// supplier or tip box, then concept. Two kinds of movement can do without a typed concept, so that
// check comes after their defaults are filled in.
void DialogoRegistrarMovimientoCaja::registrar() {
    if (_guardando || _mostrarNuevoProveedor) {
        return;
    }
    const auto monto = mov::leerMonto(_monto->text());
    QString concepto = _concepto->campo()->text().trimmed();
    if (!monto) {
        fallo(QStringLiteral("El monto debe ser mayor a 0."));
        return;
    }
    const bool propina = mov::esRetiroPropina(_tipo, _subtipo);
    const bool aProveedor = _tipo == TipoMovimientoCaja::salida && _subtipo == mov::kPagoProveedor;
    if (aProveedor && !_idProveedor) {
        fallo(QStringLiteral("Por favor, selecciona un proveedor."));
        return;
    }
    if (propina && !_idCajita) {
        fallo(QStringLiteral("Por favor, selecciona la cajita de propinas de donde se realizará el retiro."));
        return;
    }
    // A supplier payment without a concept gets one from the supplier's name, or "Pago a
    // Proveedor" when the id is not in the list. The check above guarantees that _idProveedor
    // holds a value here.
    if (aProveedor && concepto.isEmpty()) {
        const auto lista = proveedoresOfrecidos();
        const auto it =
            std::find_if(lista.begin(), lista.end(), [this](const auto& p) { return p.idProveedor == *_idProveedor; });
        concepto = QStringLiteral("Pago a ") + (it == lista.end() ? QStringLiteral("Proveedor") : it->nombre);
    }
    if (propina) {
        // The name is missing when the box came as a preset before the boxes were loaded. It is
        // looked up now, with a general name as the last resort, because title and receipt use it.
        if (!_nombreCajita) {
            const auto c = cajita(*_idCajita);
            _nombreCajita = c ? c->nombre : QStringLiteral("Cajita de Propinas");
        }
        if (concepto.isEmpty()) {
            concepto = QStringLiteral("Retiro de propinas · ") + *_nombreCajita;
        }
    }
    if (concepto.isEmpty()) {
        fallo(QStringLiteral("Por favor, ingresa el concepto."));
        return;
    }
    const Operador o = operador();
    std::optional<QString> nombreAprobador;
    std::optional<QString> idAprobador;
    // Administrators approve their own movement, so their name and id go in as approver.
    if (o.esAdmin) {
        nombreAprobador = o.nombre;
        idAprobador = o.id;
    }
    const QString titulo = mov::tituloMovimiento(_tipo, _subtipo, *monto, _nombreCajita.value_or(QString()), _metodo);
    // Entries never ask for authorization, and administrators are not asked for any type. A
    // cashier's exit or refund does ask.
    const bool pideAutorizacion = _tipo != TipoMovimientoCaja::entrada && !o.esAdmin;
    if (!pideAutorizacion) {
        // The concept is passed twice, as the text saved with the movement and as the text for the
        // ledger. They are equal here, because no authorizer's mark is added.
        guardar(*monto, concepto, concepto, idAprobador, nombreAprobador,
                o.esAdmin ? QStringLiteral("admin_directo") : QStringLiteral("pin"), titulo);
        return;
    }
    SolicitudAutorizacion solicitud;
    // The tip case is tested first: it has a request kind of its own, apart from an ordinary exit.
    solicitud.tipo = propina                                  ? QStringLiteral("salida_propina")
                     : _tipo == TipoMovimientoCaja::reembolso ? QStringLiteral("reembolso")
                                                              : QStringLiteral("salida_caja");
    solicitud.titulo = titulo;
    solicitud.monto = *monto;
    solicitud.motivoInicial = concepto;
    if (!_s.autorizar) {
        return;
    }
    // The registration waits for the PIN with "Registrar" held, so a second press cannot start another one.
    _registrar->setEnabled(false);
    QPointer<DialogoRegistrarMovimientoCaja> self(this);
    _s.autorizar(this, solicitud)
        .then(this, [self, monto = *monto, concepto, titulo](std::optional<domain::ResultadoAutorizacion> r) {
            if (!self) {
                return;
            }
            // No result means that no authorization was given. Nothing has been written, and
            // redibujar enables "Registrar" again with the form untouched.
            if (!r) {
                self->redibujar();
                return;
            }
            // The saved concept carries the authorizer's name and the time, while the plain one
            // goes on to the ledger.
            const QString marcado = mov::conceptoAutorizado(r->nombreAutorizador, QTime::currentTime(), concepto);
            self->guardar(monto, marcado, concepto, r->idAutorizador, r->nombreAutorizador, QStringLiteral("pin"),
                          titulo);
        });
}

// Locks the dialog and writes the movement through the provider. From here the lock is lifted by a
// failed write or by the end of terminar.
void DialogoRegistrarMovimientoCaja::guardar(double monto, QString concepto, QString conceptoLedger,
                                             std::optional<QString> idAprobador, std::optional<QString> nombreAprobador,
                                             QString metodoAutorizacion, QString titulo) {
    if (!_s.cortes) {
        return;
    }
    setGuardando(true);
    const bool propina = mov::esRetiroPropina(_tipo, _subtipo);
    CortesCajaProvider::OpcionesMovimiento opciones;
    // A new attempt after a failure sends the same id, so it still names the same movement.
    opciones.idMovimiento = _idMovimiento;
    // _subtipo always holds some value, even for entries and refunds, so it is passed on just for
    // exits. The supplier and the tip box below are filtered in the same way, because an earlier
    // choice stays in its member after the type changes.
    if (_tipo == TipoMovimientoCaja::salida) {
        opciones.subtipoSalida = _subtipo;
    }
    if (_tipo == TipoMovimientoCaja::salida && _subtipo == mov::kPagoProveedor) {
        opciones.idProveedor = _idProveedor;
    }
    if (propina) {
        opciones.idCajitaPropina = _idCajita;
    }
    // Refunds are saved as cash, whatever method the member holds.
    const QString metodo = _tipo == TipoMovimientoCaja::reembolso ? QStringLiteral("efectivo") : _metodo;
    QPointer<DialogoRegistrarMovimientoCaja> self(this);
    _s.cortes->registrarMovimientoCaja(concepto, _idCorte, metodo, _tipo, monto, opciones)
        .then(this, [self, monto, conceptoLedger, idAprobador, nombreAprobador, metodoAutorizacion,
                     titulo](std::optional<domain::MovimientoCaja> movimiento) {
            if (!self) {
                return;
            }
            // The write failed: the dialog is unlocked with its contents intact, and the
            // provider's message is shown, or a general one if it has none.
            if (!movimiento) {
                self->setGuardando(false);
                self->fallo(QStringLiteral("Error al guardar: ") +
                            self->_s.cortes->errorMessage().value_or(QStringLiteral("No se encontró una caja activa")));
                return;
            }
            self->despuesDeGuardar(*movimiento, monto, conceptoLedger, idAprobador, nombreAprobador, metodoAutorizacion,
                                   titulo);
        });
}

// Sends the saved movement to the ledger where that applies, and then goes on to terminar. Tip
// withdrawals and refunds skip the ledger, as does a dialog without a business or without that
// service.
void DialogoRegistrarMovimientoCaja::despuesDeGuardar(const domain::MovimientoCaja& movimiento, double monto,
                                                      const QString& conceptoLedger,
                                                      const std::optional<QString>& idAprobador,
                                                      const std::optional<QString>& nombreAprobador,
                                                      const QString& metodoAutorizacion, const QString& titulo) {
    const QString b = negocio();
    const bool propina = mov::esRetiroPropina(_tipo, _subtipo);
    const Operador o = operador();
    // Kept in a member because terminar does not receive the approver's id but needs it for the
    // activity event.
    _idAprobadorPendiente = idAprobador;
    if (!b.isEmpty() && !propina && _tipo != TipoMovimientoCaja::reembolso && _s.registrarEnErp) {
        domain::MovimientoCajaErp erp;
        // The plain concept, without the authorizer's mark, so that equal expenses keep equal
        // text.
        erp.concepto = conceptoLedger;
        erp.idCorte = movimiento.idCorte;
        erp.idNegocio = b;
        if (_tipo == TipoMovimientoCaja::salida && _subtipo == mov::kPagoProveedor) {
            erp.idProveedor = _idProveedor;
        }
        erp.monto = monto;
        erp.idUsuario = o.id;
        // Can be used as it stands: refunds, whose saved method differs from this member, do not
        // reach this branch.
        erp.metodoPago = _metodo;
        if (_tipo == TipoMovimientoCaja::salida) {
            erp.subtipo = _subtipo;
        }
        erp.tipo = domain::toWire(_tipo);
        // The id of the saved movement ties the ledger entry to it.
        erp.idMovimiento = movimiento.idMovimiento;
        QPointer<DialogoRegistrarMovimientoCaja> self(this);
        // terminar waits for the ledger call to finish, so alert, event and printing come after
        // it.
        _s.registrarEnErp(erp).then(this, [self, movimiento, monto, nombreAprobador, metodoAutorizacion, titulo] {
            if (self) {
                self->terminar(movimiento, monto, nombreAprobador, metodoAutorizacion, titulo);
            }
        });
        return;
    }
    terminar(movimiento, monto, nombreAprobador, metodoAutorizacion, titulo);
}

// Last step, with the movement already saved: informs, records, prints or opens the drawer, and
// then closes the sheet. Whatever fails in the printing no longer affects the movement.
void DialogoRegistrarMovimientoCaja::terminar(const domain::MovimientoCaja& movimiento, double monto,
                                              const std::optional<QString>& nombreAprobador,
                                              const QString& metodoAutorizacion, const QString& titulo) {
    const QString b = negocio();
    const bool propina = mov::esRetiroPropina(_tipo, _subtipo);
    const Operador o = operador();
    // A tip withdrawal by an administrator passes no authorization request, so this notice is sent
    // in its place.
    if (propina && o.esAdmin && !b.isEmpty() && _s.alertaAdmin) {
        domain::AlertaAdminInformativa alerta;
        alerta.idCajero = o.id;
        alerta.nombreCajero = o.nombre.isEmpty() ? QStringLiteral("Administrador") : o.nombre;
        alerta.idNegocio = b;
        alerta.motivo = movimiento.concepto;
        alerta.tipo = QStringLiteral("salida_propina");
        alerta.monto = monto;
        alerta.titulo = titulo;
        _s.alertaAdmin(alerta);
    }
    // Exits and refunds are recorded as activity; entries are not.
    if (_tipo != TipoMovimientoCaja::entrada && !b.isEmpty() && _s.registrarEvento) {
        RegistroActividadProvider::Evento e;
        e.tipoEvento = _tipo == TipoMovimientoCaja::reembolso ? QStringLiteral("devolucion_reembolso")
                                                              : QStringLiteral("salida_caja");
        e.titulo = titulo;
        e.descripcion = movimiento.concepto;
        e.monto = monto;
        e.idNegocio = b;
        e.idUsuarioSolicitante = o.id;
        e.nombreSolicitante = o.nombre.isEmpty() ? QStringLiteral("Cajero") : o.nombre;
        e.rolSolicitante = o.rol ? domain::memberName(*o.rol) : QStringLiteral("cajero");
        e.metodoAutorizacion = metodoAutorizacion;
        // A missing value becomes a JSON null and not an empty string: without a supplier,
        // "id_proveedor" is null.
        const auto textoONulo = [](const std::optional<QString>& v) {
            return v ? nlohmann::ordered_json(v->toStdString()) : nlohmann::ordered_json(nullptr);
        };
        e.detallesJson = {{"subtipo", _subtipo.toStdString()},
                          {"id_proveedor", textoONulo(_idProveedor)},
                          {"id_cajita_propina", textoONulo(_idCajita)},
                          {"nombre_cajita_propina", textoONulo(_nombreCajita)},
                          {"metodo_pago", _metodo.toStdString()}};
        e.idCorte = movimiento.idCorte;
        e.idAdminAutorizador = _idAprobadorPendiente;
        e.nombreAdminAutorizador = nombreAprobador;
        _s.registrarEvento(e);
    }
    // Cash movements and refunds need the drawer open, the latter whatever the chosen method.
    const bool cajonDebido = _metodo == u"efectivo" || _tipo == TipoMovimientoCaja::reembolso;
    const QString nombreOperador = o.nombre.isEmpty() ? QStringLiteral("Cajero") : o.nombre;
    QFuture<void> impresion;
    // Picks one action. A tip withdrawal with printing on prints its own receipt; with printing
    // off, a movement that needs the drawer just opens it; other movements with printing on print
    // theirs and pass on whether the drawer is due. An entry by a method other than cash, with
    // printing off, does nothing.
    if (propina && _imprimir && _s.imprimirPropina) {
        impresion = _s.imprimirPropina(this, nombreOperador, _nombreCajita.value_or(QString()),
                                       mov::referenciaPropina(movimiento.idMovimiento), monto)
                        .then([](int) {});
    } else if (!_imprimir && cajonDebido && _s.abrirCajon) {
        impresion = _s.abrirCajon(this, mov::motivoCajon(_tipo, _subtipo, monto)).then([](bool) {});
    } else if (!propina && _imprimir && _s.imprimirMovimiento) {
        impresion = _s.imprimirMovimiento(this, movimiento, cajonDebido, nombreAprobador,
                                          o.nombre.isEmpty() ? std::nullopt : std::optional(o.nombre))
                        .then([](bool) {});
    } else {
        // With nothing to print, a finished future stands in, so that the same closing code below
        // serves each case.
        QPromise<void> hecho;
        hecho.start();
        hecho.finish();
        impresion = hecho.future();
    }
    QPointer<DialogoRegistrarMovimientoCaja> self(this);
    impresion
        .then(this,
              [self] {
                  if (!self) {
                      return;
                  }
                  // Taken before the sheet finishes, since the dialog may go with it. The success
                  // message needs a window that remains.
                  QWidget* ancla = self->parentWidget() != nullptr ? self->parentWidget()->window() : nullptr;
                  if (auto* hoja = BottomSheet::of(self)) {
                      // Lifts the lock that setGuardando put on the sheet before finishing it.
                      hoja->setDismissible(true);
                      hoja->finish();
                  }
                  if (ancla != nullptr) {
                      SnackBar::show(ancla, QStringLiteral("Movimiento registrado correctamente."),
                                     SnackBar::Kind::success);
                  }
              })
        .onFailed(this, [self](const std::exception& error) {
            // The movement is already saved, so a printing error is logged and the sheet closes
            // all the same; leaving the form open would invite registering it twice. The success
            // message is not shown in this case.
            qWarning().noquote() << "[DialogoMovimientoCaja] Error impresión movimiento:" << error.what();
            if (self) {
                if (auto* hoja = BottomSheet::of(self)) {
                    hoja->setDismissible(true);
                    hoja->finish();
                }
            }
        });
}

} // namespace korvel::ui
