/*
 * Shows one table's QR card in a modal dialog where its link can be copied and the card printed or
 * saved as a PNG. The constructor fixes the link and builds the card. Printing and saving both
 * start from capturarImagen, which renders that card on the GUI thread, and then pass plain data
 * to a worker through enSegundoPlano. Their callbacks can arrive after the dialog is gone, so they
 * hold it in a QPointer and test it before use. A save goes from setGuardando(true) through the
 * file dialog and the write to terminarGuardado, which puts the button back.
 */
#include "app/presentation/screens/mesas/mesa_qr_dialog.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/platform/clipboard.h"
#include "app/platform/documents/file_dialog_service.h"
#include "app/platform/documents/file_writer.h"
#include "app/platform/documents/print_service.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/screens/mesas/mesa_qr.h"
#include "app/presentation/widgets/qr_image.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QApplication>
#include <QBuffer>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTransform>
#include <QVBoxLayout>

namespace korvel::ui {

namespace {

constexpr int kAnchoTarjeta = 320;
constexpr int kLadoQr = 190;
// The captured image is 320 * 3.5 = 1120 pixels wide.
constexpr qreal kEscalaCaptura = 3.5;

// The QR code drawn as vectors, sharp at any pixel ratio.
class QrVista : public QWidget {
public:
    // The modules are computed once here, so a repaint only draws them; another link needs another
    // widget.
    QrVista(const QString& payload, int lado, qreal zonaSilencio)
        : _modulos(qrModules(payload.toUtf8(), QrCorrection::low)), _zona(zonaSilencio) {
        setObjectName(QStringLiteral("QrMesa"));
        setFixedSize(lado, lado);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        paintQr(p, QRectF(rect()), _modulos, _zona);
    }

private:
    QrModules _modulos;
    qreal _zona;
};

QLabel* etiqueta(const QString& texto, double px, core::FontWeight peso, const QColor& color) {
    // Created without a parent: the layout it is added to hands it to that layout's widget, which
    // then owns it.
    auto* l = new QLabel(texto);
    l->setFont(core::AppFonts::font(px, peso));
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name()));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

QToolButton* botonIcono(const QString& nombre, core::MaterialIcon icono, const QString& pista) {
    auto* b = new QToolButton;
    b->setObjectName(nombre);
    b->setToolTip(pista);
    b->setFixedSize(48, 48);
    b->setIcon(icono.icon(22, core::brand::primary));
    b->setIconSize(QSize(22, 22));
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(theme::hoja("QToolButton { border: 1px solid %1; border-radius: 12px; background: @superficie; }"
                                 "QToolButton:hover { background: %2; }")
                         .arg(core::brand::neutralBorder.name(), core::brand::neutralFill.name()));
    return b;
}

// Builds the widget that is both shown and captured, so whatever is added here also ends up in the
// PNG and on the printed page. It comes back without a parent, and the caller has to put it in a
// layout.
QWidget* construirTarjeta(const QString& nombreNegocio, const QString& nombreMesa, const QString& url) {
    auto* tarjeta = new QWidget;
    tarjeta->setObjectName(QStringLiteral("TarjetaQr"));
    tarjeta->setAttribute(Qt::WA_StyledBackground, true);
    tarjeta->setFixedWidth(kAnchoTarjeta);
    tarjeta->setStyleSheet(
        theme::hoja("#TarjetaQr { background: @superficie; border: 1px solid %1; border-radius: 20px; }")
            .arg(core::brand::neutralBorder.name()));
    auto* col = new QVBoxLayout(tarjeta);
    col->setContentsMargins(20, 22, 20, 20);
    col->setSpacing(10);
    auto* negocio = etiqueta(QString(), 18, core::FontWeight::bold, core::brand::text);
    negocio->setObjectName(QStringLiteral("negocioQr"));
    // The label starts empty because its own font is needed to measure the text. The limit, 320 -
    // 40 = 280, is the card less its side margins of 20; the tooltip keeps the full name.
    negocio->setText(QFontMetrics(negocio->font()).elidedText(nombreNegocio, Qt::ElideRight, kAnchoTarjeta - 40));
    negocio->setToolTip(nombreNegocio);
    col->addWidget(negocio);
    auto* pildora = etiqueta(QString(), 14, core::FontWeight::extraBold, theme::color(theme::Rol::superficie));
    pildora->setObjectName(QStringLiteral("mesaQr"));
    // The limit is 240: with the pill's side padding of 18 + 18 it takes 276 of the 280 available.
    pildora->setText(
        QFontMetrics(pildora->font()).elidedText(nombreMesa.toUpper(), Qt::ElideRight, kAnchoTarjeta - 80));
    pildora->setStyleSheet(theme::hoja("color: @textoInverso; background: %1; border-radius: 12px; padding: 5px 18px;")
                               .arg(core::brand::primary.name()));
    col->addWidget(pildora, 0, Qt::AlignHCenter);
    col->addSpacing(4);
    col->addWidget(new QrVista(url, kLadoQr, 10), 0, Qt::AlignHCenter);
    col->addSpacing(4);
    auto* escanea =
        etiqueta(QStringLiteral("Escanea para ver el menú y ordenar"), 15, core::FontWeight::bold, core::brand::text);
    escanea->setWordWrap(true);
    col->addWidget(escanea);
    col->addWidget(etiqueta(QStringLiteral("Apunta con la cámara de tu celular"), 12, core::FontWeight::regular,
                            core::brand::textSecondary));
    auto* marca = etiqueta(QStringLiteral("Korvel Marevia"), 11, core::FontWeight::semiBold, core::brand::primary);
    marca->setObjectName(QStringLiteral("marcaQr"));
    marca->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 10px; padding: 3px 12px;")
                             .arg(core::brand::primary.name(), core::brand::neutralFill.name()));
    col->addSpacing(2);
    col->addWidget(marca, 0, Qt::AlignHCenter);
    return tarjeta;
}

} // namespace

// Runs `pintar` on the worker to make the PDF and also hands a copy of it to the print service, so
// the function must own its data and not touch widgets. `impresion` must not be null: it is used
// without a test once the PDF is ready.
void imprimirDocumentoQr(QWidget* contexto, const std::shared_ptr<platform::PrintService>& impresion,
                         const QString& trabajo, const std::function<void(QPagedPaintDevice&)>& pintar,
                         const std::function<void(const QString& error)>& alFallar) {
    QPointer<QWidget> padre(contexto);
    // The watcher lives on the application, so a failure is still reported after the screen closed.
    enSegundoPlano(
        qApp, [pintar] { return pdfQr(pintar); },
        [padre, trabajo, pintar, alFallar, impresion](const Resultado<QByteArray>& r) {
            // Failure is tested before `padre`: an error is reported even when the widget is gone,
            // while a finished PDF with no widget to open over is dropped.
            if (!r.ok()) {
                alFallar(r.error);
                return;
            }
            if (!padre) {
                return;
            }
            impresion->imprimirPdf(padre, {trabajo, *r.valor, paginaQr(), pintar},
                                   [alFallar](const std::optional<QString>& error) {
                                       if (error) {
                                           alFallar(*error);
                                       }
                                   });
        });
}

// Members are initialised in declaration order, so `_s` is filled by the move before `_url` asks
// it for the base address; `servicios` must not be read after that. Without a urlBase function the
// default address is used.
MesaQrDialog::MesaQrDialog(MesaQrServicios servicios, const QString& idNegocio, const domain::Mesa& mesa,
                           const QString& nombreArea, const QString& nombreNegocio, QWidget* parent)
    : QDialog(parent), _s(std::move(servicios)), _mesa(mesa),
      _url(urlQrMesa(_s.urlBase ? _s.urlBase() : QString::fromLatin1(kUrlPedidosMesaPredeterminada), idNegocio,
                     mesa.id)),
      _nombreNegocio(nombreNegocioQr(nombreNegocio)), _giro(new QTimer(this)) {
    setObjectName(QStringLiteral("MesaQrDialog"));
    setWindowTitle(QStringLiteral("Código QR de ") + mesa.nombre);
    setMaximumWidth(420);
    setStyleSheet(QStringLiteral("QDialog#MesaQrDialog { background: %1; }").arg(core::brand::panelBackground.name()));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(20, 16, 20, 20);
    col->setSpacing(14);

    auto* cabecera = new QHBoxLayout;
    auto* textos = new QVBoxLayout;
    textos->setSpacing(0);
    auto* titulo = new QLabel(mesa.nombre);
    titulo->setObjectName(QStringLiteral("tituloQr"));
    titulo->setFont(core::AppFonts::font(19, core::FontWeight::bold));
    titulo->setStyleSheet(QStringLiteral("color: %1;").arg(core::brand::text.name()));
    auto* area = new QLabel(nombreArea);
    area->setObjectName(QStringLiteral("areaQr"));
    area->setStyleSheet(QStringLiteral("color: %1; font-size: 13px;").arg(core::brand::textSecondary.name()));
    textos->addWidget(titulo);
    textos->addWidget(area);
    auto* cerrar = new QToolButton;
    cerrar->setObjectName(QStringLiteral("cerrarQr"));
    cerrar->setToolTip(QStringLiteral("Cerrar"));
    cerrar->setAutoRaise(true);
    cerrar->setFixedSize(40, 40);
    cerrar->setIcon(core::MaterialIcon("close").icon(22, core::brand::text));
    connect(cerrar, &QToolButton::clicked, this, &QDialog::reject);
    cabecera->addLayout(textos, 1);
    cabecera->addWidget(cerrar, 0, Qt::AlignTop);
    col->addLayout(cabecera);

    _tarjeta = construirTarjeta(_nombreNegocio, mesa.nombre, _url);
    col->addWidget(_tarjeta, 0, Qt::AlignHCenter);

    auto* pie = new QHBoxLayout;
    pie->setSpacing(10);
    _guardar = new QPushButton(QStringLiteral("Guardar Imagen"));
    _guardar->setObjectName(QStringLiteral("guardarImagen"));
    _guardar->setMinimumHeight(48);
    _guardar->setCursor(Qt::PointingHandCursor);
    _guardar->setIconSize(QSize(20, 20));
    _guardar->setStyleSheet(
        theme::hoja("QPushButton { background: %1; color: @textoInverso; border: none; border-radius: 12px;"
                    " font-weight: 700; font-size: 15px; padding: 0 16px; }"
                    "QPushButton:disabled { background: %2; }")
            .arg(core::brand::primary.name(), core::brand::primaryLight.name()));
    _imprimir = botonIcono(QStringLiteral("imprimirQr"), "print", QStringLiteral("Imprimir QR"));
    _copiar = botonIcono(QStringLiteral("copiarEnlace"), "link", QStringLiteral("Copiar Enlace"));
    pie->addWidget(_guardar, 1);
    pie->addWidget(_imprimir);
    pie->addWidget(_copiar);
    col->addLayout(pie);
    connect(_guardar, &QPushButton::clicked, this, &MesaQrDialog::guardarComoImagen);
    connect(_imprimir, &QToolButton::clicked, this, &MesaQrDialog::imprimirQr);
    connect(_copiar, &QToolButton::clicked, this, &MesaQrDialog::copiarEnlace);

    // A tick every 80 ms turns the icon by 30 degrees: 12 ticks, or 960 ms, for a full turn.
    _giro->setInterval(80);
    connect(_giro, &QTimer::timeout, this, [this] {
        _angulo = (_angulo + 30) % 360;
        // Each frame rotates a freshly drawn icon by the total angle, since turning the previous
        // frame again would add up resampling blur.
        const QPixmap base =
            core::MaterialIcon("autorenew").pixmap(20, theme::color(theme::Rol::textoInverso), devicePixelRatioF());
        _guardar->setIcon(QIcon(base.transformed(QTransform().rotate(_angulo), Qt::SmoothTransformation)));
    });
    // Both setters touch the buttons, and the first also the timer, so they can run only after
    // these exist; they give the buttons their idle look.
    setGuardando(false);
    setCopiado(false);
}

MesaQrDialog* MesaQrDialog::show(QWidget* contexto, const MesaQrServicios& servicios, const QString& idNegocio,
                                 const domain::Mesa& mesa, const QString& nombreArea, const QString& nombreNegocio) {
    auto* dialogo = new MesaQrDialog(servicios, idNegocio, mesa, nombreArea, nombreNegocio,
                                     contexto ? contexto->window() : nullptr);
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once instead of running its own loop, so the caller gets the pointer while
    // the dialog is up. The pointer dangles after closing because of WA_DeleteOnClose.
    dialogo->open();
    return dialogo;
}

QImage MesaQrDialog::capturarImagen() const {
    QSize tam = _tarjeta->size();
    // Before the card is shown its layout may not have run, so it is given the fixed width and the
    // height its contents ask for. Without this the picture could come out empty or cut.
    if (!_tarjeta->isVisible() || tam.isEmpty()) {
        tam = QSize(kAnchoTarjeta, _tarjeta->sizeHint().height());
        _tarjeta->resize(tam);
    }
    QImage imagen(tam * kEscalaCaptura, QImage::Format_ARGB32_Premultiplied);
    if (imagen.isNull()) {
        return {};
    }
    // With the ratio set, painting is in logical units: the card still draws 320 wide and fills
    // 1120 pixels.
    imagen.setDevicePixelRatio(kEscalaCaptura);
    // A new QImage holds undefined pixels, and the card's rounded corners leave some of them
    // unpainted.
    imagen.fill(Qt::transparent);
    _tarjeta->render(&imagen, QPoint(), QRegion(), QWidget::DrawChildren | QWidget::DrawWindowBackground);
    return imagen;
}

// Folds a null image, a failed encoding and a thrown std::exception into an empty optional, so
// guardarComoImagen has a single case to handle.
std::optional<QByteArray> MesaQrDialog::capturarPng() const {
    try {
        const QImage imagen = capturarImagen();
        if (imagen.isNull()) {
            return std::nullopt;
        }
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!imagen.save(&buffer, "PNG") || png.isEmpty()) {
            return std::nullopt;
        }
        return png;
    } catch (const std::exception& error) {
        qWarning().noquote() << "[MesaQrDialog] Error capturando PNG: " + QString::fromUtf8(error.what());
        return std::nullopt;
    }
}

void MesaQrDialog::copiarEnlace() {
    if (_s.portapapeles) {
        _s.portapapeles->setText(_url);
    }
    setCopiado(true);
    // `this` as context cancels the shot when the dialog is destroyed first.
    QTimer::singleShot(2000, this, [this] {
        if (mostrado()) {
            setCopiado(false);
        }
    });
    if (mostrado()) {
        SnackBar::show(this, QStringLiteral("Enlace copiado al portapapeles"), SnackBar::Kind::info, 2000);
    }
}

void MesaQrDialog::imprimirQr() {
    // The card is captured here, on the GUI thread, where widgets have to be rendered. The lambda
    // given to the worker keeps its own QImage and needs neither the card nor the dialog.
    const QImage imagen = capturarImagen();
    if (imagen.isNull() || !_s.impresion) {
        return;
    }
    const QString trabajo = QStringLiteral("QR_") + _mesa.nombre;
    QPointer<MesaQrDialog> yo(this);
    // The log line is written even when the dialog has gone; the message needs it alive and
    // visible.
    const auto avisar = [yo](const QString& error) {
        qWarning().noquote() << "[MesaQrDialog] Error al imprimir QR: " + error;
        if (yo && yo->mostrado()) {
            SnackBar::show(yo, QStringLiteral("Error al imprimir QR: ") + error, SnackBar::Kind::error);
        }
    };
    imprimirDocumentoQr(
        this, _s.impresion, trabajo, [imagen](QPagedPaintDevice& d) { pintarImagenQr(d, imagen); }, avisar);
}

void MesaQrDialog::guardarComoImagen() {
    // The disabled button stops clicks, but this method is public and can be called while a save
    // is running.
    if (_guardando) {
        return;
    }
    setGuardando(true);
    // The bytes are taken before the file dialog opens and travel by value from there, so later
    // steps do not need the card.
    const auto png = capturarPng();
    if (!png) {
        terminarGuardado(std::nullopt, QStringLiteral("No se pudo generar la imagen del QR"));
        return;
    }
    if (!_s.archivos) {
        // An empty error text means a quiet end: the button is restored without a message, here
        // and when the file dialog returns no path.
        terminarGuardado(std::nullopt, QString());
        return;
    }
    QPointer<MesaQrDialog> yo(this);
    _s.archivos->elegirRutaGuardado(
        this, QStringLiteral("Guardar Código QR de ") + _mesa.nombre, nombreArchivoQr(_nombreNegocio, _mesa.nombre),
        QStringLiteral("png"), [yo, bytes = *png](const std::optional<QString>& ruta) {
            if (!yo) {
                return;
            }
            if (!ruta) {
                yo->terminarGuardado(std::nullopt, QString());
                return;
            }
            enSegundoPlano(
                yo, [ruta = *ruta, bytes] { platform::escribirArchivo(ruta, bytes); },
                [yo, ruta = *ruta](const Resultado<std::monostate>& r) {
                    if (yo) {
                        yo->terminarGuardado(r.ok() ? std::optional<QString>(ruta) : std::nullopt, r.error);
                    }
                });
        });
}

// Ends a save and lets the next one begin. A path means success, an error text failure, and
// neither a save that was given up. A hidden dialog shows no message but still has its state
// reset.
void MesaQrDialog::terminarGuardado(const std::optional<QString>& ruta, const QString& error) {
    if (!mostrado()) {
        setGuardando(false);
        return;
    }
    if (ruta) {
        SnackBar::show(this, QStringLiteral("Imagen guardada exitosamente en: ") + *ruta, SnackBar::Kind::success);
    } else if (!error.isEmpty()) {
        SnackBar::show(this, QStringLiteral("Error al guardar la imagen: ") + error, SnackBar::Kind::error);
    }
    setGuardando(false);
}

// Keeps the flag, the button's text and enabled state, and the spinner in step, so changes to
// `_guardando` belong here.
void MesaQrDialog::setGuardando(bool guardando) {
    _guardando = guardando;
    _guardar->setEnabled(!guardando);
    _guardar->setText(guardando ? QStringLiteral("Guardando…") : QStringLiteral("Guardar Imagen"));
    if (guardando) {
        _giro->start();
    } else {
        _giro->stop();
        // The timer leaves the icon at some rotation, so stopping has to put the download icon
        // back.
        _guardar->setIcon(core::MaterialIcon("download").icon(20, theme::color(theme::Rol::textoInverso)));
    }
}

void MesaQrDialog::setCopiado(bool copiado) {
    _copiado = copiado;
    _copiar->setToolTip(copiado ? QStringLiteral("¡Copiado!") : QStringLiteral("Copiar Enlace"));
    _copiar->setIcon(copiado ? core::MaterialIcon("check_circle").icon(22, core::brand::success)
                             : core::MaterialIcon("link").icon(22, core::brand::primary));
}

} // namespace korvel::ui
