/*
 * Links a web monitor in two steps: first a six-character code, typed or scanned, then the role of
 * the screen with its kitchen or theme. All choices gather in one Eleccion, and actualizar redraws
 * the sheet from it; an accepted code is what moves the sheet to the second step. The functions in
 * the monitor namespace use no widgets: they build the kitchen list and turn the choice into the
 * request. Linking assembles that request on the calling side, sends it through a background task
 * and returns to the sheet with a result, closing it shortly after a success.
 */
#include "app/presentation/screens/vinculaciones/vincular_monitor_sheet.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/platform/functions/functions_client.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/screens/vinculaciones/vinculacion_ui.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/haptics.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>
#include <stdexcept>

namespace korvel::ui {

using core::json::Json;
using namespace std::chrono_literals;
using theme::Rol;

namespace monitor {

// Keys carry their kind as a prefix, "estacion:" or "empleado:", which monitorId and solicitud
// later take apart. With an active station k1 and an inactive k2, a cook assigned to k1 is left
// out, while a cook assigned to k2, or to none, gets an entry of their own.
std::vector<OpcionCocina> opcionesCocina(const std::vector<domain::EstacionCocina>& cocinas,
                                         const std::vector<domain::Empleado>& empleados) {
    // The general entry always comes first and is the only one without a key, so the list is never
    // empty and row 0 stands for no particular kitchen.
    std::vector<OpcionCocina> out{{QStringLiteral("Todas las Cocinas (General / Empaque)"), std::nullopt}};
    QStringList activas;
    for (const auto& c : cocinas) {
        if (c.activa) {
            out.push_back({QStringLiteral("Cocina: ") + c.nombre, QStringLiteral("estacion:") + c.id});
            activas << c.id;
        }
    }
    for (const auto& e : empleados) {
        // Only cooks whose access is enabled are offered; other roles never reach the list.
        if (e.rol != domain::UserRole::cocinero || !e.estadoAcceso) {
            continue;
        }
        std::optional<QString> asignada;
        try {
            asignada = e.idCocinaAsignada();
        } catch (const std::exception&) {
            // A malformed assignment names no kitchen.
        }
        if (asignada && activas.contains(*asignada)) {
            continue; // already projected through its station
        }
        out.push_back({QStringLiteral("Cocinero: ") + e.nombre, QStringLiteral("empleado:") + e.id});
    }
    return out;
}

// "Cocina: Parrilla" gives "Parrilla". The pattern is anchored at the start and needs the colon,
// so "Todas las Cocinas (General / Empaque)" comes back unchanged, as does the same word later in
// a name.
QString nombreDeEtiqueta(const QString& etiqueta) {
    static const QRegularExpression prefijo(QStringLiteral("^(Cocina|Cocinero):\\s*"));
    QString nombre = etiqueta;
    return nombre.remove(prefijo);
}

// Derives the identifier from the choice alone, so equal choices give equal identifiers. In a
// kitchen choice, "estacion:k1" gives "estacion_k1", "empleado:e7" gives "cocina_e7" and no key
// gives plain "cocina". Any type other than "cocina", even an empty one, gives "clientes", so the
// type must be set beforehand.
QString monitorId(const Eleccion& e) {
    if (e.tipo != QStringLiteral("cocina")) {
        return QStringLiteral("clientes");
    }
    if (e.claveCocina && e.claveCocina->startsWith(QStringLiteral("estacion:"))) {
        // Both prefixes are nine characters long, colon included, which is why mid(9) leaves the
        // bare id in either case. A prefix of another length would need its own offset, here and
        // in solicitud.
        return QStringLiteral("estacion_") + e.claveCocina->mid(9);
    }
    if (e.claveCocina && e.claveCocina->startsWith(QStringLiteral("empleado:"))) {
        return QStringLiteral("cocina_") + e.claveCocina->mid(9);
    }
    return QStringLiteral("cocina");
}

// The fields up to the logo go out for both roles. After them a customer monitor adds only its
// theme, and a kitchen monitor adds an id and a name only when one kitchen was chosen; for all
// kitchens neither field is present.
Json solicitud(const Eleccion& e, const QString& idNegocio, const std::optional<domain::Negocio>& negocio) {
    Json s = Json::object();
    s["sessionId"] = e.codigo.toStdString();
    s["idNegocio"] = idNegocio.toStdString();
    s["monitorId"] = monitorId(e).toStdString();
    s["tipoMonitor"] = e.tipo.toStdString();
    s["nombreNegocio"] = negocio ? negocio->nombre.toStdString() : std::string("Mi Negocio");
    // Without a logo the key is still sent, with an explicit null.
    s["urlLogo"] = negocio && negocio->urlLogo ? Json(negocio->urlLogo->toStdString()) : Json(nullptr);
    if (e.tipo == QStringLiteral("clientes")) {
        s["tema"] = e.tema.toStdString();
    } else if (e.claveCocina && e.nombreCocina) {
        // The prefix decides the field names: "estacion:k1" fills idCocina and nombreCocina, and
        // any other key is taken as an employee and fills idEmpleadoCocina and
        // nombreEmpleadoCocina.
        const bool estacion = e.claveCocina->startsWith(QStringLiteral("estacion:"));
        const std::string id = e.claveCocina->mid(9).toStdString();
        s[estacion ? "idCocina" : "idEmpleadoCocina"] = id;
        s[estacion ? "nombreCocina" : "nombreEmpleadoCocina"] = e.nombreCocina->toStdString();
    }
    return s;
}

} // namespace monitor

namespace {

// The button has no text of its own; its content is two labels in a layout. A QPushButton computes
// its size hint from its own text and icon, not from such a layout, so the minimum height is what
// keeps room for the labels.
QPushButton* tarjetaRol(const QString& nombre, const QString& titulo, const QString& texto, QWidget* padre) {
    auto* b = new QPushButton(padre);
    b->setObjectName(nombre);
    b->setMinimumHeight(84);
    b->setCursor(Qt::PointingHandCursor);
    auto* col = new QVBoxLayout(b);
    col->setContentsMargins(12, 10, 12, 10);
    auto* t = new QLabel(titulo, b);
    t->setStyleSheet(theme::hoja("font-size: 14px; font-weight: 700; color: @textoPrincipal;"));
    // Without this attribute the labels would receive the mouse presses, and clicking on the text
    // would not press the button.
    t->setAttribute(Qt::WA_TransparentForMouseEvents);
    col->addWidget(t);
    auto* l = new QLabel(texto, b);
    l->setWordWrap(true);
    l->setStyleSheet(theme::hoja("font-size: 12px; color: @textoApagado;"));
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    col->addWidget(l);
    return b;
}

// Replaces the button's whole style sheet on each call, so no trace of the earlier state stays
// behind.
void resaltar(QPushButton* b, bool elegido) {
    b->setStyleSheet(elegido ? theme::hoja("QPushButton { background: @primarioFondo; border: 2px solid @primario; "
                                           "border-radius: 14px; text-align: left; }")
                             : theme::hoja("QPushButton { background: @superficie; border: 1px solid @borde; "
                                           "border-radius: 14px; text-align: left; }"));
}

QLabel* titulo(const QString& texto, QWidget* padre) {
    auto* l = new QLabel(texto, padre);
    l->setStyleSheet(theme::hoja("font-size: 13px; font-weight: 700; color: @textoMedio;"));
    return l;
}

} // namespace

VincularMonitorSheet* VincularMonitorSheet::show(QWidget* contexto, Servicios servicios) {
    auto* hoja = new VincularMonitorSheet(std::move(servicios));
    vinculacion::abrirHoja(contexto, hoja);
    return hoja;
}

// Builds both steps at once; afterwards only visibility, texts and the enabled state change. The
// service callbacks are not called here, except through the actualizar at the end.
VincularMonitorSheet::VincularMonitorSheet(Servicios servicios, QWidget* parent)
    : QWidget(parent), _s(std::move(servicios)) {
    setObjectName(QStringLiteral("VincularMonitorSheet"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(20, 4, 20, 20);
    col->setSpacing(12);
    auto* cabecera = new QHBoxLayout;
    auto* atras = new QToolButton(this);
    atras->setObjectName(QStringLiteral("volverMenu"));
    atras->setToolTip(QStringLiteral("Volver"));
    atras->setAutoRaise(true);
    atras->setMinimumSize(44, 44);
    atras->setIcon(core::MaterialIcon("arrow_back").icon(22, theme::color(Rol::textoSecundario)));
    connect(atras, &QToolButton::clicked, this, [this] {
        // The widget to reopen over is taken before the bottom sheet is finished, because it is
        // reached through that sheet's parent. Outside a bottom sheet the window itself serves.
        QPointer<QWidget> sobre = window();
        if (auto* hoja = BottomSheet::of(this)) {
            sobre = hoja->parentWidget();
            hoja->finish();
        }
        if (_s.volver && sobre) {
            // The menu opens on the next pass of the event loop, once this click handler has
            // returned. The callback is copied into the lambda, so it does not need this sheet any
            // more, and with `sobre` as the context the timer does not fire if that widget is
            // gone.
            QTimer::singleShot(0, sobre, [volver = _s.volver, sobre] { volver(sobre); });
        }
    });
    cabecera->addWidget(atras);
    cabecera->addWidget(vinculacion::cabecera("tv", QStringLiteral("Vincular Monitor Web"),
                                              QStringLiteral("Sincroniza una pantalla para KDS o clientes"), this),
                        1);
    col->addLayout(cabecera);

    // Index 0 is the code step and index 1 the role step; actualizar relies on this order.
    _pasos = new QStackedWidget(this);
    auto* paso1 = new QWidget(_pasos);
    auto* p1 = new QVBoxLayout(paso1);
    p1->setContentsMargins(0, 0, 0, 0);
    auto* escanear = vinculacion::botonAncho(QStringLiteral("Escanear Código QR"), "qr_code_scanner",
                                             QStringLiteral("escanearMonitor"), false, paso1);
    connect(escanear, &QPushButton::clicked, this, &VincularMonitorSheet::escanear);
    p1->addWidget(escanear);
    p1->addWidget(vinculacion::divisor(QStringLiteral("o ingresa el código"), paso1));
    _campo = vinculacion::campoCodigo(QStringLiteral("codigoMonitor"), paso1);
    p1->addWidget(_campo);
    auto* continuar = vinculacion::botonAncho(QStringLiteral("Continuar"), "arrow_forward",
                                              QStringLiteral("continuarMonitor"), true, paso1);
    connect(continuar, &QPushButton::clicked, this, [this] { prevalidar(_campo->text()); });
    connect(_campo, &QLineEdit::returnPressed, continuar, &QPushButton::click);
    p1->addWidget(continuar);
    _pasos->addWidget(paso1);

    auto* paso2 = new QWidget(_pasos);
    auto* p2 = new QVBoxLayout(paso2);
    p2->setContentsMargins(0, 0, 0, 0);
    p2->addWidget(titulo(QStringLiteral("Selecciona el rol de la pantalla:"), paso2));
    auto* roles = new QHBoxLayout;
    _rolCocina = tarjetaRol(QStringLiteral("rolCocina"), QStringLiteral("Cocina (KDS)"),
                            QStringLiteral("Muestra comandas preparadas y pendientes."), paso2);
    connect(_rolCocina, &QPushButton::clicked, this, [this] { elegirRol(QStringLiteral("cocina")); });
    roles->addWidget(_rolCocina);
    _rolClientes = tarjetaRol(QStringLiteral("rolClientes"), QStringLiteral("Clientes (Folios)"),
                              QStringLiteral("Muestra folios listos y en preparación."), paso2);
    connect(_rolClientes, &QPushButton::clicked, this, [this] { elegirRol(QStringLiteral("clientes")); });
    roles->addWidget(_rolClientes);
    p2->addLayout(roles);
    _panelCocina = new QWidget(paso2);
    auto* pc = new QVBoxLayout(_panelCocina);
    pc->setContentsMargins(0, 0, 0, 0);
    pc->addWidget(titulo(QStringLiteral("Cocina a proyectar en pantalla"), _panelCocina));
    _cocinas = new QComboBox(_panelCocina);
    _cocinas->setObjectName(QStringLiteral("selectorCocinaMonitor"));
    theme::aplicarEstilo(_cocinas, theme::Estilo::campo);
    // The activated signal comes only from a choice made by the user. actualizar empties and
    // refills this combo box, and with currentIndexChanged each refill would call elegirCocina and
    // overwrite the stored choice.
    connect(_cocinas, qOverload<int>(&QComboBox::activated), this, &VincularMonitorSheet::elegirCocina);
    pc->addWidget(_cocinas);
    p2->addWidget(_panelCocina);
    _panelTema = new QWidget(paso2);
    auto* pt = new QVBoxLayout(_panelTema);
    pt->setContentsMargins(0, 0, 0, 0);
    pt->addWidget(titulo(QStringLiteral("Tema del monitor de Clientes"), _panelTema));
    auto* temas = new QHBoxLayout;
    _temaOscuro = new QPushButton(QStringLiteral("Oscuro"), _panelTema);
    _temaOscuro->setObjectName(QStringLiteral("temaOscuro"));
    connect(_temaOscuro, &QPushButton::clicked, this, [this] { elegirTema(QStringLiteral("oscuro")); });
    temas->addWidget(_temaOscuro);
    _temaClaro = new QPushButton(QStringLiteral("Claro"), _panelTema);
    _temaClaro->setObjectName(QStringLiteral("temaClaro"));
    connect(_temaClaro, &QPushButton::clicked, this, [this] { elegirTema(QStringLiteral("claro")); });
    temas->addWidget(_temaClaro);
    temas->addStretch(1);
    pt->addLayout(temas);
    p2->addWidget(_panelTema);
    _vincular = vinculacion::botonAncho(QStringLiteral("Vincular Monitor de Cocina"), "link",
                                        QStringLiteral("vincularMonitor"), true, paso2);
    connect(_vincular, &QPushButton::clicked, this, &VincularMonitorSheet::vincular);
    p2->addWidget(_vincular);
    _pasos->addWidget(paso2);
    col->addWidget(_pasos);

    _error = vinculacion::cajaError(QStringLiteral("errorMonitor"), this);
    col->addWidget(_error);
    _exito = vinculacion::cajaExito(QStringLiteral("exitoMonitor"), this);
    col->addWidget(_exito);
    col->addStretch(1);
    // Must follow the creation of both steps, since actualizar touches the widgets of each one,
    // whichever is showing.
    actualizar();
    BottomSheet::followHeightOf(this);
}

// White space inside the code goes too, so "123 456" is accepted as 123456. A text of any other
// length only shows the error and leaves the stored code as it was.
void VincularMonitorSheet::prevalidar(const QString& texto) {
    const QString codigo = vinculacion::sinEspacios(texto);
    if (codigo.size() != 6) {
        vinculacion::mostrar(_error, vinculacion::kErrorLongitud);
        return;
    }
    // Storing the code is itself the move to the second step, because codigoAceptado only tests
    // that it is not empty. The code is not checked with the server here; that happens when
    // linking.
    _eleccion.codigo = codigo;
    vinculacion::mostrar(_error, {});
    actualizar();
}

void VincularMonitorSheet::escanear() {
    // A reader supplied in the services takes precedence; otherwise the shared QR scanner is used.
    const std::function<std::optional<QString>(QWidget*)> leer =
        _s.escaner ? _s.escaner : std::function<std::optional<QString>(QWidget*)>(vinculacion::escanerQr);
    // Readings of another length are not linking codes: the camera goes on.
    for (;;) {
        const auto leido = leer(this);
        // No reading is the way out of the loop: the cursor goes to the field so the code can be
        // typed.
        if (!leido) {
            _campo->setFocus();
            return;
        }
        if (leido->size() == 6) {
            _campo->setText(*leido);
            prevalidar(*leido);
            return;
        }
    }
}

// A change of role drops the kitchen, so going from kitchen to customers and back starts again at
// the general entry. The theme is kept. While a request is in flight the choice is frozen.
void VincularMonitorSheet::elegirRol(const QString& tipo) {
    if (_ocupado) {
        return;
    }
    _eleccion.tipo = tipo;
    _eleccion.claveCocina.reset();
    _eleccion.nombreCocina.reset();
    actualizar();
}

void VincularMonitorSheet::elegirTema(const QString& tema) {
    if (_ocupado) {
        return;
    }
    _eleccion.tema = tema;
    actualizar();
}

// `indice` is a row of the combo box and also a position in _opciones, since actualizar fills both
// in the same order. The bounds check covers the -1 that Qt uses for no row.
void VincularMonitorSheet::elegirCocina(int indice) {
    if (_ocupado || indice < 0 || indice >= static_cast<int>(_opciones.size())) {
        return;
    }
    const auto& o = _opciones[static_cast<std::size_t>(indice)];
    _eleccion.claveCocina = o.clave;
    // Key and name are set or cleared together, because solicitud needs both before it names a
    // kitchen. Choosing "Cocina: Parrilla" stores the name "Parrilla"; choosing the first row
    // clears the two.
    _eleccion.nombreCocina = o.clave ? std::optional(monitor::nombreDeEtiqueta(o.etiqueta)) : std::nullopt;
}

// Redraws everything from _eleccion and _ocupado, so each method that changes one of them calls
// this afterwards. elegirCocina is the exception, as the combo box already shows the row just
// picked.
void VincularMonitorSheet::actualizar() {
    _pasos->setCurrentIndex(codigoAceptado() ? 1 : 0);
    const bool cocina = _eleccion.tipo == QStringLiteral("cocina");
    const bool clientes = _eleccion.tipo == QStringLiteral("clientes");
    resaltar(_rolCocina, cocina);
    resaltar(_rolClientes, clientes);
    _panelCocina->setVisible(cocina);
    _panelTema->setVisible(clientes);
    if (cocina) {
        // The list is rebuilt on each refresh of a kitchen choice, so it follows the current
        // stations and employees. An absent callback counts as an empty list and leaves the
        // general entry alone.
        _opciones = monitor::opcionesCocina(_s.cocinas ? _s.cocinas() : std::vector<domain::EstacionCocina>(),
                                            _s.empleados ? _s.empleados() : std::vector<domain::Empleado>());
        _cocinas->clear();
        int elegido = 0;
        for (int i = 0; i < static_cast<int>(_opciones.size()); ++i) {
            _cocinas->addItem(_opciones[static_cast<std::size_t>(i)].etiqueta);
            // The row is found again by key, since positions can shift between two rebuilds. With
            // no kitchen chosen, both optionals are empty and compare equal, which selects row 0.
            if (_opciones[static_cast<std::size_t>(i)].clave == _eleccion.claveCocina) {
                elegido = i;
            }
        }
        _cocinas->setCurrentIndex(elegido);
    }
    theme::aplicarEstilo(_temaOscuro, _eleccion.tema == QStringLiteral("oscuro") ? theme::Estilo::chipSeleccionado
                                                                                 : theme::Estilo::chip);
    theme::aplicarEstilo(_temaClaro, _eleccion.tema == QStringLiteral("claro") ? theme::Estilo::chipSeleccionado
                                                                               : theme::Estilo::chip);
    // Until a role is chosen both flags are false, so the two panels and this button stay hidden
    // and there is nothing to send.
    _vincular->setVisible(cocina || clientes);
    _vincular->setText(cocina ? QStringLiteral("Vincular Monitor de Cocina")
                              : QStringLiteral("Vincular Monitor de Clientes"));
    for (QWidget* w :
         std::initializer_list<QWidget*>{_rolCocina, _rolClientes, _cocinas, _temaOscuro, _temaClaro, _vincular}) {
        w->setEnabled(!_ocupado);
    }
    // The step takes the height of what it shows now, not of the taller step.
    _pasos->currentWidget()->layout()->activate();
    _pasos->setFixedHeight(_pasos->currentWidget()->sizeHint().height());
}

// Needs an accepted code and a role, and does nothing during a previous request. The kitchen may
// be left unset, which means all of them.
void VincularMonitorSheet::vincular() {
    if (!codigoAceptado() || _ocupado || _eleccion.tipo.isEmpty()) {
        return;
    }
    // Set before actualizar, which reads it to disable the role, kitchen, theme and link controls
    // until the result arrives.
    _ocupado = true;
    vinculacion::mostrar(_error, {});
    actualizar();
    const auto negocioPerfil = _s.idNegocioPerfil ? _s.idNegocioPerfil() : std::nullopt;
    // The request is built here, before the task starts, so the callbacks and _eleccion are not
    // touched from the background. Without a business in the profile it stays a null Json, which
    // the task recognises.
    const Json solicitud = negocioPerfil
                               ? monitor::solicitud(_eleccion, *negocioPerfil, _s.negocio ? _s.negocio() : std::nullopt)
                               : Json();
    // Copied out of the services so that the task captures this handle and the request, and
    // nothing of the sheet.
    auto funciones = _s.vinculacion.funciones;
    QPointer<VincularMonitorSheet> yo(this);
    enSegundoPlano(
        this,
        [funciones, solicitud] {
            // The missing business and the missing functions client are raised inside the task, so
            // they are reported along the same path as a failed call. The business is checked
            // first.
            if (solicitud.is_null()) {
                throw std::runtime_error("Exception: No se encontró perfil o negocio activo.");
            }
            if (!funciones) {
                throw std::runtime_error("Las funciones en la nube no están configuradas en este equipo.");
            }
            funciones->call("cf23VincularMonitor", solicitud, 20s);
        },
        [yo](const Resultado<std::monostate>& r) {
            // Cleared before actualizar so that the controls come back enabled. After an error the
            // code, role and kitchen are still in _eleccion, and linking can be tried again
            // without entering them anew.
            yo->_ocupado = false;
            yo->actualizar();
            if (!r.ok()) {
                vinculacion::mostrar(yo->_error, QStringLiteral("Error de vinculación: ") + r.error);
                return;
            }
            Haptics::medium();
            vinculacion::mostrar(yo->_exito, QStringLiteral("¡Monitor vinculado con éxito!"));
            // The success message stays for one second before the sheet closes. The sheet is the
            // timer's context, so if it has been destroyed by then the lambda does not run;
            // outside a bottom sheet there is nothing to finish.
            QTimer::singleShot(1000, yo.data(), [yo] {
                if (auto* hoja = BottomSheet::of(yo)) {
                    hoja->finish();
                }
            });
        });
}

} // namespace korvel::ui
