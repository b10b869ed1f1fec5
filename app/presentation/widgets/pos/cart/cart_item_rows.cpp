/*
 * Builds one cart line as a row of widgets and keeps it in step with the cart, and edits the
 * line's note in a sheet. The constructor lays out a row for the line's current kind and remembers
 * that kind as a text; later changes go through actualizar, which refills the same widgets or
 * returns false so that the owner builds a new row. Taps never alter the widgets directly: they
 * call the shared CartProvider by line id, or emit editarLinea. The note sheet works on a copy of
 * the text and hands its result to a callback, which writes it to the cart only if the line still
 * exists.
 */
#include "app/presentation/widgets/pos/cart/cart_item_rows.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/etiqueta_elidida.h"
#include "app/presentation/widgets/gradient_thumb.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/pos/cart/cart_views_rules.h"
#include "app/presentation/widgets/pos/cart/qty_stepper.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

namespace {

// Resolved once during static initialisation, so the amber stays the same for the whole run.
const QColor kAmbar = theme::color(theme::Rol::aviso);

// The label is created without a parent; the layout it is added to gives it one, and with it an
// owner. QColor::name() writes #RRGGBB, so an alpha in the colour is dropped here.
QLabel* etiqueta(const QString& text, double size, core::FontWeight weight, const QColor& color) {
    auto* label = new QLabel(text);
    label->setFont(core::AppFonts::font(size, weight));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name()));
    return label;
}

// A one-line label cut to the width the row gives it: the row's stretch sets its width, never its text.
EtiquetaElidida* lineaElidida(const QString& text, double size, core::FontWeight weight, const QColor& color) {
    auto* label = new EtiquetaElidida(text);
    label->setFont(core::AppFonts::font(size, weight));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name()));
    // Keeps a few pixels for the text when the row is squeezed, since the policy below puts no
    // floor of its own under the width.
    label->setMinimumWidth(20);
    // Ignored makes the layout disregard the text's own width, so a long product name cannot push
    // the quantity control or the subtotal out of the row.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

// A note made only of spaces counts as no note, both for the link's look and for the row's
// signature.
bool conNota(const domain::CartItem& linea) {
    return linea.nota && !linea.nota->trimmed().isEmpty();
}

// The phone row's note link: amber "Ver nota" once the line has one.
void pintarNota(QToolButton* nota, bool hayNota) {
    const QColor c = hayNota ? kAmbar : core::brand::primaryLight;
    nota->setIcon(core::MaterialIcon("sticky_note_2").icon(14, c));
    // actualizar reads this text back to learn which state the button is in, so the wording here
    // and the comparison there must change together.
    nota->setText(hayNota ? QStringLiteral("Ver nota") : QStringLiteral("Nota"));
    nota->setStyleSheet(
        QStringLiteral("QToolButton { color: %1; border: none; background: transparent; }").arg(c.name()));
}

} // namespace

// The ten fields keep fixed places, empty ones included, and are joined by the unit separator
// U+001F, so neighbouring texts cannot run together: "a" and "bc" differ from "ab" and "c". The
// note counts only by its presence, because the row shows just a link; editing the words of an
// existing note leaves the signature as it was.
QString firmaFilaCarrito(const CartState& state, const domain::CartItem& linea, std::optional<domain::UserRole> rol) {
    // The same test decides the lock in the constructor and in forma; the three must agree, or a
    // row would be kept or rebuilt against what it shows.
    const bool bloqueada =
        cart::lineaBloqueada(rol, state.editingVentaId().has_value(), state.originalItems(), linea.id);
    return QStringList{linea.id,
                       linea.producto.nombre,
                       cart::textoDetalleLinea(linea),
                       core::formatMetaMoney(linea.precioUnitario()),
                       core::formatMetaMoney(linea.subtotal()),
                       QString::number(linea.qty),
                       linea.pesoGramos ? cart::textoPeso(*linea.pesoGramos) : QString(),
                       bloqueada ? QStringLiteral("bloqueada") : QString(),
                       state.canIncrement(linea.id) ? QStringLiteral("mas") : QString(),
                       conNota(linea) ? QStringLiteral("nota") : QString()}
        .join(QChar(0x1F));
}

CartLineRow::CartLineRow(Face face, std::shared_ptr<CartProvider> cart, const domain::CartItem& linea,
                         std::optional<domain::UserRole> rol, QWidget* parent)
    : QWidget(parent), _cart(std::move(cart)), _id(linea.id), _face(face) {
    setObjectName(QStringLiteral("linea_") + linea.id);
    // A QWidget subclass does not paint a style sheet background by itself; without this attribute
    // the card's fill and border would not appear.
    setAttribute(Qt::WA_StyledBackground, true);
    const CartState& state = _cart->state();
    // Fixed for the life of the row. A line that becomes locked or unlocked gets another forma, so
    // it is rebuilt and never switched in place.
    _bloqueada = cart::lineaBloqueada(rol, state.editingVentaId().has_value(), state.originalItems(), linea.id);
    // forma reads the cart through _cart, which the initialiser list has already filled from the
    // moved argument.
    _forma = forma(linea, rol);
    setCursor(_bloqueada ? Qt::ArrowCursor : Qt::PointingHandCursor);
    // The selector below matches this property and not the bare widget type, so the border and
    // radius stay on the row and are not inherited by the labels inside it. The property is set
    // first so that the rule matches when the sheet is applied.
    setProperty("filaCarrito", true);
    setStyleSheet(theme::hoja("*[filaCarrito=\"true\"] { background: @superficie; border: 1px solid @borde; "
                              "border-radius: 14px; }"));
    const bool tablet = face == Face::tablet;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 10, 8);
    row->setSpacing(10);
    GradientThumb::Options options;
    options.radius = tablet ? 11 : 12;
    options.fontSize = tablet ? 16 : 18;
    auto* thumb = new GradientThumb(linea.producto.nombre, tablet ? 46 : 50, options);
    // Lets presses on the thumbnail fall through to the row, whose mouseReleaseEvent handles the
    // tap.
    thumb->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(thumb, 0, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    auto* nombre = lineaElidida(linea.producto.nombre, 14, core::FontWeight::semiBold, core::brand::text);
    nombre->setObjectName(QStringLiteral("nombreLinea"));
    column->addWidget(nombre);
    const QString detalle = cart::textoDetalleLinea(linea);
    // No label is made for an empty detail, and _detalle stays null. Going from empty to filled or
    // back changes forma, so actualizar never has to add or remove this label.
    if (!detalle.isEmpty()) {
        QLabel* det = nullptr;
        if (tablet) {
            det = lineaElidida(detalle, 11.5, core::FontWeight::medium, core::brand::textSecondary);
        } else {
            det = etiqueta(detalle, 11.5, core::FontWeight::medium, core::brand::textSecondary);
            det->setWordWrap(true);
            // Room for two wrapped lines and two spare pixels: a line spacing of 15 gives 32.
            // Longer detail is clipped, not allowed to make the row taller.
            det->setMaximumHeight(det->fontMetrics().lineSpacing() * 2 + 2);
        }
        det->setObjectName(QStringLiteral("detalleLinea"));
        column->addWidget(det);
        // Held as a plain QLabel for both faces; on the tablet the object is an EtiquetaElidida,
        // which actualizar relies on when it casts.
        _detalle = det;
    }
    auto* precio = new QHBoxLayout;
    precio->setSpacing(6);
    // The unit price gives way before the row grows past the sheet: its line ends in "…" instead.
    auto* unitario = new EtiquetaElidida(core::formatMetaMoney(linea.precioUnitario()) + QStringLiteral(" c/u"));
    unitario->setFont(core::AppFonts::font(11.5, core::FontWeight::medium));
    unitario->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(core::brand::textSecondary.name()));
    unitario->setObjectName(QStringLiteral("precioUnitario"));
    precio->addWidget(unitario);
    _unitario = unitario;
    // Only the phone face has the note link; on the tablet _nota stays null and actualizar skips
    // it.
    if (!tablet) {
        precio->addWidget(etiqueta(QStringLiteral("·"), 11.5, core::FontWeight::medium, core::brand::textHint));
        auto* nota = new QToolButton;
        nota->setObjectName(QStringLiteral("notaLinea"));
        nota->setCursor(Qt::PointingHandCursor);
        nota->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        nota->setAutoRaise(true);
        nota->setFont(core::AppFonts::font(11.5, core::FontWeight::semiBold));
        pintarNota(nota, conNota(linea));
        connect(nota, &QToolButton::clicked, this, &CartLineRow::editarNota);
        precio->addWidget(nota);
        _nota = nota;
    }
    precio->addStretch();
    column->addLayout(precio);
    row->addLayout(column, 1);

    // Exactly one control is chosen, and the lock comes first: a locked line sold by weight shows
    // its quantity, not its weight, and has no trash button. Either _chip or _stepper ends up set,
    // never both.
    if (_bloqueada) {
        auto* chip = new QLabel(QStringLiteral("× %1").arg(linea.qty));
        chip->setObjectName(QStringLiteral("chipBloqueada"));
        chip->setFont(core::AppFonts::font(12, core::FontWeight::bold));
        chip->setStyleSheet(
            theme::hoja("color: %1; background: @superficieApagada; border-radius: 9px; padding: 4px 8px;")
                .arg(core::brand::textSecondary.name()));
        chip->setToolTip(QStringLiteral("Ya registrado en el pedido"));
        row->addWidget(chip);
        _chip = chip;
    } else if (linea.pesoGramos) {
        auto* chip = new QLabel(cart::textoPeso(*linea.pesoGramos));
        chip->setObjectName(QStringLiteral("chipPeso"));
        chip->setFont(core::AppFonts::font(12, core::FontWeight::bold));
        chip->setStyleSheet(theme::hoja("color: %1; background: @primarioSuave; border-radius: 9px; padding: 4px 8px;")
                                .arg(core::brand::primary.name()));
        row->addWidget(chip);
        _chip = chip;
        auto* quitar = new QToolButton;
        quitar->setObjectName(QStringLiteral("quitarPeso"));
        quitar->setCursor(Qt::PointingHandCursor);
        quitar->setToolTip(QStringLiteral("Quitar"));
        quitar->setIcon(core::MaterialIcon("delete").icon(16, core::brand::danger));
        quitar->setFixedSize(28, 28);
        quitar->setStyleSheet(
            theme::hoja("QToolButton { background: @peligroSuave; border: none; border-radius: 10px; }"));
        // A weighed line has no stepper, so its trash button makes the same cart call as the
        // stepper's minus. The lambda uses the stored _id and not the constructor's linea, a
        // reference that may be gone by the time of the click.
        connect(quitar, &QToolButton::clicked, this, [this] {
            Haptics::light();
            _cart->decByKey(_id);
        });
        row->addWidget(quitar);
    } else {
        _stepper = new QtyStepper(linea.qty, state.canIncrement(linea.id));
        connect(_stepper, &QtyStepper::decrement, this, [this] {
            Haptics::light();
            _cart->decByKey(_id);
        });
        connect(_stepper, &QtyStepper::increment, this, &CartLineRow::incrementar);
        row->addWidget(_stepper);
    }
    auto* subtotal = etiqueta(core::formatMetaMoney(linea.subtotal()), 14, core::FontWeight::bold, core::brand::text);
    subtotal->setObjectName(QStringLiteral("subtotalLinea"));
    subtotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // At least its column's width, and all of a larger total: the unit price gives way first.
    subtotal->setMinimumWidth(tablet ? 52 : 60);
    row->addWidget(subtotal);
    _subtotal = subtotal;
}

// Describes which widgets the row needs, not what they show. Weight and detail enter as mere
// markers: a weighed line going from 250 to 300 grams keeps its forma and is refilled in place,
// while one that gains a detail gets a new forma. The product name is included in full, so a
// renamed product also means a new row.
QString CartLineRow::forma(const domain::CartItem& linea, std::optional<domain::UserRole> rol) const {
    const CartState& state = _cart->state();
    const bool bloqueada =
        cart::lineaBloqueada(rol, state.editingVentaId().has_value(), state.originalItems(), linea.id);
    return QStringList{linea.id, linea.producto.nombre, bloqueada ? QStringLiteral("bloqueada") : QString(),
                       linea.pesoGramos ? QStringLiteral("peso") : QString(),
                       cart::textoDetalleLinea(linea).isEmpty() ? QString() : QStringLiteral("detalle")}
        .join(QChar(0x1F));
}

bool CartLineRow::actualizar(const domain::CartItem& linea, std::optional<domain::UserRole> rol) {
    // Checked before any widget is touched, so a false result leaves the row exactly as it was.
    // Everything below relies on the lock, the weight marker and the presence of a detail being
    // the same as at construction.
    if (forma(linea, rol) != _forma) {
        return false;
    }
    const CartState& state = _cart->state();
    if (_detalle != nullptr) {
        const QString detalle = cart::textoDetalleLinea(linea);
        if (_face == Face::tablet) {
            // The cast holds because _face never changes and the tablet branch of the constructor
            // always creates this type. The full text goes in through setTextoCompleto so that the
            // label can cut it again to its width.
            static_cast<EtiquetaElidida*>(_detalle)->setTextoCompleto(detalle);
        } else {
            _detalle->setText(detalle);
        }
    }
    _unitario->setTextoCompleto(core::formatMetaMoney(linea.precioUnitario()) + QStringLiteral(" c/u"));
    // The button's own text serves as the stored state; icon and style are redone only when the
    // note appears or disappears.
    if (_nota != nullptr && (_nota->text() == QStringLiteral("Ver nota")) != conNota(linea)) {
        pintarNota(_nota, conNota(linea));
    }
    if (_stepper != nullptr) {
        _stepper->setQuantity(linea.qty, state.canIncrement(linea.id));
    }
    if (_chip != nullptr) {
        // Reading the weight without a check is valid here: an unlocked row has a chip only if it
        // was built for a weighed line, and the equal forma proves that the line still has a
        // weight.
        _chip->setText(_bloqueada ? QStringLiteral("× %1").arg(linea.qty) : cart::textoPeso(*linea.pesoGramos));
    }
    _subtotal->setText(core::formatMetaMoney(linea.subtotal()));
    return true;
}

void CartLineRow::incrementar() {
    Haptics::light();
    // Taken before the cart is changed, because a listener may replace this row during the call.
    // Afterwards only this local pointer is used, no member, and it turns null if the window
    // itself is destroyed.
    QPointer<QWidget> anchor(window());
    if (!_cart->incrByKey(_id) && anchor != nullptr) {
        SnackBar::show(anchor, QStringLiteral("Stock máximo alcanzado para este producto."), SnackBar::Kind::error,
                       1500);
    }
}

void CartLineRow::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    // A locked line ignores taps, and a press that slides off the row before release is treated as
    // cancelled.
    if (_bloqueada || !rect().contains(event->position().toPoint())) {
        return;
    }
    if (_face == Face::phone) {
        Haptics::medium();
    }
    emit editarLinea(_id);
}

void CartLineRow::editarNota() {
    Haptics::light();
    // The line is looked up by id at the moment of the tap, so the sheet opens with the current
    // note even if the row was not refreshed after the last edit.
    const domain::CartItem* linea = _cart->state().linea(_id);
    if (linea == nullptr) {
        return;
    }
    // The callback owns copies of the cart pointer and the id instead of this, since the row can
    // be rebuilt or removed while the sheet is open.
    auto cart = _cart;
    const QString id = _id;
    NotaItemSheet::show(this, linea->nota, [cart, id](std::optional<QString> nota) {
        // Looked up again on closing: the line may have gone, and its quantity or options may have
        // changed since the sheet opened. No note at all means cancelled, and nothing is written.
        const domain::CartItem* actual = cart->state().linea(id);
        if (!nota || actual == nullptr) {
            return;
        }
        // editConfiguracion receives the whole configuration, so each other field is copied from
        // the current line; one left out would be sent with its default value. A field added to
        // EdicionLinea needs its copy here too.
        EdicionLinea edicion;
        edicion.producto = actual->producto;
        edicion.variante = actual->variante;
        edicion.opciones = actual->opciones;
        edicion.qty = actual->qty;
        edicion.paquete = actual->paquete;
        edicion.pesoGramos = actual->pesoGramos;
        edicion.precioUnitarioAjustado = actual->precioUnitarioAjustado;
        // An empty text is a deliberate removal and is stored as no note, unlike the cancelled
        // case above, which keeps the old one.
        edicion.nota = nota->isEmpty() ? std::nullopt : nota;
        cart->editConfiguracion(id, edicion);
    });
}

NotaItemSheet::NotaItemSheet(const std::optional<QString>& inicial) {
    setObjectName(QStringLiteral("NotaItemSheet"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(18, 4, 18, 16);
    column->setSpacing(10);
    auto* titulo = etiqueta(QStringLiteral("NOTAS"), 11, core::FontWeight::bold, core::brand::textSecondary);
    column->addWidget(titulo);
    _campo = new QPlainTextEdit;
    _campo->setObjectName(QStringLiteral("campoNota"));
    _campo->setPlaceholderText(QStringLiteral("Escribe aquí las notas o indicaciones para el negocio…"));
    // A stored note longer than the limit is cut on opening, so saving it unchanged stores the
    // shortened text.
    _campo->setPlainText(inicial.value_or(QString()).left(kMaximo));
    _campo->setFixedHeight(_campo->fontMetrics().lineSpacing() * 3 + 24);
    _campo->setStyleSheet(theme::hoja("QPlainTextEdit { background: @superficieApagada; border: 1px solid @borde; "
                                      "border-radius: 12px; padding: 6px; }"
                                      "QPlainTextEdit:focus { border: 1px solid %1; }")
                              .arg(core::brand::primaryLight.name()));
    column->addWidget(_campo);
    _contador = etiqueta(QString(), 11, core::FontWeight::medium, core::brand::textHint);
    _contador->setObjectName(QStringLiteral("contadorNota"));
    _contador->setAlignment(Qt::AlignRight);
    column->addWidget(_contador);
    // The length is QString's count of UTF-16 units, so many emoji use up two of the 120.
    const auto contar = [this] {
        QString texto = _campo->toPlainText();
        if (texto.size() > kMaximo) {
            // Refuse what goes over the limit, keeping the cursor where the user typed.
            QTextCursor cursor = _campo->textCursor();
            // With 125 characters and the cursor at 125 it moves to 120; at 40 it stays at 40. The
            // cut falls on the end of the text, even when the extra characters were typed in the
            // middle.
            const int posicion = std::min(cursor.position(), static_cast<int>(kMaximo));
            // Replacing the text would emit textChanged and run this lambda again from within
            // itself.
            const QSignalBlocker blocker(_campo);
            _campo->setPlainText(texto.left(kMaximo));
            cursor = _campo->textCursor();
            cursor.setPosition(posicion);
            _campo->setTextCursor(cursor);
            texto = _campo->toPlainText();
        }
        _contador->setText(QStringLiteral("%1/%2").arg(texto.size()).arg(kMaximo));
    };
    connect(_campo, &QPlainTextEdit::textChanged, this, contar);
    // The initial text was set before the connection existed, so the counter needs this first
    // call.
    contar();
    auto* botones = new QHBoxLayout;
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"));
    cancelar->setObjectName(QStringLiteral("cancelarNota"));
    cancelar->setMinimumHeight(46);
    cancelar->setStyleSheet(
        theme::hoja("QPushButton { background: @superficie; color: %1; border: 1px solid @bordeFuerte; "
                    "border-radius: 12px; font-weight: 700; }")
            .arg(core::brand::text.name()));
    auto* guardar = new QPushButton(QStringLiteral("Guardar nota"));
    guardar->setObjectName(QStringLiteral("guardarNota"));
    guardar->setMinimumHeight(46);
    guardar->setStyleSheet(theme::hoja("QPushButton { color: @textoInverso; border: none; border-radius: 12px; "
                                       "font-weight: 700; background: qlineargradient(x1:0, y1:0, x2:1, y2:1, "
                                       "stop:0 @primario, stop:1 @primarioProfundo); }"));
    botones->addWidget(cancelar, 1);
    botones->addWidget(guardar, 1);
    column->addLayout(botones);
    connect(cancelar, &QPushButton::clicked, this, [this] {
        if (auto* sheet = BottomSheet::of(this)) {
            sheet->finish();
        }
    });
    connect(guardar, &QPushButton::clicked, this, [this] {
        Haptics::medium();
        if (auto* sheet = BottomSheet::of(this)) {
            // A blank field is sent as a valid but empty string, which show passes on as a text;
            // only an invalid result becomes none.
            sheet->finish(_campo->toPlainText().trimmed());
        }
    });
}

// The sheet's parts report through a QVariant, and this is where it becomes an optional: invalid
// gives none, an empty string gives an empty text. onDone may be null, in which case the result is
// dropped.
NotaItemSheet* NotaItemSheet::show(QWidget* anchor, const std::optional<QString>& inicial,
                                   std::function<void(std::optional<QString>)> onDone) {
    auto* sheet = new NotaItemSheet(inicial);
    BottomSheet::show(anchor, sheet, [onDone](const QVariant& result) {
        if (onDone) {
            onDone(result.isValid() ? std::optional(result.toString()) : std::nullopt);
        }
    });
    // Done after the sheet has been handed to BottomSheet, so that the field can take the keyboard
    // at once.
    sheet->_campo->setFocus();
    return sheet;
}

} // namespace korvel::ui
