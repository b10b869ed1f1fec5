/*
 * Holds the bank transfer form shared by a full page and a card, together with the rules that
 * load, check and format its fields. desdeNegocio produces the starting values and the Formulario
 * constructor builds the rows from them. On save the owner calls leer, passes the result to
 * validar and hands the errors to mostrar. Phones are edited as ten digits without a country code:
 * diezDigitos removes it when loading and telefonoParaGuardar puts +52 back when saving. The view
 * changes labels, hints and messages, not which values are accepted.
 */
#include "app/presentation/screens/configuracion/widgets/datos_transferencia_form.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/theme_sheet.h"
#include "app/domain/entities/negocio/negocio.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace korvel::ui::transferencia {

using theme::Rol;

namespace {

// Drops spaces, signs and letters: "+52 55-1234-5678" gives "525512345678".
QString soloDigitos(const QString& texto) {
    QString out;
    for (const QChar c : texto) {
        if (c.isDigit()) {
            out += c;
        }
    }
    return out;
}

bool esPantalla(Vista v) {
    return v == Vista::pantalla;
}

} // namespace

// Keeps the last ten digits, which removes a country code: "+52 5512345678" has twelve digits and
// gives "5512345678". A shorter number is returned whole, so the user sees it and validar rejects
// it until it is completed.
QString diezDigitos(const QString& telefono) {
    const QString d = soloDigitos(telefono);
    return d.size() >= 10 ? d.right(10) : d;
}

// Checks each field on its own, so one save attempt can report several errors together. With
// transfers off, bank, account and holder may stay empty, which allows saving the switch as off
// with incomplete details.
Errores validar(const Campos& c, Vista vista) {
    Errores e;
    if (c.activa && c.banco.trimmed().isEmpty()) {
        e.banco = QStringLiteral("Ingresa el nombre del banco");
    }
    if (c.activa) {
        const QString cuenta = c.cuenta.trimmed();
        if (cuenta.isEmpty()) {
            e.cuenta = esPantalla(vista) ? QStringLiteral("Ingresa la CLABE o número de cuenta")
                                         : QStringLiteral("Ingresa la CLABE o número de tarjeta");
        } else if (cuenta.size() < 10) {
            e.cuenta = esPantalla(vista) ? QStringLiteral("Debe tener al menos 10 dígitos (o 18 para CLABE)")
                                         : QStringLiteral("Debe tener al menos 10 dígitos");
        }
        if (c.beneficiario.trimmed().isEmpty()) {
            e.beneficiario = QStringLiteral("Ingresa el nombre del titular");
        }
    }
    const QString telefono = c.telefono.trimmed();
    // A phone that has been filled in must have exactly ten digits even when transfers are off, so
    // nine digits block the save either way. An empty one is an error only when transfers are on.
    if (!telefono.isEmpty() && soloDigitos(telefono).size() != 10) {
        e.telefono = esPantalla(vista) ? QStringLiteral("Debe ser un número a 10 dígitos para México")
                                       : QStringLiteral("Debe ser un número a 10 dígitos");
    } else if (c.activa && telefono.isEmpty()) {
        e.telefono = esPantalla(vista) ? QStringLiteral("Ingresa el número para recibir comprobantes de transferencia")
                                       : QStringLiteral("Ingresa el WhatsApp para recibir comprobantes");
    }
    return e;
}

// Builds the starting values. Without a business only the profile's phone is filled in and the
// rest keeps the defaults of Campos.
Campos desdeNegocio(const std::optional<domain::Negocio>& n, const std::optional<QString>& telefonoPerfil) {
    Campos c;
    if (!n) {
        c.telefono = diezDigitos(telefonoPerfil.value_or(QString()).trimmed());
        return c;
    }
    c.activa = n->transferenciaActiva;
    c.banco = n->transferenciaBanco.value_or(QString());
    c.cuenta = n->transferenciaCuentaClabe.value_or(QString());
    c.instrucciones = n->transferenciaInstrucciones.value_or(QString());
    const QString beneficiario = n->transferenciaBeneficiario.value_or(QString());
    // The business name stands in for a missing holder. As it is placed in the field, it is saved
    // as the holder unless the user changes it.
    c.beneficiario = beneficiario.isEmpty() ? n->nombre : beneficiario;
    const QString propio = n->telefono.value_or(QString()).trimmed();
    // The business phone wins and the profile's is the fallback. The test uses the trimmed text,
    // so a phone made only of spaces also falls back.
    c.telefono = diezDigitos(propio.isEmpty() ? telefonoPerfil.value_or(QString()).trimmed() : propio);
    return c;
}

// Adds the prefix without looking for an existing one, so it must receive the ten national digits
// that validar demands: "5512345678" becomes "+525512345678". Text without digits gives nullopt
// instead of a bare "+52".
std::optional<QString> telefonoParaGuardar(const QString& campo) {
    const QString d = soloDigitos(campo.trimmed());
    if (d.isEmpty()) {
        return std::nullopt;
    }
    return QStringLiteral("+52") + d;
}

// Groups ten digits as 3-3-4: "5512345678" reads "+52 551 234 5678". Other lengths come back
// unchanged, as happens while the number is still being typed.
QString telefonoLegible(const QString& digitos) {
    if (digitos.size() == 10) {
        return QStringLiteral("+52 %1 %2 %3").arg(digitos.left(3), digitos.mid(3, 3), digitos.right(4));
    }
    return digitos;
}

QString avisoComprobantes(const QString& digitos) {
    if (soloDigitos(digitos).isEmpty()) {
        return QStringLiteral("Los clientes enviarán su comprobante al WhatsApp de contacto de tu negocio registrado.");
    }
    return QStringLiteral("Los clientes enviarán su comprobante al WhatsApp registrado de tu negocio (%1) con 1 solo "
                          "toque.")
        .arg(telefonoLegible(soloDigitos(digitos)));
}

// For 30 the phrase names 30% now and 70% on arrival. From 100 up nothing remains to be paid, so a
// phrase without a balance is used.
QString fraseAnticipo(int p) {
    if (p >= 100) {
        return QStringLiteral("El cliente liquidará el 100% del servicio al momento de agendar.");
    }
    return QStringLiteral("El cliente pagará %1% de anticipo por transferencia y el saldo restante (%2%) al acudir.")
        .arg(p)
        .arg(100 - p);
}

namespace {

QLabel* etiqueta(const QString& t, QWidget* dueno) {
    auto* l = new QLabel(t, dueno);
    l->setFont(core::AppFonts::font(13, core::FontWeight::semiBold));
    l->setStyleSheet(QStringLiteral("color: %1;").arg(theme::css(Rol::textoPrincipal)));
    return l;
}

// Starts hidden, so it takes no room in the layout until mostrar gives it a text.
QLabel* error(const QString& nombre, QWidget* dueno) {
    auto* l = new QLabel(dueno);
    l->setObjectName(nombre);
    l->setFont(core::AppFonts::font(12, core::FontWeight::medium));
    l->setStyleSheet(QStringLiteral("color: %1;").arg(theme::css(Rol::peligroFuerte)));
    l->hide();
    return l;
}

QLabel* nota(const QString& t, QWidget* dueno) {
    auto* l = new QLabel(t, dueno);
    l->setWordWrap(true);
    l->setFont(core::AppFonts::font(12, core::FontWeight::medium));
    l->setStyleSheet(QStringLiteral("color: %1;").arg(theme::css(Rol::textoSecundario)));
    return l;
}

QLineEdit* campo(const QString& nombre, const QString& valor, const QString& pista, QWidget* dueno) {
    auto* c = new QLineEdit(valor, dueno);
    c->setObjectName(nombre);
    c->setPlaceholderText(pista);
    c->setMinimumHeight(42);
    return c;
}

// Words capitalised as they are typed.
void capitalizar(QLineEdit* c) {
    // textEdited fires for the user's edits but not for setText, so the correction below does not
    // call itself and values set from code keep their case.
    QObject::connect(c, &QLineEdit::textEdited, c, [c](const QString& texto) {
        QString out = texto;
        for (int i = 0; i < out.size(); ++i) {
            // Only raises the first letter of each word and leaves the others: "banco azteca"
            // becomes "Banco Azteca" and "BBVA" stays as it is.
            if ((i == 0 || out[i - 1].isSpace()) && out[i].isLower()) {
                out[i] = out[i].toUpper();
            }
        }
        // setText clears the undo history and sends the cursor to the end. It is skipped when
        // nothing changed, and otherwise the cursor is put back so typing in the middle of a word
        // can go on.
        if (out != texto) {
            const int cursor = c->cursorPosition();
            c->setText(out);
            c->setCursorPosition(cursor);
        }
    });
}

} // namespace

// Appends the rows to v in reading order and gives the widgets to dueno. The handlers keep a
// pointer to this object, so it must stay at the same address while those widgets can emit
// signals; the owners hold it through a unique_ptr.
Formulario::Formulario(QWidget* dueno, QVBoxLayout* v, Vista vista, const Campos& inicial) {
    const bool pantalla = esPantalla(vista);
    v->addWidget(etiqueta(QStringLiteral("Banco Destino *"), dueno));
    banco = campo(QStringLiteral("banco"), inicial.banco, QStringLiteral("Ej. BBVA, Santander, Nu..."), dueno);
    capitalizar(banco);
    v->addWidget(banco);
    errorBanco = error(QStringLiteral("errorBanco"), dueno);
    v->addWidget(errorBanco);
    if (pantalla) {
        v->addWidget(nota(QStringLiteral("Sugerencias rápidas:"), dueno));
    }
    auto* chips = new QHBoxLayout;
    chips->setSpacing(6);
    for (const QString& nombre : kBancos) {
        auto* b = new QPushButton(nombre, dueno);
        b->setObjectName(QStringLiteral("banco_") + nombre);
        b->setCheckable(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(theme::hoja("QPushButton { background: @superficie; color: @textoFuerte; border: 1px solid "
                                     "@bordeFuerte; border-radius: 14px; padding: 4px 10px; font-weight: 600; }"
                                     "QPushButton:checked { background: @primario; color: @textoInverso; "
                                     "border-color: @primario; }"));
        QObject::connect(b, &QPushButton::clicked, dueno, [this, nombre] {
            banco->setText(nombre);
            // Needed even though setText can trigger the highlight: pressing the lit chip unchecks
            // it while the text stays the same, so no textChanged arrives to light it again.
            resaltarBanco();
        });
        chips->addWidget(b);
        bancos << b;
    }
    chips->addStretch();
    v->addLayout(chips);
    // Listens to textChanged rather than textEdited so that names set by a chip or by capitalizar
    // also update the highlight.
    QObject::connect(banco, &QLineEdit::textChanged, dueno, [this] { resaltarBanco(); });

    v->addWidget(etiqueta(pantalla ? QStringLiteral("CLABE Interbancaria o Tarjeta (16-18 dígitos) *")
                                   : QStringLiteral("CLABE o Número de Tarjeta (16-18 dígitos) *"),
                          dueno));
    cuenta = campo(QStringLiteral("cuenta"), inicial.cuenta,
                   pantalla ? QStringLiteral("18 dígitos para transferencias SPEI")
                            : QStringLiteral("16 dígitos tarjeta o 18 dígitos CLABE"),
                   dueno);
    // Refuses letters and a 19th digit while typing. The minimum length is left to validar,
    // because a half-typed number has to be accepted here.
    cuenta->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,18}")), cuenta));
    v->addWidget(cuenta);
    errorCuenta = error(QStringLiteral("errorCuenta"), dueno);
    v->addWidget(errorCuenta);
    v->addWidget(nota(QStringLiteral("El cliente podrá copiar este número con un solo botón en el carrito."), dueno));

    v->addWidget(etiqueta(pantalla ? QStringLiteral("Nombre del Beneficiario / Titular *")
                                   : QStringLiteral("Beneficiario / Titular *"),
                          dueno));
    beneficiario =
        campo(QStringLiteral("beneficiario"), inicial.beneficiario,
              pantalla ? QStringLiteral("Nombre de la persona o negocio registrado en la cuenta") : QString(), dueno);
    capitalizar(beneficiario);
    v->addWidget(beneficiario);
    errorBeneficiario = error(QStringLiteral("errorBeneficiario"), dueno);
    v->addWidget(errorBeneficiario);

    v->addWidget(etiqueta(pantalla ? QStringLiteral("Teléfono / WhatsApp de Transferencias (10 dígitos) *")
                                   : QStringLiteral("WhatsApp para comprobantes (10 dígitos) *"),
                          dueno));
    telefono =
        campo(QStringLiteral("telefonoTransferencia"), inicial.telefono, QStringLiteral("Ej. 5512345678"), dueno);
    // Takes at most ten digits, which is why a stored phone has to pass through diezDigitos before
    // it is put in the field.
    telefono->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,10}")), telefono));
    telefono->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    v->addWidget(telefono);
    errorTelefono = error(QStringLiteral("errorTelefono"), dueno);
    v->addWidget(errorTelefono);
    if (pantalla) {
        v->addWidget(
            nota(QStringLiteral("Los clientes te enviarán el comprobante de transferencia a este WhatsApp con 1 "
                                "solo toque desde el carrito. Por defecto se usa el del negocio, pero puedes "
                                "definir uno específico."),
                 dueno));
    }

    v->addWidget(etiqueta(QStringLiteral("Instrucciones o Concepto (Opcional)"), dueno));
    instrucciones = new QPlainTextEdit(inicial.instrucciones, dueno);
    instrucciones->setObjectName(QStringLiteral("instrucciones"));
    instrucciones->setPlaceholderText(pantalla
                                          ? QStringLiteral("Ej. Colocar tu nombre o número de pedido como concepto")
                                          : QStringLiteral("Ej. Colocar tu nombre como referencia"));
    instrucciones->setFixedHeight(64);
    v->addWidget(instrucciones);
    // The initial bank was set before textChanged was connected, so its chip is lit here.
    resaltarBanco();
}

// Returns the text as typed; trimming is left to validar and to the code that saves. The switch is
// outside the form, so its owner passes the state in.
Campos Formulario::leer(bool activa) const {
    Campos c;
    c.activa = activa;
    c.banco = banco->text();
    c.cuenta = cuenta->text();
    c.beneficiario = beneficiario->text();
    c.telefono = telefono->text();
    c.instrucciones = instrucciones->toPlainText();
    return c;
}

// Replaces all four messages on each call, and an empty text hides its label. Nothing clears them
// while typing, so an error stays until the next save attempt.
void Formulario::mostrar(const Errores& e) {
    const auto poner = [](QLabel* l, const QString& t) {
        l->setText(t);
        l->setVisible(!t.isEmpty());
    };
    poner(errorBanco, e.banco);
    poner(errorCuenta, e.cuenta);
    poner(errorBeneficiario, e.beneficiario);
    poner(errorTelefono, e.telefono);
}

// Compares without case or outer spaces, so " bbva " lights the BBVA chip, and a bank not among
// the chips leaves them all off. setChecked emits no clicked, so the text is not changed in
// return.
void Formulario::resaltarBanco() {
    const QString actual = banco->text().trimmed();
    for (auto* b : bancos) {
        b->setChecked(actual.compare(b->text(), Qt::CaseInsensitive) == 0);
    }
}

} // namespace korvel::ui::transferencia
