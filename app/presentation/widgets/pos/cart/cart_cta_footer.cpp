/*
 * Turns the cart's state into the footer's action buttons, or into a hint that replaces them.
 * Every change of the cart runs refrescar, which gathers the facts, lets cart::elegirCta choose
 * and compares the outcome with what is already built. If only the labels differ, the existing
 * widgets are updated; otherwise the column is emptied and built again. The buttons run handlers
 * handed in by the owner, and the ticket switch reads and writes the device preferences.
 */
#include "app/presentation/widgets/pos/cart/cart_cta_footer.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/platform/preferences/preferences.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/widgets/haptics.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace korvel::ui {

const QString CartCtaFooter::kPreferenciaTicketEspera = QStringLiteral("imprimir_orden_cliente_automatico");

namespace {

// A name that MaterialIcon does not know gives an empty icon, so the button shows its text alone.
QIcon iconoDe(const QString& nombre, const QColor& color) {
    const auto icon = core::MaterialIcon::fromName(nombre);
    return icon ? icon->icon(20, color) : QIcon();
}

// Makes a key of all that decides which widgets are built: hint, palette, each button's action and
// icon, and the switch. Anything new that refrescar builds from the choice must be added here, or
// a change in it would not cause a rebuild. The separator keeps neighbouring fields from running
// together.
QString formaDe(const cart::EleccionCta& e) {
    const auto boton = [](const std::optional<cart::BotonCta>& b) {
        return b ? QString::number(static_cast<int>(b->accion)) + QLatin1Char(':') + b->icono : QString();
    };
    return QStringList{e.hint.value_or(QString()), QString::number(static_cast<int>(e.paleta)), boton(e.primario),
                       boton(e.secundario), e.interruptorTicketEspera ? QStringLiteral("interruptor") : QString()}
        .join(QChar(0x1F));
}

} // namespace

PrimaryCtaButton::PrimaryCtaButton(const QString& label, const QString& icon, int height, QWidget* parent)
    : QPushButton(parent) {
    setObjectName(QStringLiteral("PrimaryCtaButton"));
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(height);
    setMinimumWidth(60);
    // The Ignored policy leaves the label's length out of the width, so a long text cannot push
    // the footer wider. The minimum of 60 still holds.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setFont(core::AppFonts::font(15, core::FontWeight::bold));
    setLabel(label);
    if (!icon.isEmpty()) {
        setIcon(iconoDe(icon, theme::color(theme::Rol::textoInverso)));
        setIconSize(QSize(20, 20));
    }
    setStyleSheet(theme::hoja("QPushButton#PrimaryCtaButton { color: @textoInverso; border: none; border-radius: 14px; "
                              "padding: 0 12px; background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 @primario, "
                              "stop:1 @primarioProfundo); }"
                              "QPushButton#PrimaryCtaButton:hover { background: @info; }"));
    // Tied to pressed and not clicked, so the vibration comes as the finger goes down, even if the
    // press is then dragged off and no action follows.
    connect(this, &QPushButton::pressed, this, [] { Haptics::medium(); });
}

// The arrow is added here, so callers pass the bare label. The tooltip keeps the full wording for
// when the button is too narrow to show it.
void PrimaryCtaButton::setLabel(const QString& label) {
    setToolTip(label);
    setText(label + QStringLiteral("  ›"));
}

SecondaryCtaButton::SecondaryCtaButton(const QString& label, const QString& icon, int height, QWidget* parent)
    : QPushButton(label, parent) {
    setObjectName(QStringLiteral("SecondaryCtaButton"));
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(height);
    setMinimumWidth(60);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setFont(core::AppFonts::font(14, core::FontWeight::bold));
    setToolTip(label);
    if (!icon.isEmpty()) {
        setIcon(iconoDe(icon, core::brand::primary));
        setIconSize(QSize(18, 18));
    }
    // Both places marked %1 take the same colour, as one arg call replaces every occurrence.
    setStyleSheet(
        theme::hoja("QPushButton#SecondaryCtaButton { color: %1; background: @superficie; border: 1.5px solid %1; "
                    "border-radius: 14px; padding: 0 10px; }"
                    "QPushButton#SecondaryCtaButton:hover { background: @primarioFondo; }")
            .arg(core::brand::primary.name()));
    connect(this, &QPushButton::pressed, this, [] { Haptics::light(); });
}

void SecondaryCtaButton::setLabel(const QString& label) {
    setToolTip(label);
    setText(label);
}

CtaHint::CtaHint(const QString& text, cart::PaletaHint paleta, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CtaHint"));
    // Needed for a QWidget subclass to paint the background and border of its style sheet.
    setAttribute(Qt::WA_StyledBackground, true);
    const bool naranja = paleta == cart::PaletaHint::naranja;
    setStyleSheet(QStringLiteral("#CtaHint { background: %1; border: 1px solid %2; border-radius: 12px; }"
                                 "QLabel { color: %3; }")
                      .arg(naranja ? theme::css(theme::Rol::naranjaFondo) : theme::css(theme::Rol::avisoFondo),
                           naranja ? theme::css(theme::Rol::naranjaBorde) : theme::css(theme::Rol::avisoBorde),
                           naranja ? theme::css(theme::Rol::naranjaProfundo) : theme::css(theme::Rol::avisoProfundo)));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    auto* label = new QLabel(text);
    label->setObjectName(QStringLiteral("hint"));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(core::AppFonts::font(13, core::FontWeight::semiBold));
    layout->addWidget(label);
}

// The lookup depends on the object name given in the constructor; renaming the label there would
// leave a null pointer here.
QString CtaHint::text() const {
    return findChild<QLabel*>(QStringLiteral("hint"))->text();
}

CartCtaFooter::CartCtaFooter(std::shared_ptr<CartProvider> cart, std::shared_ptr<platform::Preferences> preferences,
                             std::optional<domain::UserRole> rol, bool tablet, Acciones acciones, QWidget* parent)
    : QWidget(parent), _cart(std::move(cart)), _preferences(std::move(preferences)), _rol(rol), _tablet(tablet),
      _acciones(std::move(acciones)) {
    setObjectName(QStringLiteral("CartCtaFooter"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // This object is the connection's context, so Qt drops the connection when the footer is
    // destroyed.
    connect(_cart.get(), &CartProvider::changed, this, &CartCtaFooter::refrescar);
    // The first build cannot wait for a change signal, or the footer would start out blank.
    refrescar();
}

// Gives false in three cases: no preferences object, no stored value, or a read that throws.
bool CartCtaFooter::leerPreferencia() const {
    if (!_preferences) {
        return false;
    }
    try {
        return _preferences->getBool(kPreferenciaTicketEspera).value_or(false);
    } catch (const std::exception&) {
        return false; // an unreadable preference leaves the switch off
    }
}

void CartCtaFooter::refrescar() {
    const CartState& s = _cart->state();
    cart::EstadoCta e;
    e.modalidad = s.modality();
    e.total = s.total();
    e.editando = s.editingVentaId().has_value();
    e.agendaValida = s.tieneAgendaValida();
    e.clienteIdentificado = s.tieneClienteIdentificado();
    e.tieneClienteId = s.clienteId().has_value();
    // Either a table or a table id is enough to count as assigned.
    e.mesaAsignada = s.mesa().has_value() || s.mesaId().has_value();
    e.rol = _rol;
    e.tablet = _tablet;
    _eleccion = cart::elegirCta(e);
    // The same hint or buttons as shown (a quantity changed the total): new labels on the same widgets.
    const QString forma = formaDe(_eleccion);
    // _forma starts empty while a key always holds its four separators, so the first call always
    // builds. Later, a total going from 100 to 120 alters only the labels and ends in this branch,
    // which keeps the same button objects on screen.
    if (forma == _forma) {
        if (_primario != nullptr && _eleccion.primario) {
            _primario->setLabel(_eleccion.primario->texto);
        }
        if (_secundario != nullptr && _eleccion.secundario) {
            _secundario->setLabel(_eleccion.secundario->texto);
        }
        if (_interruptor != nullptr) {
            // Without the blocker, setChecked would emit toggled and write the value just read
            // back to the preferences.
            const QSignalBlocker blocker(_interruptor);
            _interruptor->setChecked(leerPreferencia());
        }
        return;
    }
    _forma = forma;
    auto* column = static_cast<QVBoxLayout*>(layout());
    // takeAt hands over the item but does not delete its widget, so both are deleted here. A row
    // is itself a layout and is emptied first; its own widget() is null, which delete accepts.
    // Only one level of nesting is handled, so a row placed inside another row would need more.
    while (QLayoutItem* item = column->takeAt(0)) {
        if (item->layout() != nullptr) {
            while (QLayoutItem* inner = item->layout()->takeAt(0)) {
                delete inner->widget();
                delete inner;
            }
        }
        delete item->widget();
        delete item;
    }
    // The widgets are gone, so the pointers must be cleared before any return. After a hint they
    // stay null, which is what the label branch above and interruptor() rely on.
    _interruptor = nullptr;
    _primario = nullptr;
    _secundario = nullptr;
    // A hint stands alone: neither the switch nor a button is built beside it.
    if (_eleccion.hint) {
        column->addWidget(new CtaHint(*_eleccion.hint, _eleccion.paleta));
        return;
    }
    if (_eleccion.interruptorTicketEspera) {
        auto* fila = new QHBoxLayout;
        auto* icono = new QLabel;
        icono->setPixmap(core::MaterialIcon("print").pixmap(16, core::brand::textSecondary, devicePixelRatioF()));
        fila->addWidget(icono);
        _interruptor = new QCheckBox(QStringLiteral("Imprimir ticket de espera"));
        _interruptor->setObjectName(QStringLiteral("ticketEspera"));
        _interruptor->setFont(core::AppFonts::font(12.5, core::FontWeight::medium));
        _interruptor->setStyleSheet(theme::hoja("QCheckBox { color: %1; spacing: 8px; }"
                                                "QCheckBox::indicator { width: 34px; height: 18px; border-radius: 9px; "
                                                "background: @bordeFuerte; border: none; }"
                                                "QCheckBox::indicator:checked { background: %2; }")
                                        .arg(core::brand::text.name(), core::brand::primaryLight.name()));
        // Set before the connection is made, so showing the stored value does not count as a tap.
        _interruptor->setChecked(leerPreferencia());
        connect(_interruptor, &QCheckBox::toggled, this, [this](bool on) {
            if (_preferences) {
                _preferences->setBool(kPreferenciaTicketEspera, on);
            }
            // The switch follows what is stored, not the tap.
            const QSignalBlocker blocker(_interruptor);
            // If nothing could be stored, as when there are no preferences, a tap to on falls back
            // to off here. The blocker keeps that correction from calling this handler again.
            _interruptor->setChecked(leerPreferencia());
        });
        fila->addWidget(_interruptor, 1);
        column->addLayout(fila);
    }
    const int alto = _tablet ? 50 : 56;
    // Maps an action to a copy of the owner's handler, taken when the buttons are built. For
    // ninguna it returns an empty function.
    const auto accion = [this](cart::AccionCta a) -> std::function<void()> {
        switch (a) {
        case cart::AccionCta::cobrar:
            return _acciones.cobrar;
        case cart::AccionCta::enviar:
            return _acciones.enviar;
        case cart::AccionCta::guardar:
            return _acciones.guardar;
        case cart::AccionCta::ninguna:
            break;
        }
        return {};
    };
    auto* botones = new QHBoxLayout;
    botones->setSpacing(_tablet ? 8 : 10);
    // The secondary button is added first and so comes before the primary one in the row. Both
    // have stretch 1 and share the width equally; one alone takes it all.
    if (_eleccion.secundario) {
        auto* b = new SecondaryCtaButton(_eleccion.secundario->texto, _eleccion.secundario->icono, alto);
        _secundario = b;
        // The handler is empty for ninguna or when the owner gave none, and the click then does
        // nothing.
        connect(b, &QPushButton::clicked, this, [f = accion(_eleccion.secundario->accion)] {
            if (f) {
                f();
            }
        });
        botones->addWidget(b, 1);
    }
    if (_eleccion.primario) {
        auto* b = new PrimaryCtaButton(_eleccion.primario->texto, _eleccion.primario->icono, alto);
        _primario = b;
        connect(b, &QPushButton::clicked, this, [f = accion(_eleccion.primario->accion)] {
            if (f) {
                f();
            }
        });
        botones->addWidget(b, 1);
    }
    column->addLayout(botones);
}

} // namespace korvel::ui
