/*
 * Runs the device sign-in form, with two contents in one card, phone and QR, and the code screen
 * stacked over it. The phone path validates the field, asks for acceptance of the legal terms,
 * requests a verification id and opens the code screen with it. The QR path makes a code, watches
 * for a value under it and signs in with the token that arrives. Both paths record progress in a
 * few flags and then call actualizar(), which turns the flags into what is shown. Callbacks that
 * can arrive late hold a QPointer, because the screen may be gone by then.
 */
#include "app/presentation/screens/auth/login_phone_screen.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/screens/auth/otp_screen.h"
#include "app/presentation/widgets/etiqueta_emoji.h"
#include "app/presentation/widgets/etiqueta_medida.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/qr_image.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace korvel::ui {

using core::AppFonts;
using core::FontWeight;
using core::MaterialIcon;

namespace {

// The label has no parent yet; the layout it is added to gives it one. The same holds for the
// other builders below.
QLabel* rotulo(const QString& texto) {
    auto* l = new EtiquetaMedida(texto);
    l->setFont(AppFonts::font(12, FontWeight::bold));
    l->setStyleSheet(QStringLiteral("color: %1; letter-spacing: 1px;").arg(core::brand::textSecondary.name()));
    return l;
}

QWidget* divisor() {
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 4, 0, 4);
    // Two passes lay out line, text, line. The text is added only after the first line, and the
    // equal stretch of the two lines keeps it in the middle.
    for (int i = 0; i < 2; ++i) {
        auto* linea = new QFrame;
        linea->setFrameShape(QFrame::HLine);
        linea->setStyleSheet(QStringLiteral("color: %1;").arg(core::brand::hairline.name(QColor::HexArgb)));
        h->addWidget(linea, 1);
        if (i == 0) {
            auto* texto = new EtiquetaMedida(QStringLiteral("o continúa con"));
            texto->setStyleSheet(QStringLiteral("color: %1;").arg(core::brand::textHint.name()));
            h->addWidget(texto);
        }
    }
    return w;
}

// The disabled rule replaces the gradient with a flat pale fill, so the button visibly changes
// when actualizar() disables it during a request.
QPushButton* botonDegradado(const QString& nombre, const QString& texto, const MaterialIcon& icono) {
    auto* b = new QPushButton(texto);
    b->setObjectName(nombre);
    b->setMinimumHeight(52);
    b->setCursor(Qt::PointingHandCursor);
    b->setIcon(icono.icon(20, theme::color(theme::Rol::textoInverso)));
    b->setLayoutDirection(Qt::RightToLeft); // label, then the icon
    b->setStyleSheet(
        theme::hoja("QPushButton { color: @textoInverso; font-weight: bold; font-size: 15px; border: none; "
                    "border-radius: 16px; background: qlineargradient(x1:0, y1:0, x2:1, y2:1, "
                    "stop:0 @primarioClaro, stop:1 @primario); }"
                    "QPushButton:disabled { background: @primarioTenue; }"));
    return b;
}

QPushButton* botonTexto(const QString& nombre, const QString& texto) {
    auto* b = new QPushButton(texto);
    b->setObjectName(nombre);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 8px; font-weight: 600; }")
                         .arg(core::brand::primary.name()));
    return b;
}

} // namespace

// Builds the phone and the QR content once, side by side in the same card. Switching between them
// later only changes visibility, so text typed in the phone field survives a trip to the QR view.
LoginPhoneScreen::LoginPhoneScreen(AccesoDispositivo acceso, QWidget* parent)
    : QWidget(parent), _acceso(std::move(acceso)) {
    setObjectName(QStringLiteral("LoginPhoneScreen"));
    // The form is added first and so has index 0, which abrirCodigo() relies on to come back to
    // it.
    _paginas = new QStackedLayout(this);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    _formulario = new QWidget;
    _formulario->setObjectName(QStringLiteral("fondoLogin"));
    // The selector names the object, so the background applies to this widget and does not cascade
    // to the labels and fields inside.
    _formulario->setStyleSheet(theme::hoja("#fondoLogin { background: @superficieApagada; }"));
    scroll->setWidget(_formulario);
    _paginas->addWidget(scroll);

    auto* externo = new QVBoxLayout(_formulario);
    externo->addStretch();
    auto* columna = new QWidget;
    // A fixed width keeps the wrapped lines' heights stable inside the scroll area.
    columna->setFixedWidth(440);
    auto* c = new QVBoxLayout(columna);
    c->setSpacing(12);
    auto* logo = new EtiquetaMedida;
    logo->setFixedSize(96, 96);
    logo->setAlignment(Qt::AlignCenter);
    logo->setStyleSheet(QStringLiteral("background: %1; border-radius: 24px;").arg(core::brand::primary.name()));
    logo->setPixmap(MaterialIcon("point_of_sale").pixmap(52, theme::color(theme::Rol::textoInverso)));
    c->addWidget(logo, 0, Qt::AlignHCenter);
    auto* titulo = new EtiquetaMedida(QStringLiteral("Korvel Quillmar"));
    titulo->setFont(AppFonts::font(28, FontWeight::extraBold));
    titulo->setAlignment(Qt::AlignCenter);
    c->addWidget(titulo);
    auto* subtitulo = new EtiquetaMedida(QStringLiteral("Tu negocio, en tu bolsillo"));
    subtitulo->setAlignment(Qt::AlignCenter);
    subtitulo->setStyleSheet(QStringLiteral("color: %1;").arg(core::brand::textSecondary.name()));
    c->addWidget(subtitulo);

    auto* tarjeta = new QFrame;
    theme::aplicarEstilo(tarjeta, theme::Estilo::tarjeta);
    auto* t = new QVBoxLayout(tarjeta);
    t->setContentsMargins(22, 22, 22, 22);

    c->addWidget(tarjeta);

    // Phone content.
    auto* telefono = new QWidget;
    auto* tl = new QVBoxLayout(telefono);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->setSpacing(10);
    tl->addWidget(rotulo(QStringLiteral("NÚMERO DE TELÉFONO")));
    auto* campo = new QHBoxLayout;
    auto* prefijo = new EtiquetaEmoji(QStringLiteral("🇲🇽"), QStringLiteral(" <b>+52</b> │"));
    prefijo->setObjectName(QStringLiteral("prefijoTelefono"));
    campo->addWidget(prefijo);
    _telefono = new QLineEdit;
    _telefono->setObjectName(QStringLiteral("campoTelefono"));
    _telefono->setPlaceholderText(QStringLiteral("55 1234 5678"));
    _telefono->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    // Enter takes the same path as the button. It still arrives while the button is disabled, so
    // sendOtp() has its own check for a running request.
    connect(_telefono, &QLineEdit::returnPressed, this, &LoginPhoneScreen::sendOtp);
    campo->addWidget(_telefono, 1);
    tl->addLayout(campo);
    _errorTelefono = new EtiquetaMedida;
    _errorTelefono->setObjectName(QStringLiteral("errorTelefono"));
    _errorTelefono->setStyleSheet(QStringLiteral("color: %1;").arg(core::brand::danger.name()));
    // A hidden widget takes no room in the layout, so the field and the legal line sit together
    // until a number is rejected.
    _errorTelefono->hide();
    tl->addWidget(_errorTelefono);
    // Two fixed lines: a wrapped label inside the card would be laid out a line short.
    auto* legal = new EtiquetaMedida(QStringLiteral("Consulta nuestros <a href=\"%1\">Términos de servicio</a> y<br>"
                                                    "<a href=\"%2\">Política de privacidad</a>.")
                                         .arg(_acceso.urlWeb + QStringLiteral("/korvel/terminos"),
                                              _acceso.urlWeb + QStringLiteral("/korvel/privacidad")));
    legal->setObjectName(QStringLiteral("lineaLegal"));
    legal->setStyleSheet(QStringLiteral("color: %1;").arg(core::brand::textSecondary.name()));
    connect(legal, &QLabel::linkActivated, this,
            [this](const QString& url) { abrirPaginaLegal(this, _acceso.enlaces.get(), url); });
    tl->addWidget(legal);
    _enviar =
        botonDegradado(QStringLiteral("enviarCodigo"), QStringLiteral("Enviar código"), MaterialIcon("arrow_forward"));
    connect(_enviar, &QPushButton::clicked, this, &LoginPhoneScreen::sendOtp);
    tl->addWidget(_enviar);
    _esperaNavegador = new QWidget;
    auto* en = new QVBoxLayout(_esperaNavegador);
    en->setContentsMargins(0, 0, 0, 0);
    auto* completa =
        new EtiquetaMedida(QStringLiteral("Completa la verificación en tu navegador para recibir el SMS."));
    completa->setWordWrap(true);
    completa->setAlignment(Qt::AlignCenter);
    en->addWidget(completa);
    auto* cancelar = botonTexto(QStringLiteral("cancelarVerificacion"), QStringLiteral("Cancelar"));
    // Changes no flag itself. The form returns to normal when the future awaited in sendOtp()
    // finishes.
    connect(cancelar, &QPushButton::clicked, this, [this] { _acceso.telefono->cancelPendingVerification(); });
    en->addWidget(cancelar, 0, Qt::AlignHCenter);
    tl->addWidget(_esperaNavegador);
    tl->addWidget(divisor());
    _vincular = new QPushButton(QStringLiteral("Vincular con QR"));
    _vincular->setObjectName(QStringLiteral("vincularQr"));
    _vincular->setIcon(MaterialIcon("qr_code_2").icon(20, core::brand::primary));
    _vincular->setMinimumHeight(48);
    _vincular->setCursor(Qt::PointingHandCursor);
    // The theme names are replaced first and the numbered places are filled afterwards. Each
    // number may appear several times: %1 colours both the text and the border.
    _vincular->setStyleSheet(theme::hoja("QPushButton { background: @superficie; color: %1; border: 2px solid %1; "
                                         "border-radius: 16px; font-weight: 600; }"
                                         "QPushButton:disabled { color: %2; border-color: %2; }")
                                 .arg(core::brand::primary.name(), core::brand::textHint.name()));
    connect(_vincular, &QPushButton::clicked, this, [this] {
        // The mode changes before the session starts, so the QR content is already showing when
        // the new code is drawn or the session fails at once.
        _modoQr = true;
        actualizar();
        startQrAuthSession();
    });
    tl->addWidget(_vincular);
    _paginaTelefono = telefono;
    t->addWidget(telefono);

    // QR content.
    auto* qr = new QWidget;
    auto* ql = new QVBoxLayout(qr);
    ql->setContentsMargins(0, 0, 0, 0);
    ql->setSpacing(10);
    ql->addWidget(rotulo(QStringLiteral("VINCULAR TERMINAL")));
    _imagenQr = new EtiquetaMedida;
    _imagenQr->setObjectName(QStringLiteral("imagenQr"));
    _imagenQr->setAlignment(Qt::AlignCenter);
    _imagenQr->setStyleSheet(
        theme::hoja("background: @superficie; border: 1px solid %1; border-radius: 12px; padding: 8px;")
            .arg(core::brand::hairline.name(QColor::HexArgb)));
    ql->addWidget(_imagenQr, 0, Qt::AlignHCenter);
    auto* etiqueta = new EtiquetaMedida(QStringLiteral("Código de vinculación"));
    etiqueta->setAlignment(Qt::AlignCenter);
    ql->addWidget(etiqueta);
    _textoCodigo = new EtiquetaMedida(QStringLiteral("--- ---"));
    _textoCodigo->setObjectName(QStringLiteral("codigoQr"));
    _textoCodigo->setAlignment(Qt::AlignCenter);
    _textoCodigo->setFont(AppFonts::font(32, FontWeight::extraBold));
    _textoCodigo->setStyleSheet(QStringLiteral("color: %1; letter-spacing: 4px;").arg(core::brand::primary.name()));
    ql->addWidget(_textoCodigo);
    ql->addWidget(divisor());
    _reintentar = botonDegradado(QStringLiteral("reintentarVinculacion"), QStringLiteral("Reintentar vinculación"),
                                 MaterialIcon("refresh"));
    // A retry is a whole new session with a new code, and the mode stays on QR.
    connect(_reintentar, &QPushButton::clicked, this, &LoginPhoneScreen::startQrAuthSession);
    ql->addWidget(_reintentar);
    _esperaQr = new QWidget;
    auto* eq = new QHBoxLayout(_esperaQr);
    auto* barra = new QProgressBar;
    barra->setRange(0, 0);
    barra->setTextVisible(false);
    barra->setFixedSize(28, 6);
    eq->addStretch();
    eq->addWidget(barra);
    eq->addWidget(new EtiquetaMedida(QStringLiteral("Esperando confirmación desde celular...")));
    eq->addStretch();
    ql->addWidget(_esperaQr);
    auto* volver = botonTexto(QStringLiteral("iniciarConTelefono"), QStringLiteral("Iniciar con número de teléfono"));
    connect(volver, &QPushButton::clicked, this, &LoginPhoneScreen::cancelQrAuthSession);
    ql->addWidget(volver, 0, Qt::AlignHCenter);
    _paginaQr = qr;
    t->addWidget(qr);

    _pie = new EtiquetaMedida;
    _pie->setObjectName(QStringLiteral("pieLogin"));
    _pie->setAlignment(Qt::AlignCenter);
    _pie->setWordWrap(true);
    _pie->setStyleSheet(QStringLiteral("color: %1;").arg(core::brand::textHint.name()));
    c->addWidget(_pie);

    externo->addWidget(columna, 0, Qt::AlignHCenter);
    externo->addStretch();
    // Must stay after the last widget is created: actualizar() uses the widgets of both contents
    // without checking for null.
    actualizar();
    // Focus waits for the event loop, when construction is over and the caller has had the chance
    // to place the screen. With the field as context, the call is dropped if the field is
    // destroyed first.
    QTimer::singleShot(0, _telefono, [campo = _telefono] { campo->setFocus(); });
}

// Drops the QR watch and cancels a verification still waiting in the browser, so neither goes on
// for a screen that no longer exists.
LoginPhoneScreen::~LoginPhoneScreen() {
    _vigilanciaQr.reset();
    if (_acceso.telefono) {
        _acceso.telefono->cancelPendingVerification();
    }
}

// Whitespace goes first, then the prefix is decided: "55 1234 5678" becomes "+525512345678", while
// "+1 202 555 0100" becomes "+12025550100" and keeps its own prefix.
QString LoginPhoneScreen::normalizarTelefono(const QString& texto) {
    QString limpio = texto.trimmed();
    limpio.remove(QRegularExpression(QStringLiteral("\\s")));
    return limpio.startsWith(QLatin1Char('+')) ? limpio : QStringLiteral("+52") + limpio;
}

std::optional<QString> LoginPhoneScreen::validarTelefono(const QString& texto) {
    if (texto.isEmpty()) {
        return QStringLiteral("Ingresa tu número de teléfono");
    }
    // Only digits are counted, on a copy, so separators are harmless: "55 1234 5678" has 10 and
    // passes, "55-1234" has 6 and fails. Text made of spaces alone is not empty, so it also ends
    // here with 0 digits.
    QString digitos = texto;
    digitos.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    if (digitos.size() < 10) {
        return QStringLiteral("Mínimo 10 dígitos");
    }
    return std::nullopt;
}

QString LoginPhoneScreen::nuevoCodigoQr() {
    // The draw is 0 to 899999, so after adding 100000 the code has exactly six digits and no
    // leading zero. The three and three split in actualizar() depends on that length.
    return QString::number(QRandomGenerator::system()->bounded(900000) + 100000);
}

// Runs in three stages: the local check of the number, the acceptance of the terms, then the
// request. Each of the last two continues in a callback, so this method returns before the outcome
// is known.
void LoginPhoneScreen::sendOtp() {
    if (_enviando) {
        return;
    }
    const auto invalido = validarTelefono(_telefono->text());
    // The same two lines show and clear the error: a valid number gives an empty text and hides
    // the label left by an earlier attempt.
    _errorTelefono->setText(invalido.value_or(QString()));
    _errorTelefono->setVisible(invalido.has_value());
    if (invalido) {
        return;
    }
    // The answer about the terms may come after the screen has been destroyed, so the callback
    // holds this guarded pointer in place of this.
    QPointer<LoginPhoneScreen> yo(this);
    ensureLegalTermsAccepted(this, _acceso, [yo](bool aceptado) {
        if (yo.isNull()) {
            return;
        }
        if (!aceptado) {
            Haptics::heavy();
            SnackBar::show(yo,
                           QStringLiteral("Para continuar, debes aceptar los Términos de servicio y la Política de "
                                          "privacidad."),
                           SnackBar::Kind::error);
            return;
        }
        Haptics::light();
        // Set only once the terms are accepted, so a refusal leaves the form ready for another try
        // with nothing to undo.
        yo->_enviando = true;
        // Kept in a variable so that the request and the code screen get the same number, even if
        // the field is edited in the meantime.
        const QString telefono = normalizarTelefono(yo->_telefono->text());
        yo->_esperandoNavegador = true;
        yo->actualizar();
        // The continuation takes the future, not its value, so it also runs after a failure, and
        // result() rethrows the exception inside the try below. The screen given as context makes
        // it run on the screen's thread, where widgets may be touched.
        yo->_acceso.telefono->requestVerificationId(telefono).then(yo, [yo, telefono](QFuture<QString> futuro) {
            if (yo.isNull()) {
                return;
            }
            // Both flags are cleared before result() is called. If that came first, an exception
            // would skip the reset and leave the form disabled.
            yo->_enviando = false;
            yo->_esperandoNavegador = false;
            yo->actualizar();
            try {
                const QString verificationId = futuro.result();
                yo->abrirCodigo(telefono, verificationId);
            } catch (const data::DesktopPhoneAuthException& error) {
                // A cancelled verification ends without a message; the form is simply usable
                // again. Other failures of this type show their text.
                if (!error.cancelada()) {
                    SnackBar::show(yo, error.message(), SnackBar::Kind::error);
                }
            } catch (const core::KorvelException& error) {
                SnackBar::show(yo, error.message(), SnackBar::Kind::error);
            } catch (const std::exception& error) {
                SnackBar::show(yo, QString::fromUtf8(error.what()), SnackBar::Kind::error);
            }
        });
    });
}

// Puts the code screen on top of the form without destroying it, so closing the code screen brings
// back the form with the number still typed.
void LoginPhoneScreen::abrirCodigo(const QString& telefono, const QString& verificationId) {
    auto* pantalla = new OtpScreen(_acceso, telefono, verificationId);
    // Held through a QPointer, so pantallaCodigo() returns null by itself once the code screen has
    // been deleted.
    _otp = pantalla;
    _paginas->addWidget(pantalla);
    _paginas->setCurrentWidget(pantalla);
    // The form is made current before the code screen leaves the stack. The deletion is deferred
    // because the screen is still inside its own signal here, and deleting it at once would
    // destroy an object whose code is running.
    connect(pantalla, &OtpScreen::cerrado, this, [this, pantalla] {
        _paginas->setCurrentIndex(0);
        _paginas->removeWidget(pantalla);
        pantalla->deleteLater();
        actualizar();
    });
}

// Starts a linking session, first or repeated. The old watch is dropped before the code changes,
// and the failure mark is cleared so that the waiting row replaces the retry button.
void LoginPhoneScreen::startQrAuthSession() {
    _vigilanciaQr.reset();
    _codigoQr = nuevoCodigoQr();
    _falloQr = false;
    actualizar();
    // Without a Firebase app or a watch function no answer could arrive, so the session fails at
    // once and offers the retry button instead of waiting.
    if (!_acceso.hayAppFirebase || !_acceso.vigilarQr) {
        _falloQr = true;
        actualizar();
        return;
    }
    // The callback keeps the code it was started for, and alValorQr() compares it with the current
    // one.
    const QString codigo = _codigoQr;
    QPointer<LoginPhoneScreen> yo(this);
    // Kept in a member so that a retry, a cancel, an accepted token or the destructor can end the
    // watch.
    _vigilanciaQr = _acceso.vigilarQr(
        codigo,
        [yo, codigo](const core::json::Json& valor) {
            if (yo) {
                yo->alValorQr(codigo, valor);
            }
        },
        [yo] {
            // When the watch fails, the waiting row gives way to the retry button, and clearing
            // _enviando makes that button clickable.
            if (yo) {
                yo->_falloQr = true;
                yo->_enviando = false;
                yo->actualizar();
            }
        });
}

void LoginPhoneScreen::alValorQr(const QString& codigo, const core::json::Json& valor) {
    // Ignores a value for a code that has since been replaced, and a value that is not an object.
    // In both cases the current watch goes on.
    if (codigo != _codigoQr || !valor.is_object()) {
        return;
    }
    const auto token = valor.find("token");
    // An object without a text token is not an authorisation yet, so the method returns with the
    // watch still active.
    if (token == valor.end() || !token->is_string()) {
        return;
    }
    // Copied into a string of its own, since the background job runs on after this call and its
    // valor reference have ended.
    const std::string custom = token->get<std::string>();
    // One token is enough: the watch ends before the sign-in starts, so a later value cannot start
    // a second one.
    _vigilanciaQr.reset();
    _enviando = true;
    actualizar();
    // The job works on its own copy of the access functions and touches no member of the screen.
    // The application object is its context for the same reason: the screen can be replaced while
    // the job is still running.
    const AccesoDispositivo acceso = _acceso;
    QPointer<LoginPhoneScreen> yo(this);
    enSegundoPlano(
        QCoreApplication::instance(),
        [acceso, custom, codigo] {
            // The sign-in comes first and is not wrapped, so if it throws, the acknowledgement and
            // the deletion below are skipped.
            acceso.iniciarConTokenPersonalizado(custom);
            // Both run even when the guard has already replaced the screen; their failures change nothing.
            try {
                if (acceso.ackQr) {
                    acceso.ackQr(codigo);
                }
            } catch (...) {
            }
            // A separate try block, so a failed acknowledgement does not prevent the deletion of
            // the code.
            try {
                if (acceso.borrarQr) {
                    acceso.borrarQr(codigo);
                }
            } catch (...) {
            }
        },
        [yo](const Resultado<std::monostate>& r) {
            // Success changes nothing here: _enviando stays true and the buttons stay disabled
            // until the access guard replaces the screen. Only a failure brings back the retry
            // button.
            if (yo.isNull() || r.ok()) {
                return;
            }
            yo->_enviando = false;
            yo->_falloQr = true;
            yo->actualizar();
            SnackBar::show(yo, QStringLiteral("Error al sincronizar sesión: ") + r.error, SnackBar::Kind::error);
        });
}

// Returns to the phone content. The old code stays in _codigoQr, but the next entry to the QR view
// draws a new one before it starts watching.
void LoginPhoneScreen::cancelQrAuthSession() {
    _vigilanciaQr.reset();
    _modoQr = false;
    actualizar();
}

// The one place that turns the flags into visible state. It changes no flag itself and can be
// called repeatedly, so any method that alters a flag must call it afterwards or the screen keeps
// showing the old state.
void LoginPhoneScreen::actualizar() {
    // Shown and hidden in one layout (a stacked widget would not give wrapped lines their height).
    _paginaTelefono->setVisible(!_modoQr);
    _paginaQr->setVisible(_modoQr);
    _pie->setText(_modoQr ? QStringLiteral("Escanea el código desde tu celular con Korvel Quillmar.")
                          : QStringLiteral("Te enviaremos un código SMS para verificar."));
    _enviar->setEnabled(!_enviando);
    _enviar->setText(_enviando ? QStringLiteral("Enviando...") : QStringLiteral("Enviar código"));
    _vincular->setEnabled(!_enviando);
    _esperaNavegador->setVisible(_esperandoNavegador);
    // Before the first session there is no code, so dashes hold the place of the digits and the
    // image stays hidden.
    if (_codigoQr.isEmpty()) {
        _textoCodigo->setText(QStringLiteral("--- ---"));
        _imagenQr->hide();
    } else {
        // The space is only for reading: "482913" is shown as "482 913", while the QR image
        // carries the six digits without it.
        _textoCodigo->setText(_codigoQr.left(3) + QLatin1Char(' ') + _codigoQr.mid(3));
        _imagenQr->setPixmap(QPixmap::fromImage(qrImage(_codigoQr.toLatin1(), 180)));
        _imagenQr->show();
    }
    // The retry button and the waiting row exclude each other, since both follow _falloQr.
    _reintentar->setVisible(_falloQr);
    _reintentar->setEnabled(!_enviando);
    _esperaQr->setVisible(!_falloQr);
}

} // namespace korvel::ui
