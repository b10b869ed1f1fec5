/*
 * Builds and runs a registration form that sends a business request in one of three modes, with
 * the mode choosing the texts, the phone rules and the call made on submit. The constructor lays
 * out the widgets first, then listens to the profile and loads the categories into them. A GPS fix
 * and the map pin screen both end in fijarUbicacion, which sets the point, address and notice that
 * enviar later depends on. Submitting checks the fields, takes a snapshot of them, works in the
 * background and then closes, moves on to another screen or restores the button. Callbacks that
 * may outlive the form hold a QPointer to it and test it before use.
 */
#include "app/presentation/screens/auth/solicitud_registro_screen.h"

#include "app/core/theme/brand_logo.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/screens/auth/mapa_ajustar_pin_screen.h"
#include "app/presentation/screens/auth/solicitud_pendiente_screen.h"
#include "app/presentation/widgets/capitalizar_palabras.h"
#include "app/presentation/widgets/map/map_view.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFutureWatcher>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>

#include <algorithm>

namespace korvel::ui {

using data::RegistroNegocioRemoteDataSource;
using theme::Rol;
using Modo = SolicitudRegistroScreen::Modo;

namespace {

// All members are strings and textosDe fills them by position, so swapping two here still compiles
// but puts the wrong text on screen. Keep this order and the three initializer lists in step.
struct Textos {
    QString barra, encabezado, subtitulo, etiquetaNombre, pistaNombre, boton, enlace;
};

// Gives the wording for one mode. The owner case breaks out of the switch to the final return, so
// there is a result on every path.
Textos textosDe(Modo modo) {
    switch (modo) {
    case Modo::sucursal:
        return {QStringLiteral("Registrar Sucursal"),
                QStringLiteral("Registra tu Sucursal"),
                QStringLiteral("Completa los datos de tu nueva sucursal física. El Superadmin la validará para que "
                               "puedas administrarla."),
                QStringLiteral("NOMBRE DE LA SUCURSAL"),
                QStringLiteral("Ej. Taquería El Paisa - Centro"),
                QStringLiteral("Enviar Solicitud de Sucursal"),
                QStringLiteral("Cancelar y regresar al POS")};
    case Modo::directo:
        return {QStringLiteral("Crear Nuevo Negocio"),
                QStringLiteral("Alta Directa de Negocio"),
                QStringLiteral("Crea el negocio directamente para tu cliente sin confirmación SMS. Quedará activo de "
                               "inmediato para preconfigurarlo."),
                QStringLiteral("NOMBRE DEL NEGOCIO"),
                QStringLiteral("Ej. Taquería El Paisa"),
                QStringLiteral("Crear Negocio Directo"),
                QStringLiteral("Cancelar y regresar al POS")};
    case Modo::propietario:
        break;
    }
    return {QStringLiteral("Solicitar Acceso"),
            QStringLiteral("Registra tu Negocio"),
            QStringLiteral("Completa los datos básicos de tu negocio para solicitar acceso a Korvel Quillmar."),
            QStringLiteral("NOMBRE DEL NEGOCIO"),
            QStringLiteral("Ej. Taquería El Paisa"),
            QStringLiteral("Enviar Solicitud"),
            QStringLiteral("Usar otra cuenta")};
}

QLabel* etiqueta(const QString& texto) {
    auto* l = new QLabel(texto);
    l->setStyleSheet(theme::hoja("color: @textoSecundario; font-size: 12px; font-weight: 700; letter-spacing: 0.5px;"));
    return l;
}

// Made hidden and empty; mostrarError shows it once there is something to say. The object name
// lets the label be found from outside.
QLabel* errorCampo(const QString& nombre) {
    auto* l = new QLabel;
    l->setObjectName(nombre);
    l->setStyleSheet(theme::hoja("color: @peligro; font-size: 12px;"));
    l->hide();
    return l;
}

// The text alone drives visibility: an empty string hides the label, which is how validar clears
// an error from an earlier attempt.
void mostrarError(QLabel* l, const QString& texto) {
    l->setText(texto);
    l->setVisible(!texto.isEmpty());
}

// The rule is bound to the object name, for example "#tarjetaDatos { ... }", so the border and
// rounded corners stay on the card and don't spread to the labels and fields inside it. Each card
// therefore needs its own name.
QWidget* tarjeta(const QString& nombre) {
    auto* t = new QWidget;
    t->setObjectName(nombre);
    t->setAttribute(Qt::WA_StyledBackground, true);
    t->setStyleSheet(QStringLiteral("#%1 { %2 }")
                         .arg(nombre, theme::hoja("background: @superficie; border: 1px solid @borde; border-radius: "
                                                  "20px;")));
    return t;
}

} // namespace

// The order matters: construir creates the phone field that the profile handler writes to and the
// category stack that cargarTipos switches, so it must run before both.
SolicitudRegistroScreen::SolicitudRegistroScreen(RegistroServicios servicios, Modo modo, QWidget* parent)
    : QWidget(parent), _servicios(std::move(servicios)), _modo(modo) {
    setObjectName(QStringLiteral("SolicitudRegistroScreen"));
    // A QWidget subclass doesn't paint a style sheet background by itself; this attribute makes it
    // do so.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(theme::hoja("#SolicitudRegistroScreen { background: @superficieTenue; }"));
    construir();
    if (_servicios.aviso.perfil) {
        // The verified phone may arrive with the profile.
        connect(_servicios.aviso.perfil.get(), &ProfileProvider::changed, this, [this] {
            // Runs on each profile change. An empty answer leaves what the user has typed alone; a
            // phone that is found replaces the text and locks the field.
            const QString verificado = telefonoVerificado();
            if (!verificado.isEmpty() && _telefono->isEnabled()) {
                _telefono->setText(verificado);
                _telefono->setReadOnly(true);
            }
        });
    }
    cargarTipos();
}

// The account's own phone wins and the profile's is the fallback: with an empty telefonoCuenta and
// a profile phone of 5512345678, the result is 5512345678. Direct creation gets an empty string
// because the form then asks for the owner's phone, not that of the signed-in account. An empty
// result means the user must type one, and validar then checks its length.
QString SolicitudRegistroScreen::telefonoVerificado() const {
    if (_modo == Modo::directo) {
        return {};
    }
    const data::CuentaSolicitante cuenta = _servicios.cuenta ? _servicios.cuenta() : data::CuentaSolicitante{};
    if (!cuenta.telefonoCuenta.isEmpty()) {
        return cuenta.telefonoCuenta;
    }
    if (_servicios.aviso.perfil && _servicios.aviso.perfil->profile() && _servicios.aviso.perfil->profile()->telefono) {
        return *_servicios.aviso.perfil->profile()->telefono;
    }
    return {};
}

// Widgets are created without a parent and receive one when their layout takes them in, which also
// settles who deletes them. The phone and pin states are read while building, so the services and
// the initial coordinates must already be set.
void SolicitudRegistroScreen::construir() {
    const Textos t = textosDe(_modo);
    auto* externo = new QVBoxLayout(this);
    externo->setContentsMargins(0, 0, 0, 0);
    // The owner's form gets a plain title label instead of the page header, since its way out is
    // the link at the bottom, which signs out.
    if (_modo != Modo::propietario) {
        externo->addWidget(new PageHeader(t.barra));
    } else {
        auto* barra = new QLabel(t.barra);
        barra->setObjectName(QStringLiteral("tituloBarra"));
        barra->setContentsMargins(20, 14, 20, 14);
        barra->setStyleSheet(theme::hoja("color: @tinta; font-size: 17px; font-weight: 700; background: @superficie;"));
        externo->addWidget(barra);
    }
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("desplazamientoRegistro"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* lienzo = new QWidget;
    lienzo->setObjectName(QStringLiteral("lienzoRegistro"));
    lienzo->setStyleSheet(theme::hoja("#lienzoRegistro { background: @superficieTenue; }"));
    scroll->setWidget(lienzo);
    externo->addWidget(scroll, 1);
    auto* centro = new QVBoxLayout(lienzo);
    _centro = centro;
    centro->setContentsMargins(20, 20, 20, 24);
    centro->setSpacing(14);

    auto* logo = new QLabel;
    logo->setPixmap(core::logoPlataforma(64, devicePixelRatioF()));
    logo->setAlignment(Qt::AlignCenter);
    centro->addWidget(logo);
    auto* encabezado = new QLabel(t.encabezado);
    encabezado->setObjectName(QStringLiteral("encabezado"));
    encabezado->setAlignment(Qt::AlignCenter);
    encabezado->setStyleSheet(theme::hoja("color: @tinta; font-size: 24px; font-weight: 800;"));
    centro->addWidget(encabezado);
    auto* subtitulo = new QLabel(t.subtitulo);
    subtitulo->setAlignment(Qt::AlignCenter);
    subtitulo->setWordWrap(true);
    subtitulo->setStyleSheet(theme::hoja("color: @textoSecundario; font-size: 14px;"));
    centro->addWidget(subtitulo);

    auto* contenedor = new QWidget;
    contenedor->setMaximumWidth(960);
    // Starts stacked; acomodar changes the direction later without rebuilding the cards. Both are
    // added with stretch 1, so side by side they share the width evenly.
    _secciones = new QBoxLayout(QBoxLayout::TopToBottom, contenedor);
    _secciones->setContentsMargins(0, 0, 0, 0);
    _secciones->setSpacing(16);
    // Not aligned: the cards take the width the side margins leave (at most 960, see acomodar), so their height
    // follows their wrapped texts at that width.
    centro->addWidget(contenedor);

    // Basic data: phone, name, kind.
    _tarjetaDatos = tarjeta(QStringLiteral("tarjetaDatos"));
    auto* datos = new QVBoxLayout(_tarjetaDatos);
    datos->setContentsMargins(20, 20, 20, 20);
    datos->setSpacing(8);
    const QString verificado = telefonoVerificado();
    datos->addWidget(etiqueta(_modo == Modo::directo ? QStringLiteral("TELÉFONO DEL DUEÑO / NEGOCIO (10 DÍGITOS)")
                              : verificado.isEmpty() ? QStringLiteral("TELÉFONO DE CONTACTO")
                                                     : QStringLiteral("TELÉFONO DE CONTACTO (VERIFICADO)")));
    _telefono = new QLineEdit;
    _telefono->setObjectName(QStringLiteral("campoTelefono"));
    _telefono->setMinimumHeight(44);
    _telefono->setPlaceholderText(QStringLiteral("Ej. 5512345678"));
    _telefono->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    // Read-only rather than disabled: the number stays visible and enviar reads it from this field
    // just like a typed one.
    if (!verificado.isEmpty()) {
        _telefono->setText(verificado);
        _telefono->setReadOnly(true);
        _telefono->addAction(core::MaterialIcon("verified").icon(18, theme::color(Rol::exito)),
                             QLineEdit::TrailingPosition);
    }
    datos->addWidget(_telefono);
    _errorTelefono = errorCampo(QStringLiteral("errorTelefono"));
    datos->addWidget(_errorTelefono);
    datos->addSpacing(6);
    datos->addWidget(etiqueta(t.etiquetaNombre));
    _nombre = new QLineEdit;
    _nombre->setObjectName(QStringLiteral("campoNombre"));
    _nombre->setMinimumHeight(44);
    _nombre->setPlaceholderText(t.pistaNombre);
    capitalizarPalabras(_nombre);
    datos->addWidget(_nombre);
    _errorNombre = errorCampo(QStringLiteral("errorNombre"));
    datos->addWidget(_errorNombre);
    datos->addSpacing(6);
    datos->addWidget(etiqueta(QStringLiteral("GIRO O CATEGORÍA DEL NEGOCIO")));
    // The page order is relied on by cargarTipos: page 0 is the progress bar, page 1 the combo
    // box.
    _tipoPila = new QStackedWidget;
    auto* cargandoTipos = new QProgressBar;
    // An equal minimum and maximum turns the bar into a busy indicator, as the load reports no
    // progress.
    cargandoTipos->setRange(0, 0);
    cargandoTipos->setTextVisible(false);
    cargandoTipos->setMaximumHeight(6);
    _tipoPila->addWidget(cargandoTipos);
    _tipo = new QComboBox;
    _tipo->setObjectName(QStringLiteral("campoTipo"));
    _tipo->setMinimumHeight(44);
    _tipo->setPlaceholderText(QStringLiteral("Selecciona una categoría"));
    _tipo->setStyleSheet(
        theme::hoja("QComboBox { background: @superficie; border: 1px solid @lineaFina; border-radius: "
                    "16px; padding: 8px 12px; color: @textoPrincipal; }"
                    "QComboBox:focus { border: 2px solid @primario; }"
                    "QComboBox::drop-down { border: none; width: 32px; }"
                    "QComboBox QAbstractItemView { background: @superficie; border: 1px solid @borde; "
                    "selection-background-color: @primarioFondo; selection-color: @textoPrincipal; }"));
    _tipoPila->addWidget(_tipo);
    // One fixed height for both pages, so the card doesn't jump when the bar gives way to the
    // combo box.
    _tipoPila->setFixedHeight(48);
    datos->addWidget(_tipoPila);
    _errorTipo = errorCampo(QStringLiteral("errorTipo"));
    datos->addWidget(_errorTipo);
    datos->addStretch();
    _secciones->addWidget(_tarjetaDatos, 1);

    // Location and address.
    _tarjetaUbicacion = tarjeta(QStringLiteral("tarjetaUbicacion"));
    auto* ubic = new QVBoxLayout(_tarjetaUbicacion);
    ubic->setContentsMargins(20, 20, 20, 20);
    ubic->setSpacing(10);
    ubic->addWidget(etiqueta(QStringLiteral("UBICACIÓN Y DIRECCIÓN (OBLIGATORIO)")));
    auto* nota = new QLabel(QStringLiteral("Para garantizar entregas y pedidos precisos, la dirección se extrae "
                                           "automáticamente fijando el pin en el mapa o mediante GPS."));
    nota->setWordWrap(true);
    nota->setStyleSheet(theme::hoja("color: @textoSecundario; font-size: 13px;"));
    ubic->addWidget(nota);
    _gps = new QPushButton(QStringLiteral("Usar ubicación GPS actual"));
    _gps->setObjectName(QStringLiteral("usarGps"));
    _gps->setMinimumHeight(46);
    _gps->setCursor(Qt::PointingHandCursor);
    _gps->setIcon(core::MaterialIcon("gps_fixed").icon(18, theme::color(Rol::primario)));
    theme::aplicarEstilo(_gps, theme::Estilo::botonSecundario);
    connect(_gps, &QPushButton::clicked, this, &SolicitudRegistroScreen::usarGps);
    ubic->addWidget(_gps);
    // The preview doesn't pan or zoom; a tap on it opens the full pin screen instead.
    _vista = new MapView;
    _vista->setObjectName(QStringLiteral("vistaPreviaMapa"));
    _vista->setInteractivo(false);
    _vista->setFixedHeight(140);
    _vista->setCursor(Qt::PointingHandCursor);
    _vista->setTileSource(_servicios.mapa.tiles);
    // On first display this is the default start point, not a choice by the user. The marker is
    // drawn there, but _ubicacionFijada stays false, so the form can't be sent with it.
    _vista->setCamara(_ubicacion, 15);
    _vista->setMarcador(_ubicacion);
    _vista->setToolTip(QStringLiteral("Tocar para ajustar pin"));
    connect(_vista, &MapView::tocado, this, &SolicitudRegistroScreen::abrirMapa);
    auto* pista = new QLabel(QStringLiteral("Tocar para ajustar pin"), _vista);
    pista->setObjectName(QStringLiteral("pistaMapa"));
    // The hint lies over the map; letting mouse events through means a tap on the hint opens the
    // pin screen too.
    pista->setAttribute(Qt::WA_TransparentForMouseEvents);
    pista->setStyleSheet(theme::hoja("background: @tinta(180); color: @textoInverso; border-radius: 10px; padding: 4px "
                                     "10px; font-size: 12px; font-weight: 600;"));
    pista->adjustSize();
    pista->move(10, 10);
    ubic->addWidget(_vista);
    _asignada = new QWidget;
    _asignada->setObjectName(QStringLiteral("direccionAsignada"));
    _asignada->setAttribute(Qt::WA_StyledBackground, true);
    _asignada->setStyleSheet(theme::hoja(
        "#direccionAsignada { background: @exitoFondo; border: 1px solid @exitoBorde; border-radius: 12px; }"));
    auto* capaAsignada = new QVBoxLayout(_asignada);
    capaAsignada->setContentsMargins(14, 10, 14, 10);
    auto* filaAsignada = new QHBoxLayout;
    auto* tituloAsignada = new QLabel(QStringLiteral("DIRECCIÓN ASIGNADA"));
    tituloAsignada->setStyleSheet(theme::hoja("color: @exitoTexto; font-size: 12px; font-weight: 800;"));
    filaAsignada->addWidget(tituloAsignada);
    filaAsignada->addStretch();
    auto* confirmada = new QLabel(QStringLiteral("Confirmada"));
    confirmada->setStyleSheet(theme::hoja("color: @exitoFuerte; font-size: 12px; font-weight: 700;"));
    filaAsignada->addWidget(confirmada);
    capaAsignada->addLayout(filaAsignada);
    _textoAsignada = new QLabel;
    _textoAsignada->setObjectName(QStringLiteral("textoDireccion"));
    _textoAsignada->setWordWrap(true);
    _textoAsignada->setStyleSheet(theme::hoja("color: @textoPrincipal; font-size: 14px;"));
    capaAsignada->addWidget(_textoAsignada);
    ubic->addWidget(_asignada);
    _aviso = new QLabel(QStringLiteral("Obligatorio: Presiona \"Usar ubicación GPS actual\" o toca el mapa para fijar "
                                       "la dirección de tu negocio."));
    _aviso->setObjectName(QStringLiteral("avisoUbicacion"));
    _aviso->setWordWrap(true);
    theme::aplicarEstilo(_aviso, theme::Estilo::avisoAdvertencia);
    ubic->addWidget(_aviso);
    _enviar = new QPushButton(t.boton);
    _enviar->setObjectName(QStringLiteral("enviarSolicitud"));
    _enviar->setMinimumHeight(52);
    _enviar->setCursor(Qt::PointingHandCursor);
    theme::aplicarEstilo(_enviar, theme::Estilo::botonPrimario);
    connect(_enviar, &QPushButton::clicked, this, &SolicitudRegistroScreen::enviar);
    ubic->addWidget(_enviar);
    _secciones->addWidget(_tarjetaUbicacion, 1);

    auto* enlace = new QPushButton(t.enlace);
    enlace->setObjectName(QStringLiteral("enlaceInferior"));
    enlace->setCursor(Qt::PointingHandCursor);
    theme::aplicarEstilo(enlace, theme::Estilo::botonDiscreto);
    // An owner has no earlier page to return to, so the link signs the session out; the other two
    // modes just close the form.
    connect(enlace, &QPushButton::clicked, this, [this] {
        if (_modo == Modo::propietario) {
            if (_servicios.aviso.cerrarSesion) {
                _servicios.aviso.cerrarSesion();
            }
        } else {
            cerrarPantalla();
        }
    });
    centro->addWidget(enlace, 0, Qt::AlignHCenter);
    centro->addStretch();
    // Must come after the address box, its text and the notice exist, since it touches all three.
    // With nothing fixed yet it leaves the notice showing.
    actualizarUbicacion();
}

// Shows the busy bar until the answer arrives, then the combo box whether or not the load worked.
// Without a data source it goes straight to an empty combo box. An empty one has index -1, so
// validar refuses the form.
void SolicitudRegistroScreen::cargarTipos() {
    _tipoPila->setCurrentIndex(0);
    if (!_servicios.registro) {
        _tipoPila->setCurrentIndex(1);
        return;
    }
    // The lambda holds its own shared pointer, so the data source stays alive for the background
    // work even if this screen goes away first.
    auto registro = _servicios.registro;
    enSegundoPlano(
        this, [registro] { return registro->tiposNegocio(); },
        [this](const Resultado<std::vector<data::TipoNegocio>>& r) {
            if (r.ok()) {
                for (const auto& tipo : *r.valor) {
                    _tipo->addItem(tipo.nombre, tipo.id);
                }
                // QComboBox selects the first item by itself when items are added to an empty box.
                // Going back to -1 shows the placeholder and makes the user choose, which validar
                // tests for.
                _tipo->setCurrentIndex(-1);
            } else {
                qInfo().noquote() << "Error cargando categorias:" << r.error;
            }
            _tipoPila->setCurrentIndex(1);
        });
}

// The common end of the GPS and map paths. Having a point and having an address are separate
// facts: a first fix at some point with an empty address sets _ubicacionFijada but leaves
// _direccion empty, so the notice stays and enviar still refuses. An empty address doesn't
// overwrite one already held.
void SolicitudRegistroScreen::fijarUbicacion(core::Coordenadas punto, const QString& direccion) {
    _ubicacion = punto;
    _ubicacionFijada = true;
    if (!direccion.isEmpty()) {
        _direccion = direccion;
    }
    _vista->animarA(punto, 17, 300);
    _vista->setMarcador(punto);
    actualizarUbicacion();
}

// The confirmed box and the notice are opposites: exactly one is meant to show. The box needs both
// a fixed point and an address.
void SolicitudRegistroScreen::actualizarUbicacion() {
    const bool lista = _ubicacionFijada && !_direccion.isEmpty();
    _asignada->setVisible(lista);
    _aviso->setVisible(!lista);
    _textoAsignada->setText(_direccion);
}

void SolicitudRegistroScreen::acomodar() {
    // From 750 wide the two cards stand side by side.
    _secciones->setDirection(width() >= 750 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Centres the content at 960 wide at most, with 20 as the smallest margin. At 1200 wide, (1200
    // - 960) / 2 gives 120 on each side; at 800 the result is -80, so 20 is used.
    const int margen = std::max(20, (width() - 960) / 2);
    _centro->setContentsMargins(margen, 20, margen, 24);
}

// The layout depends on the real width, so it is worked out again on every resize, not once at
// construction.
void SolicitudRegistroScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    acomodar();
}

// Checks all three fields without stopping at the first failure, so the user sees every error at
// once and corrected fields lose theirs. The location is checked apart, in enviar.
bool SolicitudRegistroScreen::validar() {
    bool valido = true;
    // A phone held by the account skips the length test. A typed one is counted after trimming: "
    // 551234567 " leaves 9 characters and is refused, 5512345678 has 10 and passes.
    if (telefonoVerificado().isEmpty() && _telefono->text().trimmed().size() < 10) {
        mostrarError(_errorTelefono, QStringLiteral("Ingresa un teléfono válido (10 dígitos)"));
        valido = false;
    } else {
        mostrarError(_errorTelefono, {});
    }
    if (_nombre->text().isEmpty()) {
        mostrarError(_errorNombre, QStringLiteral("Requerido"));
        valido = false;
    } else {
        mostrarError(_errorNombre, {});
    }
    if (_tipo->currentIndex() < 0) {
        mostrarError(_errorTipo, QStringLiteral("Por favor selecciona una categoría"));
        valido = false;
    } else {
        mostrarError(_errorTipo, {});
    }
    return valido;
}

// The exit for failures once sending has begun: it tells the user and unlocks the form, keeping
// what was entered for another try.
void SolicitudRegistroScreen::fallar(const QString& error) {
    SnackBar::show(this, QStringLiteral("Error al enviar solicitud: ") + error, SnackBar::Kind::error);
    terminarEnvio();
}

// Undoes the busy state set in enviar. The caption is looked up again by mode because
// "Enviando..." has replaced it.
void SolicitudRegistroScreen::terminarEnvio() {
    _enviando = false;
    _enviar->setEnabled(true);
    _enviar->setText(textosDe(_modo).boton);
}

void SolicitudRegistroScreen::enviar() {
    if (_enviando || !validar()) {
        return;
    }
    // Tested before the busy state is set, so this return has nothing to undo. Any later early
    // return must go through fallar or terminarEnvio, or the button stays disabled.
    if (!_ubicacionFijada || _direccion.trimmed().isEmpty()) {
        SnackBar::show(
            this, QStringLiteral("Es obligatorio fijar la ubicación en el mapa o usar GPS para registrar tu negocio."),
            SnackBar::Kind::error);
        return;
    }
    // Blocks a second submit while this one runs; the test at the top of the method reads it.
    _enviando = true;
    _enviar->setEnabled(false);
    _enviar->setText(QStringLiteral("Enviando..."));
    if (!_servicios.hayAppFirebase) {
        fallar(QStringLiteral("El registro no está disponible en esta plataforma."));
        return;
    }
    const data::CuentaSolicitante cuenta = _servicios.cuenta ? _servicios.cuenta() : data::CuentaSolicitante{};
    if (cuenta.uid.isEmpty()) {
        fallar(QStringLiteral("Usuario no autenticado."));
        return;
    }
    // A snapshot taken on the interface thread: the background lambdas capture it by value and
    // don't touch the widgets, and edits made while sending don't change the request. The category
    // travels as the id that cargarTipos stored as item data, not as its visible name.
    data::SolicitudNegocio solicitud{_nombre->text(),    _direccion,
                                     _telefono->text(),  _tipo->currentData().toString(),
                                     _ubicacion.latitud, _ubicacion.longitud};
    auto registro = _servicios.registro;
    if (_modo == Modo::directo) {
        enSegundoPlano(
            this, [registro, solicitud] { return registro->crearNegocioDirecto(solicitud); },
            [this, nombre = solicitud.nombre.trimmed()](const Resultado<std::optional<QString>>& r) {
                if (!r.ok()) {
                    fallar(r.error);
                    return;
                }
                // Success and an id are separate: the call can succeed with no id. The switch to
                // the new business is then skipped, but the form still closes and reports success.
                const std::optional<QString> id = *r.valor;
                QPointer<SolicitudRegistroScreen> vivo(this);
                auto alCargar = [vivo, id, nombre] {
                    if (vivo.isNull()) {
                        return;
                    }
                    // Taken before the form closes, so the message is shown on the window and not
                    // on a page that has just been popped.
                    QWidget* ventana = vivo->window();
                    if (id && vivo->_servicios.cambiarSucursal) {
                        vivo->_servicios.cambiarSucursal(ventana, *id);
                    }
                    vivo->cerrarPantalla();
                    SnackBar::show(ventana,
                                   QStringLiteral("Negocio \"%1\" creado y activado exitosamente.").arg(nombre),
                                   SnackBar::Kind::success, 5000);
                };
                // With a profile, the branch list is reloaded first and the switch waits for it to
                // finish; without one there is nothing to wait for.
                if (!_servicios.aviso.perfil) {
                    alCargar();
                    return;
                }
                auto* vigia = new QFutureWatcher<void>(this);
                // Connected before setFuture, so a future that has already finished is not missed.
                // The watcher is a child of the screen and deletes itself later, because it is
                // still emitting its signal at this point.
                connect(vigia, &QFutureWatcher<void>::finished, this, [vigia, alCargar] {
                    vigia->deleteLater();
                    alCargar();
                });
                vigia->setFuture(_servicios.aviso.perfil->cargarSucursales());
            });
        return;
    }
    if (_modo == Modo::sucursal) {
        enSegundoPlano(
            this, [registro, solicitud, cuenta] { return registro->solicitarSucursal(solicitud, cuenta); },
            [this](const Resultado<QString>& r) {
                if (!r.ok()) {
                    fallar(r.error);
                    return;
                }
                PageStack* stack = PageStack::of(this);
                // If another page now lies on top, or there is no stack, popping would remove the
                // wrong page or fail, so the form is only unlocked.
                if (stack == nullptr || stack->top() != this) {
                    terminarEnvio();
                    return;
                }
                // The form gives way to the pending notice.
                auto aviso = _servicios.aviso;
                // The notice's services were copied beforehand and the builder captures that copy,
                // so creating the new page reads nothing from the popped form.
                stack->pop();
                stack->push([aviso] { return new SolicitudPendienteScreen(aviso, true); });
            });
        return;
    }
    enSegundoPlano(
        this, [registro, solicitud, cuenta] { return registro->solicitarNegocio(solicitud, cuenta); },
        [this, uid = cuenta.uid](const Resultado<QString>& r) {
            if (!r.ok()) {
                fallar(r.error);
                return;
            }
            // Done before the profile reload is queued, so the new business is already selected
            // when that reload runs.
            if (_servicios.seleccionarNegocio) {
                _servicios.seleccionarNegocio(*r.valor);
            }
            terminarEnvio();
            // The profile now has a (blocked) business: the access guard shows the pending notice, replacing
            // this screen, so the reload starts once this answer is over.
            if (auto perfil = _servicios.aviso.perfil) {
                // Queued on the provider and not on this screen, so the reload doesn't depend on
                // the form surviving. The captured shared pointer keeps the provider alive until
                // the call runs, and uid is the account the request was sent for, even if the
                // session changes meanwhile.
                QMetaObject::invokeMethod(
                    perfil.get(), [perfil, uid] { perfil->loadProfile(uid, true); }, Qt::QueuedConnection);
            }
        });
}

// Asks for a position, then for its address, and hands both to fijarUbicacion. The button stays
// disabled through both steps, and _localizando turns away a second request in the meantime.
void SolicitudRegistroScreen::usarGps() {
    if (_localizando || !_servicios.mapa.geolocalizacion) {
        return;
    }
    _localizando = true;
    _gps->setEnabled(false);
    _gps->setText(QStringLiteral("Obteniendo ubicación..."));
    QPointer<SolicitudRegistroScreen> vivo(this);
    // Shared by the outcomes below, so the button comes back after a refusal or an error as well
    // as after a fix. It does nothing once the screen is gone.
    auto terminar = [vivo] {
        if (!vivo.isNull()) {
            vivo->_localizando = false;
            vivo->_gps->setEnabled(true);
            vivo->_gps->setText(QStringLiteral("Usar ubicación GPS actual"));
        }
    };
    _servicios.mapa.geolocalizacion->posicionActual([vivo, terminar](platform::Geolocalizacion::Resultado r) {
        if (vivo.isNull()) {
            return;
        }
        using Estado = platform::Geolocalizacion::Estado;
        switch (r.estado) {
        case Estado::servicioApagado:
            SnackBar::show(vivo, QStringLiteral("Activa el GPS para continuar"));
            terminar();
            return;
        // Nothing is shown for a plain refusal; the button returns and the user can ask again.
        case Estado::permisoDenegado:
            terminar();
            return;
        case Estado::permisoDenegadoSiempre:
            SnackBar::show(vivo, QStringLiteral("Permiso de ubicación denegado permanentemente. Actívalo en los "
                                                "Ajustes de tu teléfono."));
            terminar();
            return;
        case Estado::fallo:
            SnackBar::show(vivo, QStringLiteral("Error obteniendo ubicación: ") + r.error, SnackBar::Kind::error);
            terminar();
            return;
        case Estado::ok:
            break;
        }
        // posicion is read only past the switch, where the state is known to be ok.
        const auto punto = coordenadaDeMapa(r.posicion->latitud, r.posicion->longitud);
        // With no address lookup the point is still set on the map, but with no text, so the form
        // can't be sent until an address is held.
        if (!vivo->_servicios.mapa.reverseGeocode) {
            vivo->fijarUbicacion(punto, {});
            terminar();
            return;
        }
        vivo->_servicios.mapa.reverseGeocode(
            r.posicion->latitud, r.posicion->longitud, vivo,
            [vivo, punto, terminar](std::optional<data::DireccionGeocodificada> direccion) {
                // A lookup that finds nothing passes an empty string: the pin moves to the fix and
                // the address text is left as it was.
                if (!vivo.isNull()) {
                    vivo->fijarUbicacion(punto, direccion ? direccion->direccionFormulario() : QString());
                }
                terminar();
            });
    });
}

void SolicitudRegistroScreen::abrirMapa() {
    PageStack* stack = PageStack::of(this);
    if (stack == nullptr) {
        return;
    }
    QPointer<SolicitudRegistroScreen> vivo(this);
    // The pin screen gets copies of the map services and the current point, so reopening it starts
    // from the last pin and not from the default.
    stack->push(
        [servicios = _servicios.mapa, inicio = _ubicacion] { return new MapaAjustarPinScreen(servicios, inicio); },
        [vivo](const QVariant& resultado) {
            // Leaving without a choice gives a value that doesn't convert to ResultadoMapaPin, so
            // the earlier point and address stand.
            if (vivo.isNull() || !resultado.canConvert<ResultadoMapaPin>()) {
                return; // left with the back control: nothing changes
            }
            const auto r = resultado.value<ResultadoMapaPin>();
            vivo->fijarUbicacion(r.latLng, r.direccionFormulario());
        });
}

// Pops only when this form is the top page, so a late answer can't close a page opened over it.
// Outside a page stack it does nothing.
void SolicitudRegistroScreen::cerrarPantalla() {
    if (PageStack* stack = PageStack::of(this); stack != nullptr && stack->top() == this) {
        stack->pop();
    }
}

} // namespace korvel::ui
