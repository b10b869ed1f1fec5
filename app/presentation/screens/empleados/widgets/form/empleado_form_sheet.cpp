/*
 * Builds the modal form that creates or edits one employee and drives its save. One value set, _v,
 * feeds six sections: a section reports a change through a callback, cambiar applies it to _v, and
 * all six are shown again from the result. After the first show, preparar fills in station and
 * printer defaults, fetching them first when the local lists are incomplete. guardar validates,
 * builds a complete record from _v, stores it and then links its printers, while the dialog may
 * already be closed. Closing by any route ends in done, which reports _resultado through
 * terminado.
 */
#include "app/presentation/screens/empleados/widgets/form/empleado_form_sheet.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/core/utils/id_derivado.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/screens/empleados/widgets/form/empleado_form_secciones.h"
#include "app/presentation/utils/al_terminar_futuro.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/kit_formulario.h"
#include "app/presentation/widgets/rueda_carga.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace korvel::ui {

using domain::Empleado;
using domain::PrinterConfig;

namespace {

QFrame* divisor(QWidget* parent) {
    auto* linea = new QFrame(parent);
    linea->setFixedHeight(1);
    linea->setStyleSheet(theme::hoja("background: @lineaFina;"));
    return linea;
}

} // namespace

// Shows the form and returns at once; the answer comes later through alTerminar, which stays
// empty-handed when the form is closed without a save or dismissal. The form deletes itself on
// close, so a caller that keeps the returned pointer needs a QPointer. With a null contexto the
// dialog simply has no parent.
EmpleadoFormSheet* EmpleadoFormSheet::open(QWidget* contexto, EmpleadoFormServicios servicios,
                                           std::optional<Empleado> empleado, const QString& nombreInicial,
                                           const QString& telefonoInicial, AlTerminar alTerminar) {
    QWidget* ventana = contexto ? contexto->window() : nullptr;
    auto* form =
        new EmpleadoFormSheet(std::move(servicios), std::move(empleado), nombreInicial, telefonoInicial, ventana);
    form->setAttribute(Qt::WA_DeleteOnClose);
    if (alTerminar) {
        // The form is also the receiver, so this connection ends with it and alTerminar needs no
        // cleanup of its own.
        connect(form, &EmpleadoFormSheet::terminado, form, [alTerminar](std::optional<bool> r) { alTerminar(r); });
    }
    // The qualified name is required: the static open of this class hides QDialog::open, and a
    // plain form->open() would look for the version that takes a context and services.
    form->QDialog::open();
    return form;
}

// Members initialise in declaration order, so _editado is already set when _id and _v read it. An
// edited employee keeps its id and a new one gets a fresh id here, once. The body must create all
// six sections before its last call, because mostrarValores uses each of them without a null
// check.
EmpleadoFormSheet::EmpleadoFormSheet(EmpleadoFormServicios servicios, std::optional<Empleado> empleado,
                                     const QString& nombreInicial, const QString& telefonoInicial, QWidget* parent)
    : QDialog(parent), _s(std::move(servicios)), _editado(std::move(empleado)),
      _id(_editado ? _editado->id : core::nuevoId()), _v(valoresIniciales(_editado, nombreInicial, telefonoInicial)) {
    setObjectName(QStringLiteral("EmpleadoFormSheet"));
    setModal(true);
    setWindowTitle(_editado ? QStringLiteral("Editar empleado") : QStringLiteral("Crear empleado"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(theme::hoja("#EmpleadoFormSheet { background: @superficie; }"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    auto* cabecera = new QWidget(this);
    auto* fila = new QHBoxLayout(cabecera);
    fila->setContentsMargins(12, 8, 16, 8);
    _cerrar = new QPushButton(cabecera);
    _cerrar->setObjectName(QStringLiteral("cerrarEmpleadoForm"));
    _cerrar->setToolTip(QStringLiteral("Cerrar"));
    _cerrar->setFixedSize(44, 44);
    _cerrar->setIcon(core::MaterialIcon("close").icon(22, theme::color(theme::Rol::textoPrincipal)));
    theme::aplicarEstilo(_cerrar, theme::Estilo::botonDiscreto);
    connect(_cerrar, &QPushButton::clicked, this, &QDialog::reject);
    fila->addWidget(_cerrar);
    auto* titulo = new QLabel(windowTitle(), cabecera);
    titulo->setObjectName(QStringLiteral("tituloEmpleadoForm"));
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setStyleSheet(theme::hoja("font-size: 17px; font-weight: bold; color: @textoPrincipal;"));
    fila->addWidget(titulo, 1);
    _guardar = new QPushButton(core::MaterialIcon("save").icon(18, theme::color(theme::Rol::textoInverso)),
                               QStringLiteral("Guardar"), cabecera);
    _guardar->setObjectName(QStringLiteral("guardarEmpleado"));
    _guardar->setMinimumHeight(44);
    theme::aplicarEstilo(_guardar, theme::Estilo::botonPrimario);
    connect(_guardar, &QPushButton::clicked, this, &EmpleadoFormSheet::guardar);
    fila->addWidget(_guardar);
    _progreso = new RuedaCarga(theme::color(theme::Rol::primario), 24, cabecera);
    _progreso->setObjectName(QStringLiteral("progresoGuardar"));
    // Shares the header row with the save button; guardar and fallo swap which of the two is
    // visible.
    _progreso->setVisible(false);
    fila->addWidget(_progreso);
    col->addWidget(cabecera);
    col->addWidget(divisor(this));

    auto* cuerpo = new QWidget;
    auto* c = new QVBoxLayout(cuerpo);
    c->setContentsMargins(20, 16, 20, 24);
    c->setSpacing(18);
    // One callback serves every section. It captures this without a guard, which holds because the
    // sections are children of the dialog and go away with it.
    const CambioEmpleado cambio = [this](const std::function<void(ValoresEmpleadoForm&)>& f) { cambiar(f); };
    _datos = new EmpleadoDatosBasicosSection(_editado && _editado->tienePinAcceso, cambio, cuerpo);
    c->addWidget(_datos);
    _permisos = new EmpleadoPermisosOperativosCard(cambio, cuerpo);
    c->addWidget(_permisos);
    _estaciones = new SelectorEstacionEmpleadoWidget(_s.printers, _s.aperturas, cambio, cuerpo);
    c->addWidget(_estaciones);
    _catalogo = new EmpleadoEstacionesCatalogoSection(
        _s.printers, _s.catalogo, _s.empleados, _editado, _s.aperturas, [this](const PrinterConfig& p) { probar(p); },
        cambio, cuerpo);
    c->addWidget(_catalogo);
    _nomina = new EmpleadoNominaCard(cambio, cuerpo);
    c->addWidget(_nomina);
    // The tolerance goes in separately because the card writes that field only at construction;
    // later refreshes leave its text alone.
    _horario = new EmpleadoHorarioAsistenciaCard(_editado, _v.toleranciaMinutos, _s.horario, cambio, cuerpo);
    c->addWidget(_horario);

    const auto* perfil = _s.perfil && _s.perfil->profile() ? &*_s.perfil->profile() : nullptr;
    // True when the signed-in profile is the employee being edited. Profile id "a1" opening
    // employee "a1" gets no dismissal button, and the same goes for a superAdmin record and for a
    // new employee.
    const bool propio = _editado && perfil && perfil->id == _editado->id;
    if (_editado && _editado->rol != domain::UserRole::superAdmin && !propio) {
        c->addWidget(divisor(cuerpo));
        _baja = new QPushButton(core::MaterialIcon("person_off").icon(18, theme::color(theme::Rol::peligro)),
                                QStringLiteral("Dar de baja del negocio"), cuerpo);
        _baja->setObjectName(QStringLiteral("darDeBaja"));
        _baja->setMinimumHeight(44);
        _baja->setMaximumWidth(400);
        theme::aplicarEstilo(_baja, theme::Estilo::botonPeligro);
        connect(_baja, &QPushButton::clicked, this, [this] {
            if (!_s.darDeBaja || !_editado) {
                return;
            }
            // The service answers through a callback that can arrive after the dialog has closed,
            // hence the QPointer. An answer of false leaves the form open and unchanged.
            QPointer<EmpleadoFormSheet> yo(this);
            _s.darDeBaja(this, *_editado, [yo](bool hecho) {
                if (yo && hecho) {
                    // Set before accept, since accept runs done, which reads _resultado at that
                    // moment. In the opposite order the listener would be told that nothing
                    // happened.
                    yo->_resultado = true;
                    yo->accept();
                }
            });
        });
        c->addWidget(_baja, 0, Qt::AlignHCenter);
    }
    c->addStretch(1);
    col->addWidget(areaDesplazable(cuerpo, QStringLiteral("cuerpoEmpleadoForm")), 1);
    mostrarValores();
}

// Takes its measure from the parent's window, or from the screen when there is no parent. Over a
// 1000 x 800 window the width is 952 cut to 720 and the height 720; over a 600 x 300 window it is
// 552 wide, and the height of 270 is raised to 320.
QSize EmpleadoFormSheet::sizeHint() const {
    const QWidget* sobre = parentWidget() ? parentWidget()->window() : nullptr;
    const QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen();
    const int alto = sobre ? sobre->height() : (pantalla ? pantalla->availableGeometry().height() : 800);
    const int ancho = sobre ? sobre->width() - 48 : 720;
    return {std::clamp(ancho, 320, 720), std::max(320, static_cast<int>(alto * 0.9))};
}

void EmpleadoFormSheet::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A dialog can be shown more than once. The flag keeps a later show from resizing it again or
    // from running the preparation over values the user has already changed.
    if (!_preparacionPedida) {
        _preparacionPedida = true;
        resize(sizeHint());
        // After the first frame, while the form is still here.
        QTimer::singleShot(0, this, &EmpleadoFormSheet::preparar);
    }
}

// Both accept and reject pass through here, so terminado is sent for a save, a dismissal, the
// close button and Escape alike. _resultado still has no value unless one of the first two set it.
void EmpleadoFormSheet::done(int resultado) {
    // The save goes on without the dialog; only its closing answer is this dialog's.
    const std::optional<bool> r = _resultado;
    QDialog::done(resultado);
    emit terminado(r);
}

QString EmpleadoFormSheet::idNegocio() const {
    if (!_s.perfil) {
        return {};
    }
    // An active business wins over the one in the profile. An active id that is present but empty
    // counts as none and falls through to the profile; with neither, the result is an empty
    // string, which makes preparar skip the server.
    if (const auto activo = _s.perfil->idNegocioActivo(); activo && !activo->isEmpty()) {
        return *activo;
    }
    const auto& perfil = _s.perfil->profile();
    return perfil && perfil->idNegocio ? *perfil->idNegocio : QString();
}

// The single path by which a section alters _v. Every section is refreshed, not just the sender,
// because one value can matter to several of them: the roles, for instance, are edited in one
// section while others receive them too.
void EmpleadoFormSheet::cambiar(const std::function<void(ValoresEmpleadoForm&)>& cambio) {
    cambio(_v);
    mostrarValores();
}

void EmpleadoFormSheet::mostrarValores() {
    _datos->mostrar(_v);
    _permisos->mostrar(_v);
    _estaciones->mostrar(_v);
    _catalogo->mostrar(_v);
    _nomina->mostrar(_v);
    _horario->mostrar(_v);
}

void EmpleadoFormSheet::preparar() {
    const QString negocio = idNegocio();
    // The server is asked only when kitchens or registers are missing locally and there is a
    // business to ask for. One empty list is enough: two kitchens with no register still trigger
    // the synchronisation.
    if (_s.printers && !negocio.isEmpty() && (_s.printers->cocinas().empty() || _s.printers->cajas().empty())) {
        _s.printers->vincularNegocio(negocio);
        alTerminarFuturo(this, _s.printers->sincronizarTodoDesdeServidor(),
                         [this](const std::optional<QString>&) { terminarPreparacion(); });
        return;
    }
    terminarPreparacion();
}

// Writes the defaults straight into _v and refreshes once at the end, instead of going through
// cambiar for each step. Without a printers provider the lists are empty and the same steps still
// run.
void EmpleadoFormSheet::terminarPreparacion() {
    const auto conocidas = _s.printers ? _s.printers->printers() : std::vector<PrinterConfig>{};
    const auto cocinas = _s.printers ? _s.printers->cocinas() : std::vector<domain::EstacionCocina>{};
    elegirEstacionesPorDefecto(_v, cocinas);
    // An existing employee already has printers, so those are matched against the known ones; only
    // a new employee gets a network printer picked in advance.
    if (_editado) {
        reidentificarImpresoras(_v, *_editado, conocidas);
    } else {
        preseleccionarImpresoraRed(_v, conocidas);
    }
    _preparado = true;
    mostrarValores();
}

void EmpleadoFormSheet::guardar() {
    // guardar is public and can be called without the button, so hiding the button is not enough;
    // this flag is what stops a second save from starting while one is running.
    if (_guardando) {
        return;
    }
    // Both results are computed before they are tested. Joining the calls with && would skip the
    // second section when the first fails, and its messages would not appear until the next
    // attempt.
    const bool datosOk = _datos->validar(_v);
    const bool permisosOk = _permisos->validar(_v);
    if (!datosOk || !permisosOk) {
        return;
    }
    // A new employee needs a PIN of exactly six characters once trimmed: "12345 " counts as five
    // and is refused. An edited employee is not held to this check, so its field may stay blank
    // here.
    if (!_editado && _v.pin.trimmed().size() != 6) {
        SnackBar::show(this, textos_form_empleado::pinRequerido, SnackBar::Kind::error, 4000);
        return;
    }
    ContextoGuardado contexto;
    contexto.id = _id;
    contexto.ahora = QDateTime::currentDateTime();
    if (_s.printers) {
        contexto.cocinas = _s.printers->cocinas();
        contexto.cajas = _s.printers->cajas();
        contexto.conocidas = _s.printers->printers();
    }
    // From here on the save works with this copy. Typing in the form while it runs changes _v but
    // not what is stored, linked or handed to the active employee.
    const Empleado registro = construirEmpleado(_v, _editado, contexto);
    _guardando = true;
    _guardar->setVisible(false);
    _progreso->setVisible(true);
    if (_baja) {
        _baja->setEnabled(false);
    }
    Haptics::light();

    // The chain runs on the long-lived staff holder, so closing the dialog never stops it. It holds the other
    // holders weakly: the last owner of a holder must never be a callback of its own child.
    QPointer<EmpleadoFormSheet> yo(this);
    // The success message goes on the parent widget because the dialog itself is closing by then.
    // It is tracked as well, since the parent can disappear before the save ends.
    QPointer<QWidget> avisos(parentWidget());
    const bool edicion = _editado.has_value();
    QObject* vida = _s.empleados.get();
    const std::weak_ptr<ActiveEmpleadoProvider> activo = _s.activo;
    const std::weak_ptr<ProfileProvider> perfil = _s.perfil;
    const auto asociar = _s.asociarImpresoras;
    // Printer ids are taken from the built record, not from _v. An employee without that printer
    // sends nullopt rather than an empty id.
    const std::optional<QString> idCajero = registro.impresora ? std::optional(registro.impresora->id) : std::nullopt;
    const std::optional<QString> idCocina =
        registro.impresoraCocina ? std::optional(registro.impresoraCocina->id) : std::nullopt;
    const auto terminar = [yo, avisos, activo, perfil, registro, edicion] {
        if (!yo) {
            return;
        }
        const auto operadorProv = activo.lock();
        const auto perfilProv = perfil.lock();
        const auto& operador = operadorProv ? operadorProv->empleadoActivo() : std::nullopt;
        const auto& cuenta = perfilProv ? perfilProv->profile() : std::nullopt;
        // The session holds its own copy of the active employee. It is replaced when the saved
        // record is that employee, or when it belongs to the signed-in account, so that the
        // session doesn't go on with the old data.
        if (operadorProv && ((operador && operador->id == registro.id) || (cuenta && cuenta->id == registro.id))) {
            operadorProv->actualizarEmpleadoActivo(registro);
        }
        yo->_guardando = false;
        yo->_resultado = true;
        yo->accept();
        if (avisos) {
            SnackBar::show(avisos, edicion ? textos_form_empleado::actualizado : textos_form_empleado::creado,
                           SnackBar::Kind::success, 4000);
        }
    };
    const auto fallar = [yo](const QString& error) {
        if (yo) {
            yo->fallo(error);
        }
    };
    alTerminarFuturo(
        vida, _s.empleados->guardarEmpleado(registro, idNegocio()),
        [vida, asociar, registro, idCajero, idCocina, terminar, fallar](const std::optional<QString>& error) {
            // The steps are strictly ordered: links are requested only after the employee is
            // stored, because they refer to its id. If the second step fails the employee already
            // exists, and fallo lets the user press save again, which reuses the same _id.
            if (error) {
                fallar(*error);
                return;
            }
            if (!asociar) {
                terminar();
                return;
            }
            alTerminarFuturo(vida, asociar(registro.id, idCajero, idCocina),
                             [terminar, fallar](const std::optional<QString>& e) {
                                 if (e) {
                                     fallar(*e);
                                 } else {
                                     terminar();
                                 }
                             });
        });
}

// Undoes what guardar did to the controls, so the form can be used again with its values
// untouched.
void EmpleadoFormSheet::fallo(const QString& error) {
    _guardando = false;
    _guardar->setVisible(true);
    _progreso->setVisible(false);
    if (_baja) {
        _baja->setEnabled(true);
    }
    // The store reports a repeated PIN as a marker inside a longer text, so it is searched for
    // rather than compared. Any other error is shown after the general prefix.
    const QString texto = error.contains(QLatin1String("PIN_DUPLICADO"))
                              ? textos_form_empleado::pinDuplicado
                              : textos_form_empleado::prefijoErrorGuardar + error;
    SnackBar::show(this, texto, SnackBar::Kind::error, 4000);
}

void EmpleadoFormSheet::probar(const PrinterConfig& impresora) {
    if (!_s.probarImpresora) {
        return;
    }
    // The test page carries the name as typed so far, so "  Ana " prints as "Ana" before anything
    // is saved. A blank field falls back to the stored name, and a new employee without a name
    // sends an empty string.
    const QString nombre = !_v.nombre.trimmed().isEmpty() ? _v.nombre.trimmed()
                           : _editado                     ? _editado->nombre
                                                          : QString();
    _catalogo->setProbando(true);
    QPointer<EmpleadoFormSheet> yo(this);
    alTerminarFuturo(this, _s.probarImpresora(impresora, nombre), [yo](const std::optional<QString>& error) {
        if (!yo) {
            return;
        }
        // Cleared before the outcome is examined, so the section leaves its testing state after a
        // failure as well as after a success.
        yo->_catalogo->setProbando(false);
        if (error) {
            SnackBar::show(yo, QStringLiteral("Error al conectar con la impresora: ") + *error, SnackBar::Kind::error,
                           4000);
        } else {
            SnackBar::show(yo, QStringLiteral("Prueba de impresión enviada exitosamente."), SnackBar::Kind::success,
                           4000);
        }
    });
}

} // namespace korvel::ui
