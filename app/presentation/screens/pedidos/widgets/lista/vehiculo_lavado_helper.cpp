/*
 * Turns an order's wash start, end and delivery times into phase flags and an elapsed-time text,
 * and carries out two user actions on it: moving to another phase and attaching a photo. Both
 * actions return a future at once, run their blocking work through enSegundoPlano and end in a
 * continuation tied to the orders provider, or to qApp when there is none. A photo passes through
 * the source question, the picker, and then the background upload and save. The class holds no
 * state, so what an action needs later is copied into its lambdas, and widgets that may vanish are
 * held by QPointer.
 */
#include "app/presentation/screens/pedidos/widgets/lista/vehiculo_lavado_helper.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/platform/platform_exception.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/providers/pedidos_provider.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/korvel_cached_image.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/visor_zoom.h"

#include <QDebug>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QUuid>
#include <QVBoxLayout>

#include <QCoreApplication>
#include <QPointer>
#include <QPromise>
#include <QWidget>

#include <algorithm>

namespace korvel::ui {

using domain::EstadoPedido;
using domain::EstadoVenta;
using domain::Venta;

// Picks the unit by size and drops the remainder, never rounding up: 59 gives "59 seg", 119 gives
// "1 min" and 3599 gives "59 min". Zero and negative input fall into the first case.
QString VehiculoLavadoHelper::duracion(qint64 segundos) {
    if (segundos < 1) {
        return QStringLiteral("< 1 min");
    }
    if (segundos < 60) {
        return QStringLiteral("%1 seg").arg(segundos);
    }
    const qint64 minutos = segundos / 60;
    if (minutos < 60) {
        return QStringLiteral("%1 min").arg(minutos);
    }
    // From here there is at least one hour. 4500 seconds are 75 minutes, so horas is 1 and resto
    // 15, giving "1 h 15 min"; 7200 leaves resto 0 and gives just "2 h".
    const qint64 horas = minutos / 60;
    const qint64 resto = minutos % 60;
    return resto == 0 ? QStringLiteral("%1 h").arg(horas) : QStringLiteral("%1 h %2 min").arg(horas).arg(resto);
}

// The flags are computed independently, so callers must decide which one wins. An order cancelled
// before its wash began is both cancelado and pendiente. `ahora` is passed in and matters only for
// a wash that has started and not ended.
EstadoLavado VehiculoLavadoHelper::calcularEstado(const Venta& venta, const QDateTime& ahora) {
    EstadoLavado e;
    const bool inicio = venta.inicioLavadoEn.has_value();
    const bool fin = venta.finLavadoEn.has_value();
    const bool pedidoEntregado = venta.estadoPedido == EstadoPedido::entregado;
    e.cancelado = venta.estadoVenta == EstadoVenta::cancelada || venta.estadoPedido == EstadoPedido::cancelado;
    e.pendiente = !inicio;
    e.lavando = inicio && !fin;
    // Ready means washed but not handed over, so either sign of delivery, the timestamp or the
    // order's status, clears it.
    e.listo = inicio && fin && !venta.entregadoEn && !pedidoEntregado;
    // The delivery timestamp is enough by itself, while the order status counts only once both
    // wash times exist. An order marked entregado that was never washed therefore stays pendiente
    // here.
    e.entregado = venta.entregadoEn.has_value() || (inicio && fin && pedidoEntregado);
    if (inicio) {
        // A finished wash is measured to its end, so its time stays fixed. A start at 10:00 and an
        // end at 10:25 read "25 min" whatever `ahora` is.
        const QDateTime hasta = fin ? *venta.finLavadoEn : ahora;
        // An `ahora` earlier than the start gives a negative difference; the clamp turns it into
        // 0, shown as "< 1 min".
        e.tiempo = duracion(std::max<qint64>(0, venta.inicioLavadoEn->secsTo(hasta)));
    }
    return e;
}

QFuture<bool> VehiculoLavadoHelper::avanzarFaseLavado(QWidget* contexto, const QString& fase, const QString& mensaje,
                                                      std::function<void()> recargar, const Venta& venta,
                                                      const Servicios& s) {
    Haptics::medium();
    // QPromise can only be moved, while the continuation has to fit a copyable callback, hence the
    // shared pointer.
    auto promesa = std::make_shared<QPromise<bool>>();
    promesa->start();
    QFuture<bool> futuro = promesa->future();
    // Follows the window and not the widget that was clicked, so the message still appears if that
    // widget is gone by the time the answer arrives.
    const QPointer<QWidget> donde(contexto != nullptr ? contexto->window() : nullptr);
    // Without a repository the future is already finished with false when it is returned, and no
    // message is shown.
    if (!s.ventas) {
        promesa->addResult(false);
        promesa->finish();
        return futuro;
    }
    // The continuation belongs to an object that outlives the screen. It also captures the
    // provider's shared pointer, which keeps the provider alive while the call runs.
    QObject* duradero = s.pedidos ? static_cast<QObject*>(s.pedidos.get()) : qApp;
    // Only the id and the phase go to the background work, as copies, because `venta` is a
    // reference that need not live beyond this call.
    enSegundoPlano(
        duradero, [repo = s.ventas, id = venta.idVenta, fase] { repo->avanzarFaseLavado(id, fase); },
        [promesa, donde, mensaje, recargar, pedidos = s.pedidos](const Resultado<std::monostate>& r) {
            if (!r.ok()) {
                if (donde) {
                    SnackBar::show(donde, QStringLiteral("Error: ") + r.error, SnackBar::Kind::error);
                }
                promesa->addResult(false);
                promesa->finish();
                return;
            }
            if (donde) {
                SnackBar::show(donde, mensaje, SnackBar::Kind::info, 2000);
            }
            if (pedidos) {
                (void)pedidos->refresh();
            }
            // This runs even when the window has closed, unlike the message above, so whatever
            // `recargar` captures must still be valid then.
            if (recargar) {
                recargar();
            }
            // The result has to be added before finish(), since a finished future takes no more
            // results. By then the refresh has been requested, but its outcome is not waited for.
            promesa->addResult(true);
            promesa->finish();
        });
    return futuro;
}

// The button is created without a parent; the caller takes ownership, usually by adding it to a
// layout. An icon name that MaterialIcon does not know leaves a button with the label alone.
QPushButton* VehiculoLavadoHelper::botonFase(const QColor& fondo, const QColor& borde, const QString& icono,
                                             const QString& etiqueta, std::function<void()> accion, const QColor& texto,
                                             const EstiloFase& e) {
    auto* b = new QPushButton(etiqueta);
    if (const auto i = core::MaterialIcon::fromName(icono)) {
        b->setIcon(i->icon(e.iconSize, texto));
        b->setIconSize(QSize(e.iconSize, e.iconSize));
    }
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoDefault(false);
    b->setFont(core::AppFonts::font(e.fontSize, core::FontWeight::bold));
    // The three-string arg() fills %1 to %3 in one pass, both uses of %2 included; the two later
    // calls then fill the lowest marker left, %4 and then %5. The outline colour doubles as the
    // pressed background.
    b->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; border: 1px solid %2; border-radius: 8px; color: %3; "
                       "padding: %4px %5px; } QPushButton:pressed { background: %2; }")
            .arg(fondo.name(QColor::HexArgb), borde.name(QColor::HexArgb), texto.name(QColor::HexArgb))
            .arg(e.paddingV)
            .arg(e.paddingH));
    QObject::connect(b, &QPushButton::clicked, b, [accion = std::move(accion)] {
        if (accion) {
            accion();
        }
    });
    return b;
}

platform::PedidoImagen VehiculoLavadoHelper::pedidoFoto() {
    return {1600, 85, QStringLiteral("Fotografía física del vehículo")};
}

// Only the extension of the picked file survives, in lower case, and a new UUID keeps two photos
// of the same name apart. "/tmp/a.b/IMG.1.JPG" ends in ".jpg"; fileName() drops the folders first,
// so their dots do not count.
QString VehiculoLavadoHelper::rutaFoto(const QString& archivo) {
    const QString nombre = QFileInfo(archivo).fileName();
    const int punto = nombre.lastIndexOf(u'.');
    const QString extension = (punto >= 0 ? nombre.mid(punto + 1) : nombre).toLower();
    return QStringLiteral("vehiculos_clientes/veh_") + QUuid::createUuid().toString(QUuid::WithoutBraces) + u'.' +
           extension;
}

namespace {

// Builds one row of the source dialog as a push button with its own layout: tinted icon box, title
// over subtitle, chevron. The object name identifies the row.
QPushButton* opcionFuente(const QString& nombre, core::MaterialIcon icono, theme::Rol acento, const QString& titulo,
                          const QString& subtitulo) {
    auto* b = new QPushButton;
    b->setObjectName(nombre);
    b->setCursor(Qt::PointingHandCursor);
    // Keeps the dialog from making this row its default button.
    b->setAutoDefault(false);
    // A push button's size hint comes from its own text and icon, both absent here, and ignores
    // the layout placed on it. The minimum height keeps room for the icon box and the two lines of
    // text.
    b->setMinimumHeight(64);
    b->setStyleSheet(theme::hoja("QPushButton { background: @superficieTenue; border: 1px solid @borde; "
                                 "border-radius: 12px; text-align: left; } QPushButton:hover { border: 1px solid "
                                 "@bordeFuerte; }"));
    auto* h = new QHBoxLayout(b);
    h->setContentsMargins(12, 10, 12, 10);
    h->setSpacing(12);
    auto* caja = new QLabel;
    caja->setFixedSize(36, 36);
    caja->setAlignment(Qt::AlignCenter);
    caja->setPixmap(icono.pixmap(18, theme::color(acento), b->devicePixelRatioF()));
    caja->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 8px;").arg(theme::color(acento, 31).name(QColor::HexArgb)));
    h->addWidget(caja);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    auto* t = new QLabel(titulo);
    t->setFont(core::AppFonts::font(13.5, core::FontWeight::bold));
    t->setStyleSheet(theme::hoja("color: @textoPrincipal; background: transparent;"));
    auto* st = new QLabel(subtitulo);
    st->setFont(core::AppFonts::font(11.5, core::FontWeight::regular));
    st->setStyleSheet(theme::hoja("color: @textoSecundario; background: transparent;"));
    textos->addWidget(t);
    textos->addWidget(st);
    h->addLayout(textos, 1);
    auto* flecha = new QLabel;
    flecha->setPixmap(
        core::MaterialIcon("chevron_right").pixmap(18, theme::color(theme::Rol::textoTenue), b->devicePixelRatioF()));
    h->addWidget(flecha);
    // The labels cover much of the button, so they let the mouse through and presses and hover
    // reach the button itself. This must come after the last label is added, because findChildren
    // sees only those present now.
    for (auto* l : b->findChildren<QLabel*>()) {
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    return b;
}

} // namespace

// Returns while the dialog is still open; the answer comes later through `listo`.
void VehiculoLavadoHelper::elegirFuenteFoto(QWidget* contexto,
                                            std::function<void(std::optional<platform::OrigenImagen>)> listo) {
    auto* d = new QDialog(contexto != nullptr ? contexto->window() : nullptr);
    d->setObjectName(QStringLiteral("DialogoFuenteFoto"));
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setModal(true);
    d->setMaximumWidth(420);
    d->setWindowTitle(QStringLiteral("Fotografía física del vehículo"));
    d->setStyleSheet(theme::hoja("QDialog { background: @superficie; } QLabel { background: transparent; }"));
    auto* col = new QVBoxLayout(d);
    col->setContentsMargins(22, 20, 22, 16);
    col->setSpacing(10);
    auto* titulo = new QLabel(QStringLiteral("Fotografía física del vehículo"));
    titulo->setFont(core::AppFonts::font(17, core::FontWeight::bold));
    titulo->setStyleSheet(theme::hoja("color: @textoPrincipal;"));
    col->addWidget(titulo);
    auto* texto =
        new QLabel(QStringLiteral("Selecciona una imagen del vehículo o toma una foto para adjuntarla al pedido."));
    texto->setWordWrap(true);
    texto->setFont(core::AppFonts::font(13, core::FontWeight::regular));
    texto->setStyleSheet(theme::hoja("color: @textoSecundario;"));
    col->addWidget(texto);
    // Shared by the button handlers, which write it, and the finished handler, which reads it. It
    // stays empty unless a source is clicked.
    auto eleccion = std::make_shared<std::optional<platform::OrigenImagen>>();
    auto* galeria = opcionFuente(QStringLiteral("fuenteGaleria"), "photo_library", theme::Rol::exito,
                                 QStringLiteral("Elegir archivo / galería"),
                                 QStringLiteral("Selecciona una imagen desde tu equipo"));
    auto* camara =
        opcionFuente(QStringLiteral("fuenteCamara"), "photo_camera", theme::Rol::cielo,
                     QStringLiteral("Tomar foto con la cámara"), QStringLiteral("Usa la cámara conectada al equipo"));
    col->addWidget(galeria);
    col->addWidget(camara);
    auto* pie = new QHBoxLayout;
    pie->addStretch(1);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"));
    cancelar->setObjectName(QStringLiteral("cancelar"));
    cancelar->setCursor(Qt::PointingHandCursor);
    cancelar->setStyleSheet(theme::hoja("QPushButton { background: transparent; color: @textoMedio; border: none; "
                                        "font-weight: 600; padding: 8px 14px; }"));
    pie->addWidget(cancelar);
    col->addLayout(pie);
    // The choice must be stored before accept(), because accept() emits finished, whose handler
    // reads it straight away.
    QObject::connect(galeria, &QPushButton::clicked, d, [d, eleccion] {
        *eleccion = platform::OrigenImagen::galeria;
        d->accept();
    });
    QObject::connect(camara, &QPushButton::clicked, d, [d, eleccion] {
        *eleccion = platform::OrigenImagen::camara;
        d->accept();
    });
    QObject::connect(cancelar, &QPushButton::clicked, d, &QDialog::reject);
    // finished follows accept and reject alike, so Cancelar, Escape and the window's close button
    // all reach `listo` with an empty choice.
    QObject::connect(d, &QDialog::finished, d, [eleccion, listo](int) {
        if (listo) {
            listo(*eleccion);
        }
    });
    d->open();
}

QFuture<void> VehiculoLavadoHelper::seleccionarYSubirFotoVehiculo(QWidget* contexto, std::function<void()> recargar,
                                                                  std::function<void(bool)> onSubiendo,
                                                                  const Venta& venta, const ServiciosFoto& s) {
    // If the source dialog is destroyed along with its window, the last copy of this promise goes
    // with it, and QPromise's destructor cancels the future so that nobody waits on it forever.
    auto promesa = std::make_shared<QPromise<void>>();
    promesa->start();
    QFuture<void> futuro = promesa->future();
    // Follows `contexto` itself, not its window: once that widget is gone, messages and reload
    // stop even if the window stays open.
    const QPointer<QWidget> donde(contexto);
    // Not tied to `donde`, so `onSubiendo` is called even after the widget has gone and must cope
    // with that.
    const auto avisar = [onSubiendo](bool valor) {
        if (onSubiendo) {
            onSubiendo(valor);
        }
    };
    const auto fallo = [donde](const QString& error) {
        if (donde) {
            SnackBar::show(donde, QStringLiteral("Error al subir foto: ") + error, SnackBar::Kind::error);
        }
    };
    // Runs after this function may have returned, so it captures by value; for the reference
    // parameters `venta` and `s` that copies the objects themselves.
    auto alElegir = [=](std::optional<platform::OrigenImagen> origen) {
        // Closing the source question ends the action quietly, with no call to `onSubiendo`.
        if (!origen) {
            promesa->finish();
            return;
        }
        std::optional<QString> archivo;
        try {
            if (!s.picker) {
                throw platform::PlatformException(QStringLiteral("No hay selector de imágenes en este equipo."));
            }
            // The picker runs on the calling thread, before any background work starts. Its
            // KorvelExceptions become the error message below.
            archivo = s.picker->pickImage(donde ? donde->window() : nullptr, *origen, pedidoFoto());
        } catch (const core::KorvelException& e) {
            fallo(e.message());
            avisar(false);
            promesa->finish();
            return;
        }
        // Nothing was picked. `onSubiendo` hears false here without an earlier true, as it does
        // after a picker error.
        if (!archivo) {
            avisar(false);
            promesa->finish();
            return;
        }
        avisar(true);
        QObject* duradero = s.pedidos ? static_cast<QObject*>(s.pedidos.get()) : qApp;
        // The file is read and sent in the background. An error thrown by the upload or by saving
        // to the order ends the job, and the continuation shows it.
        enSegundoPlano(
            duradero,
            [s, venta, archivo = *archivo]() -> QString {
                QFile f(archivo);
                if (!f.open(QIODevice::ReadOnly)) {
                    throw platform::PlatformException(QStringLiteral("No se pudo leer la imagen."));
                }
                const QByteArray bytes = f.readAll();
                const QString url = s.subir ? s.subir(bytes, rutaFoto(archivo)) : QString();
                // No address, whether because `subir` is unset or because it returned an empty
                // one, means nothing is stored; the continuation then shows no message and does
                // not refresh.
                if (url.isEmpty()) {
                    return url;
                }
                if (s.guardarEnVenta) {
                    s.guardarEnVenta(venta, url);
                }
                // An absent or blank vehicle id skips this step. The photo is already saved with
                // the order by now, so a failure here is only logged and the action still counts
                // as successful.
                if (s.guardarEnVehiculo && !venta.idVehiculoCliente.value_or(QString()).trimmed().isEmpty()) {
                    try {
                        s.guardarEnVehiculo(*venta.idVehiculoCliente, url);
                    } catch (const std::exception& e) {
                        qWarning().noquote() << "Error actualizando foto en cliente_vehiculos: " << e.what();
                    }
                }
                return url;
            },
            [=](const Resultado<QString>& r) {
                if (!r.ok()) {
                    fallo(r.error);
                } else if (!r.valor->isEmpty() && donde) {
                    SnackBar::show(donde, QStringLiteral("Foto del vehículo guardada exitosamente"),
                                   SnackBar::Kind::success, 2000);
                    if (s.pedidos) {
                        (void)s.pedidos->refresh();
                    }
                    if (recargar) {
                        recargar();
                    }
                }
                // Reached after success, error and empty address alike, so a busy indicator
                // switched on by the earlier true is switched off before the future finishes.
                avisar(false);
                promesa->finish();
            });
    };
    // A caller's own question may answer synchronously, in which case the future can be finished
    // by the time it is returned.
    if (s.elegirFuente) {
        s.elegirFuente(contexto, alElegir);
    } else {
        elegirFuenteFoto(contexto, alElegir);
    }
    return futuro;
}

// The returned dialog deletes itself when closed, so a caller that keeps the pointer should hold
// it in a QPointer.
QWidget* VehiculoLavadoHelper::mostrarFotoCompleta(QWidget* contexto, const QString& url) {
    QWidget* ventana = contexto != nullptr ? contexto->window() : nullptr;
    auto* d = new QDialog(ventana);
    d->setObjectName(QStringLiteral("DialogoFotoCompleta"));
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setModal(true);
    d->setWindowTitle(QStringLiteral("Foto del vehículo"));
    d->setStyleSheet(theme::hoja("QDialog#DialogoFotoCompleta { background: @tinta; }"));
    // Leaves 40 px of the window free, then clamps to between 200 × 160 and 960 × 720. An 800 ×
    // 600 window gives 760 × 560, and a 1400 × 900 one gives the full 960 × 720.
    const QSize espacio = ventana != nullptr ? ventana->size() - QSize(40, 40) : QSize(960, 720);
    d->resize(QSize(std::min(960, std::max(200, espacio.width())), std::min(720, std::max(160, espacio.height()))));
    auto* col = new QVBoxLayout(d);
    col->setContentsMargins(0, 0, 0, 0);
    KorvelCachedImage::Options o;
    o.fit = KorvelCachedImage::Fit::contain;
    o.cacheWidth = 1080;
    o.cornerRadius = 16;
    auto* imagen = new KorvelCachedImage(url, o);
    imagen->setObjectName(QStringLiteral("fotoCompleta"));
    // The viewer asks for the picture's size through this pointer, so it gets an empty size
    // instead of touching a destroyed image.
    QPointer<KorvelCachedImage> cargada(imagen);
    auto* visor = new VisorZoom(imagen, [cargada] { return cargada ? cargada->image().size() : QSize(); });
    // The loaded picture's own proportions bound the panning from then on.
    QObject::connect(imagen, &KorvelCachedImage::stateChanged, visor, [visor] { visor->ajustar(); });
    col->addWidget(visor);
    auto* cerrar =
        new QPushButton(core::MaterialIcon("close").icon(18, theme::color(theme::Rol::textoInverso)), QString(), d);
    cerrar->setObjectName(QStringLiteral("cerrarFoto"));
    cerrar->setFixedSize(32, 32);
    cerrar->setCursor(Qt::PointingHandCursor);
    cerrar->setStyleSheet(theme::hoja("QPushButton { background: @sombra(166); border: none; border-radius: 16px; }"));
    // The button is outside the layout, so it is placed by hand, which needs the dialog's size set
    // above. At a width of 760 it spans x 720 to 752, leaving 8 px to the right; raise() keeps it
    // over the picture.
    cerrar->move(d->width() - 40, 8);
    cerrar->raise();
    QObject::connect(cerrar, &QPushButton::clicked, d, &QDialog::accept);
    d->open();
    return d;
}

} // namespace korvel::ui
