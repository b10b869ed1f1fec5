/*
 * Lets a business or a fleet report a payment with a photo of its receipt, in one dialog whose
 * wording, checks and target table depend on the kind of account. mostrar() opens it,
 * elegirImagen() stores the chosen picture, and enviarComprobante() validates the input, uploads
 * the picture and then records a row that points to it. The optional image and the sending flag
 * are the state behind the widgets, so pintarEstado() has to run after a change to either while
 * the dialog stays open. Success closes the dialog, shows a message on its opener and runs the
 * callback; failure leaves it open for another try.
 */
#include "app/presentation/screens/finanzas/modal_subir_comprobante.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_styles.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/texto_decimal.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/media/image_picker.h"
#include "app/platform/platform_exception.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/screens/finanzas/deuda_korvel_reglas.h"
#include "app/presentation/widgets/filtro_monto.h"
#include "app/presentation/widgets/kit_formulario.h"
#include "app/presentation/widgets/pildora_texto.h"
#include "app/presentation/widgets/rueda_carga.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

namespace korvel::ui {

using theme::Rol;

namespace {

bool esNegocio(ModalSubirComprobante::Cuenta c) {
    return c == ModalSubirComprobante::Cuenta::negocio;
}

QLabel* etiqueta(const QString& t) {
    return etiquetaFormulario(t, 13, core::FontWeight::semiBold, Rol::textoPrincipal);
}

} // namespace

// A fresh UUID goes into each name, so two reports from the same account with the same picture get
// different storage paths.
QString ModalSubirComprobante::ruta(Cuenta cuenta, const QString& idCuenta, const QString& nombreArchivo) {
    const QString uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (esNegocio(cuenta)) {
        // The three-argument arg() fills the placeholders in one pass, so a "%2" inside the id
        // would not be taken for a placeholder.
        return QStringLiteral("comprobantes_negocios/liq_%1_%2.%3")
            .arg(idCuenta, uuid, deuda::extensionComprobante(nombreArchivo));
    }
    // The fleet's: the part after the last "." (the whole name without one), lower-cased.
    const int punto = nombreArchivo.lastIndexOf(QLatin1Char('.'));
    // For "foto.JPG" the last dot is at 4, mid(5) gives "JPG" and the result is "jpg";
    // "recibo.final.png" gives "png".
    const QString ext = (punto < 0 ? nombreArchivo : nombreArchivo.mid(punto + 1)).toLower();
    return QStringLiteral("comprobantes_liquidaciones_flotilla/liq_%1_%2.%3").arg(idCuenta, uuid, ext);
}

// Every part of the pattern is optional, so it matches any text, if need be with an empty result:
// "12.345" gives "12.34", "1,200" gives "1", ".5" stays as it is, and "-5" or "abc" give "".
QString ModalSubirComprobante::filtrarMontoFlotilla(const QString& texto) {
    static const QRegularExpression inicio(QStringLiteral("^\\d*\\.?\\d{0,2}"));
    return inicio.match(texto).captured(0);
}

// Builds both variants from one sequence, with `negocio` choosing between them. The parent is also
// kept in `_contexto`, a QPointer, because the success message is shown there after the dialog has
// closed and the parent may be gone by then.
ModalSubirComprobante::ModalSubirComprobante(Cuenta cuenta, QString idCuenta, ServiciosComprobante servicios,
                                             double sugerido, std::function<void()> alEnviar, QWidget* parent)
    : QDialog(parent), _cuenta(cuenta), _idCuenta(std::move(idCuenta)), _s(std::move(servicios)),
      _alEnviar(std::move(alEnviar)), _contexto(parent) {
    const bool negocio = esNegocio(cuenta);
    setObjectName(QStringLiteral("ModalSubirComprobante"));
    setWindowTitle(negocio ? QStringLiteral("Reportar Pago de Deuda")
                           : QStringLiteral("Reportar Depósito / Transferencia"));
    setMaximumWidth(negocio ? 520 : 560);
    setMinimumWidth(360);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(24, 20, 24, 20);
    col->setSpacing(10);
    auto* cabecera = new QHBoxLayout;
    // Reuses the window title as the visible heading, so setWindowTitle() has to come first.
    cabecera->addWidget(etiquetaFormulario(windowTitle(), 18, core::FontWeight::bold, Rol::textoPrincipal), 1);
    _cerrar = accionCabecera(QStringLiteral("cerrarComprobante"), QStringLiteral("Cerrar"), "close",
                             Rol::textoSecundario, this);
    connect(_cerrar, &QToolButton::clicked, this, &ModalSubirComprobante::reject);
    cabecera->addWidget(_cerrar);
    col->addLayout(cabecera);
    if (!negocio) {
        auto* intro = etiquetaFormulario(
            QStringLiteral(
                "Reporta un abono a tu deuda con la plataforma Korvel. Una vez verificado el comprobante por "
                "administración, se aplicará al saldo de tu flotilla."),
            13, core::FontWeight::regular, Rol::textoSecundario);
        intro->setWordWrap(true);
        col->addWidget(intro);
    }
    col->addWidget(
        etiqueta(negocio ? QStringLiteral("Monto transferido ($ MXN)") : QStringLiteral("Monto depositado")));
    // The business's debt reads a comma as a thousands separator; the fleet's deposit stops at it.
    auto* monto = new CampoMonto(this);
    // This comma setting has to agree with how enviarComprobante() later reads the text, which
    // also differs between the two accounts.
    monto->setComa(negocio ? ComaMonto::sinNumero : ComaMonto::rechazada);
    _monto = monto;
    _monto->setObjectName(QStringLiteral("montoComprobante"));
    _monto->setPlaceholderText(negocio ? QStringLiteral("0.00") : QString());
    _monto->setMinimumHeight(44);
    _monto->setMaximumWidth(480);
    theme::aplicarEstilo(_monto, theme::Estilo::campo);
    // Zero or a negative suggestion leaves the field empty; 350.5 would fill it with two decimals,
    // as 350.50.
    if (sugerido > 0) {
        _monto->setText(core::formatFixed(sugerido, 2));
    }
    if (!negocio) {
        auto* fila = new QHBoxLayout;
        fila->addWidget(etiquetaFormulario(QStringLiteral("$ "), 15, core::FontWeight::bold, Rol::textoPrincipal));
        fila->addWidget(_monto, 1);
        fila->addWidget(
            etiquetaFormulario(QStringLiteral("MXN"), 13, core::FontWeight::semiBold, Rol::textoSecundario));
        col->addLayout(fila);
        // textEdited fires for the user's edits and not for setText(), so writing the filtered
        // text back does not call this handler again. Text that already passes is left alone,
        // which spares the cursor a needless move.
        connect(_monto, &QLineEdit::textEdited, this, [this](const QString& texto) {
            const QString filtrado = filtrarMontoFlotilla(texto);
            if (filtrado != texto) {
                _monto->setText(filtrado);
            }
        });
    } else {
        col->addWidget(_monto);
    }
    col->addWidget(etiqueta(negocio ? QStringLiteral("Comprobante de depósito")
                                    : QStringLiteral("Comprobante de Pago (Obligatorio)")));
    _elegir = new QPushButton(
        core::MaterialIcon("attach_file").icon(18, theme::color(Rol::primario)),
        negocio ? QStringLiteral("Adjuntar foto del comprobante") : QStringLiteral("Seleccionar Comprobante"), this);
    _elegir->setObjectName(QStringLiteral("elegirComprobante"));
    _elegir->setMinimumHeight(44);
    theme::aplicarEstilo(_elegir, theme::Estilo::botonSecundario);
    connect(_elegir, &QPushButton::clicked, this, &ModalSubirComprobante::elegirImagen);
    col->addWidget(_elegir);
    _elegida = new QWidget(this);
    auto* elegida = new QHBoxLayout(_elegida);
    elegida->setContentsMargins(0, 0, 0, 0);
    auto* icono = new QLabel(_elegida);
    icono->setPixmap(core::MaterialIcon("image").pixmap(20, theme::color(Rol::primario)));
    elegida->addWidget(icono);
    _nombreImagen = etiquetaFormulario(QString(), 13, core::FontWeight::semiBold, Rol::textoPrincipal,
                                       QStringLiteral("nombreComprobante"));
    elegida->addWidget(_nombreImagen, 1);
    _quitar = accionCabecera(QStringLiteral("quitarComprobante"), QStringLiteral("Quitar imagen"), "close",
                             Rol::peligro, _elegida);
    // Dropping the image makes pintarEstado() bring the choose button back in place of the file
    // name.
    connect(_quitar, &QToolButton::clicked, this, [this] {
        _imagen.reset();
        pintarEstado();
    });
    elegida->addWidget(_quitar);
    col->addWidget(_elegida);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    // Created with the dialog as parent because setVisible(true) below runs before any layout
    // holds the button; without a parent it would open as a window of its own.
    _cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    _cancelar->setObjectName(QStringLiteral("cancelarComprobante"));
    _cancelar->setMinimumHeight(44);
    theme::aplicarEstilo(_cancelar, theme::Estilo::botonDiscreto);
    connect(_cancelar, &QPushButton::clicked, this, &ModalSubirComprobante::reject);
    _cancelar->setVisible(negocio);
    botones->addWidget(_cancelar);
    _enviar = new QPushButton(
        negocio ? QStringLiteral("Enviar a Revisión") : QStringLiteral("Enviar Reporte de Depósito"), this);
    _enviar->setObjectName(QStringLiteral("enviarComprobante"));
    _enviar->setMinimumHeight(44);
    // As the default button it also answers Enter in the dialog, which is one more way into
    // enviarComprobante() besides a click.
    _enviar->setDefault(true);
    theme::aplicarEstilo(_enviar, theme::Estilo::botonPrimario);
    connect(_enviar, &QPushButton::clicked, this, &ModalSubirComprobante::enviarComprobante);
    _rueda = new RuedaCarga(theme::color(Rol::primario), 20, this);
    botones->addWidget(_rueda);
    botones->addWidget(_enviar, negocio ? 0 : 1);
    col->addLayout(botones);
    // Sets the first visibility of the image row, the spinner and the buttons. It comes before
    // resize() because sizeHint() leaves hidden widgets out, so the height would otherwise include
    // rows that are not shown.
    pintarEstado();
    resize(maximumWidth(), sizeHint().height());
}

// Returns without waiting: open() makes the dialog modal to its window and hands control back at
// once. The dialog deletes itself when it closes, so a caller must not delete it and should hold
// the returned pointer in a QPointer if it keeps it.
ModalSubirComprobante* ModalSubirComprobante::mostrar(QWidget* contexto, Cuenta cuenta, const QString& idCuenta,
                                                      ServiciosComprobante servicios, double sugerido,
                                                      std::function<void()> alEnviar) {
    auto* d =
        new ModalSubirComprobante(cuenta, idCuenta, std::move(servicios), sugerido, std::move(alEnviar), contexto);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->open();
    return d;
}

// Escape, the window's close button, and the dialog's own close and cancel buttons all end here,
// so this one check covers them. accept() does not pass through it, which is why a successful
// report can close the dialog while `_enviando` is still true.
void ModalSubirComprobante::reject() {
    // While sending, nothing closes it.
    if (!_enviando) {
        QDialog::reject();
    }
}

// Derives the widgets from `_imagen` and `_enviando` and changes neither, so it can be called
// again at any time. Exactly one of the choose button and the chosen-image row is visible.
void ModalSubirComprobante::pintarEstado() {
    const bool negocio = esNegocio(_cuenta);
    _elegir->setVisible(!_imagen);
    _elegida->setVisible(_imagen.has_value());
    if (_imagen) {
        // Eliding in the middle keeps both the start of a long file name and its extension
        // readable within 320 pixels.
        _nombreImagen->setText(
            _nombreImagen->fontMetrics().elidedText(QFileInfo(*_imagen).fileName(), Qt::ElideMiddle, 320));
    }
    _enviar->setEnabled(!_enviando);
    _rueda->setVisible(_enviando);
    // The business variant locks its inputs while sending. The fleet variant changes just the send
    // button and the spinner; edits made meanwhile do not reach the running report, which works on
    // copies.
    if (negocio) {
        _cerrar->setVisible(!_enviando);
        _quitar->setVisible(!_enviando);
        _monto->setEnabled(!_enviando);
        _elegir->setEnabled(!_enviando);
        _cancelar->setEnabled(!_enviando);
        _enviar->setText(_enviando ? QString() : QStringLiteral("Enviar a Revisión"));
    } else {
        _enviar->setText(_enviando ? QStringLiteral("Enviando comprobante...")
                                   : QStringLiteral("Enviar Reporte de Depósito"));
    }
}

void ModalSubirComprobante::elegirImagen() {
    // Without a picker the button does nothing, and a picture cannot be swapped during a send.
    if (!_s.picker || _enviando) {
        return;
    }
    try {
        // An empty result, meaning that no picture was returned, leaves `_imagen` as it was.
        if (const auto elegido = _s.picker->pickImage(this, platform::OrigenImagen::galeria,
                                                      {1600, 80, QStringLiteral("Elegir foto del comprobante")})) {
            _imagen = *elegido;
        }
    } catch (const std::exception& error) {
        // The project's own exception carries its text as a QString, while any other one offers
        // only what(), which is read as UTF-8.
        const auto* k = dynamic_cast<const core::KorvelException*>(&error);
        SnackBar::show(this,
                       (esNegocio(_cuenta) ? QStringLiteral("Error seleccionando comprobante: ")
                                           : QStringLiteral("Error seleccionando imagen: ")) +
                           (k ? k->message() : QString::fromUtf8(error.what())),
                       SnackBar::Kind::error);
    }
    pintarEstado();
}

// Runs in two stages: the checks and copies happen here, then the slow work and its completion go
// to enSegundoPlano(). The checks return before `_enviando` is set, so a refused input leaves the
// dialog as it was.
void ModalSubirComprobante::enviarComprobante() {
    if (_enviando) {
        return;
    }
    const bool negocio = esNegocio(_cuenta);
    // Fleet text that does not read as a number becomes 0 and is refused by the same test as a
    // real zero.
    const double cantidad =
        negocio ? deuda::montoDeTexto(_monto->text()) : core::leerDecimal(_monto->text().trimmed()).value_or(0.0);
    // Written as a negated comparison so that NaN is refused too; `cantidad <= 0` would let it
    // through.
    if (!(cantidad > 0)) {
        SnackBar::show(this,
                       negocio ? QStringLiteral("Ingresa un monto válido mayor a 0.")
                               : QStringLiteral("Ingresa un monto válido para el reporte."),
                       SnackBar::Kind::error, 4000);
        return;
    }
    if (!_imagen) {
        SnackBar::show(this,
                       negocio ? QStringLiteral("Por favor adjunta la captura o foto del comprobante.")
                               : QStringLiteral("El comprobante es obligatorio para verificar la transferencia."),
                       SnackBar::Kind::error, 4000);
        return;
    }
    // Set before the work starts, because from here on it blocks a second send, a new picture and
    // closing.
    _enviando = true;
    pintarEstado();
    // The work gets its own copies and never touches the dialog or its members, so it does not
    // depend on the dialog staying alive.
    const QString archivo = *_imagen;
    const QString destino = ruta(_cuenta, _idCuenta, QFileInfo(archivo).fileName());
    const auto s = _s;
    const Cuenta cuenta = _cuenta;
    const QString id = _idCuenta;
    QPointer<ModalSubirComprobante> yo(this);
    enSegundoPlano(
        this,
        [s, archivo, destino, cuenta, id, cantidad] {
            QFile f(archivo);
            // A file that can't be read ends the work before anything is uploaded or recorded.
            if (!f.open(QIODevice::ReadOnly)) {
                throw core::KorvelException(QStringLiteral("No se pudo leer la imagen del comprobante."));
            }
            // The upload has to come before the insert because the row stores the address it
            // returns.
            const QString url = s.subir(f.readAll(), destino);
            const bool negocio = esNegocio(cuenta);
            s.backend->from(negocio ? "liquidaciones_negocio" : "liquidaciones_flotilla")
                .insert({{negocio ? "id_negocio" : "id_flotilla", id.toStdString()},
                         {"monto", cantidad},
                         {"url_comprobante", url.toStdString()},
                         {"estado", "pendiente"}})
                .execute();
        },
        [yo, cantidad](const Resultado<std::monostate>& r) {
            // reject() can't close the dialog during a send, but destroying its parent still
            // destroys it, and then there is nothing left to update.
            if (!yo) {
                return;
            }
            const bool negocio = esNegocio(yo->_cuenta);
            if (!r.ok()) {
                // Clearing the flag and repainting unlocks the dialog with its amount and image
                // intact, so the user can send again.
                yo->_enviando = false;
                yo->pintarEstado();
                SnackBar::show(yo,
                               (negocio ? QStringLiteral("Error al registrar comprobante: ")
                                        : QStringLiteral("Error al reportar depósito: ")) +
                                   r.error,
                               SnackBar::Kind::error);
                return;
            }
            // Both are copied out before accept(), since closing leads to the dialog's deletion
            // and the steps after it must not rely on its members.
            QPointer<QWidget> contexto = yo->_contexto;
            const auto alEnviar = yo->_alEnviar;
            yo->accept();
            if (contexto) {
                SnackBar::show(contexto,
                               negocio ? QStringLiteral("Comprobante enviado por %1 MXN. Pendiente de aprobación.")
                                             .arg(core::formatMoney(cantidad))
                                       : QStringLiteral("Reporte enviado por %1 MXN. Pendiente de aprobación.")
                                             .arg(core::formatMoney(cantidad)),
                               SnackBar::Kind::success);
            }
            // Comes last, so the opener refreshes with the dialog already closed. An empty
            // callback is allowed.
            if (alEnviar) {
                alEnviar();
            }
        });
}

} // namespace korvel::ui
