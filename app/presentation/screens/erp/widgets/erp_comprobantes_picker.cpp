/*
 * Builds the receipt strip, its thumbnails and the full-size viewer. A change to the list travels
 * in a loop: picking or removing builds a new list and hands it to the callback, and the strip is
 * redrawn when the owner passes a list back through setComprobantes. Thumbnails and the viewer
 * both check the path with legible before decoding, and a null pixmap is the shared signal for
 * "nothing to show", painted as an icon. Picked files are imported through enSegundoPlano, and the
 * callbacks hold the picker by QPointer because it can be destroyed while a dialog or an import is
 * still pending.
 */
#include "app/presentation/screens/erp/widgets/erp_comprobantes_picker.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/data/services/erp/comprobantes_erp_store.h"
#include "app/platform/documents/file_dialog_service.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/screens/erp/widgets/consola_kit.h"
#include "app/presentation/screens/erp/widgets/piezas_erp.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace korvel::ui::erp {

namespace {

using theme::Rol;

// Shared by the thumbnails, the "Añadir" button and the strip's fixed height, in
// device-independent pixels, so changing it resizes the three together.
constexpr int kLado = 84;

// Only a file of the receipts folder is opened, and only when it is there.
bool legible(const data::ComprobantesErpStore& almacen, const QString& ruta) {
    // The folder test comes first, so a path outside the receipts folder is not even looked up on
    // disk.
    return almacen.esPropia(ruta) && QFileInfo(ruta).isFile();
}

// The picture, or the placeholder: rounded corners, a remove button in the top right corner.
class MiniaturaComprobante : public QWidget {
public:
    // alVer is stored for the mouse handler, while alQuitar lives inside the button's connection.
    // Both are called without a check, so the caller must pass non-empty functions.
    MiniaturaComprobante(QPixmap imagen, std::function<void()> alVer, std::function<void()> alQuitar)
        : _imagen(std::move(imagen)), _alVer(std::move(alVer)) {
        setObjectName(QStringLiteral("miniaturaComprobante"));
        setProperty("vacia", _imagen.isNull());
        setFixedSize(kLado, kLado);
        setCursor(Qt::PointingHandCursor);
        auto* quitar = new QToolButton(this);
        quitar->setObjectName(QStringLiteral("quitarComprobante"));
        quitar->setToolTip(QStringLiteral("Quitar foto"));
        quitar->setIcon(core::MaterialIcon("close").icon(14, theme::color(Rol::textoInverso)));
        quitar->setIconSize(QSize(14, 14));
        quitar->setFixedSize(24, 24);
        quitar->setStyleSheet(theme::hoja("QToolButton { background: @tinta(200); border: none; border-radius: 12px; }"
                                          "QToolButton:hover { background: @tinta; }"));
        // 84 - 24 - 4 = 56: the button covers x 56 to 80, which leaves a 4 px gap at the top and
        // at the right.
        quitar->move(kLado - 24 - 4, 4);
        quitar->setCursor(Qt::PointingHandCursor);
        connect(quitar, &QToolButton::clicked, this, [alQuitar = std::move(alQuitar)] { alQuitar(); });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath borde;
        borde.addRoundedRect(QRectF(rect()), 12, 12);
        // The clip is set before the branch, so the placeholder gets the same rounded corners as a
        // picture.
        p.setClipPath(borde);
        if (_imagen.isNull()) {
            p.fillRect(rect(), theme::color(Rol::textoFuerte));
            core::MaterialIcon("image_not_supported")
                .paint(p, QRectF(kLado / 2.0 - 16, kLado / 2.0 - 16, 32, 32), theme::color(Rol::textoTenue));
            return;
        }
        // The pixmap from miniaturaComprobante already holds the device pixels of this square, for
        // example 168 for 84 at density 2, so drawing it into rect() needs no further scaling on
        // that screen.
        p.drawPixmap(rect(), _imagen);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Acting on release lets the user cancel by moving off the thumbnail before letting go. A
        // left click on the remove button is taken by that child and does not arrive here.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            _alVer();
        }
    }

private:
    QPixmap _imagen;
    std::function<void()> _alVer;
};

// The picture fitted in the view, zoomed around the pointer with the wheel and dragged to pan.
class VisorComprobante : public QWidget {
public:
    explicit VisorComprobante(QPixmap imagen) : _imagen(std::move(imagen)) {
        setObjectName(QStringLiteral("visorComprobante"));
        setMinimumSize(240, 240);
        setCursor(_imagen.isNull() ? Qt::ArrowCursor : Qt::OpenHandCursor);
    }
    double zoom() const { return _zoom; }
    QPointF desplazamiento() const { return _desplazamiento; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        if (_imagen.isNull()) {
            core::MaterialIcon("image").paint(p, QRectF(width() / 2.0 - 48, height() / 2.0 - 48, 96, 96),
                                              theme::color(Rol::textoTenue));
            return;
        }
        const QRectF destino = rectanguloImagen();
        QPainterPath borde;
        borde.addRoundedRect(destino, 12, 12);
        p.setClipPath(borde);
        p.drawPixmap(destino, _imagen, QRectF(_imagen.rect()));
    }
    void wheelEvent(QWheelEvent* event) override {
        if (_imagen.isNull()) {
            return;
        }
        // Qt reports 120 units for one notch of an ordinary wheel; finer devices send less, which
        // gives fractional steps and a smaller zoom change.
        const double pasos = event->angleDelta().y() / 120.0;
        // Each notch multiplies the zoom by 1.25 (1, 1.25, 1.5625 and so on), so equal turns feel
        // equal at any scale. From 1 the tenth notch in would pass 8 and is held there.
        const double nuevo = std::clamp(_zoom * std::pow(1.25, pasos), 1.0, 8.0);
        // The point under the pointer stays where it is.
        const QPointF centro = QPointF(width(), height()) / 2.0 + _desplazamiento;
        const QPointF puntero = event->position();
        // Must run before _zoom is overwritten, since it needs the old and the new scale. With the
        // pointer 100 px right of the picture's centre and a zoom from 1 to 1.25, the shift is 100
        // * (1 - 1.25) = -25: the centre moves 25 px left and the same point is now 125 px from
        // it, still under the pointer. At a zoom limit the ratio is 1 and nothing moves.
        _desplazamiento += (puntero - centro) * (1.0 - nuevo / _zoom);
        _zoom = nuevo;
        // The exact comparison works because std::clamp returns the bound itself. Back at the
        // fitted size the picture is centred again, which also undoes a drag.
        if (_zoom == 1.0) {
            _desplazamiento = {};
        }
        update();
        event->accept();
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) {
            _ultimo = event->position();
            _arrastrando = true;
            setCursor(Qt::ClosedHandCursor);
        }
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (_arrastrando && !_imagen.isNull()) {
            // Adds the movement since the last event, not since the press, so a wheel zoom in the
            // middle of a drag keeps its own correction to the offset.
            _desplazamiento += event->position() - _ultimo;
            _ultimo = event->position();
            update();
        }
    }
    void mouseReleaseEvent(QMouseEvent*) override {
        _arrastrando = false;
        setCursor(_imagen.isNull() ? Qt::ArrowCursor : Qt::OpenHandCursor);
    }

private:
    // Where the picture lies in the view, worked out afresh from the current size, so a resized
    // viewer refits it without stored geometry. The rectangle may reach beyond the widget when
    // zoomed.
    QRectF rectanguloImagen() const {
        // A 400x200 picture in a 300x300 view is fitted to 300x150; at zoom 2 it becomes 600x300.
        const QSizeF ajustada = QSizeF(_imagen.deviceIndependentSize()).scaled(size(), Qt::KeepAspectRatio) * _zoom;
        const QPointF centro = QPointF(width(), height()) / 2.0 + _desplazamiento;
        return {centro - QPointF(ajustada.width(), ajustada.height()) / 2.0, ajustada};
    }

    QPixmap _imagen;
    // Relative to the fitted size, not to the picture's own pixels: 1 means the whole picture
    // fits, and the wheel keeps it between 1 and 8.
    double _zoom = 1.0;
    // Distance from the centre of the view to the centre of the picture, in widget pixels; zero
    // means centred.
    QPointF _desplazamiento;
    // Pointer position at the last press or move; meaningful while _arrastrando is true.
    QPointF _ultimo;
    bool _arrastrando = false;
};

// The full view's content: the viewer with a round close button over its top right corner.
class VistaComprobante : public QWidget {
public:
    VistaComprobante(QPixmap imagen, QSize tamano) {
        setObjectName(QStringLiteral("VistaComprobante"));
        auto* v = new QVBoxLayout(this);
        v->setContentsMargins(8, 8, 8, 8);
        auto* visor = new VisorComprobante(std::move(imagen));
        v->addWidget(visor, 1);
        // Left out of the layout on purpose: it has to float over the viewer, so resizeEvent
        // places it by hand.
        _cerrar = new QToolButton(this);
        _cerrar->setObjectName(QStringLiteral("cerrar"));
        _cerrar->setToolTip(QStringLiteral("Cerrar"));
        _cerrar->setIcon(core::MaterialIcon("close").icon(20, theme::color(Rol::textoInverso)));
        _cerrar->setIconSize(QSize(20, 20));
        _cerrar->setFixedSize(36, 36);
        _cerrar->setCursor(Qt::PointingHandCursor);
        _cerrar->setStyleSheet(theme::hoja("QToolButton { background: @tinta(200); border: none; border-radius: 18px; }"
                                           "QToolButton:hover { background: @tinta; }"));
        connect(_cerrar, &QToolButton::clicked, this, [this] {
            // Outside a sheet there is nothing to close and the click has no effect.
            if (auto* hoja = BottomSheet::of(this)) {
                hoja->finish();
            }
        });
        _tamano = tamano;
    }
    // Hands the size chosen by verFotoCompleta to whatever lays this widget out, in place of the
    // layout's own small hint.
    QSize sizeHint() const override { return _tamano; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // At a width of 800 the button lands at x = 800 - 36 - 12 = 752. The viewer is a sibling
        // covering the same area, hence the raise.
        _cerrar->move(width() - _cerrar->width() - 12, 12);
        _cerrar->raise();
    }

private:
    QToolButton* _cerrar;
    QSize _tamano;
};

} // namespace

// Works in device pixels while decoding and returns to logical size at the end through the pixel
// ratio. Each failure on the way gives a null pixmap, which the thumbnail turns into its
// placeholder.
QPixmap miniaturaComprobante(const data::ComprobantesErpStore& almacen, const QString& ruta, int lado, qreal densidad) {
    if (!legible(almacen, ruta)) {
        return {};
    }
    QImageReader lector(ruta);
    // Applies the orientation stored in the file, so a phone photo taken sideways comes out
    // upright.
    lector.setAutoTransform(true);
    const QSize original = lector.size();
    // The size is needed before decoding to work out the scale; a file whose format is not
    // recognised or does not report a size stops here.
    if (!original.isValid() || original.isEmpty()) {
        return {};
    }
    // Rounded up so that a fractional density does not leave the square short: 84 at 1.3 is 109.2
    // and becomes 110.
    const int pixeles = static_cast<int>(std::ceil(lado * densidad));
    // Decoded at the size it is shown, filling the square (the reader scales before it turns a photo upright);
    // the overflow is cut evenly from both sides.
    lector.setScaledSize(original.scaled(pixeles, pixeles, Qt::KeepAspectRatioByExpanding));
    QImage imagen = lector.read();
    // A readable size does not promise readable pixels: a truncated file can pass the earlier test
    // and fail here.
    if (imagen.isNull()) {
        return {};
    }
    // A 4000x3000 photo for 84 pixels is decoded at 112x84 and loses (112 - 84) / 2 = 14 columns
    // on each side. If it was turned upright it is 84x112 and loses 14 rows at the top and bottom
    // instead; because the target is square, both cases cover it.
    imagen = imagen.copy((imagen.width() - pixeles) / 2, (imagen.height() - pixeles) / 2, pixeles, pixeles);
    QPixmap mapa = QPixmap::fromImage(std::move(imagen));
    // Makes a 168 pixel image at density 2 measure 84 in layouts and painting; without it the
    // picture would count as twice as large.
    mapa.setDevicePixelRatio(densidad);
    return mapa;
}

// Either service may be null: without the store the thumbnails are placeholders, and without one
// of the two the "Añadir" button does nothing. The strip is filled last, once _tira exists.
ErpComprobantesPicker::ErpComprobantesPicker(const QStringList& comprobantes,
                                             std::function<void(const QStringList&)> onChanged,
                                             std::shared_ptr<data::ComprobantesErpStore> almacen,
                                             std::shared_ptr<platform::FileDialogService> archivos, QWidget* parent)
    : QWidget(parent), _comprobantes(comprobantes), _onChanged(std::move(onChanged)), _almacen(std::move(almacen)),
      _archivos(std::move(archivos)) {
    setObjectName(QStringLiteral("ErpComprobantesPicker"));
    aplicarHojaConsola(this);
    // setStyleSheet replaces the whole sheet, so the current text is put in front to keep the
    // rules already applied.
    setStyleSheet(
        styleSheet() +
        theme::hoja("QToolButton#anadirComprobante { background: @fondoCajon; color: @textoTenue; border: 1px "
                    "dashed @textoApagado; border-radius: 12px; padding-top: 8px; }"
                    "QToolButton#anadirComprobante:hover { background: @tinta; }"
                    "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(10);
    auto* titulo = new QLabel(QStringLiteral("Foto (Comprobante / Ticket)"));
    titulo->setFont(core::AppFonts::font(14, core::FontWeight::bold));
    v->addWidget(titulo);
    auto* contenido = new QWidget;
    _tira = new QHBoxLayout(contenido);
    _tira->setContentsMargins(0, 0, 0, 0);
    _tira->setSpacing(10);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("tiraComprobantes"));
    scroll->setWidget(contenido);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedHeight(kLado);
    v->addWidget(scroll);
    reconstruir();
}

void ErpComprobantesPicker::setComprobantes(const QStringList& comprobantes) {
    // An unchanged list returns early, which spares decoding the pictures again.
    if (comprobantes == _comprobantes) {
        return;
    }
    _comprobantes = comprobantes;
    reconstruir();
}

// Rebuilds the strip whole instead of patching it, so the position captured by each thumbnail
// keeps matching _comprobantes.
void ErpComprobantesPicker::reconstruir() {
    // A removal can lead back here while the clicked button is still emitting its signal, so the
    // old thumbnails must not be destroyed on the spot.
    vaciarDiferido(_tira);
    auto* anadir = new QToolButton;
    anadir->setObjectName(QStringLiteral("anadirComprobante"));
    anadir->setFixedSize(kLado, kLado);
    anadir->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    anadir->setIcon(core::MaterialIcon("add_a_photo").icon(26, theme::color(Rol::textoTenue)));
    anadir->setIconSize(QSize(26, 26));
    anadir->setText(QStringLiteral("Añadir"));
    anadir->setFont(core::AppFonts::font(12, core::FontWeight::semiBold));
    anadir->setCursor(Qt::PointingHandCursor);
    connect(anadir, &QToolButton::clicked, this, &ErpComprobantesPicker::seleccionarFotos);
    _tira->addWidget(anadir);
    // After the first build the strip may already be on screen, and a widget added then does not
    // appear at once by itself; the thumbnails below are shown for the same reason.
    anadir->show();
    const qreal densidad = devicePixelRatioF();
    for (int i = 0; i < _comprobantes.size(); ++i) {
        // Copied because the callbacks outlive this loop and the list may be replaced meanwhile.
        // Viewing goes by path, removing by position, since the same path can appear twice.
        const QString ruta = _comprobantes.at(i);
        auto* miniatura = new MiniaturaComprobante(
            _almacen ? miniaturaComprobante(*_almacen, ruta, kLado, densidad) : QPixmap(),
            [this, ruta] {
                if (_almacen) {
                    verFotoCompleta(this, *_almacen, ruta);
                }
            },
            [this, i] { eliminarFoto(i); });
        miniatura->setProperty("ruta", ruta);
        _tira->addWidget(miniatura);
        miniatura->show();
    }
    _tira->addStretch(1);
}

// Runs in three stages: the file dialog, the import into the store, and the callback with the
// longer list. Nothing in _comprobantes is changed here.
void ErpComprobantesPicker::seleccionarFotos() {
    if (!_archivos || !_almacen) {
        return;
    }
    Haptics::light();
    QPointer<ErpComprobantesPicker> yo(this);
    _archivos->elegirArchivosAbrir(this, QStringLiteral("Elegir fotos del comprobante"),
                                   data::ComprobantesErpStore::extensiones(), true, [yo](QStringList rutas) {
                                       // Empty entries are dropped first, so a selection made up
                                       // of nothing else ends here like an empty one.
                                       rutas.removeAll(QString());
                                       if (yo.isNull() || rutas.isEmpty()) {
                                           return;
                                       }
                                       // The work holds its own share of the store and a copy of
                                       // the paths and does not touch the widget, so it can finish
                                       // even if the picker is destroyed.
                                       auto almacen = yo->_almacen;
                                       enSegundoPlano(
                                           yo.data(),
                                           [almacen, rutas] {
                                               QStringList guardadas;
                                               for (const QString& ruta : rutas) {
                                                   guardadas << almacen->importar(ruta);
                                               }
                                               return guardadas;
                                           },
                                           [yo](Resultado<QStringList> r) {
                                               if (yo.isNull()) {
                                                   return;
                                               }
                                               // A failed import adds nothing: the list is extended
                                               // with the complete result or left as it was.
                                               if (!r.ok()) {
                                                   SnackBar::show(
                                                       yo, QStringLiteral("Error al adjuntar foto: %1").arg(r.error),
                                                       SnackBar::Kind::error);
                                                   return;
                                               }
                                               if (yo->_onChanged) {
                                                   // Reads the list now and not when the dialog opened,
                                                   // so a photo removed during the import does not come
                                                   // back.
                                                   yo->_onChanged(yo->_comprobantes + *r.valor);
                                               }
                                           });
                                   });
}

// Takes one entry out by position: with a, b, c and position 1 the callback receives a, c. Just
// the list changes; the file itself is not deleted here.
void ErpComprobantesPicker::eliminarFoto(int posicion) {
    if (posicion < 0 || posicion >= _comprobantes.size()) {
        return;
    }
    Haptics::light();
    QStringList copia = _comprobantes;
    copia.removeAt(posicion);
    if (_onChanged) {
        _onChanged(copia);
    }
}

// Decodes the picture at its full resolution, unlike the thumbnails, so that zooming in shows real
// detail. An unreadable path still opens the sheet, with the icon in it.
BottomSheet* ErpComprobantesPicker::verFotoCompleta(QWidget* contexto, const data::ComprobantesErpStore& almacen,
                                                    const QString& ruta) {
    QPixmap imagen;
    if (legible(almacen, ruta)) {
        QImageReader lector(ruta);
        lector.setAutoTransform(true);
        imagen = QPixmap::fromImage(lector.read());
    }
    // Without a context there is no window to measure, so 800x600 stands for it.
    const QSize ventana = contexto != nullptr ? contexto->window()->size() : QSize(800, 600);
    BottomSheet::Options opciones;
    opciones.placement = BottomSheet::Placement::centre;
    opciones.dark = true;
    opciones.darkPanel = true;
    // Leaves 48 px of the window's width free, but does not go under 280: a window of 1000 gives
    // 952, one of 300 gives 280 and not 252.
    opciones.maxWidth = std::max(280, ventana.width() - 48);
    opciones.maxHeightFactor = 0.92;
    opciones.centreRadius = 16;
    // The content asks for 85 % of the window, for example 850x595 in one of 1000x700, within the
    // limits set above.
    return BottomSheet::show(contexto, new VistaComprobante(imagen, ventana * 0.85), opciones);
}

} // namespace korvel::ui::erp
