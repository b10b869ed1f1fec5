/*
 * Links a fingerprint code to an employee, with the code coming from the reader or typed into the
 * field. The dialog claims the reader under the kDueno key while it is open, and alLeer copies
 * each accepted read into the field. guardar sends the field's text to the attendance provider,
 * reloads the staff list and then accepts the dialog. actualizar redraws everything from
 * _capturado, _guardando and the pulse animation. The reader has to be released on each way out,
 * so both done and the destructor call soltarLector.
 */
#include "app/presentation/screens/empleados/asistencias/modal_enrolar_huella_dialog.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/services/biometric_reader_service.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/providers/asistencias_provider.h"
#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/screens/empleados/asistencias/widgets/boton_cerrar_modal.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace korvel::ui {

using core::AppFonts;
using core::FontWeight;
using theme::Rol;

namespace {

// Centres and wraps its text; callers that need a left-aligned label change the alignment
// afterwards.
QLabel* texto(const QString& contenido, double size, FontWeight weight, Rol color) {
    auto* label = new QLabel(contenido);
    label->setFont(AppFonts::font(size, weight));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(theme::hoja("color: %1; background: transparent;").arg(theme::css(color)));
    return label;
}

// The application's own exceptions carry their text in message(); for others, what() is read as
// UTF-8.
QString textoError(const std::exception& error) {
    if (const auto* propio = dynamic_cast<const core::KorvelException*>(&error)) {
        return propio->message();
    }
    return QString::fromUtf8(error.what());
}

} // namespace

// Builds the widgets first and starts the reader and the pulse last, because both lead to
// actualizar, which uses the ring, the state label and the buttons without null checks.
ModalEnrolarHuellaDialog::ModalEnrolarHuellaDialog(Servicios servicios, domain::Empleado empleado, QString idNegocio,
                                                   QWidget* parent)
    : QDialog(parent), _s(std::move(servicios)), _empleado(std::move(empleado)), _idNegocio(std::move(idNegocio)) {
    const QString guardado = _empleado.huellaTemplate.value_or(QString());
    // A stored template counts as captured, so the dialog opens in the success colour with the
    // field filled. An empty string is treated like no template.
    if (!guardado.isEmpty()) {
        _capturado = guardado;
    }
    setObjectName(QStringLiteral("ModalEnrolarHuellaDialog"));
    setWindowTitle(QStringLiteral("Enrolar Huella Digital"));
    setModal(true);
    setMaximumWidth(460);
    setMinimumWidth(400);
    setStyleSheet(theme::hoja("QDialog { background: @superficie; }"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(20, 16, 20, 20);
    col->setSpacing(12);

    auto* cabecera = new QHBoxLayout;
    auto* icono = new QLabel;
    icono->setPixmap(core::MaterialIcon("fingerprint").pixmap(26, theme::color(Rol::primario)));
    cabecera->addWidget(icono);
    auto* titulos = new QVBoxLayout;
    auto* titulo = texto(QStringLiteral("Enrolar Huella Digital"), 18, FontWeight::bold, Rol::textoPrincipal);
    titulo->setAlignment(Qt::AlignLeft);
    auto* nombre = texto(_empleado.nombre, 13, FontWeight::regular, Rol::textoSecundario);
    nombre->setAlignment(Qt::AlignLeft);
    titulos->addWidget(titulo);
    titulos->addWidget(nombre);
    cabecera->addLayout(titulos, 1);
    auto* cerrar = botonCerrarModal(this, QStringLiteral("cerrarEnrolar"));
    // Without focus, the button cannot be triggered by keys that the reader types.
    cerrar->setFocusPolicy(Qt::NoFocus);
    cabecera->addWidget(cerrar, 0, Qt::AlignTop);
    col->addLayout(cabecera);

    _anillo = new QLabel;
    _anillo->setObjectName(QStringLiteral("anilloHuella"));
    _anillo->setAlignment(Qt::AlignCenter);
    // Fixed so that the pulse does not move the rest of the layout: the icon peaks at 80 * 1.15 =
    // 92 px, which fits in 120.
    _anillo->setFixedHeight(120);
    col->addWidget(_anillo);
    _estado = texto({}, 14, FontWeight::semiBold, Rol::textoPrincipal);
    _estado->setObjectName(QStringLiteral("estadoEnrolar"));
    col->addWidget(_estado);
    auto* nota =
        texto(guardado.isEmpty()
                  ? QStringLiteral("El lector registrará el template biométrico único de forma encriptada.")
                  : QStringLiteral("Este empleado ya tiene una huella registrada. Al guardar se sobrescribirá."),
              12, FontWeight::regular, Rol::textoSecundario);
    nota->setObjectName(QStringLiteral("notaEnrolar"));
    col->addWidget(nota);
    auto* etiqueta =
        texto(QStringLiteral("Identificador / Hash de Huella"), 12, FontWeight::semiBold, Rol::textoPrincipal);
    etiqueta->setAlignment(Qt::AlignLeft);
    col->addWidget(etiqueta);
    _campo = new QLineEdit(guardado);
    _campo->setObjectName(QStringLiteral("campoHuella"));
    _campo->setPlaceholderText(QStringLiteral("fingerprint_hash_..."));
    _campo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    _campo->setMinimumHeight(44);
    col->addWidget(_campo);

    auto* botones = new QHBoxLayout;
    _cancelar = new QPushButton(QStringLiteral("Cancelar"));
    _cancelar->setObjectName(QStringLiteral("cancelarEnrolar"));
    _guardar = new QPushButton(QStringLiteral("Guardar Huella"));
    _guardar->setObjectName(QStringLiteral("guardarHuella"));
    for (QPushButton* b : {_cancelar, _guardar}) {
        b->setAutoDefault(false); // the reader's Enter clicks nothing
        b->setDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumHeight(48);
        botones->addWidget(b, 1);
    }
    theme::aplicarEstilo(_cancelar, theme::Estilo::botonSecundario);
    theme::aplicarEstilo(_guardar, theme::Estilo::botonPrimario);
    connect(_cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(_guardar, &QPushButton::clicked, this, &ModalEnrolarHuellaDialog::guardar);
    col->addLayout(botones);

    // Records that the reader is held, which is what makes soltarLector release it. The key given
    // here must be the one passed to stopListening.
    _escuchando = true;
    _s.lector->startListening(QString::fromLatin1(kDueno));
    connect(_s.lector.get(), &core::BiometricReaderService::fingerprintScanned, this,
            &ModalEnrolarHuellaDialog::alLeer);
    // Grows the icon from 0.9 to 1.15 at the halfway point and back to 0.9 in 2.4 seconds. Equal
    // start and end values let the endless loop repeat without a jump.
    _pulso = new QVariantAnimation(this);
    _pulso->setStartValue(0.9);
    _pulso->setKeyValueAt(0.5, 1.15);
    _pulso->setEndValue(0.9);
    _pulso->setDuration(2400);
    _pulso->setEasingCurve(QEasingCurve::InOutSine);
    _pulso->setLoopCount(-1);
    // Each animation step runs the whole of actualizar, so that method has to stay cheap and free
    // of side effects beyond the widgets.
    connect(_pulso, &QVariantAnimation::valueChanged, this, [this](const QVariant&) { actualizar(); });
    _pulso->start();
    actualizar();
}

// Covers a dialog destroyed without passing through done. The animation is a child object, so it
// still exists while this body runs.
ModalEnrolarHuellaDialog::~ModalEnrolarHuellaDialog() {
    soltarLector();
}

// Blocks in exec until the dialog closes. The result is true or nothing; it never holds false.
std::optional<bool> ModalEnrolarHuellaDialog::mostrar(QWidget* parent, Servicios servicios,
                                                      const domain::Empleado& empleado, const QString& idNegocio) {
    ModalEnrolarHuellaDialog dialogo(std::move(servicios), empleado, idNegocio, parent);
    return dialogo.exec() == QDialog::Accepted ? std::optional<bool>(true) : std::nullopt;
}

// Accept and reject, and so Escape as well, end here in QDialog, which makes it the common place
// to free the reader before the dialog finishes.
void ModalEnrolarHuellaDialog::done(int resultado) {
    soltarLector();
    QDialog::done(resultado);
}

// Can run twice, as it does when done is followed by the destructor: the second call finds
// _escuchando false and leaves the reader alone, even if another owner has it by then.
void ModalEnrolarHuellaDialog::soltarLector() {
    if (_pulso != nullptr) {
        _pulso->stop();
    }
    if (_escuchando) {
        _escuchando = false;
        // Cuts all connections from the reader to this dialog, so no later scan reaches alLeer.
        disconnect(_s.lector.get(), nullptr, this, nullptr);
        _s.lector->stopListening(QString::fromLatin1(kDueno));
    }
}

void ModalEnrolarHuellaDialog::alLeer(const QString& codigo) {
    // The reader object is shared, so a scan counts only while this dialog is on screen and still
    // the active owner.
    if (!isVisible() || _s.lector->activeOwner() != QString::fromLatin1(kDueno)) {
        return;
    }
    // The latest read wins: it replaces an earlier read as well as text typed into the field.
    _capturado = codigo;
    _campo->setText(codigo);
    actualizar();
}

// Saves what the field holds, not _capturado, so a typed code works without a read. Outer spaces
// are trimmed, and a code of spaces alone stops here with a warning.
void ModalEnrolarHuellaDialog::guardar() {
    const QString codigo = _campo->text().trimmed();
    if (codigo.isEmpty()) {
        SnackBar::show(this, QStringLiteral("Coloca el dedo en el lector o ingresa el identificador biométrico."),
                       SnackBar::Kind::warning, 4000);
        return;
    }
    _guardando = true;
    actualizar();
    // The continuations hold guarded pointers and copies instead of this, because the dialog can
    // be closed while the save is running.
    QPointer<ModalEnrolarHuellaDialog> yo(this);
    auto empleados = _s.empleados;
    const QString idNegocio = _idNegocio;
    const QString nombre = _empleado.nombre;
    QWidget* ancla = parentWidget();
    QPointer<QWidget> anclaViva(ancla);
    // Runs in sequence: store the code, reload the staff, report. unwrap flattens the future that
    // the second step returns, so the last step waits for the reload too. An exception in the
    // first step skips the reload and travels on to the last one.
    _s.asistencias->enrolarHuella(codigo, _empleado.id, _idNegocio)
        .then(_s.asistencias.get(), [empleados, idNegocio] { return empleados->cargarEmpleados(idNegocio); })
        .unwrap()
        .then(_s.asistencias.get(), [yo, nombre, anclaViva](QFuture<void> futuro) {
            if (!yo || !yo->isVisible()) {
                return;
            }
            try {
                // The future has already finished, so this does not block; it rethrows an
                // exception from the earlier steps.
                futuro.waitForFinished();
            } catch (const std::exception& error) {
                // Enables the buttons again and leaves the code in the field for another try.
                yo->_guardando = false;
                yo->actualizar();
                SnackBar::show(yo, QStringLiteral("Error al enrolar huella: %1").arg(textoError(error)),
                               SnackBar::Kind::error, 4000);
                return;
            }
            // Closes first and then shows the message over the parent, since the dialog is leaving
            // the screen. The dialog itself is the fallback when there is no parent.
            yo->accept();
            SnackBar::show(anclaViva ? anclaViva.data() : yo.data(),
                           QStringLiteral("Huella enrolada con éxito para %1.").arg(nombre), SnackBar::Kind::success,
                           4000);
        });
}

// Recomputes the look from the current state, so callers change a member and then call it. The
// icon measures 72 px at scale 0.9 and 92 px at 1.15; with the pulse stopped the scale is 1.0,
// giving 80 px.
void ModalEnrolarHuellaDialog::actualizar() {
    const bool hay = _capturado.has_value();
    const double escala =
        _pulso != nullptr && _pulso->state() == QAbstractAnimation::Running ? _pulso->currentValue().toDouble() : 1.0;
    _anillo->setPixmap(
        core::MaterialIcon("fingerprint").pixmap(qRound(80 * escala), theme::color(hay ? Rol::exito : Rol::primario)));
    _estado->setText(hay ? QStringLiteral("¡Huella detectada por el sensor!")
                         : QStringLiteral("Coloca el dedo del colaborador en el lector USB..."));
    _estado->setStyleSheet(
        theme::hoja("color: %1; background: transparent;").arg(theme::css(hay ? Rol::exito : Rol::textoPrincipal)));
    _cancelar->setEnabled(!_guardando);
    _guardar->setEnabled(!_guardando);
    _guardar->setText(_guardando ? QStringLiteral("Guardando…") : QStringLiteral("Guardar Huella"));
}

} // namespace korvel::ui
