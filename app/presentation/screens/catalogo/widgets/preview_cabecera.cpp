/*
 * Fills a fixed-height band with one of three pictures, tried in this order: a readable local
 * file, the stored URL, a gradient with initials. actualizar pulls the data from the form and
 * compares it with what it last showed, so an unchanged picture is neither reloaded nor rebuilt.
 * The local file is painted by the band itself and so lies under its child widgets; the other two
 * are children, stacked below the overlay and the button. elegirFoto hands the user's choice of
 * source to the form, and the band reads the result the next time actualizar runs.
 */
#include "app/presentation/screens/catalogo/widgets/preview_cabecera.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/providers/catalogo/product_palette.h"
#include "app/presentation/providers/catalogo/producto_form_provider.h"
#include "app/presentation/screens/mesas/hoja_opciones.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/korvel_cached_image.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>

namespace korvel::ui {

namespace {

constexpr int kAlto = 210;

// The fade, the handle and the heart over the picture; lets every tap through.
class CapaFoto : public QWidget {
public:
    CapaFoto(bool asa, QWidget* parent) : QWidget(parent), _asa(asa) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The fade covers the lowest 90 pixels: with the band 210 high it runs from y 120 to the
        // bottom edge.
        QLinearGradient fundido(0, height() - 90, 0, height());
        QColor fondo = theme::color(theme::Rol::superficieTenue);
        QColor transparente = fondo;
        // Both stops share one RGB value and differ only in alpha, so no third colour appears
        // along the fade.
        transparente.setAlpha(0);
        fundido.setColorAt(0, transparente);
        fundido.setColorAt(1, fondo);
        p.fillRect(QRect(0, height() - 90, width(), 90), fundido);
        if (_asa) {
            p.setPen(Qt::NoPen);
            QColor asa = theme::color(theme::Rol::superficie);
            asa.setAlphaF(0.9);
            p.setBrush(asa);
            p.drawRoundedRect(QRectF((width() - 42) / 2.0, 10, 42, 4), 2, 2);
        }
        // At a width of 560 the disc spans x 506 to 544. Its shadow is painted first and 2 lower,
        // so only a rim of it shows.
        const QRectF corazon(width() - 16 - 38, 16, 38, 38);
        QColor sombra = theme::color(theme::Rol::sombra);
        sombra.setAlphaF(0.12);
        p.setPen(Qt::NoPen);
        p.setBrush(sombra);
        p.drawEllipse(corazon.translated(0, 2));
        p.setBrush(theme::color(theme::Rol::superficie));
        p.drawEllipse(corazon);
        core::MaterialIcon("favorite_border").paint(p, corazon.adjusted(9, 9, -9, -9), theme::color(theme::Rol::rosa));
    }

private:
    bool _asa;
};

} // namespace

// A run of whitespace counts as one separator: "  pan  de muerto " gives "PD". A name of spaces
// alone leaves no parts and ends in the "?" fallback.
QString inicialesProducto(const QString& nombre) {
    static const QRegularExpression espacios(QStringLiteral("\\s+"));
    const QStringList partes = nombre.trimmed().split(espacios, Qt::SkipEmptyParts);
    QString iniciales;
    for (qsizetype i = 0; i < partes.size() && i < 2; ++i) {
        iniciales += partes[i].left(1);
    }
    return iniciales.isEmpty() ? QStringLiteral("?") : iniciales.toUpper();
}

// Trimming comes before hashing, so a space typed after the name does not change the colours.
QString semillaGradiente(const QString& nombre) {
    const QString limpio = nombre.trimmed();
    // The stable hash, not qHash (seeded per process): one name keeps its colours on every run.
    return limpio.isEmpty() ? QStringLiteral("preview") : QString::number(ProductPalette::hashTexto(limpio));
}

PreviewGradiente::PreviewGradiente(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PreviewGradiente"));
}

// Compares the derived values, not the name: "Taco" to "Taco " alters neither and costs no
// repaint, while "Taco" to "Tamal" keeps the T and is told apart by the seed.
void PreviewGradiente::setNombre(const QString& nombre) {
    const QString iniciales = inicialesProducto(nombre);
    const QString semilla = semillaGradiente(nombre);
    if (iniciales != _iniciales || semilla != _semilla) {
        _iniciales = iniciales;
        _semilla = semilla;
        update();
    }
}

void PreviewGradiente::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(rect().topLeft(), rect().bottomRight());
    g.setStops(ProductPalette::gradientStopsFor(_semilla));
    p.fillRect(rect(), g);
    QFont f = core::AppFonts::font(64, core::FontWeight::extraBold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, -2);
    p.setFont(f);
    p.setPen(theme::color(theme::Rol::textoInverso));
    p.drawText(rect(), Qt::AlignCenter, _iniciales);
}

// Creation order is stacking order: gradient, overlay, button on top. The form is held as a bare
// pointer and read on later calls, so it must outlive this widget. Children get their places in
// resizeEvent.
PreviewB2cHeader::PreviewB2cHeader(ProductoFormProvider* form, bool asa, QWidget* parent)
    : QWidget(parent), _form(form), _asa(asa) {
    setObjectName(QStringLiteral("PreviewB2cHeader"));
    setFixedHeight(kAlto);
    _gradiente = new PreviewGradiente(this);
    _capa = new CapaFoto(_asa, this);
    _cambiar = new QPushButton(QStringLiteral("Cambiar foto"), this);
    _cambiar->setObjectName(QStringLiteral("cambiarFoto"));
    _cambiar->setCursor(Qt::PointingHandCursor);
    _cambiar->setFont(core::AppFonts::font(11.5, core::FontWeight::bold));
    _cambiar->setIcon(core::MaterialIcon("photo_camera").icon(14, theme::color(theme::Rol::textoInverso)));
    _cambiar->setStyleSheet(
        theme::hoja("QPushButton#cambiarFoto { background: @sombra(0.68); color: @textoInverso;"
                    " border: 1px solid @superficie(0.6); border-radius: 14px; padding: 6px 12px; }"));
    connect(_cambiar, &QPushButton::clicked, this, &PreviewB2cHeader::elegirFoto);
}

// The file is settled before the URL because the URL counts only when no file could be loaded.
void PreviewB2cHeader::actualizar(bool editMode) {
    _gradiente->setNombre(_form->estado().nombre);
    const QString ruta = _form->imagenSeleccionada().value_or(QString());
    if (ruta != _rutaArchivo) {
        _rutaArchivo = ruta;
        // An unreadable file gives a null image, which lets the stored picture or the gradient
        // show instead.
        _archivo = ruta.isEmpty() ? QImage() : QImage(ruta);
        update();
    }
    // While a picked file is shown the URL reads as empty, so the block below removes the image
    // widget; clearing the pick builds it again.
    const QString url = _archivo.isNull() ? _form->estado().imagenUrl.value_or(QString()) : QString();
    if (url != _url) {
        _url = url;
        delete _imagen;
        _imagen = nullptr;
        if (!url.isEmpty()) {
            KorvelCachedImage::Options o;
            o.fit = KorvelCachedImage::Fit::cover;
            // The builder is stored with the image and may run later, so it checks that the header
            // still exists before reading the form.
            QPointer<PreviewB2cHeader> yo(this);
            o.errorBuilder = [yo](const QString&) -> QWidget* {
                auto* g = new PreviewGradiente;
                if (yo) {
                    g->setNombre(yo->_form->estado().nombre);
                }
                return g;
            };
            _imagen = new KorvelCachedImage(url, o, this);
            _imagen->setGeometry(rect());
            // A child added to a parent already on screen stays hidden until shown, and it lands
            // above its siblings; the overlay and then the button are raised to restore the order.
            _imagen->show();
            _capa->raise();
            _cambiar->raise();
        }
    }
    // The gradient is a child and would cover a file painted by the band, so it must hide for that
    // case too.
    _gradiente->setVisible(_archivo.isNull() && _imagen == nullptr);
    _cambiar->setVisible(editMode);
}

void PreviewB2cHeader::paintEvent(QPaintEvent*) {
    if (_archivo.isNull()) {
        return;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Scales to cover and centres the excess: a 1200x900 photo in a 560x210 band becomes 560x420
    // and starts at y -105, losing 105 at the top and at the bottom.
    const QSizeF caja = QSizeF(_archivo.size()).scaled(size(), Qt::KeepAspectRatioByExpanding);
    const QRectF destino((width() - caja.width()) / 2, (height() - caja.height()) / 2, caja.width(), caja.height());
    p.drawImage(destino, _archivo);
}

void PreviewB2cHeader::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _gradiente->setGeometry(rect());
    _capa->setGeometry(rect());
    if (_imagen != nullptr) {
        _imagen->setGeometry(rect());
    }
    const QSize boton = _cambiar->sizeHint();
    _cambiar->setGeometry(width() - 16 - boton.width(), height() - 12 - boton.height(), boton.width(), boton.height());
}

void PreviewB2cHeader::elegirFoto() {
    HojaOpciones hoja(QStringLiteral("Foto del producto"), QStringLiteral("HojaFotoPreview"), 560);
    // The row actions run after this function has returned, when the header may be gone.
    QPointer<PreviewB2cHeader> yo(this);
    const auto elegir = [yo](platform::OrigenImagen origen) {
        if (!yo) {
            return;
        }
        // A returned value means failure and carries the text for the message; without one nothing
        // is reported.
        if (const auto fallo = yo->_form->pickImage(yo->window(), origen)) {
            SnackBar::show(yo->window(), QStringLiteral("No se pudo usar la imagen: ") + *fallo, SnackBar::Kind::error);
        }
    };
    hoja.agregar(filaOpcion(QStringLiteral("elegirGaleria"), "photo_library", QStringLiteral("Elegir de la galería")),
                 [elegir] { elegir(platform::OrigenImagen::galeria); });
    hoja.agregar(filaOpcion(QStringLiteral("tomarFoto"), "photo_camera", QStringLiteral("Tomar una foto")),
                 [elegir] { elegir(platform::OrigenImagen::camara); });
    BottomSheet::Options o;
    o.maxWidth = 560;
    BottomSheet::show(this, hoja.raiz, o);
}

} // namespace korvel::ui
