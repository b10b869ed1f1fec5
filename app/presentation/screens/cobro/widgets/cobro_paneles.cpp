/*
 * Draws the checkout panels for loyalty points, credit sales and the delivery notice, plus the
 * confirm button. What to say, in which tone and whether confirming is allowed is worked out by
 * helpers such as lineasPuntos, tarjetaCredito, buildAvisoRepartidor and botonConfirmar; the
 * widgets turn those results into labels, icons and style sheets. Nothing refreshes by itself, so
 * the owner calls actualizar after a change in the sale. User actions travel back as signals:
 * identificacionCerrada from the credit card panel and confirmar from the button.
 */
#include "app/presentation/screens/cobro/widgets/cobro_paneles.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/providers/cobro/cobro_controles_logica.h"
#include "app/presentation/widgets/pos/cobro_estilo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace korvel::ui {

using domain::MetodoPago;
using namespace cobro;

CobroPuntosLoyaltyTile::CobroPuntosLoyaltyTile(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("CobroPuntosLoyaltyTile"));
    cobro::fijarEstilo(
        this, QStringLiteral("#CobroPuntosLoyaltyTile { background: %1; border: 1px solid %2; border-radius: 14px; }")
                  .arg(css(suave(core::brand::info, 20)), css(suave(core::brand::info, 80))));
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(14, 10, 14, 10);
    fila->setSpacing(12);
    auto* icono = new QLabel(this);
    icono->setPixmap(core::MaterialIcon("stars").pixmap(26, core::brand::info));
    fila->addWidget(icono, 0, Qt::AlignTop);
    _texto = new QLabel(this);
    _texto->setWordWrap(true);
    // Rich text lets one label hold lines of different size, weight and colour.
    _texto->setTextFormat(Qt::RichText);
    fila->addWidget(_texto, 1);
    hide();
}

// Keeps the plain lines for lineas() and shows the tile only if there are some. The look of a line
// is picked from its wording, so rewording what lineasPuntos returns can change its style.
void CobroPuntosLoyaltyTile::actualizar(int disponibles, double valor, int canjeados, double descuento) {
    _lineas = lineasPuntos(disponibles, valor, canjeados, descuento);
    setVisible(!_lineas.isEmpty());
    QStringList html;
    for (const QString& l : _lineas) {
        // A line starting with "Canje" is 13px, bold and in the success colour; one containing
        // "disponibles" is 15px, bold and in the text colour; the rest are 13px, normal and
        // secondary. If a line matches both, it takes the success colour at 15px.
        const bool canje = l.startsWith(QStringLiteral("Canje"));
        const bool principal = l.contains(QStringLiteral("disponibles"));
        // The text is escaped so that a "<" or "&" in it shows as typed instead of being read as
        // markup. It is filled in last, so a "%1" inside it would not be replaced by another
        // argument.
        html << QStringLiteral("<div style='color:%1; font-size:%2px; %3'>%4</div>")
                    .arg(css(canje       ? core::brand::success
                             : principal ? core::brand::text
                                         : core::brand::textSecondary))
                    .arg(principal ? 15 : 13)
                    .arg(canje || principal ? QStringLiteral("font-weight:bold;") : QString())
                    .arg(l.toHtmlEscaped());
    }
    _texto->setText(html.join(QString()));
}

CobroCreditoInfoCard::CobroCreditoInfoCard(IdentificarCliente identificar, QWidget* parent)
    : QFrame(parent), _abrirIdentificacion(std::move(identificar)) {
    setObjectName(QStringLiteral("CobroCreditoInfoCard"));
    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(8);
    // The coloured box is a frame of its own, which leaves the loyalty rule below it outside the
    // border.
    auto* caja = new QFrame(this);
    // The name is used again in actualizar, both to find the frame and as the style selector.
    // Change all of them together: findChild would return null for another name and the result is
    // used unchecked.
    caja->setObjectName(QStringLiteral("cajaCredito"));
    auto* fila = new QHBoxLayout(caja);
    fila->setContentsMargins(14, 12, 14, 12);
    fila->setSpacing(12);
    _icono = new QLabel(caja);
    fila->addWidget(_icono, 0, Qt::AlignTop);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(3);
    _titulo = etiqueta({}, 15, true, core::brand::text, caja);
    _telefono = etiqueta({}, 13, false, core::brand::textSecondary, caja);
    _texto = etiqueta({}, 13, false, core::brand::text, caja);
    _identificar = new QPushButton(QStringLiteral("Identificar Cliente Obligatorio"), caja);
    _identificar->setObjectName(QStringLiteral("identificarCliente"));
    _identificar->setMinimumHeight(44);
    _identificar->setCursor(Qt::PointingHandCursor);
    cobro::fijarEstilo(_identificar, theme::hoja("QPushButton { background: %1; color: @textoInverso; border: none; "
                                                 "border-radius: 12px; font-weight: bold; font-size: 14px; }")
                                         .arg(css(core::brand::danger)));
    textos->addWidget(_titulo);
    textos->addWidget(_telefono);
    textos->addWidget(_texto);
    textos->addWidget(_identificar);
    fila->addLayout(textos, 1);
    columna->addWidget(caja);
    columna->addWidget(etiqueta(QStringLiteral("Regla de fidelidad: Las ventas a crédito no acumulan puntos."), 12,
                                false, core::brand::textSecondary, this));
    connect(_identificar, &QPushButton::clicked, this, [this] {
        // Without a callback a tap counts as an identification that closed at once, so the owner
        // still gets its signal and re-reads the customer.
        if (!_abrirIdentificacion) {
            emit identificacionCerrada();
            return;
        }
        // The closing callback may run after this card has been destroyed. QPointer turns null in
        // that case and nothing is emitted; a captured this would dangle.
        QPointer<CobroCreditoInfoCard> yo(this);
        _abrirIdentificacion(this, [yo] {
            if (yo) {
                emit yo->identificacionCerrada();
            }
        });
    });
    // Starts with no customer data. It must stay last, because actualizar uses the box, the labels
    // and the button created above.
    actualizar(std::nullopt, std::nullopt, std::nullopt);
}

// The cobro:: qualifier matters: a bare tieneCliente would resolve to this member and call itself
// without end.
bool CobroCreditoInfoCard::tieneCliente(const std::optional<QString>& nombre, const std::optional<QString>& telefono,
                                        const std::optional<QString>& idCliente) {
    return cobro::tieneCliente(nombre, telefono, idCliente);
}

// The identificado flag drives the whole card: blue person icon and no button when there is a
// customer, danger colour, crossed-out person and the identify button when there is none.
void CobroCreditoInfoCard::actualizar(const std::optional<QString>& nombre, const std::optional<QString>& telefono,
                                      const std::optional<QString>& idCliente) {
    const TarjetaCredito t = tarjetaCredito(nombre, telefono, idCliente);
    const QColor tono = t.identificado ? core::brand::info : core::brand::danger;
    findChild<QFrame*>(QStringLiteral("cajaCredito"))
        ->setStyleSheet(QStringLiteral("#cajaCredito { background: %1; border: 1px solid %2; border-radius: 14px; }")
                            .arg(css(suave(tono, 22)), css(suave(tono, 100))));
    _icono->setPixmap(
        (t.identificado ? core::MaterialIcon("person") : core::MaterialIcon("person_off")).pixmap(26, tono));
    _titulo->setText(t.titulo);
    // The 15px bold repeats what the constructor gave to etiqueta; only the colour varies here, so
    // change the size in both places.
    cobro::fijarEstilo(_titulo,
                       QStringLiteral("font-size: 15px; font-weight: bold; background: transparent; color: %1;")
                           .arg(css(t.identificado ? core::brand::text : core::brand::danger)));
    _telefono->setText(t.telefono);
    // An empty phone hides its label, so no blank row is left between title and text.
    _telefono->setVisible(!t.telefono.isEmpty());
    _texto->setText(t.texto);
    _identificar->setVisible(!t.identificado);
}

QString CobroCreditoInfoCard::titulo() const {
    return _titulo->text();
}

// The notice has no content until the first actualizar: the labels are empty and aviso() returns a
// default-built value. The flag only changes the vertical padding, 12 on the phone and 10
// otherwise.
CobroAvisoRepartidor::CobroAvisoRepartidor(bool telefono, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("CobroAvisoRepartidor"));
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(14, telefono ? 12 : 10, 14, telefono ? 12 : 10);
    fila->setSpacing(12);
    _icono = new QLabel(this);
    fila->addWidget(_icono, 0, Qt::AlignTop);
    auto* columna = new QVBoxLayout;
    columna->setSpacing(4);
    _titulo = etiqueta({}, 13, true, core::brand::text, this);
    _texto = etiqueta({}, 13, false, core::brand::text, this);
    columna->addWidget(_titulo);
    columna->addWidget(_texto);
    fila->addLayout(columna, 1);
}

// Stores the notice before drawing it, so aviso() matches what is on screen. Only the verde tone
// gets the success colour and the check mark; any other tone falls to the warning colour and the
// scooter.
void CobroAvisoRepartidor::actualizar(const DatosAvisoRepartidor& datos) {
    _aviso = CobroSplitManager::buildAvisoRepartidor(datos);
    const bool verde = _aviso.tono == AvisoRepartidor::Tono::verde;
    const QColor tono = verde ? core::brand::success : core::brand::warning;
    cobro::fijarEstilo(
        this, QStringLiteral("#CobroAvisoRepartidor { background: %1; border: 1px solid %2; border-radius: 14px; }")
                  .arg(css(suave(tono, 30)), css(suave(tono, 140))));
    // Qt's darker(120) divides the colour's brightness by 1.2, so a value of 180 becomes 150. The
    // title below uses 150, a division by 1.5 giving 120, and so stands out more against the pale
    // background.
    _icono->setPixmap(
        (verde ? core::MaterialIcon("check_circle") : core::MaterialIcon("two_wheeler")).pixmap(26, tono.darker(120)));
    _titulo->setText(_aviso.titulo);
    cobro::fijarEstilo(_titulo,
                       QStringLiteral("font-size: 13px; font-weight: bold; background: transparent; color: %1;")
                           .arg(css(tono.darker(150))));
    _texto->setText(_aviso.texto);
}

CobroCtaButton::CobroCtaButton(QWidget* parent) : QPushButton(parent) {
    setObjectName(QStringLiteral("CobroCtaButton"));
    setMinimumHeight(60);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QPushButton::clicked, this, [this] {
        // A disabled QPushButton already ignores taps; this check also covers a clicked signal
        // emitted directly from code, so confirmar is never sent while confirming is off.
        if (isEnabled()) {
            emit confirmar();
        }
    });
}

// botonConfirmar decides the label, the tone and whether the button is enabled, and a tap relies
// on that enabled state alone. The owner therefore has to call this whenever the amounts, the
// method or the processing state change.
void CobroCtaButton::actualizar(bool procesando, bool puedeConfirmar, bool esParcial, MetodoPago metodo,
                                double recibido, double cambio, double total, bool soloComida) {
    const BotonConfirmar b =
        botonConfirmar(procesando, puedeConfirmar, esParcial, metodo, recibido, cambio, total, soloComida);
    setText(b.etiqueta);
    setEnabled(b.habilitado);
    // The first match wins, so the order matters: a partial cash payment shows the savings icon,
    // not the cash one, and while processing the hourglass replaces them all. A full card or
    // transfer payment ends at the check mark.
    const core::MaterialIcon icono = procesando                       ? core::MaterialIcon("hourglass_top")
                                     : esParcial                      ? core::MaterialIcon("savings")
                                     : metodo == MetodoPago::credito  ? core::MaterialIcon("account_balance_wallet")
                                     : metodo == MetodoPago::efectivo ? core::MaterialIcon("payments")
                                                                      : core::MaterialIcon("check_circle");
    // A style sheet's text colour does not recolour an icon, so the icon's colour is picked here
    // to match the enabled and :disabled text colours below.
    setIcon(icono.icon(22, b.habilitado ? theme::color(theme::Rol::textoInverso) : core::brand::textSecondary));
    cobro::fijarEstilo(
        this, theme::hoja("QPushButton { background: %1; color: @textoInverso; border: none; border-radius: 16px; "
                          "font-size: 17px; font-weight: bold; padding: 0 16px; }"
                          "QPushButton:disabled { background: %2; color: %3; }")
                  .arg(css(colorTono(b.tono)), css(core::brand::neutralFill), css(core::brand::textSecondary)));
}

} // namespace korvel::ui
