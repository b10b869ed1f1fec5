/*
 * Builds the widgets of the cash opening screen: the tile with the chosen recipient, the sheet
 * that lists the choices, the large amount and the keypad. None of them changes the amount or the
 * recipient by itself. A tap leaves as a signal, or as the result of the enclosing bottom sheet,
 * and the owner answers by calling the setters, which redraw the text, the colours and the enabled
 * state. The role colours at the top are shared by the tile and the list, so a recipient looks the
 * same in both.
 */
#include "app/presentation/screens/caja/widgets/apertura/apertura_controles.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/haptics.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

using apertura::DestinatarioCaja;
using core::AppFonts;
using core::FontWeight;

namespace {

// Evaluated once, during static initialisation, so `theme::color` has to work that early and the
// four colours stay fixed for the whole run.
const QColor kMorado = theme::color(theme::Rol::violeta);
const QColor kAzulOscuro = theme::color(theme::Rol::primarioProfundo);
const QColor kAzulClaro = theme::color(theme::Rol::primarioClaro);
const QColor kVerde = theme::color(theme::Rol::exitoFuerte);

// The super administrator is tested first, so a label that also contains "ADMIN" still gives
// violet. The search is case sensitive: "ADMINISTRADOR" gives the dark blue, "Admin" the light
// one.
QColor colorEtiqueta(const DestinatarioCaja& d) {
    if (d.esSuperAdmin) {
        return kMorado;
    }
    return d.etiqueta.contains(QLatin1String("ADMIN")) ? kAzulOscuro : kAzulClaro;
}

// The label is created without a parent; it gets its owner when the layout it is added to belongs
// to a widget. `color.name()` yields #rrggbb, so any transparency in `color` is dropped.
QLabel* texto(const QString& contenido, double size, FontWeight weight, const QColor& color) {
    auto* label = new QLabel(contenido);
    label->setFont(AppFonts::font(size, weight));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name()));
    return label;
}

} // namespace

// --- AperturaCajeroSelector

AperturaCajeroSelector::AperturaCajeroSelector(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("AperturaCajeroSelector"));
    setAttribute(Qt::WA_StyledBackground, true);
    // The rule is tied to the object name, which keeps the border and background off the child
    // labels. Renaming the object without changing the selector would leave the tile unstyled.
    setStyleSheet(theme::hoja("#AperturaCajeroSelector { background: @superficieTenue; border: 1px solid @borde;"
                              " border-radius: 16px; }"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(12);
    _avatar = new QLabel;
    _avatar->setObjectName(QStringLiteral("avatar"));
    _avatar->setFixedSize(44, 44);
    _avatar->setAlignment(Qt::AlignCenter);
    _avatar->setFont(AppFonts::font(18, FontWeight::bold));
    row->addWidget(_avatar);
    auto* columna = new QVBoxLayout;
    columna->setSpacing(2);
    columna->addWidget(texto(QStringLiteral("Cajero en turno:"), 12, FontWeight::medium, core::brand::textSecondary));
    auto* linea = new QHBoxLayout;
    linea->setSpacing(8);
    _nombre = texto({}, 16, FontWeight::bold, core::brand::text);
    _nombre->setObjectName(QStringLiteral("nombreDestinatario"));
    _nombre->setMinimumWidth(40);
    // The width the name would like is ignored, so a long one cannot widen the tile or push the
    // chip out. The label takes what the row has left, with 40 px as its floor.
    _nombre->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    linea->addWidget(_nombre, 1);
    _chip = new QLabel;
    _chip->setObjectName(QStringLiteral("etiquetaDestinatario"));
    _chip->setFont(AppFonts::font(11, FontWeight::bold));
    linea->addWidget(_chip, 0);
    columna->addLayout(linea);
    row->addLayout(columna, 1);
    _chevron = new QLabel;
    _chevron->setObjectName(QStringLiteral("chevron"));
    _chevron->setPixmap(core::MaterialIcon("expand_more").pixmap(24, core::brand::textSecondary));
    row->addWidget(_chevron);
    // Runs last because it uses `_chevron`; it brings the chevron and the cursor in line with the
    // initial `_interactivo` value.
    setInteractivo(false);
}

void AperturaCajeroSelector::setDestinatario(const DestinatarioCaja& d) {
    // An empty name has no first letter to show, so the avatar falls back to "C".
    const QString inicial = d.nombre.isEmpty() ? QStringLiteral("C") : d.nombre.left(1).toUpper();
    const QColor color = colorEtiqueta(d);
    _avatar->setText(inicial);
    _avatar->setStyleSheet(theme::hoja("background: %1; color: @textoInverso; border-radius: 22px;").arg(color.name()));
    // The name is cut for the label's width at this moment, taken as at least 120 px: a label 90
    // wide is cut for 120, one 300 wide for 300. A later resize does not cut it again; only
    // another call does. The full name stays available in the tooltip and in the `nombreCompleto`
    // property.
    _nombre->setText(_nombre->fontMetrics().elidedText(d.nombre, Qt::ElideRight, qMax(_nombre->width(), 120)));
    _nombre->setToolTip(d.nombre);
    _nombre->setProperty("nombreCompleto", d.nombre);
    _chip->setText(d.etiqueta);
    // The stylesheet adds 8 px of padding on each side, so the 20 leaves 4 to spare: a label
    // measuring 48 gives a chip of 68.
    _chip->setFixedWidth(_chip->fontMetrics().horizontalAdvance(d.etiqueta) + 20); // padding is not in the hint
    QColor fondo = color;
    // An alpha of 30 out of 255 gives a tint of about 12 %. The channels are written one by one
    // below because `color.name()` would lose the alpha.
    fondo.setAlpha(30);
    _chip->setStyleSheet(QStringLiteral("color: %1; background: rgba(%2,%3,%4,%5); border-radius: 8px;"
                                        " padding: 3px 8px;")
                             .arg(color.name())
                             .arg(fondo.red())
                             .arg(fondo.green())
                             .arg(fondo.blue())
                             .arg(fondo.alpha()));
}

// The chevron, the cursor and the click test in `mouseReleaseEvent` must agree, so the flag is
// changed only here.
void AperturaCajeroSelector::setInteractivo(bool interactivo) {
    _interactivo = interactivo;
    _chevron->setVisible(interactivo);
    setCursor(interactivo ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void AperturaCajeroSelector::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    // The widget that took the press also receives the release, even when the pointer has moved
    // off it. Testing the position lets the user cancel a tap by dragging out of the tile.
    if (_interactivo && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

// --- SelectorDestinatarioSheet

SelectorDestinatarioSheet::SelectorDestinatarioSheet(const std::vector<DestinatarioCaja>& opciones,
                                                     const DestinatarioCaja& actual,
                                                     const std::vector<domain::CorteCaja>& cortesActivos,
                                                     QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("SelectorDestinatarioSheet"));
    setMaximumWidth(520);
    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(20, 8, 20, 20);
    columna->setSpacing(8);
    auto* cabecera = new QHBoxLayout;
    auto* titulo = texto(QStringLiteral("Seleccionar Responsable de Caja"), 18, FontWeight::bold, core::brand::text);
    titulo->setWordWrap(true);
    cabecera->addWidget(titulo, 1);
    auto* cerrar = new QToolButton;
    cerrar->setObjectName(QStringLiteral("cerrarSelector"));
    cerrar->setIcon(core::MaterialIcon("close").icon(22, core::brand::textSecondary));
    cerrar->setIconSize(QSize(22, 22));
    cerrar->setFixedSize(44, 44);
    cerrar->setToolTip(QStringLiteral("Cerrar"));
    cerrar->setCursor(Qt::PointingHandCursor);
    cerrar->setStyleSheet(
        theme::hoja("QToolButton { border: none; border-radius: 22px; background: @superficieApagada; }"));
    // The enclosing sheet is looked up at the moment of the click, so this widget can be built
    // before it is placed in one. Outside a sheet the click does nothing. Closing finishes with an
    // empty value, whereas an entry finishes with its index.
    connect(cerrar, &QToolButton::clicked, this, [this] {
        if (auto* sheet = BottomSheet::of(this)) {
            sheet->finish({});
        }
    });
    cabecera->addWidget(cerrar);
    columna->addLayout(cabecera);
    auto* linea = texto(QStringLiteral("Elige una caja abierta para operar o un cajero para apertura:"), 13,
                        FontWeight::regular, core::brand::textSecondary);
    linea->setWordWrap(true);
    columna->addWidget(linea);
    // The index is the result the sheet returns, so it refers to the order of `opciones` as passed
    // in; the caller has to read it against the same list.
    for (int i = 0; i < static_cast<int>(opciones.size()); ++i) {
        const DestinatarioCaja& opcion = opciones[static_cast<size_t>(i)];
        // Recipients are compared by user id alone, so a changed name or label does not lose the
        // selection mark.
        const bool seleccionada = opcion.idUsuario == actual.idUsuario;
        const bool abierta = apertura::corteAbiertoDeEntrada(cortesActivos, opcion).has_value();
        auto* entrada = new QPushButton;
        entrada->setObjectName(QStringLiteral("destinatario%1").arg(i));
        entrada->setCursor(Qt::PointingHandCursor);
        entrada->setMinimumHeight(60);
        // The sheet is resolved by `theme::hoja` first and the two colours are filled in
        // afterwards, which is why they are passed as finished CSS values. The current recipient
        // differs by its fill and border; the hover fill is the same for both cases.
        entrada->setStyleSheet(
            theme::hoja("QPushButton { text-align: left; background: %1; border: 1px solid %2; border-radius: 14px; }"
                        "QPushButton:hover { background: @superficieApagada; }")
                .arg(seleccionada ? theme::css(theme::Rol::primarioFondo) : theme::css(theme::Rol::superficie),
                     seleccionada ? core::brand::primaryLight.name() : theme::css(theme::Rol::borde)));
        // The button has no text of its own. Its content is a layout of labels placed inside it,
        // which allows two lines, a badge and icons within one clickable entry.
        auto* fila = new QHBoxLayout(entrada);
        fila->setContentsMargins(12, 8, 12, 8);
        fila->setSpacing(12);
        // An open cut outranks the role: a super administrator with an open cash box gets the
        // point-of-sale icon in green, and the same person without one gets the "science" icon in
        // violet. The second line of text follows the same precedence.
        const core::MaterialIcon icono = abierta               ? core::MaterialIcon("point_of_sale")
                                         : opcion.esSuperAdmin ? core::MaterialIcon("science")
                                         : opcion.etiqueta.contains(QLatin1String("ADMIN"))
                                             ? core::MaterialIcon("admin_panel_settings")
                                             : core::MaterialIcon("person");
        const QColor colorIcono = abierta ? kVerde : opcion.esSuperAdmin ? kMorado : colorEtiqueta(opcion);
        auto* icon = new QLabel;
        icon->setPixmap(icono.pixmap(26, colorIcono));
        // Pointer events pass through to the button underneath, so the whole row acts as one
        // target. The other labels of the entry do the same.
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        fila->addWidget(icon);
        auto* textos = new QVBoxLayout;
        textos->setSpacing(2);
        auto* nombreFila = new QHBoxLayout;
        nombreFila->setSpacing(8);
        auto* nombre =
            texto(opcion.nombre, 15, seleccionada ? FontWeight::bold : FontWeight::medium, core::brand::text);
        nombre->setAttribute(Qt::WA_TransparentForMouseEvents);
        nombreFila->addWidget(nombre);
        if (abierta) {
            auto* badge =
                texto(QStringLiteral("ABIERTA"), 10, FontWeight::bold, theme::color(theme::Rol::textoInverso));
            badge->setObjectName(QStringLiteral("badgeAbierta"));
            badge->setStyleSheet(
                theme::hoja("color: @textoInverso; background: %1; border-radius: 6px; padding: 2px 6px;")
                    .arg(kVerde.name()));
            badge->setAttribute(Qt::WA_TransparentForMouseEvents);
            nombreFila->addWidget(badge);
        }
        nombreFila->addStretch();
        textos->addLayout(nombreFila);
        auto* segunda = texto(abierta ? QStringLiteral("Turno activo · Toca para operar en POS") : opcion.etiqueta, 12,
                              FontWeight::regular, abierta ? kVerde : core::brand::textSecondary);
        segunda->setAttribute(Qt::WA_TransparentForMouseEvents);
        textos->addWidget(segunda);
        fila->addLayout(textos, 1);
        // One mark at most closes the row, and the selection wins: an entry that is both selected
        // and open shows the check, while its badge still tells that it is open. An entry that is
        // neither ends without a mark.
        if (seleccionada || abierta) {
            auto* fin = new QLabel;
            fin->setObjectName(seleccionada ? QStringLiteral("marcaSeleccion") : QStringLiteral("flechaOperar"));
            fin->setPixmap((seleccionada ? core::MaterialIcon("check_circle") : core::MaterialIcon("arrow_forward"))
                               .pixmap(22, seleccionada ? core::brand::primaryLight : kVerde));
            fin->setAttribute(Qt::WA_TransparentForMouseEvents);
            fila->addWidget(fin);
        }
        // Only the index is captured. `opcion` refers to an element of the caller's vector, which
        // may be gone by the time of the click.
        connect(entrada, &QPushButton::clicked, this, [this, i] {
            if (auto* sheet = BottomSheet::of(this)) {
                sheet->finish(i);
            }
        });
        columna->addWidget(entrada);
    }
}

// --- AperturaFondoDisplay

AperturaFondoDisplay::AperturaFondoDisplay(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AperturaFondoDisplay"));
    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(10);
    auto* titulo = texto(QStringLiteral("FONDO INICIAL DE EFECTIVO"), 12, FontWeight::bold, core::brand::textSecondary);
    titulo->setAlignment(Qt::AlignCenter);
    columna->addWidget(titulo);
    _monto = texto(QStringLiteral("$0"), 52, FontWeight::extraBold, core::brand::text);
    _monto->setObjectName(QStringLiteral("montoFondo"));
    _monto->setAlignment(Qt::AlignCenter);
    // `ajustarMonto` fits the text to the width the layout grants. If the label asked for the
    // width of its own text, a long amount would widen the screen instead of shrinking. The
    // minimum height below keeps the row from collapsing when the font gets smaller.
    _monto->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    _monto->setMinimumHeight(72);
    columna->addWidget(_monto);
    auto* ayuda = texto(QStringLiteral("Efectivo físico disponible en caja para dar cambio"), 13, FontWeight::regular,
                        core::brand::textSecondary);
    ayuda->setAlignment(Qt::AlignCenter);
    ayuda->setWordWrap(true);
    columna->addWidget(ayuda);
    columna->addSpacing(6);
    columna->addWidget(texto(QStringLiteral("Accesos rápidos de fondo:"), 12, FontWeight::semiBold, core::brand::text));
    auto* chips = new QHBoxLayout;
    chips->setSpacing(8);
    const std::pair<const char*, double> presets[] = {
        {"$0 (Sin fondo)", 0}, {"$200", 200}, {"$500", 500}, {"$1000", 1000}};
    int n = 0;
    for (const auto& [etiqueta, valor] : presets) {
        // The label wraps inside the chip when four do not fit on one line.
        auto* chip = new QPushButton;
        chip->setObjectName(QStringLiteral("preset%1").arg(n++));
        chip->setCursor(Qt::PointingHandCursor);
        // The chips take no keyboard focus, so tapping one leaves the focus where it was.
        chip->setFocusPolicy(Qt::NoFocus);
        chip->setMinimumHeight(48);
        // Ignoring the label's width, together with the equal stretch given when the chip is
        // added, makes the four chips equally wide however long their captions are.
        chip->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto* rotulo = texto(QString::fromUtf8(etiqueta), 12, FontWeight::semiBold, core::brand::primary);
        rotulo->setObjectName(QStringLiteral("rotulo"));
        rotulo->setWordWrap(true);
        rotulo->setAlignment(Qt::AlignCenter);
        rotulo->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* dentro = new QVBoxLayout(chip);
        dentro->setContentsMargins(4, 4, 4, 4);
        dentro->addWidget(rotulo);
        chip->setStyleSheet(
            theme::hoja("QPushButton { background: @primarioFondo; color: %1; border: 1px solid @primarioBorde;"
                        " border-radius: 12px; padding: 0 4px; }"
                        "QPushButton:pressed { background: @primarioSuave; }")
                .arg(core::brand::primary.name()));
        // `valor` is a structured binding, so it is copied into the lambda under its own name. The
        // tap only announces the amount; the figure above changes when the owner calls `setMonto`.
        connect(chip, &QPushButton::clicked, this, [this, valor = valor] {
            Haptics::selection();
            emit preset(valor);
        });
        chips->addWidget(chip, 1);
    }
    columna->addLayout(chips);
    auto* nota = texto(QStringLiteral("Este importe se sumará a los ingresos en efectivo para cuadrar el arqueo al "
                                      "cierre del turno."),
                       12, FontWeight::regular, core::brand::textSecondary);
    nota->setWordWrap(true);
    // This replaces the stylesheet set by `texto`, so the text colour has to be stated again.
    nota->setStyleSheet(theme::hoja("color: %1; background: @superficieTenue; border-radius: 10px; padding: 8px;")
                            .arg(core::brand::textSecondary.name()));
    columna->addWidget(nota);
    columna->addStretch();
}

// `monto` is the text as typed. Blank text shows "$0" without being parsed; anything else is
// converted to a number and formatted. The font is fitted afterwards because the measurement reads
// the label's new text.
void AperturaFondoDisplay::setMonto(const QString& monto) {
    _monto->setText(monto.trimmed().isEmpty() ? QStringLiteral("$0")
                                              : core::formatMetaMoney(apertura::montoValor(monto)));
    ajustarMonto();
}

QString AperturaFondoDisplay::textoMonto() const {
    return _monto->text();
}

void AperturaFondoDisplay::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A new width can call for a different size in either direction: a narrower display shrinks
    // the amount, a wider one lets it grow back.
    ajustarMonto();
}

void AperturaFondoDisplay::ajustarMonto() {
    // Scaled down to fit the width, never up past 52 px.
    const int ancho = qMax(40, _monto->width() - 8);
    // Each fit starts again from 52, which is how the text recovers after the label widens or the
    // amount gets shorter. With a label 208 wide, `ancho` is 200; a text that measures 260 at 52
    // and 5 px less per unit of size is still 210 at 42 and stops at 40, where it measures exactly
    // 200. At 18 the loop ends even if the text is still too wide.
    double size = 52;
    while (size > 18 &&
           QFontMetrics(AppFonts::font(size, FontWeight::extraBold)).horizontalAdvance(_monto->text()) > ancho) {
        size -= 2;
    }
    _monto->setFont(AppFonts::font(size, FontWeight::extraBold));
}

// --- AperturaTecladoGrid

AperturaTecladoGrid::AperturaTecladoGrid(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AperturaTecladoGrid"));
    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(12);
    auto* grid = new QGridLayout;
    grid->setSpacing(8);
    // The order fixes both the place on the grid and the value each key emits. The loop bound must
    // match the number of entries.
    const char* teclas[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", ".", "0", "back"};
    for (int i = 0; i < 12; ++i) {
        const QString valor = QString::fromLatin1(teclas[i]);
        // The erase key is a tool button with an icon and the others are push buttons with text.
        // Their common base class lets the setup below serve both.
        QAbstractButton* boton = nullptr;
        if (valor == QLatin1String("back")) {
            auto* b = new QToolButton;
            b->setIcon(core::MaterialIcon("backspace").icon(26, core::brand::text));
            b->setIconSize(QSize(26, 26));
            b->setToolTip(QStringLiteral("Borrar"));
            b->setObjectName(QStringLiteral("teclaBorrar"));
            boton = b;
        } else {
            boton = new QPushButton(valor);
            boton->setObjectName(valor == QLatin1String(".") ? QStringLiteral("teclaPunto")
                                                             : QStringLiteral("tecla%1").arg(valor));
            boton->setFont(AppFonts::font(24, FontWeight::semiBold));
        }
        boton->setCursor(Qt::PointingHandCursor);
        boton->setFocusPolicy(Qt::NoFocus);
        boton->setMinimumHeight(56);
        boton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        boton->setStyleSheet(theme::hoja("QPushButton, QToolButton { background: @superficieTenue; color: %1;"
                                         " border: 1px solid @borde; border-radius: 14px; }"
                                         "QPushButton:pressed, QToolButton:pressed { background: @fondoPagina; }")
                                 .arg(core::brand::text.name()));
        // The key's value travels with the signal, so the owner receives "back" for the erase key
        // and decides what to remove.
        connect(boton, &QAbstractButton::clicked, this, [this, valor] {
            Haptics::light();
            emit tap(valor);
        });
        // Three keys per row: index 4, the "5", lands in row 1, column 1, and index 11, the erase
        // key, in row 3, column 2.
        grid->addWidget(boton, i / 3, i % 3);
        // Kept only for the lookup in `tecla`. These pointers do not own the buttons, which become
        // children of this widget once the grid joins the column.
        _teclas.emplace_back(valor, boton);
    }
    columna->addLayout(grid);
    _abrir = new QPushButton(QStringLiteral("ABRIR CAJA Y EMPEZAR"));
    _abrir->setObjectName(QStringLiteral("abrirCaja"));
    _abrir->setCursor(Qt::PointingHandCursor);
    _abrir->setFocusPolicy(Qt::NoFocus);
    _abrir->setMaximumWidth(400);
    _abrir->setMinimumHeight(54);
    _abrir->setFont(AppFonts::font(15, FontWeight::bold));
    _abrir->setStyleSheet(
        theme::hoja("QPushButton { background: %1; color: @textoInverso; border: none; border-radius: 14px; }"
                    "QPushButton:disabled { background: @primarioApagado; color: @borde; }")
            .arg(core::brand::primary.name()));
    auto* dentro = new QHBoxLayout(_abrir);
    dentro->setContentsMargins(0, 0, 0, 0);
    _spinner = new QProgressBar;
    _spinner->setObjectName(QStringLiteral("abriendo"));
    // A range from 0 to 0 turns the bar into a busy indicator with no percentage.
    _spinner->setRange(0, 0);
    _spinner->setTextVisible(false);
    _spinner->setFixedSize(60, 6);
    _spinner->setStyleSheet(theme::hoja("QProgressBar { border: none; background: @textoInverso(70);"
                                        " border-radius: 3px; }"
                                        "QProgressBar::chunk { background: @superficie; border-radius: 3px; }"));
    // Hidden explicitly, otherwise it would appear together with the button; `setEstado` shows it
    // while the opening is in progress.
    _spinner->hide();
    dentro->addWidget(_spinner, 0, Qt::AlignCenter);
    connect(_abrir, &QPushButton::clicked, this, &AperturaTecladoGrid::abrir);
    _abrir->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* fila = new QHBoxLayout;
    fila->addStretch(1);
    // The button gets nearly all the width until it reaches its maximum of 400. Beyond that the
    // two side stretches share the rest equally, which keeps it centred.
    fila->addWidget(_abrir, 100);
    fila->addStretch(1);
    columna->addLayout(fila);
}

void AperturaTecladoGrid::setEstado(bool cargando, bool puedeAbrir) {
    // Loading wins over `puedeAbrir`, so a second tap cannot emit `abrir` while the first opening
    // is running. The caption is cleared because the spinner sits in the middle of the same
    // button.
    _abrir->setEnabled(puedeAbrir && !cargando);
    _abrir->setText(cargando ? QString() : QStringLiteral("ABRIR CAJA Y EMPEZAR"));
    _spinner->setVisible(cargando);
}

// Compares the exact value given to the key, not its caption or object name, so the erase key is
// found as "back". An unknown value gives null, which callers have to expect.
QAbstractButton* AperturaTecladoGrid::tecla(const QString& texto) const {
    for (const auto& [valor, boton] : _teclas) {
        if (valor == texto) {
            return boton;
        }
    }
    return nullptr;
}

} // namespace korvel::ui
