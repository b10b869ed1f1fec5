/*
 * Keeps an 80-pixel photo tile in step with the form provider and sends the user's choices back to
 * it. actualizar() picks the source: a chosen local file is loaded into a pixmap that paintEvent()
 * draws, while a stored picture is shown by a child KorvelCachedImage laid over the tile. Without
 * either, or when the stored one fails, paintEvent() draws the placeholder. The tile does not
 * listen to the form, so its owner has to call actualizar() after a picture is picked or removed.
 */
#include "app/presentation/screens/catalogo/widgets/producto_image_picker.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/providers/catalogo/producto_form_provider.h"
#include "app/presentation/screens/mesas/hoja_opciones.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/korvel_cached_image.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QToolButton>

namespace korvel::ui {

namespace {
// Used for the painted tile and for the remote image alike, so the corners match whichever one is
// showing.
constexpr qreal kRadio = 16;
}

// The fixed size is set first because the corner positions are worked out from width() and
// height(). At 80 pixels, width() - 24 is 56, and a 22-pixel button there ends at 78, which leaves
// a 2-pixel margin.
ProductoImagePicker::ProductoImagePicker(ProductoFormProvider* form, QWidget* parent) : QWidget(parent), _form(form) {
    setObjectName(QStringLiteral("ProductoImagePicker"));
    setFixedSize(80, 80);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Foto del producto"));
    _eliminar = new QToolButton(this);
    _eliminar->setObjectName(QStringLiteral("eliminarFoto"));
    _eliminar->setToolTip(QStringLiteral("Eliminar foto"));
    _eliminar->setFixedSize(22, 22);
    _eliminar->move(width() - 24, 2);
    _eliminar->setIcon(core::MaterialIcon("close").icon(14, theme::color(theme::Rol::textoInverso)));
    _eliminar->setStyleSheet(theme::hoja("QToolButton { background: @peligro; border: none; border-radius: 11px; }"));
    connect(_eliminar, &QToolButton::clicked, this, [this] { _form->clearImage(); });
    // The camera badge, always, above a stored picture too.
    auto* insignia = new QLabel(this);
    insignia->setObjectName(QStringLiteral("insigniaCamara"));
    insignia->setGeometry(width() - 24, height() - 24, 22, 22);
    insignia->setAlignment(Qt::AlignCenter);
    insignia->setPixmap(
        core::MaterialIcon("photo_camera").pixmap(14, theme::color(theme::Rol::textoInverso), devicePixelRatioF()));
    insignia->setStyleSheet(theme::hoja("background: @primario; border-radius: 11px;"));
    // Lets a click on the badge fall through to the tile, whose mouseReleaseEvent() opens the
    // options.
    insignia->setAttribute(Qt::WA_TransparentForMouseEvents);
    _insignia = insignia;
    // Has to come last, since it uses both _eliminar and _insignia.
    actualizar();
}

// True when the form has no picture, or when the stored one failed to load and no local file
// replaces it. A remote picture that is still loading does not count as a placeholder.
bool ProductoImagePicker::muestraPlaceholder() const {
    return !_form->tieneImagen() ||
           (_remota != nullptr && _remota->state() == KorvelCachedImage::State::error && !_form->imagenSeleccionada());
}

void ProductoImagePicker::actualizar() {
    const auto& local = _form->imagenSeleccionada();
    // The file is decoded only when its path differs from the one last shown, so frequent
    // refreshes do not read the disk again. Going back to no file clears the pixmap.
    if (local.value_or(QString()) != _archivoMostrado) {
        _archivoMostrado = local.value_or(QString());
        _local = local ? QPixmap(*local) : QPixmap();
    }
    // A picked file wins over the stored picture: it leaves the URL empty, and the branch below
    // then removes the remote widget, which would otherwise cover the painted pixmap.
    const QString url = local ? QString() : _form->estado().imagenUrl.value_or(QString());
    if (url.isEmpty()) {
        delete _remota;
        _remota = nullptr;
    } else if (_remota == nullptr || _remota->url() != url) {
        // The remote widget is replaced only when the URL changes; with the same URL it is kept,
        // together with what it has loaded.
        delete _remota;
        KorvelCachedImage::Options o;
        o.width = 80;
        o.height = 80;
        o.cornerRadius = kRadio;
        _remota = new KorvelCachedImage(url, o, this);
        _remota->setGeometry(rect());
        // Without this the image would take the clicks meant for the tile underneath.
        _remota->setAttribute(Qt::WA_TransparentForMouseEvents);
        // A child created after its parent is already on screen stays hidden until it is shown
        // explicitly.
        _remota->show();
        // Whether the tile paints the placeholder depends on the remote widget's error state, so
        // the tile itself must repaint when that state changes.
        connect(_remota, &KorvelCachedImage::stateChanged, this, [this] { update(); });
    }
    _eliminar->setVisible(_form->tieneImagen());
    // A newly created image is stacked above its older siblings and would hide the badge and the
    // delete button, so both are raised again.
    _insignia->raise();
    _eliminar->raise();
    update();
}

void ProductoImagePicker::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1-pixel border on pixel centres, which keeps it crisp and
    // inside the widget.
    const QRectF caja = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath forma;
    forma.addRoundedRect(caja, kRadio, kRadio);
    if (!_local.isNull()) {
        p.setClipPath(forma);
        // Scales until the tile is fully covered, then centres and clips the excess. A 400 × 200
        // picture becomes 160 × 80 and is drawn at x = (80 - 160) / 2 = -40, which cuts 40 pixels
        // from each side.
        const QPixmap cubierta = _local.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        p.drawPixmap((width() - cubierta.width()) / 2, (height() - cubierta.height()) / 2, cubierta);
        p.setClipping(false);
    } else if (_remota == nullptr || _remota->state() == KorvelCachedImage::State::error) {
        // Reached with no remote widget or a failed one. While a remote picture is loading or
        // shown, nothing is painted here and the child fills the tile.
        p.setPen(QPen(theme::color(theme::Rol::borde), 1));
        p.setBrush(theme::color(theme::Rol::primarioFondo));
        p.drawPath(forma);
        const QColor tinta = theme::color(theme::Rol::textoTenue);
        p.drawPixmap(QRect(28, 18, 24, 24), core::MaterialIcon("image").pixmap(24, tinta, devicePixelRatioF()));
        p.setPen(tinta);
        p.setFont(core::AppFonts::font(11, core::FontWeight::semiBold));
        p.drawText(QRect(0, 46, width(), 16), Qt::AlignCenter, QStringLiteral("Foto"));
    }
}

void ProductoImagePicker::mouseReleaseEvent(QMouseEvent* event) {
    // The release must be inside the tile, so pressing and then dragging out cancels the tap. The
    // delete button handles its own clicks, and they do not open the sheet.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        abrirOpciones();
    }
}

void ProductoImagePicker::abrirOpciones() {
    HojaOpciones hoja(QStringLiteral("Foto del producto"), QStringLiteral("HojaFotoProducto"), 560);
    // The actions run from the sheet, possibly after the tile has gone, so they hold a guarded
    // pointer and do nothing in that case.
    QPointer<ProductoImagePicker> yo(this);
    hoja.agregar(filaOpcion(QStringLiteral("elegirGaleria"), "image", QStringLiteral("Elegir de la galería")), [yo] {
        if (yo) {
            yo->elegir(false);
        }
    });
    hoja.agregar(filaOpcion(QStringLiteral("tomarFoto"), "photo_camera", QStringLiteral("Tomar una foto")), [yo] {
        if (yo) {
            yo->elegir(true);
        }
    });
    // Decided when the sheet opens: without a picture there is nothing to remove, and the row is
    // left out.
    if (_form->tieneImagen()) {
        hoja.agregar(filaOpcion(QStringLiteral("eliminarFotoOpcion"), "delete_outline", QStringLiteral("Eliminar foto"),
                                {}, theme::color(theme::Rol::peligro)),
                     [yo] {
                         if (yo) {
                             yo->_form->clearImage();
                         }
                     });
    }
    BottomSheet::Options o;
    o.maxWidth = 560;
    BottomSheet::show(this, hoja.raiz, o);
}

// pickImage() gives back an error text only when there is something to report; no value ends
// quietly. The tile is not refreshed here, as that is left to whoever calls actualizar().
void ProductoImagePicker::elegir(bool camara) {
    const auto fallo =
        _form->pickImage(window(), camara ? platform::OrigenImagen::camara : platform::OrigenImagen::galeria);
    if (fallo) {
        SnackBar::show(window(), QStringLiteral("No se pudo usar la imagen: ") + *fallo, SnackBar::Kind::error);
    }
}

} // namespace korvel::ui
