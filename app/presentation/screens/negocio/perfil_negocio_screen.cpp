/*
 * Builds the form that edits the business's name, phone, logo and cover, and follows a save from
 * the tap to its result. The provider is the source of truth: its changed signal runs refrescar,
 * which picks the page, locks the inputs and reports how a save ended. Picked images wait in two
 * pairs of members, a path for the save and the bytes for the preview, and mostrarPendientes draws
 * them over the stored ones. The flag _guardando marks a save started from this screen, so its
 * outcome is reported once. The provider pointer must not be null, while a null picker just makes
 * image picking do nothing.
 */
#include "app/presentation/screens/negocio/perfil_negocio_screen.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/domain/services/claves_telefono.h"
#include "app/platform/media/image_picker.h"
#include "app/presentation/providers/negocio_provider.h"
#include "app/presentation/screens/ajustes/ajustes_kit.h"
#include "app/presentation/screens/mesas/hoja_opciones.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/gradient_thumb.h"
#include "app/presentation/widgets/korvel_cached_image.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/pagina_cargando.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace korvel::ui {

namespace {

constexpr int kAltoPortada = 180;
constexpr int kLadoLogo = 90;

// The cover band's placeholder: a diagonal blue gradient with a soft light spot.
QPixmap portadaVacia(const QSize& tamano) {
    // The size must not be empty, or the painter has no pixmap to draw on; mostrarPendientes keeps
    // the width at 1 or more.
    QPixmap p(tamano);
    QPainter pintor(&p);
    QLinearGradient g(0, 0, tamano.width(), tamano.height());
    g.setColorAt(0, core::brand::primary);
    g.setColorAt(1, core::brand::primaryDeep);
    pintor.fillRect(p.rect(), g);
    // The light sits near the upper right and scales with the band: at 600 x 180 its centre is
    // (480, 36) and its radius 162.
    QRadialGradient luz(QPointF(tamano.width() * 0.8, tamano.height() * 0.2), tamano.height() * 0.9);
    QColor claro = core::brand::sheetBackground;
    claro.setAlpha(60);
    // The outer stop is the same colour at zero alpha, so the spot fades by opacity alone and
    // shows no edge where it ends.
    QColor nada = claro;
    nada.setAlpha(0);
    luz.setColorAt(0, claro);
    luz.setColorAt(1, nada);
    pintor.fillRect(p.rect(), luz);
    return p;
}

// Fills the target without distortion and cuts the overflow equally from both sides. A 400 x 300
// image for an 84 x 84 target is scaled to 112 x 84, then copied from x = 14.
QPixmap cubrir(const QPixmap& imagen, const QSize& tamano) {
    const QPixmap escalada = imagen.scaled(tamano, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    return escalada.copy((escalada.width() - tamano.width()) / 2, (escalada.height() - tamano.height()) / 2,
                         tamano.width(), tamano.height());
}

QLabel* mensajeCampo(const QString& nombre) {
    auto* l = new QLabel;
    l->setObjectName(nombre);
    l->setWordWrap(true);
    l->setStyleSheet(theme::hoja("color: @peligro; font-size: 12px;"));
    // Hidden explicitly, so showing the form does not reveal it; a hidden label also takes no room
    // in the layout until guardar has a message for it.
    l->hide();
    return l;
}

} // namespace

QString PerfilNegocioScreen::digitosTelefono(const QString& almacenado) {
    return domain::normalizarTelefono(almacenado);
}

// A name made of spaces counts as empty, in line with guardar, which sends the trimmed text.
QString PerfilNegocioScreen::validarNombre(const QString& texto) {
    return texto.trimmed().isEmpty() ? QStringLiteral("El nombre del negocio es requerido") : QString();
}

// The phone is optional: an empty field is valid, but a partial one is not, so "55123" gets the
// message. Only the length is tested here; the field's validator is what limits typing to digits.
QString PerfilNegocioScreen::validarTelefono(const QString& texto) {
    const QString t = texto.trimmed();
    return !t.isEmpty() && t.size() != 10 ? QStringLiteral("Ingresa los 10 dígitos del teléfono") : QString();
}

PerfilNegocioScreen::PerfilNegocioScreen(std::shared_ptr<NegocioProvider> negocio,
                                         std::shared_ptr<platform::ImagePicker> picker, QWidget* parent)
    : QWidget(parent), _negocio(std::move(negocio)), _picker(std::move(picker)) {
    setObjectName(QStringLiteral("PerfilNegocioScreen"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(theme::hoja("#PerfilNegocioScreen { background: @fondoPagina; }"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto* cabecera = new PageHeader(QStringLiteral("Perfil del Negocio"));
    _guardarCabecera = new QPushButton;
    _guardarCabecera->setObjectName(QStringLiteral("guardarCabecera"));
    _guardarCabecera->setToolTip(QStringLiteral("Guardar Cambios"));
    _guardarCabecera->setAccessibleName(QStringLiteral("Guardar Cambios"));
    _guardarCabecera->setIcon(core::MaterialIcon("save").icon(24, core::brand::primary));
    _guardarCabecera->setIconSize(QSize(24, 24));
    _guardarCabecera->setFixedSize(44, 44);
    _guardarCabecera->setCursor(Qt::PointingHandCursor);
    _guardarCabecera->setStyleSheet(
        theme::hoja("QPushButton { border: none; border-radius: 12px; background: transparent; }"
                    "QPushButton:hover { background: @primarioFondo; }"));
    // The cast is unchecked, so it relies on the page header using a horizontal layout.
    static_cast<QHBoxLayout*>(cabecera->layout())->addWidget(_guardarCabecera);
    col->addWidget(cabecera);
    _paginas = new QStackedWidget;
    _cargando = crearPaginaCargando();
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _formulario = new QWidget;
    _formulario->setObjectName(QStringLiteral("formularioPerfil"));
    _formulario->setStyleSheet(theme::hoja("#formularioPerfil { background: @fondoPagina; }"));
    // Must run before the connections below, because it creates _guardar.
    construirFormulario(_formulario);
    scroll->setWidget(_formulario);
    // The order matters: refrescar selects the form by index 1. The page is the scroll area, which
    // no member holds, and not _formulario, which lies inside it.
    _paginas->addWidget(_cargando);
    _paginas->addWidget(scroll);
    col->addWidget(_paginas, 1);
    connect(_guardarCabecera, &QPushButton::clicked, this, &PerfilNegocioScreen::guardar);
    connect(_guardar, &QPushButton::clicked, this, &PerfilNegocioScreen::guardar);
    connect(_negocio.get(), &NegocioProvider::changed, this, &PerfilNegocioScreen::refrescar);
    // A business that is already loaded sends no signal for this new screen, so the first state is
    // read here.
    refrescar();
}

void PerfilNegocioScreen::construirFormulario(QWidget* formulario) {
    auto* v = new QVBoxLayout(formulario);
    v->setContentsMargins(0, 0, 0, 24);
    v->setSpacing(0);

    // The band and the logo that overlaps its lower left.
    auto* banda = new QWidget;
    // 180 for the cover, 45 for half the logo and 8 spare give 233. The logo spans y 130 to 220,
    // so it covers the cover's last 50 pixels and hangs 40 below it.
    banda->setFixedHeight(kAltoPortada + kLadoLogo / 2 + 8);
    // A plain child of the band with no layout, because the logo has to overlap it; the event
    // filter below sets its width.
    _botonPortada = new QPushButton(banda);
    _botonPortada->setObjectName(QStringLiteral("cambiarPortada"));
    _botonPortada->setCursor(Qt::PointingHandCursor);
    _botonPortada->setFlat(true);
    _botonPortada->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0; }"));
    _portada = new QLabel(_botonPortada);
    _portada->setObjectName(QStringLiteral("imagenPortada"));
    // The labels on top of both buttons let the mouse through, so a click on the picture or its
    // caption still presses the button beneath.
    _portada->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* velo = new QLabel(QStringLiteral("Cambiar Portada"), _botonPortada);
    velo->setObjectName(QStringLiteral("veloPortada"));
    velo->setAlignment(Qt::AlignCenter);
    velo->setFont(core::AppFonts::font(15, core::FontWeight::bold));
    velo->setStyleSheet(theme::hoja("background: @scrim(0.35); color: @textoInverso;"));
    velo->setAttribute(Qt::WA_TransparentForMouseEvents);
    _botonLogo = new QPushButton(banda);
    _botonLogo->setObjectName(QStringLiteral("cambiarLogo"));
    _botonLogo->setCursor(Qt::PointingHandCursor);
    _botonLogo->setGeometry(24, 130, kLadoLogo, kLadoLogo);
    _botonLogo->setStyleSheet(theme::hoja("QPushButton { border: 3px solid @superficie; border-radius: 18px;"
                                          " background: @superficie; padding: 0; }"));
    _logo = new QLabel(_botonLogo);
    _logo->setObjectName(QStringLiteral("imagenLogo"));
    // Inset by the button's 3 pixel border on each side, which leaves 84 x 84 for the picture.
    _logo->setGeometry(3, 3, kLadoLogo - 6, kLadoLogo - 6);
    _logo->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* camara = new QLabel(_botonLogo);
    camara->setFixedSize(26, 26);
    // Puts the 26 pixel badge at (62, 62), 2 pixels short of the button's lower right corner; its
    // radius of 13 makes it a circle.
    camara->move(kLadoLogo - 28, kLadoLogo - 28);
    camara->setAlignment(Qt::AlignCenter);
    camara->setPixmap(core::MaterialIcon("photo_camera").pixmap(16, core::brand::sheetBackground));
    camara->setStyleSheet(theme::hoja("background: @primario; border-radius: 13px;"));
    camara->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The band follows the page's width.
    class Banda : public QObject {
    public:
        // The band is the parent, so the filter is deleted together with the widget it watches.
        Banda(QWidget* banda, QPushButton* boton, QLabel* imagen, QLabel* velo, PerfilNegocioScreen* pantalla)
            : QObject(banda), _boton(boton), _imagen(imagen), _velo(velo), _pantalla(pantalla) {}
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Resize) {
                const int ancho = static_cast<QWidget*>(o)->width();
                _boton->setGeometry(0, 0, ancho, kAltoPortada);
                _imagen->setGeometry(0, 0, ancho, kAltoPortada);
                _velo->setGeometry(0, 0, ancho, kAltoPortada);
                // The pixmaps depend on the new width, so they are redrawn too. The call is queued
                // to run after this resize has been handled, and it is dropped if the screen is
                // gone by then.
                QMetaObject::invokeMethod(
                    _pantalla,
                    [p = QPointer<PerfilNegocioScreen>(_pantalla)] {
                        if (p) {
                            p->mostrarPendientes();
                        }
                    },
                    Qt::QueuedConnection);
            }
            // Never consumes the event, so the band still handles its own resize.
            return false;
        }

    private:
        QPushButton* _boton;
        QLabel* _imagen;
        QLabel* _velo;
        PerfilNegocioScreen* _pantalla;
    };
    banda->installEventFilter(new Banda(banda, _botonPortada, _portada, velo, this));
    // The two buttons are overlapping siblings, and the logo has to stay on top to be seen and
    // clicked where they meet.
    _botonLogo->raise();
    v->addWidget(banda);

    auto* cuerpo = new QWidget;
    cuerpo->setMaximumWidth(520);
    auto* campos = new QVBoxLayout(cuerpo);
    campos->setContentsMargins(24, 8, 24, 0);
    campos->setSpacing(6);
    campos->addWidget(encabezadoAjustes(QStringLiteral("NOMBRE DEL NEGOCIO")));
    _nombre = new QLineEdit;
    _nombre->setObjectName(QStringLiteral("campoNombreNegocio"));
    _nombre->setPlaceholderText(QStringLiteral("Ej. Korvel Café"));
    _nombre->setMinimumHeight(48);
    theme::aplicarEstilo(_nombre, theme::Estilo::campo);
    campos->addWidget(_nombre);
    _errorNombre = mensajeCampo(QStringLiteral("errorNombreNegocio"));
    campos->addWidget(_errorNombre);
    campos->addWidget(encabezadoAjustes(QStringLiteral("TELÉFONO DE WHATSAPP / CONTACTO (10 DÍGITOS)")));
    auto* explicacion = new QLabel(
        QStringLiteral("Número registrado donde tus clientes enviarán comprobantes de transferencia y pedidos."));
    explicacion->setWordWrap(true);
    explicacion->setStyleSheet(theme::hoja("color: @textoSecundario; font-size: 13px;"));
    explicacion->setContentsMargins(8, 0, 8, 4);
    campos->addWidget(explicacion);
    auto* filaTelefono = new QHBoxLayout;
    filaTelefono->setSpacing(8);
    auto* prefijo = new QLabel(QStringLiteral("+52 "));
    prefijo->setObjectName(QStringLiteral("prefijoTelefono"));
    prefijo->setFont(core::AppFonts::font(16, core::FontWeight::semiBold));
    filaTelefono->addWidget(prefijo);
    _telefono = new QLineEdit;
    _telefono->setObjectName(QStringLiteral("campoTelefonoNegocio"));
    _telefono->setPlaceholderText(QStringLiteral("Ej. 5512345678"));
    _telefono->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    // An empty or partial number is acceptable to the pattern on purpose: a line edit with a
    // validator emits returnPressed only for acceptable text, so Enter on "55123" still reaches
    // guardar, which then explains the missing digits.
    _telefono->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), _telefono));
    _telefono->setMaxLength(10);
    _telefono->setMinimumHeight(48);
    theme::aplicarEstilo(_telefono, theme::Estilo::campo);
    filaTelefono->addWidget(_telefono, 1);
    campos->addLayout(filaTelefono);
    _errorTelefono = mensajeCampo(QStringLiteral("errorTelefonoNegocio"));
    campos->addWidget(_errorTelefono);
    campos->addSpacing(16);
    _guardar = new QPushButton(QStringLiteral("Guardar Cambios"));
    _guardar->setObjectName(QStringLiteral("guardarPerfil"));
    _guardar->setIcon(core::MaterialIcon("save").icon(20, core::brand::sheetBackground));
    _guardar->setCursor(Qt::PointingHandCursor);
    _guardar->setMaximumWidth(400);
    theme::aplicarEstilo(_guardar, theme::Estilo::botonPrimario);
    campos->addWidget(_guardar);
    auto* centro = new QHBoxLayout;
    centro->addStretch(1);
    // The stretch of 100 against 1 gives the column nearly the whole width on a narrow page. Once
    // it reaches its 520 limit the side stretches share the rest, so a 1000 pixel page leaves 240
    // on each side.
    centro->addWidget(cuerpo, 100);
    centro->addStretch(1);
    v->addLayout(centro);
    v->addStretch(1);
    connect(_botonPortada, &QPushButton::clicked, this, [this] { elegirImagen(Imagen::portada); });
    connect(_botonLogo, &QPushButton::clicked, this, [this] { elegirImagen(Imagen::logo); });
    // A message goes as soon as the field is edited again.
    connect(_nombre, &QLineEdit::textEdited, _errorNombre, &QLabel::hide);
    // textEdited fires for the user's edits and not for setText, so llenarCampos does not clear a
    // message by itself.
    connect(_telefono, &QLineEdit::textEdited, _errorTelefono, &QLabel::hide);
    connect(_nombre, &QLineEdit::returnPressed, this, &PerfilNegocioScreen::guardar);
    connect(_telefono, &QLineEdit::returnPressed, this, &PerfilNegocioScreen::guardar);
}

// Overwrites whatever is typed, so refrescar calls it just for the first load and after a
// conflict. With no business, or no stored phone, the field is left empty.
void PerfilNegocioScreen::llenarCampos() {
    const auto& negocio = _negocio->negocio();
    _nombre->setText(negocio ? negocio->nombre : QString());
    _telefono->setText(negocio && negocio->telefono ? digitosTelefono(*negocio->telefono) : QString());
}

// Redraws cover and logo from the pending bytes and the stored addresses. It can be repeated at
// will, and runs on first load, after a pick, after a conflict and on each resize of the band.
void PerfilNegocioScreen::mostrarPendientes() {
    const auto& negocio = _negocio->negocio();
    const QSize tamanoPortada(std::max(1, _portada->width()), kAltoPortada);
    QPixmap portada;
    if (!_bytesPortada.isEmpty()) {
        portada.loadFromData(_bytesPortada);
    }
    // Bytes that do not decode leave the pixmap null, which is treated like no pick at all: the
    // placeholder is drawn and the stored cover may go over it.
    _portada->setPixmap(portada.isNull() ? portadaVacia(tamanoPortada) : cubrir(portada, tamanoPortada));
    // The stored cover over the placeholder, unless a picked one replaces it; one that cannot load leaves the
    // placeholder showing.
    const QString url = negocio && negocio->urlPortada ? *negocio->urlPortada : QString();
    auto* guardada = _botonPortada->findChild<KorvelCachedImage*>();
    // The image widget carries its address as a property, so a plain resize keeps it and does not
    // load it again. It is deleted at once, not later, so that the next findChild cannot return
    // it.
    if (guardada != nullptr && (guardada->property("url").toString() != url || !portada.isNull())) {
        delete guardada;
        guardada = nullptr;
    }
    if (guardada == nullptr && portada.isNull() && !url.isEmpty()) {
        KorvelCachedImage::Options o;
        o.fit = KorvelCachedImage::Fit::cover;
        o.errorBuilder = [](const QString&) { return new QWidget; };
        guardada = new KorvelCachedImage(url, o, _botonPortada);
        guardada->setProperty("url", url);
        guardada->setAttribute(Qt::WA_TransparentForMouseEvents);
        guardada->show();
        // Placed below the caption's veil; a new child would otherwise land on top and hide
        // "Cambiar Portada".
        guardada->stackUnder(_botonPortada->findChild<QLabel*>(QStringLiteral("veloPortada")));
    }
    if (guardada != nullptr) {
        // No layout manages this widget, so it takes the cover label's geometry on each call,
        // including those that follow a resize.
        guardada->setGeometry(_portada->geometry());
    }
    QPixmap logo;
    if (!_bytesLogo.isEmpty()) {
        logo.loadFromData(_bytesLogo);
    }
    if (!logo.isNull()) {
        _logo->setPixmap(cubrir(logo, _logo->size()));
        // The picked logo takes the thumbnail's place. It is hidden and not deleted, so the branch
        // below can show it again.
        for (auto* t : _botonLogo->findChildren<GradientThumb*>()) {
            t->hide();
        }
    } else {
        _logo->clear();
        auto thumbs = _botonLogo->findChildren<GradientThumb*>();
        const QString nombre = negocio ? negocio->nombre : QString();
        if (thumbs.isEmpty()) {
            GradientThumb::Options o;
            o.radius = 14;
            o.imageUrl = negocio && negocio->urlLogo ? *negocio->urlLogo : QString();
            auto* t = new GradientThumb(nombre, kLadoLogo - 6, o, _botonLogo);
            t->setObjectName(QStringLiteral("miniaturaLogo"));
            t->move(3, 3);
            t->setAttribute(Qt::WA_TransparentForMouseEvents);
            t->show();
            // Sent to the bottom so the camera badge stays visible; the cleared logo label above
            // it draws nothing.
            t->lower();
        } else {
            thumbs.front()->show();
        }
    }
}

// Brings the widgets in line with the provider and closes a save started here. It runs on each
// changed signal, so it has to cope with calls that have nothing to do with this screen.
void PerfilNegocioScreen::refrescar() {
    const auto& negocio = _negocio->negocio();
    if (!negocio) {
        _paginas->setCurrentWidget(_cargando);
        _guardarCabecera->hide();
        return;
    }
    _paginas->setCurrentIndex(1);
    _guardarCabecera->show();
    // Filled once: a later signal must not replace what the user is typing with the stored values.
    if (!_camposLlenos) {
        _camposLlenos = true;
        llenarCampos();
        mostrarPendientes();
    }
    const bool guardando = _negocio->status() == NegocioProvider::Status::saving;
    for (QWidget* w :
         std::initializer_list<QWidget*>{_nombre, _telefono, _botonLogo, _botonPortada, _guardarCabecera}) {
        w->setEnabled(!guardando);
    }
    _guardar->setEnabled(!guardando);
    _guardar->setText(guardando ? QStringLiteral("Guardando...") : QStringLiteral("Guardar Cambios"));
    // True only when a save sent by this screen has left the saving state. Saves started elsewhere
    // through the same provider lock the inputs but show no message here.
    if (_guardando && !guardando) {
        // Cleared before anything else, so a signal raised by clearStatus cannot enter this block
        // again and report twice.
        _guardando = false;
        if (_negocio->status() == NegocioProvider::Status::saved) {
            SnackBar::show(this, QStringLiteral("Perfil de negocio guardado correctamente."), SnackBar::Kind::success,
                           4000);
            _negocio->clearStatus();
            // Pops only while this screen is on top; otherwise the stack would close some other
            // page. The return right after it keeps the code from using the screen once it has
            // been popped.
            if (PageStack* pila = PageStack::of(this); pila && pila->top() == this) {
                pila->pop();
            }
            return;
        }
        // Both values are read before clearStatus, so clearing cannot change what is decided and
        // shown below.
        const bool conflicto = _negocio->cambioDeOtroEquipo();
        const QString error = _negocio->errorMessage().value_or(QString());
        _negocio->clearStatus();
        if (conflicto) {
            // Another terminal saved first: show what is stored now; the picked images stay pending.
            llenarCampos();
            mostrarPendientes();
        }
        SnackBar::show(this,
                       QStringLiteral("Error al guardar: ") +
                           (error.isEmpty() ? QStringLiteral("No se pudo guardar el perfil del negocio.") : error),
                       SnackBar::Kind::error);
    }
}

// Reached from both save buttons and from Enter in either field. It validates, sends the profile
// and leaves the reporting to refrescar.
void PerfilNegocioScreen::guardar() {
    if (_negocio->status() == NegocioProvider::Status::saving) {
        return;
    }
    const QString errorNombre = validarNombre(_nombre->text());
    const QString errorTelefono = validarTelefono(_telefono->text());
    // Both messages are set before the early return, so two wrong fields are marked in one go and
    // a corrected one loses its old message.
    _errorNombre->setText(errorNombre);
    _errorNombre->setVisible(!errorNombre.isEmpty());
    _errorTelefono->setText(errorTelefono);
    _errorTelefono->setVisible(!errorTelefono.isEmpty());
    if (!errorNombre.isEmpty() || !errorTelefono.isEmpty()) {
        return;
    }
    const QString digitos = domain::normalizarTelefono(_telefono->text().trimmed());
    // "5512345678" goes out as "+525512345678", while an empty field goes out as no phone and not
    // as a bare prefix.
    const std::optional<QString> telefono =
        digitos.isEmpty() ? std::nullopt : std::optional<QString>(QStringLiteral("+52") + digitos);
    // Set before the call, because the provider may signal while still inside it and refrescar
    // needs the flag to recognise the answer.
    _guardando = true;
    _negocio->actualizarPerfil(_logoPendiente, _nombre->text().trimmed(), _portadaPendiente, telefono);
    // If a signal already led refrescar to handle the result, the flag is down and this is
    // skipped, so the outcome is not shown twice.
    if (_guardando && _negocio->status() != NegocioProvider::Status::saving) {
        // Answered at once (no business loaded).
        refrescar();
    }
}

void PerfilNegocioScreen::elegirImagen(Imagen cual) {
    if (_negocio->status() == NegocioProvider::Status::saving || !_picker) {
        return;
    }
    HojaOpciones hoja(cual == Imagen::logo ? QStringLiteral("Logo del negocio") : QStringLiteral("Portada del negocio"),
                      QStringLiteral("HojaElegirImagen"), 560);
    // The row's handler may run after the screen is gone, and the screen may go while the picker
    // is open. The handler therefore holds a guarded pointer and tests it again after the pick.
    QPointer<PerfilNegocioScreen> yo(this);
    hoja.agregar(filaOpcion(QStringLiteral("elegirGaleria"), "photo_library", QStringLiteral("Elegir de la galería")),
                 [yo, cual] {
                     if (!yo) {
                         return;
                     }
                     std::optional<QString> archivo;
                     // Caught here because an exception must not escape through Qt's event
                     // handling; it becomes a red message instead.
                     try {
                         archivo = yo->_picker->pickImage(yo, platform::OrigenImagen::galeria,
                                                          platform::PedidoImagen::vehiculo());
                     } catch (const std::exception& error) {
                         if (yo) {
                             SnackBar::show(yo,
                                            QStringLiteral("No se pudo seleccionar la imagen: ") +
                                                QString::fromUtf8(error.what()),
                                            SnackBar::Kind::error);
                         }
                         return;
                     }
                     // No file means nothing was chosen, and an earlier pending image stays as it
                     // was.
                     if (!yo || !archivo) {
                         return;
                     }
                     QFile f(*archivo);
                     const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
                     if (cual == Imagen::logo) {
                         // The path is what guardar hands to the provider; the bytes feed the
                         // preview, so redrawing does not read the file again.
                         yo->_logoPendiente = archivo;
                         yo->_bytesLogo = bytes;
                     } else {
                         yo->_portadaPendiente = archivo;
                         yo->_bytesPortada = bytes;
                     }
                     yo->mostrarPendientes();
                 });
    BottomSheet::Options o;
    o.maxWidth = 560;
    BottomSheet::show(this, hoja.raiz, o);
}

} // namespace korvel::ui
