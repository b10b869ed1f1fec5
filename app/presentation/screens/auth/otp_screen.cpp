/*
 * Builds the code-entry page and runs the check behind it. An edit in a box reaches
 * onDigitEntered, which moves the focus and, once otp() joins six digits, calls verificar; the
 * button leads there too. verificar locks the page through _verificando and hands copies of its
 * data to enSegundoPlano, whose result callback either unlocks the boxes with the message from
 * textoDeFallo or clears the pending OTP and emits cerrado. After a success the page stays locked,
 * since it is about to close.
 */
#include "app/presentation/screens/auth/otp_screen.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/platform/auth/auth_exception.h"
#include "app/presentation/providers/en_segundo_plano.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

using core::AppFonts;
using core::FontWeight;
using core::MaterialIcon;

namespace {

// Turns a failure into the text for the error label by rethrowing the exception and letting the
// catch clauses sort it by type. A null fallo throws nothing and, like a type not caught by name,
// ends at the last lines with texto unchanged. An AuthException whose code contains INVALID_CODE
// gets a plain wrong-code message; its other codes are shown as they are.
QString textoDeFallo(const std::exception_ptr& fallo, const QString& texto) {
    try {
        if (fallo) {
            std::rethrow_exception(fallo);
        }
    } catch (const data::DesktopPhoneAuthException& error) {
        return error.message();
    } catch (const platform::AuthException& error) {
        qInfo().noquote() << QStringLiteral("DEBUG: Error de Firebase: ") + error.code();
        if (error.code().contains(QLatin1String("INVALID_CODE"))) {
            return QStringLiteral("Código incorrecto. Intenta de nuevo.");
        }
        return QStringLiteral("Error de Firebase: ") + error.code();
    } catch (...) {
    }
    qInfo().noquote() << QStringLiteral("DEBUG: Error inesperado o Timeout: ") + texto;
    return texto;
}

} // namespace

OtpScreen::OtpScreen(AccesoDispositivo acceso, QString telefono, QString verificationId, QWidget* parent)
    : QWidget(parent), _acceso(std::move(acceso)), _telefono(std::move(telefono)),
      _verificationId(std::move(verificationId)) {
    setObjectName(QStringLiteral("OtpScreen"));
    setAutoFillBackground(true);
    QPalette fondo = palette();
    // autoFillBackground paints with the palette's Window role, so the page colour has to be set
    // there.
    fondo.setColor(QPalette::Window, core::brand::pageBackground);
    setPalette(fondo);
    auto* raiz = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    auto* atras = new QToolButton;
    atras->setObjectName(QStringLiteral("atrasOtp"));
    atras->setIcon(MaterialIcon("arrow_back").icon(24, core::brand::text));
    atras->setAutoRaise(true);
    atras->setToolTip(QStringLiteral("Atrás"));
    connect(atras, &QToolButton::clicked, this, &OtpScreen::cerrado);
    barra->addWidget(atras);
    auto* tituloBarra = new QLabel(QStringLiteral("Verificar código"));
    tituloBarra->setFont(AppFonts::font(18, FontWeight::semiBold));
    barra->addWidget(tituloBarra);
    barra->addStretch();
    raiz->addLayout(barra);
    raiz->addStretch();

    auto* columna = new QWidget;
    columna->setMaximumWidth(480);
    auto* c = new QVBoxLayout(columna);
    c->setSpacing(14);
    auto* disco = new QLabel;
    disco->setFixedSize(72, 72);
    disco->setAlignment(Qt::AlignCenter);
    disco->setStyleSheet(theme::hoja("background: @exitoSuave; border-radius: 36px;"));
    disco->setPixmap(MaterialIcon("sms").pixmap(34, core::brand::success));
    c->addWidget(disco, 0, Qt::AlignHCenter);
    auto* titulo = new QLabel(QStringLiteral("Código enviado"));
    titulo->setFont(AppFonts::font(24, FontWeight::bold));
    titulo->setAlignment(Qt::AlignCenter);
    c->addWidget(titulo);
    auto* explicacion = new QLabel(QStringLiteral("Ingresa el código de 6 dígitos que enviamos a\n") + _telefono);
    explicacion->setObjectName(QStringLiteral("explicacionOtp"));
    explicacion->setAlignment(Qt::AlignCenter);
    explicacion->setStyleSheet(QStringLiteral("color: %1;").arg(core::brand::textSecondary.name()));
    c->addWidget(explicacion);

    auto* fila = new QHBoxLayout;
    fila->setSpacing(10);
    fila->addStretch();
    for (int i = 0; i < 6; ++i) {
        auto* caja = new QLineEdit;
        caja->setObjectName(QStringLiteral("digito%1").arg(i));
        caja->setFixedSize(46, 56);
        caja->setMaxLength(1);
        caja->setAlignment(Qt::AlignCenter);
        caja->setFont(AppFonts::font(22, FontWeight::bold));
        // The question mark lets the box be empty again, which deleting a digit needs.
        caja->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]?")), caja));
        caja->setStyleSheet(theme::hoja("QLineEdit { border-radius: 12px; padding: 0; }"
                                        "QLineEdit[lleno=\"true\"] { background: @primarioFondo; }"));
        caja->installEventFilter(this);
        // textEdited fires for the user's edits and not for setText, and the captured i tells the
        // handler which box changed.
        connect(caja, &QLineEdit::textEdited, this, [this, i](const QString& valor) { onDigitEntered(i, valor); });
        _cajas[static_cast<size_t>(i)] = caja;
        fila->addWidget(caja);
    }
    fila->addStretch();
    c->addLayout(fila);
    _error = new QLabel;
    _error->setObjectName(QStringLiteral("errorOtp"));
    _error->setAlignment(Qt::AlignCenter);
    _error->setWordWrap(true);
    _error->setStyleSheet(QStringLiteral("color: %1; font-weight: 600;").arg(core::brand::danger.name()));
    _error->hide();
    c->addWidget(_error);
    _verificar = new QPushButton(QStringLiteral("Verificar"));
    _verificar->setObjectName(QStringLiteral("verificarOtp"));
    theme::aplicarEstilo(_verificar, theme::Estilo::botonPrimario);
    connect(_verificar, &QPushButton::clicked, this, [this] {
        if (!_verificando) {
            verificar();
        }
    });
    c->addWidget(_verificar);
    auto* volver = new QPushButton(QStringLiteral("¿No recibiste el código? Volver"));
    volver->setObjectName(QStringLiteral("volverOtp"));
    volver->setFlat(true);
    volver->setCursor(Qt::PointingHandCursor);
    volver->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 8px; font-weight: 600; }")
                              .arg(core::brand::primary.name()));
    // Giving up on this code also forgets the pending OTP; the arrow in the bar emits cerrado
    // alone.
    connect(volver, &QPushButton::clicked, this, [this] {
        clearPendingOtp(*_acceso.preferences);
        emit cerrado();
    });
    c->addWidget(volver);
    raiz->addWidget(columna, 0, Qt::AlignHCenter);
    raiz->addStretch();
    // The focus waits for the event loop, after the constructor has returned. With the box as
    // context, the call is dropped if the box is destroyed first.
    QTimer::singleShot(0, _cajas[0], [caja = _cajas[0]] { caja->setFocus(); });
}

QString OtpScreen::otp() const {
    QString codigo;
    for (QLineEdit* caja : _cajas) {
        codigo += caja->text();
    }
    return codigo;
}

QString OtpScreen::errorTexto() const {
    // isVisible is false while the window itself is not shown, so a non-empty text counts as an
    // error too.
    return _error->isVisible() || !_error->text().isEmpty() ? _error->text() : QString();
}

bool OtpScreen::eventFilter(QObject* watched, QEvent* event) {
    // Backspace in an empty box goes back one box; a key typed into a full box moves on and types there.
    if (event->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(event);
        const auto it = std::find(_cajas.begin(), _cajas.end(), watched);
        if (it != _cajas.end()) {
            const int i = static_cast<int>(it - _cajas.begin());
            // During a check each key but Tab is swallowed before the box sees it; Tab goes
            // through so the focus can still move.
            if (_verificando) {
                return tecla->key() != Qt::Key_Tab;
            }
            // With box 3 empty, Backspace only moves the focus to box 2 and keeps its digit; the
            // next Backspace deletes that one. The first box has nowhere to go back to, so it
            // takes the key normally.
            if (tecla->key() == Qt::Key_Backspace && (*it)->text().isEmpty() && i > 0) {
                _cajas[static_cast<size_t>(i - 1)]->setFocus();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void OtpScreen::onDigitEntered(int indice, const QString& valor) {
    if (_verificando) {
        return;
    }
    // A digit in box 2 moves the focus to box 3, and emptying box 2 moves it to box 1. The index
    // tests keep both moves inside the array at boxes 0 and 5.
    if (valor.size() == 1 && indice < 5) {
        _cajas[static_cast<size_t>(indice + 1)]->setFocus();
    } else if (valor.isEmpty() && indice > 0) {
        _cajas[static_cast<size_t>(indice - 1)]->setFocus();
    }
    for (QLineEdit* caja : _cajas) {
        caja->setProperty("lleno", !caja->text().isEmpty());
        // Qt does not re-evaluate a style sheet when a dynamic property changes, so the box is
        // unpolished and polished for the lleno rule to take effect.
        caja->style()->unpolish(caja);
        caja->style()->polish(caja);
    }
    // The joined length is six only when no box is empty, so the order of filling does not matter:
    // correcting box 1 last starts the check as well.
    if (otp().size() == 6) {
        verificar();
    }
}

void OtpScreen::mostrarError(const QString& texto) {
    _error->setText(texto);
    _error->setVisible(!texto.isEmpty());
}

void OtpScreen::verificar() {
    const QString codigo = otp();
    // Reached from the button with, say, five digits typed. It returns before the page is locked,
    // so the user can go on typing.
    if (codigo.size() < 6) {
        mostrarError(QStringLiteral("Ingresa los 6 dígitos del código."));
        return;
    }
    _verificando = true;
    for (QLineEdit* caja : _cajas) {
        caja->setReadOnly(true);
    }
    _verificar->setEnabled(false);
    _verificar->setText(QStringLiteral("Verificando..."));
    mostrarError(QString());
    qInfo().noquote() << QStringLiteral("DEBUG: Iniciando verificación de credencial...");
    // The background work gets its own copies and does not capture this, so it needs nothing from
    // the screen if that is closed meanwhile.
    const AccesoDispositivo acceso = _acceso;
    const QString verificationId = _verificationId;
    QPointer<OtpScreen> yo(this);
    enSegundoPlano(
        this,
        [acceso, codigo, verificationId]() -> std::optional<QString> {
            const auto resultado = acceso.telefono->verifyOtpCode(codigo, verificationId);
            // With the sign-in app the ID token is exchanged for a custom token, and nullopt tells
            // the callback there is no desktop session to announce. Otherwise the desktop session
            // is completed and its uid returned.
            if (acceso.hayAppFirebase) {
                acceso.iniciarConTokenPersonalizado(acceso.telefono->exchangeIdTokenForCustomToken(resultado.idToken));
                return std::nullopt;
            }
            // A handler that is not set counts as a failed sign-in, just like one that returns
            // false.
            if (!acceso.completarSesionDev || !acceso.completarSesionDev(resultado)) {
                throw std::runtime_error("No se pudo completar la sesión en Supabase.");
            }
            return resultado.uid;
        },
        [yo](const Resultado<std::optional<QString>>& r) {
            if (yo.isNull()) {
                return;
            }
            if (!r.ok()) {
                // The digits stay in their boxes, so the user can correct one of them, which
                // starts a new check, or press the button again.
                yo->_verificando = false;
                for (QLineEdit* caja : yo->_cajas) {
                    caja->setReadOnly(false);
                }
                yo->_verificar->setEnabled(true);
                yo->_verificar->setText(QStringLiteral("Verificar"));
                yo->mostrarError(textoDeFallo(r.fallo, r.error));
                return;
            }
            qInfo().noquote() << QStringLiteral("DEBUG: ¡Login exitoso en Firebase!");
            clearPendingOtp(*yo->_acceso.preferences);
            // The first star takes the value out of the result, the second takes the uid out of
            // the optional. The uid is present only after the desktop sign-in.
            if (*r.valor && yo->_acceso.alCompletarSesionDev) {
                yo->_acceso.alCompletarSesionDev(**r.valor);
            }
            // The completion handler may lead to this screen being destroyed, so the pointer is
            // tested again before the signal.
            if (yo) {
                emit yo->cerrado();
            }
        });
}

} // namespace korvel::ui
