/*
 * Gates an action on the user's acceptance of the legal terms, remembered in the preferences so
 * that it is asked for once. ensureLegalTermsAccepted answers from the stored flag when it can;
 * otherwise it opens the dialog and reports through a callback when that finishes. Links in the
 * dialog go through abrirPaginaLegal, which shows an error on the given widget if the page does
 * not open. Clearing the pending OTP entries is a separate helper that shares only the preferences
 * store.
 */
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/screens/auth/acceso_dispositivo.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvel::ui {

using core::AppFonts;
using core::FontWeight;
using core::MaterialIcon;

namespace {

// Acceptance is looked up under this exact name, so changing it makes users who accepted before be
// asked again.
constexpr const char* kAceptadosKey = "accepted_legal_terms_v1";

// Escape does not answer it (nor does a click outside, being modal): only the two buttons do.
class LegalTermsDialog : public QDialog {
public:
    LegalTermsDialog(QWidget* parent, const AccesoDispositivo& acceso) : QDialog(parent) {
        setObjectName(QStringLiteral("LegalTermsDialog"));
        setWindowTitle(QStringLiteral("Términos y privacidad"));
        setModal(true);
        setMinimumWidth(420);
        setMaximumWidth(480);
        setStyleSheet(theme::hoja("QDialog { background: @superficie; border-radius: 20px; }"));
        auto* v = new QVBoxLayout(this);
        v->setContentsMargins(24, 24, 24, 20);
        v->setSpacing(14);
        auto* icono = new QLabel;
        icono->setFixedSize(44, 44);
        icono->setAlignment(Qt::AlignCenter);
        icono->setStyleSheet(theme::hoja("background: @primarioSuave; border-radius: 12px;"));
        icono->setPixmap(MaterialIcon("policy").pixmap(24, core::brand::primary));
        v->addWidget(icono, 0, Qt::AlignLeft);
        auto* titulo = new QLabel(QStringLiteral("Términos y privacidad"));
        titulo->setFont(AppFonts::font(20, FontWeight::bold));
        v->addWidget(titulo);
        // Both addresses are filled in by a single arg call, which replaces %1 and %2 together; a
        // percent sign inside the first address is thus not taken for the second placeholder.
        auto* texto = new QLabel(
            QStringLiteral(
                "Para continuar en Korvel Quillmar, confirma que has leído y aceptas nuestros <a href=\"%1\">Términos "
                "de "
                "servicio</a> y la <a href=\"%2\">Política de privacidad</a>, autorizando el tratamiento de tus datos.")
                .arg(acceso.urlWeb + QStringLiteral("/korvel/terminos"),
                     acceso.urlWeb + QStringLiteral("/korvel/privacidad")));
        texto->setObjectName(QStringLiteral("textoLegal"));
        texto->setWordWrap(true);
        texto->setTextFormat(Qt::RichText);
        texto->setStyleSheet(QStringLiteral("color: %1;").arg(core::brand::textSecondary.name()));
        // The label does not open links by itself, so a click arrives here as a signal. The lambda
        // keeps its own copy of enlaces because acceso is a reference that may be gone by then.
        connect(texto, &QLabel::linkActivated, this,
                [this, enlaces = acceso.enlaces](const QString& url) { abrirPaginaLegal(this, enlaces.get(), url); });
        v->addWidget(texto);
        auto* aceptar = new QPushButton(QStringLiteral("Aceptar y continuar"));
        aceptar->setObjectName(QStringLiteral("aceptarTerminos"));
        theme::aplicarEstilo(aceptar, theme::Estilo::botonPrimario);
        // Enter accepts, unless another button has the focus.
        aceptar->setDefault(true);
        connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);
        v->addWidget(aceptar);
        auto* rechazar = new QPushButton(QStringLiteral("Rechazar"));
        rechazar->setObjectName(QStringLiteral("rechazarTerminos"));
        rechazar->setFlat(true);
        rechazar->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 10px; }")
                                    .arg(core::brand::textSecondary.name()));
        connect(rechazar, &QPushButton::clicked, this, &QDialog::reject);
        v->addWidget(rechazar);
    }

protected:
    // QDialog turns Escape into a rejection, so the key is swallowed before the base class sees
    // it. Other keys are passed on, which keeps Enter working for the default button.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) {
            event->accept();
            return;
        }
        QDialog::keyPressEvent(event);
    }
};

} // namespace

// Removes the four entries as a set, so no part of a half-finished verification is left to be
// combined with a later one.
void clearPendingOtp(platform::Preferences& preferences) {
    for (const char* clave :
         {"pending_otp_phone", "pending_otp_verification_id", "pending_otp_resend_token", "pending_otp_timestamp"}) {
        preferences.remove(QString::fromLatin1(clave));
    }
}

// A null opener and a failed open are treated alike: both end in the error bar. With a null
// pantalla the failure goes unreported.
void abrirPaginaLegal(QWidget* pantalla, platform::LinkOpener* enlaces, const QString& url) {
    const bool abierta = enlaces != nullptr && enlaces->open(QUrl(url));
    if (!abierta && pantalla != nullptr) {
        SnackBar::show(pantalla, QStringLiteral("No se pudo abrir el enlace: No se pudo abrir la página legal"),
                       SnackBar::Kind::error);
    }
}

// The callback may run before this function returns, when the answer is already known, or later
// once the dialog finishes; callers must work with both.
void ensureLegalTermsAccepted(QWidget* pantalla, const AccesoDispositivo& acceso, std::function<void(bool)> listo) {
    // A missing entry reads as not accepted.
    if (acceso.preferences->getBool(QString::fromLatin1(kAceptadosKey)).value_or(false)) {
        listo(true);
        return;
    }
    // With no visible widget to ask on, the answer is a refusal that is not stored, so a later
    // call can still ask.
    if (pantalla == nullptr || !pantalla->isVisible()) {
        listo(false);
        return;
    }
    if (QWidget* foco = pantalla->focusWidget()) {
        foco->clearFocus();
    }
    auto* dialogo = new LegalTermsDialog(pantalla, acceso);
    // The dialog deletes itself after closing, so nothing here has to keep or free it.
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    auto preferences = acceso.preferences;
    // Preferences and callback are captured by value, as they outlive this call. Naming pantalla
    // as the context drops the connection if that widget is destroyed.
    QObject::connect(dialogo, &QDialog::finished, pantalla, [preferences, listo](int resultado) {
        const bool aceptado = resultado == QDialog::Accepted;
        if (aceptado) {
            // Written before the callback runs, so code started from it already finds the
            // acceptance. A refusal leaves no trace and the next call asks again.
            preferences->setBool(QString::fromLatin1(kAceptadosKey), true);
        }
        listo(aceptado);
    });
    // open returns at once instead of blocking, so the finished handler has to be connected
    // beforehand.
    dialogo->open();
}

} // namespace korvel::ui
