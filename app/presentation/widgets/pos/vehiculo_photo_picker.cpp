/*
 * Lets the user choose a vehicle photo and previews either that choice or a stored picture.
 * seleccionarOrigen opens the source sheet, elegir asks the platform picker for a file, and the
 * result goes to the owner's callback. The preview does not change by itself: the owner must hand
 * the new values back through setValores, which runs mostrar to pick the page and load the image,
 * and pintar to draw it. Stored pictures load in the background, and the counter _carga ties each
 * result to the request that started it.
 */
#include "app/presentation/widgets/pos/vehiculo_photo_picker.h"

#include "app/core/services/image_cache_service.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace korvel::ui {

namespace {

// The photo box has this fixed height, while its width follows the widget.
constexpr int kAlto = 120;
// A stored photo is decoded at this width: enough for the 120-pixel box.
constexpr int kAnchoDecodificado = 400;

// Returns the trimmed text, or none for a missing or blank value, so later code needs to test only
// whether a value is there.
std::optional<QString> noVacio(const std::optional<QString>& t) {
    return t && !t->trimmed().isEmpty() ? std::optional(t->trimmed()) : std::nullopt;
}

// Reads an image file, shrinking it while decoding when it is wider than `ancho`; zero means full
// size. For a width of 400, a 4000x3000 file becomes 400x300. A file that cannot be read gives a
// null image.
QImage leer(const QString& archivo, int ancho) {
    QImageReader lector(archivo);
    // Applies the orientation stored in the file, so photos taken with a turned camera appear
    // upright.
    lector.setAutoTransform(true);
    if (ancho > 0 && lector.size().isValid() && lector.size().width() > ancho) {
        const QSize s = lector.size();
        // Integer division can reach zero for a very flat image: 5000x10 at width 400 gives 4000 /
        // 5000 = 0, which is raised to 1 to keep the size valid.
        lector.setScaledSize(QSize(ancho, std::max(1, s.height() * ancho / s.width())));
    }
    return lector.read();
}

QPushButton* tile(const char* nombre, const core::MaterialIcon& icono, const QString& texto) {
    auto* b = new QPushButton(texto);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setIcon(icono.icon(22, core::brand::primary));
    b->setIconSize(QSize(22, 22));
    b->setMinimumHeight(52);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(
        theme::hoja("QPushButton { text-align: left; padding: 0 14px; border: 1px solid @borde; "
                    "border-radius: 12px; background: @superficie; color: @textoPrincipal; font-weight: 600; }"
                    "QPushButton:hover { background: @superficieTenue; }"));
    return b;
}

} // namespace

OrigenFotoSheet::OrigenFotoSheet(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("OrigenFotoSheet"));
    setModal(true);
    setWindowTitle(QStringLiteral("Foto física del vehículo"));
    setStyleSheet(theme::hoja("QDialog#OrigenFotoSheet { background: @superficie; }"));
    setMinimumWidth(380);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(20, 10, 20, 20);
    v->setSpacing(10);
    auto* asa = new QWidget;
    asa->setFixedSize(40, 4);
    asa->setStyleSheet(theme::hoja("background: @bordeFuerte; border-radius: 2px;"));
    v->addWidget(asa, 0, Qt::AlignHCenter);
    auto* titulo = new QLabel(QStringLiteral("Foto física del vehículo"));
    titulo->setFont(core::AppFonts::font(15, core::FontWeight::bold));
    v->addWidget(titulo);
    auto* linea = new QLabel(QStringLiteral("Toma una foto o selecciona una imagen para identificar el vehículo"));
    linea->setWordWrap(true);
    linea->setStyleSheet(QStringLiteral("color: %1;").arg(core::brand::textSecondary.name()));
    v->addWidget(linea);
    auto* camara = tile("origenCamara", core::MaterialIcon("photo_camera"), QStringLiteral("Tomar foto con la cámara"));
    auto* galeria = tile("origenGaleria", core::MaterialIcon("photo_library"), QStringLiteral("Elegir de la galería"));
    v->addWidget(camara);
    v->addWidget(galeria);
    connect(camara, &QPushButton::clicked, this, [this] {
        // The choice is stored before accept, because accept emits finished and the picker reads
        // origen() in that handler.
        _origen = platform::OrigenImagen::camara;
        accept();
    });
    connect(galeria, &QPushButton::clicked, this, [this] {
        _origen = platform::OrigenImagen::galeria;
        accept();
    });
}

// Builds two stacked pages, the empty button and the photo box. Both the empty button and
// "Cambiar" lead to the same source sheet.
VehiculoPhotoPicker::VehiculoPhotoPicker(std::shared_ptr<platform::ImagePicker> picker, AlCambiar alCambiar,
                                         QWidget* parent)
    : QWidget(parent), _picker(std::move(picker)), _alCambiar(std::move(alCambiar)) {
    setObjectName(QStringLiteral("VehiculoPhotoPicker"));
    _pila = new QStackedLayout(this);
    _pila->setContentsMargins(0, 0, 0, 0);

    _vacio = new QPushButton(QStringLiteral("Tomar foto física del auto (Opcional)"));
    _vacio->setObjectName(QStringLiteral("fotoVacia"));
    _vacio->setIcon(core::MaterialIcon("photo_camera").icon(20, core::brand::textSecondary));
    _vacio->setMinimumHeight(52);
    _vacio->setCursor(Qt::PointingHandCursor);
    _vacio->setStyleSheet(theme::hoja("QPushButton#fotoVacia { border: 1px dashed @bordeFuerte; border-radius: 12px; "
                                      "background: @superficieTenue; color: @textoMedio; font-weight: 600; }"));
    connect(_vacio, &QPushButton::clicked, this, &VehiculoPhotoPicker::seleccionarOrigen);
    _pila->addWidget(_vacio);

    // The box has no layout: the buttons lie on top of the photo, so pintar places all three
    // children by hand.
    _caja = new QWidget;
    _caja->setFixedHeight(kAlto);
    _foto = new QLabel(_caja);
    _foto->setObjectName(QStringLiteral("foto"));
    _foto->setAlignment(Qt::AlignCenter);
    _foto->setStyleSheet(theme::hoja("QLabel#foto { background: @fondoPagina; border-radius: 12px; }"));
    _cambiar = new QPushButton(QStringLiteral("Cambiar"), _caja);
    _cambiar->setObjectName(QStringLiteral("fotoCambiar"));
    _cambiar->setIcon(core::MaterialIcon("photo_camera").icon(14, theme::color(theme::Rol::textoInverso)));
    _cambiar->setCursor(Qt::PointingHandCursor);
    _cambiar->setStyleSheet(theme::hoja("QPushButton#fotoCambiar { background: @sombra(150); color: @textoInverso; "
                                        "border: none; border-radius: 12px; padding: 4px 10px; font-weight: 600; }"));
    connect(_cambiar, &QPushButton::clicked, this, &VehiculoPhotoPicker::seleccionarOrigen);
    _quitar = new QPushButton(QStringLiteral("✕"), _caja);
    _quitar->setObjectName(QStringLiteral("fotoQuitar"));
    _quitar->setFixedSize(26, 26);
    _quitar->setCursor(Qt::PointingHandCursor);
    _quitar->setToolTip(QStringLiteral("Quitar foto"));
    _quitar->setStyleSheet(theme::hoja("QPushButton#fotoQuitar { background: %1; color: @textoInverso; border: none; "
                                       "border-radius: 13px; font-weight: 700; }")
                               .arg(core::brand::danger.name()));
    // Only reports the removal. The photo stays on screen until the owner calls setValores without
    // it.
    connect(_quitar, &QPushButton::clicked, this, [this] {
        if (_alCambiar) {
            _alCambiar(std::nullopt);
        }
    });
    _pila->addWidget(_caja);
    mostrar();
}

bool VehiculoPhotoPicker::mostrandoFoto() const {
    return _pila->currentWidget() == _caja;
}

// Compares the cleaned values, so changing a URL from none to blanks is no change. Returning early
// also leaves a download in progress undisturbed.
void VehiculoPhotoPicker::setValores(const std::optional<QString>& fotoElegida,
                                     const std::optional<QString>& fotoGuardadaUrl) {
    const auto elegida = noVacio(fotoElegida);
    const auto guardada = noVacio(fotoGuardadaUrl);
    if (elegida == _fotoElegida && guardada == _fotoGuardadaUrl) {
        return;
    }
    _fotoElegida = elegida;
    _fotoGuardadaUrl = guardada;
    mostrar();
}

// A picked photo wins over the stored one, and the empty page is used when neither exists. The
// page and the X are set before pintar, since their state affects where things are placed.
void VehiculoPhotoPicker::mostrar() {
    // Each call makes earlier loads stale, including calls that end on the empty page or on a
    // picked file.
    const int carga = ++_carga;
    _imagen = QImage();
    _quitar->setVisible(_fotoElegida.has_value());
    if (!_fotoElegida && !_fotoGuardadaUrl) {
        _pila->setCurrentWidget(_vacio);
        return;
    }
    _pila->setCurrentWidget(_caja);
    if (_fotoElegida) {
        // A picked file is decoded right here at full size, on the GUI thread, so it is shown
        // without a loading icon in between.
        _imagen = leer(*_fotoElegida, 0);
        pintar();
        return;
    }
    // The stored photo comes from its URL through the device's image cache, off the GUI thread.
    pintar();
    // The background job gets its own copy of the URL and does not touch the widget's fields from
    // another thread.
    const QString url = *_fotoGuardadaUrl;
    QPointer<VehiculoPhotoPicker> yo(this);
    enSegundoPlano(
        this,
        [url] {
            const auto archivo = core::ImageCacheService::instance().downloadAndCacheImage(url);
            return archivo ? leer(*archivo, kAnchoDecodificado) : QImage();
        },
        [yo, carga](Resultado<QImage> r) {
            // Drops a result whose widget is gone or whose request was replaced: if load 3 ends
            // after load 4 began, its picture must not overwrite the newer one.
            if (yo == nullptr || carga != yo->_carga) {
                return;
            }
            // A failed download or decode becomes a null image, which pintar shows as the neutral
            // icon.
            yo->_imagen = r.ok() && r.valor ? *r.valor : QImage();
            yo->pintar();
        });
}

// Fits the label to the box, draws the picture or the icon, then places the buttons. It depends on
// the current width, so it runs after each load and on resizing.
void VehiculoPhotoPicker::pintar() {
    const QSize caja(std::max(1, _caja->width()), kAlto);
    _foto->setGeometry(QRect(QPoint(0, 0), caja));
    if (_imagen.isNull()) {
        // Loading, or a stored photo that cannot be loaded: a neutral icon; "Cambiar" still replaces it.
        _foto->setPixmap(core::MaterialIcon("image").pixmap(40, core::brand::textSecondary));
    } else {
        // Cover the box, cropped as needed, with rounded corners.
        const qreal dpr = devicePixelRatioF();
        // The canvas is sized in device pixels and then told its ratio, so drawing still uses box
        // units: a 300x120 box at ratio 2 gets 600x240 pixels and stays sharp.
        QPixmap lienzo(caja * dpr);
        lienzo.setDevicePixelRatio(dpr);
        // A new pixmap has undefined contents, and the corners outside the clip are never painted,
        // so it must be cleared first.
        lienzo.fill(Qt::transparent);
        QPainter p(&lienzo);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath borde;
        borde.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(caja)), 12, 12);
        p.setClipPath(borde);
        // For a 400x300 image in a 300x120 box, the covering size is 300x225. The top offset is
        // (120 - 225) / 2 = -52, so the excess is cut about equally above and below.
        const QSize cubierta = _imagen.size().scaled(caja, Qt::KeepAspectRatioByExpanding);
        const QRect destino(QPoint((caja.width() - cubierta.width()) / 2, (caja.height() - cubierta.height()) / 2),
                            cubierta);
        p.drawImage(destino, _imagen);
        // Painting must end before the pixmap is handed over, as a pixmap should not be copied
        // while a painter is active on it.
        p.end();
        _foto->setPixmap(lienzo);
    }
    _cambiar->adjustSize();
    // Works leftwards from an 8-pixel margin. With a width of 300, a 90-wide "Cambiar" and the
    // 26-wide X, x is 300 - 8 - 90 - 32 = 170, which leaves 6 pixels between them. In a very
    // narrow box, x stops at 0.
    const int x = caja.width() - 8 - _cambiar->width() - (_quitar->isVisible() ? _quitar->width() + 6 : 0);
    _cambiar->move(std::max(0, x), 8);
    _quitar->move(caja.width() - 8 - _quitar->width(), 8);
    _cambiar->raise();
    _quitar->raise();
}

void VehiculoPhotoPicker::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The empty page resizes by itself; the photo page holds a picture drawn for the old width and
    // must be redrawn.
    if (mostrandoFoto()) {
        pintar();
    }
}

// Returns at once, as open does not block; the choice arrives later in the finished handler. The
// sheet deletes itself when closed.
void VehiculoPhotoPicker::seleccionarOrigen() {
    auto* hoja = new OrigenFotoSheet(window());
    hoja->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<VehiculoPhotoPicker> yo(this);
    connect(hoja, &QDialog::finished, this, [yo, hoja](int) {
        // The source is copied out while the sheet still exists, because the delayed call below
        // may run after its deletion. A dismissed sheet has none, and nothing more happens.
        const auto origen = hoja->origen();
        if (yo == nullptr || !origen) {
            return;
        }
        // After the sheet has gone, so the picker's own window is not stacked on it.
        QTimer::singleShot(0, yo, [yo, origen] {
            if (yo != nullptr) {
                yo->elegir(*origen);
            }
        });
    });
    hoja->open();
}

void VehiculoPhotoPicker::elegir(platform::OrigenImagen origen) {
    if (!_picker) {
        return;
    }
    std::optional<QString> archivo;
    // This runs from a timer callback, and exceptions must not escape into Qt's event loop, so
    // picker failures end here as a message.
    try {
        archivo = _picker->pickImage(window(), origen, platform::PedidoImagen::vehiculo());
    } catch (const std::exception& error) {
        // The picker may have been hidden while the platform window was open; the error then goes
        // unshown.
        if (isVisible()) {
            const auto* propio = dynamic_cast<const core::KorvelException*>(&error);
            SnackBar::show(window(),
                           QStringLiteral("Error al capturar imagen: ") +
                               (propio ? propio->message() : QString::fromUtf8(error.what())),
                           SnackBar::Kind::error);
        }
        return;
    }
    // No file means nothing was picked, and the callback must stay silent: passing none to it
    // would mean removing the current photo, as the X does.
    if (archivo && _alCambiar) {
        _alCambiar(archivo);
    }
}

} // namespace korvel::ui
