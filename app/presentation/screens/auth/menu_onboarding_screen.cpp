/*
 * Leads a newly authorized business from the welcome page through uploading its menu and waiting
 * to reviewing the result, with the option to skip the upload. The provider holds the files and
 * the processing status; its changed signal runs sincronizar, which rebuilds the preview and moves
 * between pages according to the status and the current step. Skipping and saving are started here
 * and finish in callbacks that reload the business data. Those callbacks may arrive after the
 * screen has gone, so they hold guarded pointers to it and to its window.
 */
#include "app/presentation/screens/auth/menu_onboarding_screen.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/theme/theme_sheet.h"
#include "app/platform/media/image_picker.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/providers/menu_onboarding_provider.h"
#include "app/presentation/screens/auth/widgets/menu_onboarding/menu_onboarding_piezas.h"
#include "app/presentation/screens/auth/widgets/menu_onboarding/menu_review_step.h"
#include "app/presentation/widgets/aviso_circular.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace korvel::ui {

using namespace menu_onboarding;
using theme::Rol;

namespace {

// The values double as page indexes of the QStackedWidget, so they must match the order in which
// the constructor adds the pages.
enum Paso {
    bienvenida = 0,
    carga = 1,
    procesando = 2,
    revision = 3
};

// A tappable card of the upload step.
class TarjetaFuente : public QPushButton {
public:
    TarjetaFuente(core::MaterialIcon icono, const QString& titulo, const QString& subtitulo, const QString& nombre) {
        setObjectName(nombre);
        setCursor(Qt::PointingHandCursor);
        // A QPushButton takes its size hint from its own text and icon, not from a layout placed
        // inside it. Without a minimum height the card could shrink below its labels.
        setMinimumHeight(150);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        setStyleSheet(theme::hoja("QPushButton { background: @superficie; border: 2px dashed @primarioBorde; "
                                  "border-radius: 18px; } QPushButton:hover { background: @primarioFondo; }"));
        auto* col = new QVBoxLayout(this);
        col->setSpacing(8);
        col->addStretch();
        auto* imagen = new QLabel;
        imagen->setPixmap(icono.pixmap(56, theme::color(Rol::primario), devicePixelRatioF()));
        imagen->setAlignment(Qt::AlignCenter);
        // The labels cover much of the button. Letting mouse events pass through them keeps the
        // whole card clickable.
        imagen->setAttribute(Qt::WA_TransparentForMouseEvents);
        col->addWidget(imagen);
        for (auto* l : {etiqueta(titulo, 17, Rol::tinta, 800), etiqueta(subtitulo, 13, Rol::textoSecundario)}) {
            l->setAlignment(Qt::AlignCenter);
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
            col->addWidget(l);
        }
        col->addStretch();
    }
};

// The skip question; true on "Omitir".
void preguntarOmitir(QWidget* contexto, std::function<void(bool)> respuesta) {
    auto* d = new QDialog(contexto, Qt::Popup | Qt::FramelessWindowHint);
    d->setObjectName(QStringLiteral("dialogoOmitir"));
    // Nobody keeps a pointer to the dialog, so it frees itself once closed.
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setMaximumWidth(460);
    d->setStyleSheet(theme::hoja("QDialog#dialogoOmitir { background: @superficie; border: 1px solid @borde; "
                                 "border-radius: 14px; }"));
    auto* col = new QVBoxLayout(d);
    col->setContentsMargins(20, 18, 20, 16);
    col->setSpacing(10);
    col->addWidget(etiqueta(QStringLiteral("¿Omitir carga de menú?"), 18, Rol::tinta, 800));
    col->addWidget(etiqueta(QStringLiteral("Si omites este paso, tu catálogo de productos iniciará vacío.\n\nPodrás "
                                           "agregar tus categorías, productos, precios e ingredientes manualmente "
                                           "desde la sección \"Catálogo\" del menú lateral en cualquier momento."),
                            14, Rol::textoSecundario));
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    auto* cancelar = botonTexto(QStringLiteral("Cancelar"), QStringLiteral("cancelar"));
    auto* omitir = botonPrincipal(QStringLiteral("Omitir"), QStringLiteral("omitir"));
    omitir->setMinimumHeight(40);
    QObject::connect(cancelar, &QPushButton::clicked, d, &QDialog::reject);
    QObject::connect(omitir, &QPushButton::clicked, d, &QDialog::accept);
    botones->addWidget(cancelar);
    botones->addWidget(omitir);
    col->addLayout(botones);
    // Listening to finished instead of the two buttons also covers closing the dialog with Escape,
    // which counts as a rejection. The callback therefore gets false for every ending other than
    // "Omitir".
    QObject::connect(d, &QDialog::finished, d,
                     [respuesta = std::move(respuesta)](int r) { respuesta(r == QDialog::Accepted); });
    // The position below is worked out from the dialog's width and height, so the size has to be
    // settled first.
    d->adjustSize();
    if (QWidget* w = contexto->window()) {
        d->move(w->mapToGlobal(w->rect().center()) - QPoint(d->width() / 2, d->height() / 2));
    }
    d->open();
}

// Wraps the content in a page that keeps it in the middle: the equal stretches above and below
// share the spare height, and the alignment stops the content from being pulled to the full width.
QWidget* centrado(QWidget* contenido, int anchoMaximo) {
    auto* caja = new QWidget;
    auto* capa = new QVBoxLayout(caja);
    capa->setContentsMargins(24, 24, 24, 24);
    contenido->setMaximumWidth(anchoMaximo);
    capa->addStretch();
    capa->addWidget(contenido, 0, Qt::AlignHCenter);
    capa->addStretch();
    return caja;
}

} // namespace

const QStringList& MenuOnboardingScreen::textosLoader() {
    // Built once and kept for the life of the program, so callers may hold the returned reference.
    static const QStringList textos{QStringLiteral("Gemini está analizando la estructura del menú..."),
                                    QStringLiteral("Identificando categorías principales..."),
                                    QStringLiteral("Extrayendo platillos, bebidas y precios..."),
                                    QStringLiteral("Detectando variantes de tamaño y porciones..."),
                                    QStringLiteral("Buscando modificadores, extras e ingredientes opcionales..."),
                                    QStringLiteral("Organizando todo en un catálogo digital estructurado..."),
                                    QStringLiteral("Ya casi está listo, puliendo los últimos detalles...")};
    return textos;
}

MenuOnboardingScreen::MenuOnboardingScreen(MenuOnboardingServicios servicios, QWidget* parent)
    : QWidget(parent), _servicios(std::move(servicios)) {
    setObjectName(QStringLiteral("MenuOnboardingScreen"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(theme::hoja("#MenuOnboardingScreen { background: @superficieApagada; }"));
    // A caller can supply its own timer factory; without one the Qt timer is used. This has to
    // come before the next step, which calls the factory.
    if (!_servicios.temporizadores) {
        _servicios.temporizadores = core::temporizadorQt;
    }
    _loaderTimer = _servicios.temporizadores();
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    _pasos = new QStackedWidget;
    _pasos->addWidget(_buildBienvenida());
    _pasos->addWidget(_buildCargaArchivos());
    _pasos->addWidget(_buildLoaderProcesamiento());
    // The review step gets its two ways out as callbacks. Going back empties the chosen files, so
    // the upload page starts afresh; confirming saves the catalogue.
    _review = new MenuReviewStep(
        _servicios.provider, wide(),
        [this] {
            _servicios.provider->limpiarArchivos();
            irA(carga);
        },
        [this] { _guardarTodoElCatalogo(); });
    _pasos->addWidget(_review);
    capa->addWidget(_pasos);
    // Connected after all the pages exist, because sincronizar touches the preview, the process
    // button and the loader text, which the build methods create.
    connect(_servicios.provider.get(), &MenuOnboardingProvider::changed, this, &MenuOnboardingScreen::sincronizar);
    // The signal has not fired yet, so the preview, the button state and the width-dependent
    // layout are set by hand once.
    actualizarPreview();
    aplicarAncho();
    irA(bienvenida);
}

MenuOnboardingScreen::~MenuOnboardingScreen() = default;

bool MenuOnboardingScreen::loaderActivo() const {
    return _loaderTimer && _loaderTimer->activo();
}

QWidget* MenuOnboardingScreen::_buildBienvenida() {
    auto* col = new QWidget;
    auto* capa = new QVBoxLayout(col);
    capa->setSpacing(16);
    capa->addWidget(new AvisoCircular(core::MaterialIcon("storefront"), Rol::exito, 110, 56), 0, Qt::AlignHCenter);
    auto* titulo = etiqueta(QStringLiteral("¡Tu negocio está autorizado!"), 26, Rol::tinta, 800);
    titulo->setAlignment(Qt::AlignCenter);
    capa->addWidget(titulo);
    auto* texto = etiqueta(
        QStringLiteral("Bienvenido a Korvel Quillmar. Para comenzar a utilizar tu punto de venta, primero necesitamos "
                       "configurar tus productos.\n\nCarga una imagen o PDF del menú de tu negocio, y nuestra "
                       "Inteligencia Artificial de Gemini procesará automáticamente todas tus categorías, productos, "
                       "variantes y modificadores en segundos."),
        15, Rol::textoSecundario);
    texto->setAlignment(Qt::AlignCenter);
    capa->addWidget(texto);
    _comenzar = botonPrincipal(QStringLiteral("Comenzar Configuración"), QStringLiteral("comenzar"));
    connect(_comenzar, &QPushButton::clicked, this, [this] { irA(carga); });
    capa->addSpacing(8);
    capa->addWidget(_comenzar, 0, Qt::AlignHCenter);
    return centrado(col, 600);
}

QWidget* MenuOnboardingScreen::_buildCargarFotoCard() {
    auto* tarjeta =
        new TarjetaFuente(core::MaterialIcon("add_photo_alternate"), QStringLiteral("Cargar Fotos o Capturas"),
                          QStringLiteral("Soporta JPEG, PNG, WEBP"), QStringLiteral("cargarFotos"));
    connect(tarjeta, &QPushButton::clicked, this, &MenuOnboardingScreen::elegirFotos);
    return tarjeta;
}

QWidget* MenuOnboardingScreen::_buildCargarPdfCard() {
    auto* tarjeta =
        new TarjetaFuente(core::MaterialIcon("picture_as_pdf"), QStringLiteral("Cargar Menú PDF"),
                          QStringLiteral("Soporta archivos de texto/imagen PDF"), QStringLiteral("cargarPdf"));
    // Nothing is read back here. The provider stores the choice, and the page follows when it
    // emits changed.
    connect(tarjeta, &QPushButton::clicked, this, [this] { _servicios.provider->seleccionarPdf(this); });
    return tarjeta;
}

QWidget* MenuOnboardingScreen::_buildCargaArchivos() {
    auto* pagina = new QWidget;
    auto* col = new QVBoxLayout(pagina);
    col->setContentsMargins(24, 24, 24, 24);
    col->setSpacing(16);
    auto* cabecera = new QHBoxLayout;
    auto* atras = botonIcono(core::MaterialIcon("arrow_back"), QStringLiteral("Atrás"), Rol::tinta, 40);
    atras->setObjectName(QStringLiteral("atras"));
    connect(atras, &QPushButton::clicked, this, [this] { irA(bienvenida); });
    cabecera->addWidget(atras);
    cabecera->addWidget(etiqueta(QStringLiteral("Cargar Menú de Venta"), 22, Rol::tinta, 800), 1);
    auto* omitir = botonTexto(QStringLiteral("Omitir"), QStringLiteral("omitir"));
    omitir->setIcon(core::MaterialIcon("skip_next").icon(18, theme::color(Rol::textoMedio)));
    connect(omitir, &QPushButton::clicked, this, &MenuOnboardingScreen::_omitirOnboarding);
    cabecera->addWidget(omitir);
    col->addLayout(cabecera);
    col->addWidget(
        etiqueta(QStringLiteral("Puedes subir fotos del menú físico de tu restaurante, capturas de pantalla, "
                                "o el archivo PDF digital de tu carta."),
                 15, Rol::textoSecundario));
    // A plain QBoxLayout, since aplicarAncho changes its direction at run time to put the cards
    // side by side or one above the other.
    _tarjetas = new QBoxLayout(QBoxLayout::LeftToRight);
    _tarjetas->addWidget(_buildCargarFotoCard());
    _tarjetas->addWidget(_buildCargarPdfCard());
    col->addLayout(_tarjetas, 1);
    _preview = new QWidget;
    _preview->setObjectName(QStringLiteral("previewArchivos"));
    _previewCapa = new QHBoxLayout(_preview);
    _previewCapa->setContentsMargins(0, 0, 0, 0);
    _previewCapa->setSpacing(10);
    col->addWidget(_preview);
    _procesar = botonPrincipal(QStringLiteral("Procesar con Inteligencia Artificial"), QStringLiteral("procesar"));
    // Queued, so processing starts from the event loop once the button has finished handling its
    // click. The resulting change of page then doesn't happen in the middle of that click.
    connect(
        _procesar, &QPushButton::clicked, this, [this] { _servicios.provider->procesarMenuConIA(); },
        Qt::QueuedConnection);
    col->addWidget(_procesar, 0, Qt::AlignHCenter);
    return pagina;
}

// This page serves the menu reading and also the skip request, which shows it without the
// provider's status changing. The label is kept in a member because the loader timer changes its
// text.
QWidget* MenuOnboardingScreen::_buildLoaderProcesamiento() {
    auto* col = new QWidget;
    auto* capa = new QVBoxLayout(col);
    capa->setSpacing(14);
    auto* spinner = new AvisoCircular(core::MaterialIcon("autorenew"), Rol::primario, 84, 44);
    spinner->setObjectName(QStringLiteral("spinner"));
    capa->addWidget(spinner, 0, Qt::AlignHCenter);
    auto* titulo = etiqueta(QStringLiteral("Procesando tu Menú"), 22, Rol::tinta, 800);
    titulo->setAlignment(Qt::AlignCenter);
    capa->addWidget(titulo);
    _loaderTexto = etiqueta(textosLoader().first(), 15, Rol::primario, 600);
    _loaderTexto->setObjectName(QStringLiteral("textoLoader"));
    _loaderTexto->setAlignment(Qt::AlignCenter);
    capa->addWidget(_loaderTexto);
    auto* nota = etiqueta(QStringLiteral("Esto puede tomar entre 10 y 20 segundos dependiendo del tamaño de la carta."),
                          13, Rol::textoSecundario);
    nota->setAlignment(Qt::AlignCenter);
    capa->addWidget(nota);
    return centrado(col, 500);
}

// Rebuilds the preview row from the provider's files. It runs on each change signal, so nothing in
// the row should hold state of its own.
void MenuOnboardingScreen::actualizarPreview() {
    while (QLayoutItem* item = _previewCapa->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Taking an item out of the layout leaves its widget a visible child of the preview,
            // and deleteLater waits for the event loop. Hiding it now keeps it from showing
            // through the new row. The deferred delete also matters when the widget is the one
            // whose click led here.
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    const auto& provider = *_servicios.provider;
    // Images take precedence: a PDF is shown if there are no images.
    if (!provider.imagenes().empty()) {
        for (int i = 0; i < static_cast<int>(provider.imagenes().size()); ++i) {
            auto* miniatura = new QLabel;
            miniatura->setObjectName(QStringLiteral("miniatura"));
            miniatura->setFixedSize(90, 90);
            const QPixmap imagen(provider.imagenes()[static_cast<std::size_t>(i)].ruta);
            // Scales until both sides cover 90 pixels, then cuts from the top left corner. A 400 x
            // 200 photo becomes 180 x 90, and its left half is shown.
            miniatura->setPixmap(
                imagen.scaled(90, 90, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation).copy(0, 0, 90, 90));
            miniatura->setStyleSheet(theme::hoja("border-radius: 10px; border: 1px solid @borde;"));
            auto* quitar = botonIcono(core::MaterialIcon("close"), QStringLiteral("Quitar imagen"), Rol::peligro, 24);
            quitar->setObjectName(QStringLiteral("quitarImagen"));
            // The button is a child of the thumbnail and is placed by hand, so it lies over the
            // image at x = 90 - 26 = 64 and is deleted together with it.
            quitar->setParent(miniatura);
            quitar->move(90 - 26, 2);
            // The captured index is the image's position when this row was built; the next change
            // signal rebuilds the row with new positions. The call is queued because removing the
            // image can lead to this very button being discarded.
            connect(
                quitar, &QPushButton::clicked, this, [this, i] { _servicios.provider->eliminarImagen(i); },
                Qt::QueuedConnection);
            _previewCapa->addWidget(miniatura);
        }
        _previewCapa->addStretch();
    } else if (const auto& pdf = provider.pdf()) {
        auto* icono = new QLabel;
        icono->setPixmap(
            core::MaterialIcon("picture_as_pdf").pixmap(36, theme::color(Rol::peligro), devicePixelRatioF()));
        _previewCapa->addWidget(icono);
        auto* textos = new QVBoxLayout;
        // Cuts at the last backslash, which QFileInfo treats as a separator on Windows but not
        // elsewhere: "C:\menus\carta.pdf" has it at 8, so the name starts at 9. With no backslash
        // lastIndexOf gives -1, the whole text is kept, and QFileInfo strips any forward-slash
        // folders.
        const QString nombre = pdf->mid(pdf->lastIndexOf(QLatin1Char('\\')) + 1);
        auto* archivo = etiqueta(QFileInfo(nombre).fileName(), 14, Rol::tinta, 700);
        archivo->setObjectName(QStringLiteral("nombrePdf"));
        textos->addWidget(archivo);
        textos->addWidget(etiqueta(QStringLiteral("Documento PDF listo para procesar"), 12, Rol::textoSecundario));
        _previewCapa->addLayout(textos, 1);
        auto* quitar = botonIcono(core::MaterialIcon("delete_outline"), QStringLiteral("Quitar PDF"), Rol::peligro);
        quitar->setObjectName(QStringLiteral("quitarPdf"));
        connect(
            quitar, &QPushButton::clicked, this, [this] { _servicios.provider->eliminarPdf(); }, Qt::QueuedConnection);
        _previewCapa->addWidget(quitar);
    }
    // Both follow the same condition, so processing can't be started from the button while no file
    // is chosen.
    _preview->setVisible(provider.hayArchivos());
    _procesar->setEnabled(provider.hayArchivos());
}

// Each width mode sets both limits of the buttons, so nothing from the other mode remains after a
// resize across the threshold.
void MenuOnboardingScreen::aplicarAncho() {
    const bool amplio = wide();
    _tarjetas->setDirection(amplio ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    _tarjetas->setSpacing(amplio ? 20 : 16);
    for (QPushButton* boton : {_procesar, _comenzar}) {
        boton->setMaximumWidth(amplio ? 400 : QWIDGETSIZE_MAX);
        // The 48 are the page's left and right margins of 24 each: a 360 pixel screen gives
        // buttons of at least 312. The lower bound of 0 covers a screen narrower than its margins.
        boton->setMinimumWidth(amplio ? 0 : std::max(0, width() - 48));
    }
    _review->setWide(amplio);
}

void MenuOnboardingScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    aplicarAncho();
}

// Changes the step and the visible page together. Pages should be switched through here, since
// sincronizar decides by _step and not by what the stack shows.
void MenuOnboardingScreen::irA(int step) {
    _step = step;
    _pasos->setCurrentIndex(step);
}

// Each transition checks the step as well as the status, because changed can fire several times
// with the same status. A second signal during processing finds the step already at procesando, so
// the loader texts don't start over. Other combinations refresh the preview and leave the page
// alone.
void MenuOnboardingScreen::sincronizar() {
    actualizarPreview();
    const MenuOnboardingStatus status = _servicios.provider->status();
    if (status == MenuOnboardingStatus::processing && _step != procesando) {
        irA(procesando);
        _startLoaderTimer();
    } else if (status == MenuOnboardingStatus::success && _step == procesando) {
        detenerLoader();
        irA(revision);
    } else if (status == MenuOnboardingStatus::error && _step == procesando) {
        detenerLoader();
        // A failed save goes back to the review with the edits; a failed reading to the upload.
        irA(_guardando ? revision : carga);
        // While saving, the message is left to the callback in _guardarTodoElCatalogo, which
        // reports the failure itself; showing one here too would give two notices.
        if (!_guardando) {
            aviso(_servicios.provider->errorText().value_or(QStringLiteral("Ocurrió un error al procesar el menú.")),
                  false);
        }
    }
}

// Restarts from the first text, so a second attempt doesn't open on the text where the last one
// stopped.
void MenuOnboardingScreen::_startLoaderTimer() {
    _loaderTextIndex = 0;
    _loaderTexto->setText(textosLoader().first());
    // The callback belongs to a timer from a replaceable factory, so it checks that the screen
    // still exists instead of relying on the timer ending with it.
    QPointer<MenuOnboardingScreen> vivo(this);
    _loaderTimer->iniciar(kIntervaloLoader, true, [vivo] {
        if (vivo.isNull()) {
            return;
        }
        // The remainder leads from the last text back to the first: with seven texts, index 6 goes
        // to 7 % 7 = 0.
        vivo->_loaderTextIndex = (vivo->_loaderTextIndex + 1) % static_cast<int>(textosLoader().size());
        vivo->_loaderTexto->setText(textosLoader().at(vivo->_loaderTextIndex));
    });
}

void MenuOnboardingScreen::detenerLoader() {
    _loaderTimer->detener();
}

void MenuOnboardingScreen::aviso(const QString& texto, bool exito) {
    SnackBar::show(this, texto, exito ? SnackBar::Kind::success : SnackBar::Kind::error, 4000);
}

// Without a picker the card does nothing. An empty selection returns before the provider is
// touched, so images chosen earlier stay.
void MenuOnboardingScreen::elegirFotos() {
    const auto picker = _servicios.picker;
    if (!picker) {
        return;
    }
    try {
        const QStringList rutas = picker->pickImages(this, platform::PedidoImagen::menu());
        if (rutas.isEmpty()) {
            return;
        }
        std::vector<ImagenMenu> imagenes;
        for (const QString& ruta : rutas) {
            imagenes.push_back({ruta, QFileInfo(ruta).fileName()});
        }
        _servicios.provider->agregarImagenes(imagenes);
    } catch (const core::KorvelException& error) {
        aviso(QStringLiteral("No se pudo cargar la imagen: %1").arg(error.message()), false);
    }
}

// Asks first, then checks the business id, marks the onboarding as done in the background and
// reloads the business. A missing id stops it before the loader page appears.
void MenuOnboardingScreen::_omitirOnboarding() {
    QPointer<MenuOnboardingScreen> vivo(this);
    preguntarOmitir(this, [vivo](bool si) {
        if (!si || vivo.isNull()) {
            return;
        }
        const QString id = vivo->_servicios.idNegocio();
        if (id.isEmpty()) {
            vivo->aviso(QStringLiteral("Error: No se encontró el ID del negocio en tu sesión."), false);
            return;
        }
        // The provider takes no part in skipping, so the page and the loader are started by hand
        // here, and the failure branch below has to undo both.
        vivo->irA(procesando);
        vivo->_startLoaderTimer();
        // The success notice appears when this screen may already have been replaced, so it is
        // shown on the window, which is looked up while the screen still exists.
        QPointer<QWidget> ventana(vivo->window());
        enSegundoPlano(
            vivo.data(), [marcar = vivo->_servicios.marcarOnboarding, id] { marcar(id); },
            [vivo, ventana, id](const Resultado<std::monostate>& r) {
                if (!r.ok()) {
                    vivo->irA(carga);
                    vivo->detenerLoader();
                    vivo->aviso(QStringLiteral("Error al omitir el onboarding: ") + r.error, false);
                    return;
                }
                // The reloaded business carries the flag; the access guard then replaces this screen.
                vivo->_servicios.recargarNegocio(id).then(qApp, [ventana] {
                    if (!ventana.isNull()) {
                        SnackBar::show(ventana, QStringLiteral("Onboarding completado. ¡Bienvenido a tu POS!"),
                                       SnackBar::Kind::success, 4000);
                    }
                });
            });
    });
}

// Saves the reviewed catalogue through the provider, then reloads the catalogue and the business.
// As with skipping, an empty id ends it with a notice before anything is sent.
void MenuOnboardingScreen::_guardarTodoElCatalogo() {
    const QString id = _servicios.idNegocio();
    if (id.isEmpty()) {
        aviso(QStringLiteral("Error: No se encontró el ID del negocio en tu sesión."), false);
        return;
    }
    // Set before the provider is called, because its change signals can reach sincronizar during
    // the save, and an error there must lead back to the review instead of the upload.
    _guardando = true;
    QPointer<MenuOnboardingScreen> vivo(this);
    QPointer<QWidget> ventana(window());
    // Copied out of the screen's services so that the chain of reloads can go on after the screen
    // is destroyed.
    auto recargarCatalogo = _servicios.recargarCatalogo;
    auto recargarNegocio = _servicios.recargarNegocio;
    _servicios.provider->confirmarYCrearCatalogo(
        _servicios.importador, id, [vivo, ventana, id, recargarCatalogo, recargarNegocio](bool ok) {
            if (vivo.isNull()) {
                return;
            }
            // Cleared on success and failure alike; left set, a later failed reading would be
            // taken for a failed save and open the review without a notice.
            vivo->_guardando = false;
            if (!ok) {
                vivo->aviso(vivo->_servicios.provider->errorText().value_or(
                                QStringLiteral("Error al guardar el catálogo en el servidor.")),
                            false);
                return;
            }
            // The reloads run one after the other, not side by side: the business reload starts
            // when the catalogue reload has finished, and the welcome notice waits for both.
            recargarCatalogo(id).then(qApp, [ventana, id, recargarNegocio] {
                recargarNegocio(id).then(qApp, [ventana] {
                    if (!ventana.isNull()) {
                        SnackBar::show(ventana,
                                       QStringLiteral("Catálogo digital creado con éxito. ¡Bienvenido a tu POS!"),
                                       SnackBar::Kind::success, 4000);
                    }
                });
            });
        });
}

} // namespace korvel::ui
