/*
 * Shows the coupon state of a checkout and runs the entry of a new code, from tap to accepted
 * discount. The section never applies a coupon itself: it emits cuponCambiado, and its look
 * changes when the owner calls actualizar with the values it keeps. That call also stores the
 * subtotal and customer that the next dialog is opened with. In the dialog, aplicar normalises the
 * code, looks it up in the background, passes the result to validarCupon, and either shows the
 * error and stays open or emits cuponAceptado and closes. The section turns that signal into its
 * own cuponCambiado.
 */
#include "app/presentation/screens/cobro/widgets/cobro_cupon_section.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/pos/cobro_estilo.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

using namespace cobro;

CobroCuponSection::CobroCuponSection(BuscarCupon buscar, EstaEnLinea enLinea, QWidget* parent)
    : QFrame(parent), _buscar(std::move(buscar)), _enLinea(std::move(enLinea)) {
    setObjectName(QStringLiteral("CobroCuponSection"));
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(14, 10, 10, 10);
    fila->setSpacing(12);
    _icono = new QLabel(this);
    _icono->setFixedSize(28, 28);
    fila->addWidget(_icono);
    auto* columna = new QVBoxLayout;
    columna->setSpacing(2);
    _titulo = etiqueta({}, 14, true, core::brand::text, this);
    _subtitulo = etiqueta({}, 12, false, core::brand::textSecondary, this);
    columna->addWidget(_titulo);
    columna->addWidget(_subtitulo);
    fila->addLayout(columna, 1);
    _quitar = new QToolButton(this);
    _quitar->setObjectName(QStringLiteral("quitarCupon"));
    _quitar->setIcon(core::MaterialIcon("close").icon(20, core::brand::danger));
    _quitar->setFixedSize(44, 44);
    _quitar->setAutoRaise(true);
    cobro::fijarEstilo(_quitar, QStringLiteral("QToolButton { border: none; background: transparent; }"));
    fila->addWidget(_quitar);
    _chevron = new QLabel(this);
    _chevron->setPixmap(core::MaterialIcon("chevron_right").pixmap(22, core::brand::textSecondary));
    fila->addWidget(_chevron);
    // Removal is reported as no coupon and a discount of 0. The section keeps showing the old
    // coupon until the owner answers with actualizar.
    connect(_quitar, &QToolButton::clicked, this, [this] {
        Haptics::light();
        emit cuponCambiado(std::nullopt, 0.0);
    });
    // Gives the labels, colours and button visibility a valid empty state before the owner's first
    // refresh.
    actualizar(std::nullopt, 0, 0, std::nullopt);
}

// Switches the line between its two looks. The subtotal and customer are not displayed; they are
// kept for abrirDialogo, which copies them into the dialog, so a later call here does not alter a
// dialog that is already open.
void CobroCuponSection::actualizar(const std::optional<domain::Cupon>& cupon, double descuento, double subtotal,
                                   const std::optional<QString>& idCliente) {
    _conCupon = cupon.has_value();
    _subtotal = subtotal;
    _idCliente = idCliente;
    // The remove button and the chevron exclude each other: with a coupon the line offers removal,
    // without one it invites a tap.
    _quitar->setVisible(_conCupon);
    _chevron->setVisible(!_conCupon);
    setCursor(_conCupon ? Qt::ArrowCursor : Qt::PointingHandCursor);
    const QColor tono = _conCupon ? core::brand::success : core::brand::textSecondary;
    cobro::fijarEstilo(
        this, QStringLiteral("#CobroCuponSection { background: %1; border: 1px solid %2; border-radius: 14px; }")
                  .arg(css(_conCupon ? suave(tono, 26) : theme::color(theme::Rol::superficie)),
                       css(_conCupon ? suave(tono, 110) : core::brand::neutralBorder)));
    _icono->setPixmap(core::MaterialIcon("local_offer").pixmap(24, tono));
    if (_conCupon) {
        _titulo->setText(QStringLiteral("Cupón aplicado: ") + cupon->codigo);
        _subtitulo->setText(QStringLiteral("Descuento de ") + core::formatMetaMoney(descuento));
    } else {
        _titulo->setText(QStringLiteral("Aplicar Cupón / Descuento"));
        // A discount above 0 without a coupon is one entered by hand, so the text warns that a
        // coupon will replace it.
        _subtitulo->setText(descuento > 0
                                ? QStringLiteral("Descuento manual previo: %1 (toca para reemplazar por cupón)")
                                      .arg(core::formatMetaMoney(descuento))
                                : QStringLiteral("Ingresa un código de descuento dictado o local"));
    }
}

QString CobroCuponSection::titulo() const {
    return _titulo->text();
}
QString CobroCuponSection::subtitulo() const {
    return _subtitulo->text();
}

// Acts on release inside the frame, so a press that is dragged off the line does nothing. With a
// coupon applied the tap is ignored, and the coupon has to be removed before another code can be
// entered.
void CobroCuponSection::mouseReleaseEvent(QMouseEvent* event) {
    if (!_conCupon && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        abrirDialogo();
    }
    QFrame::mouseReleaseEvent(event);
}

// Allows one visible dialog at a time. The visibility test matters as well as the pointer: a
// closed dialog is deleted later, not at once, and until then _dialogo still points to it.
void CobroCuponSection::abrirDialogo() {
    if (_dialogo && _dialogo->isVisible()) {
        return;
    }
    // The connection state is read once, at opening, and holds for the dialog's whole life.
    // Without an _enLinea function the device counts as online.
    auto* dialogo = new CuponDialog(_buscar, _enLinea ? _enLinea() : true, _idCliente, _subtotal, window());
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    _dialogo = dialogo;
    QPointer<CobroCuponSection> yo(this);
    connect(dialogo, &CuponDialog::cuponAceptado, this, [yo](const domain::Cupon& cupon, double descuento) {
        if (!yo) {
            return;
        }
        emit yo->cuponCambiado(cupon, descuento);
        if (yo->isVisible()) {
            SnackBar::show(yo, avisoCuponAplicado(cupon, descuento), SnackBar::Kind::success);
        }
    });
    // open() returns at once and leaves the dialog window-modal, so the outcome arrives through
    // the signal connected above and the dialog has to live on the heap.
    dialogo->open();
}

CuponDialog::CuponDialog(BuscarCupon buscar, bool enLinea, std::optional<QString> idCliente, double subtotal,
                         QWidget* parent)
    : QDialog(parent), _buscar(std::move(buscar)), _enLinea(enLinea), _idCliente(std::move(idCliente)),
      _subtotal(subtotal) {
    setWindowTitle(QStringLiteral("Aplicar Cupón"));
    setObjectName(QStringLiteral("CuponDialog"));
    cobro::fijarEstilo(this, theme::hoja("#CuponDialog { background: @superficie; }"));
    setMinimumWidth(380);
    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(24, 20, 24, 20);
    columna->setSpacing(12);
    columna->addWidget(etiqueta(QStringLiteral("Aplicar Cupón"), 18, true, core::brand::text, this));
    columna->addWidget(
        etiqueta(QStringLiteral("Ingresa el código dictado por el cliente o un cupón interno del negocio."), 13, false,
                 core::brand::textSecondary, this));
    _campo = new QLineEdit(this);
    _campo->setObjectName(QStringLiteral("codigoCupon"));
    _campo->setPlaceholderText(QStringLiteral("Ej. APERTURA50"));
    // This is a hint for on-screen keyboards and does not change what a physical keyboard types,
    // so aplicar still normalises the text.
    _campo->setInputMethodHints(Qt::ImhUppercaseOnly);
    columna->addWidget(_campo);
    _error = etiqueta({}, 12, false, core::brand::danger, this);
    _error->hide();
    columna->addWidget(_error);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cobro::fijarEstilo(cancelar, QStringLiteral("QPushButton { background: transparent; border: none; color: %1; "
                                                "font-size: 14px; font-weight: bold; padding: 12px 16px; }")
                                     .arg(css(core::brand::textSecondary)));
    _aplicar = new QPushButton(QStringLiteral("Aplicar"), this);
    theme::aplicarEstilo(_aplicar, theme::Estilo::botonPrimario);
    _aplicar->setDefault(true);
    botones->addWidget(cancelar);
    botones->addWidget(_aplicar);
    columna->addLayout(botones);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(_aplicar, &QPushButton::clicked, this, &CuponDialog::aplicar);
    // Enter can reach aplicar both from here and through the default button; the _verificando
    // check keeps that to one lookup.
    connect(_campo, &QLineEdit::returnPressed, this, &CuponDialog::aplicar);
}

// isHidden looks at the label's own flag, so the error can be read even while the dialog is not on
// screen, where isVisible would be false.
QString CuponDialog::error() const {
    return _error->isHidden() ? QString() : _error->text();
}

void CuponDialog::mostrarError(const QString& error) {
    _error->setText(error);
    _error->setVisible(!error.isEmpty());
}

// Starts one check at a time: _verificando stays set from here until the result handler runs, and
// an empty code is refused before any lookup.
void CuponDialog::aplicar() {
    if (_verificando) {
        return;
    }
    const QString codigo = normalizarCodigoCupon(_campo->text());
    if (codigo.isEmpty()) {
        mostrarError(QStringLiteral("Ingresa un código"));
        return;
    }
    _verificando = true;
    _aplicar->setEnabled(false);
    _aplicar->setText(QStringLiteral("…"));
    mostrarError({});
    const bool enLinea = _enLinea;
    // The lookup blocks, so it runs on copies of the function, the code and the connection flag
    // and touches no widget. Without a lookup function the result is simply no coupon.
    enSegundoPlano(
        this, [buscar = _buscar, codigo, enLinea] { return buscar ? buscar(codigo, enLinea) : std::nullopt; },
        [this](const Resultado<std::optional<domain::Cupon>>& r) {
            // The button is restored before the outcome is examined, so a failed lookup or a
            // rejected code can be corrected and tried again.
            _verificando = false;
            _aplicar->setEnabled(true);
            _aplicar->setText(QStringLiteral("Aplicar"));
            if (!r.ok()) {
                mostrarError(QStringLiteral("Error al validar: ") + r.error);
                return;
            }
            // A lookup that finds nothing is not a failure: the empty optional goes on to
            // validarCupon, which answers with either an error text or the accepted coupon and its
            // discount.
            const auto veredicto = validarCupon(*r.valor, _enLinea, _idCliente, _subtotal);
            if (const auto* error = std::get_if<QString>(&veredicto)) {
                mostrarError(*error);
                return;
            }
            const auto& aceptado = std::get<CuponAceptado>(veredicto);
            emit cuponAceptado(aceptado.cupon, aceptado.descuento);
            accept();
        });
}

} // namespace korvel::ui
