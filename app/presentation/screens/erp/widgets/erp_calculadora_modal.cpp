/*
 * Shows a calculator in a sheet and hands the resulting amount back to the form that opened it.
 * Buttons and keyboard both end in pulsar(), which passes the key to _estado and has refrescar()
 * rewrite the labels from it, so the arithmetic stays out of the widget. aplicar() closes the
 * sheet with the value, and the callback set up in show() delivers it if the form still exists.
 * The modal keeps the keyboard focus itself; its buttons refuse it.
 */
#include "app/presentation/screens/erp/widgets/erp_calculadora_modal.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/screens/erp/widgets/consola_kit.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/modal_adaptable.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace korvel::ui::erp {

namespace {

using theme::Rol;

// Each of these strings is at once the key's face, the text handed to _estado and what
// keyPressEvent() translates typed characters into, so a change here reaches all three.
const QString kPor = QString(QChar(0x00D7));
const QString kEntre = QString(QChar(0x00F7));
const QString kBorrar = QString(QChar(0x232B));

// The key's look by its role: operators, "=", "C", the dark keys and the digits.
QString rolDeTecla(const QString& tecla) {
    // The size test comes first because at(0) needs a character. The operator test also goes ahead
    // of the fixed keys, and whatever no test claims ends as a digit.
    if (tecla.size() == 1 && core::esOperadorCalculadora(tecla.at(0))) {
        return QStringLiteral("operador");
    }
    if (tecla == QLatin1String("=")) {
        return QStringLiteral("igual");
    }
    if (tecla == QLatin1String("C")) {
        return QStringLiteral("limpiar");
    }
    if (tecla == kBorrar || tecla == QLatin1String("(") || tecla == QLatin1String(")")) {
        return QStringLiteral("oscura");
    }
    return QStringLiteral("digito");
}

// A name a test or a reader can find a key by ("tecla7", "teclaPor").
QString nombreDeTecla(const QString& tecla) {
    static const std::array<std::pair<QString, const char*>, 10> kNombres{{{kBorrar, "Borrar"},
                                                                           {kPor, "Por"},
                                                                           {kEntre, "Entre"},
                                                                           {QStringLiteral("+"), "Mas"},
                                                                           {QStringLiteral("-"), "Menos"},
                                                                           {QStringLiteral("="), "Igual"},
                                                                           {QStringLiteral("."), "Punto"},
                                                                           {QStringLiteral("("), "Abre"},
                                                                           {QStringLiteral(")"), "Cierra"},
                                                                           {QStringLiteral("C"), "C"}}};
    for (const auto& [texto, nombre] : kNombres) {
        if (tecla == texto) {
            return QStringLiteral("tecla") + QLatin1String(nombre);
        }
    }
    // The digits are not in the table, so the key itself becomes the suffix: \"0\" gives
    // \"tecla0\".
    return QStringLiteral("tecla") + tecla;
}

void aplicarHojaTeclado(QWidget* raiz) {
    // setStyleSheet() replaces the whole sheet, so the key rules are appended to the one already
    // there. They match on the `tecla` property, whose values must be those rolDeTecla() returns.
    raiz->setStyleSheet(raiz->styleSheet() +
                        theme::hoja("QPushButton[tecla] { border: none; border-radius: 10px; min-height: 44px; "
                                    "max-height: 44px; }"
                                    "QPushButton[tecla=\"digito\"] { background: @textoFuerte; color: @textoInverso; }"
                                    "QPushButton[tecla=\"digito\"]:pressed { background: @textoApagado; }"
                                    "QPushButton[tecla=\"operador\"] { background: @primarioClaro(40); color: "
                                    "@primarioTenue; }"
                                    "QPushButton[tecla=\"operador\"]:pressed { background: @primarioClaro(90); }"
                                    "QPushButton[tecla=\"igual\"] { background: @exito; color: @textoInverso; }"
                                    "QPushButton[tecla=\"igual\"]:pressed { background: @exitoFuerte; }"
                                    "QPushButton[tecla=\"limpiar\"] { background: @fondoCajon; color: @peligro; }"
                                    "QPushButton[tecla=\"oscura\"] { background: @fondoCajon; color: @borde; }"
                                    "QPushButton[tecla=\"limpiar\"]:pressed, QPushButton[tecla=\"oscura\"]:pressed "
                                    "{ background: @tinta; }"
                                    "#pantallaCalculadora { background: @fondoCajon; border-radius: 14px; }"
                                    "#expresionCalculadora { color: @textoTenue; }"
                                    "#previewCalculadora { color: @exito; }"));
}

} // namespace

ErpCalculadoraModal::ErpCalculadoraModal(std::optional<double> initialValue, QWidget* parent)
    : QWidget(parent), _estado(initialValue) {
    setObjectName(QStringLiteral("ErpCalculadoraModal"));
    setFocusPolicy(Qt::StrongFocus);
    aplicarHojaConsola(this);
    aplicarHojaTeclado(this);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(20, 18, 20, 20);
    v->setSpacing(14);

    auto* cabecera = new QHBoxLayout;
    auto* icono = new QLabel;
    icono->setPixmap(core::MaterialIcon("calculate").pixmap(24, theme::color(Rol::primarioClaro)));
    cabecera->addWidget(icono);
    auto* titulo = tituloConsola(QStringLiteral("Calculadora Rápida"), 17);
    titulo->setObjectName(QStringLiteral("tituloModal"));
    cabecera->addWidget(titulo, 1);
    QToolButton* cerrar = botonIconoConsola("close", QStringLiteral("cerrar"), QStringLiteral("Cerrar"));
    // Without this a click would move the focus to the button, and a typed space would then press
    // it instead of reaching keyPressEvent().
    cerrar->setFocusPolicy(Qt::NoFocus);
    connect(cerrar, &QToolButton::clicked, this, [this] {
        // The sheet is looked up at the click because the modal is built before show() puts it in
        // one. No amount is passed, so there is none to transfer.
        if (auto* hoja = BottomSheet::of(this)) {
            hoja->finish();
        }
    });
    cabecera->addWidget(cerrar);
    v->addLayout(cabecera);

    auto* pantalla = new QWidget;
    pantalla->setObjectName(QStringLiteral("pantallaCalculadora"));
    // Lets the style draw this plain widget's background from the sheet, which gives the display
    // its rounded panel.
    pantalla->setAttribute(Qt::WA_StyledBackground, true);
    auto* vp = new QVBoxLayout(pantalla);
    vp->setContentsMargins(16, 12, 16, 12);
    vp->setSpacing(4);
    _expresion = new QLabel;
    _expresion->setObjectName(QStringLiteral("expresionCalculadora"));
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    // If the named family is not installed, the hint steers Qt to another fixed-width one.
    mono.setStyleHint(QFont::Monospace);
    mono.setPixelSize(16);
    _expresion->setFont(mono);
    _expresion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A label otherwise asks for at least the width of its text, so a long expression would widen
    // the modal instead of being cut.
    _expresion->setMinimumWidth(1);
    vp->addWidget(_expresion);
    _preview = new QLabel;
    _preview->setObjectName(QStringLiteral("previewCalculadora"));
    _preview->setFont(core::AppFonts::font(28, core::FontWeight::bold));
    _preview->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    _preview->setMinimumWidth(1);
    vp->addWidget(_preview);
    v->addWidget(pantalla);

    auto* teclado = new QGridLayout;
    teclado->setSpacing(8);
    // The position in the array is the position on screen: filas[1][3] is the multiply key, at the
    // right end of the second row. The loops below rely on five rows of four.
    const std::array<std::array<QString, 4>, 5> filas{
        {{QStringLiteral("C"), kBorrar, QStringLiteral("("), kEntre},
         {QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"), kPor},
         {QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("-")},
         {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("+")},
         {QStringLiteral("0"), QStringLiteral("."), QStringLiteral("="), QStringLiteral(")")}}};
    for (int f = 0; f < 5; ++f) {
        for (int c = 0; c < 4; ++c) {
            const QString& tecla = filas[static_cast<std::size_t>(f)][static_cast<std::size_t>(c)];
            auto* b = new QPushButton(tecla);
            b->setObjectName(nombreDeTecla(tecla));
            b->setProperty("tecla", rolDeTecla(tecla));
            b->setFont(core::AppFonts::font(20, core::FontWeight::semiBold));
            b->setFocusPolicy(Qt::NoFocus);
            b->setCursor(Qt::PointingHandCursor);
            b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            // `tecla` refers into `filas`, which is gone once the constructor returns, so the
            // lambda keeps its own copy.
            connect(b, &QPushButton::clicked, this, [this, tecla] { pulsar(tecla); });
            teclado->addWidget(b, f, c);
        }
    }
    // Equal stretch gives the four columns the same width whatever their labels.
    for (int c = 0; c < 4; ++c) {
        teclado->setColumnStretch(c, 1);
    }
    v->addLayout(teclado);

    _aplicar = botonPrincipalConsola(QString(), QStringLiteral("aplicarCalculadora"));
    _aplicar->setIcon(core::MaterialIcon("check").icon(20, theme::color(Rol::textoInverso)));
    _aplicar->setIconSize(QSize(20, 20));
    _aplicar->setFocusPolicy(Qt::NoFocus);
    connect(_aplicar, &QPushButton::clicked, this, &ErpCalculadoraModal::aplicar);
    v->addWidget(_aplicar);
    // Has to come last: it writes to _expresion, _preview and _aplicar, and gives the button its
    // text, empty until now.
    refrescar();
}

BottomSheet* ErpCalculadoraModal::show(QWidget* contexto, std::optional<double> initialValue,
                                       std::function<void(double)> alAplicar) {
    auto* modal = new ErpCalculadoraModal(initialValue);
    // A null `contexto` counts as width 0 here; quienPide is then null too, so alAplicar is never
    // called.
    BottomSheet::Options opciones = opcionesModalAdaptable(contexto != nullptr ? contexto->window()->width() : 0);
    opciones.dark = true;
    opciones.darkPanel = true;
    // The width limit and corner radius are set only for a centred dialog; any other placement
    // keeps what opcionesModalAdaptable() chose.
    if (opciones.placement == BottomSheet::Placement::centre) {
        opciones.maxWidth = 380;
        opciones.centreRadius = 16;
    }
    // The form that asked may close while the calculator is open: its answer is then dropped.
    QPointer<QWidget> quienPide(contexto);
    BottomSheet* hoja = BottomSheet::show(contexto, modal, opciones,
                                          [quienPide, alAplicar = std::move(alAplicar)](const QVariant& resultado) {
                                              // Validity, not the number, tells an amount from a
                                              // plain close: an applied 0 is a valid QVariant and
                                              // still reaches the form.
                                              if (resultado.isValid() && !quienPide.isNull() && alAplicar) {
                                                  alAplicar(resultado.toDouble());
                                              }
                                          });
    // The buttons take no focus, so the modal must, or typed keys would not reach keyPressEvent().
    modal->setFocus(Qt::PopupFocusReason);
    return hoja;
}

void ErpCalculadoraModal::pulsar(const QString& tecla) {
    Haptics::light();
    _estado.pulsar(tecla);
    refrescar();
}

void ErpCalculadoraModal::aplicar() {
    Haptics::medium();
    // The value is taken before the labels are rewritten, so they show the state that aplicar()
    // left. Outside a sheet the value goes nowhere and only the labels change.
    const double valor = _estado.aplicar();
    refrescar();
    if (auto* hoja = BottomSheet::of(this)) {
        hoja->finish(QVariant(valor));
    }
}

void ErpCalculadoraModal::refrescar() {
    const QString expresion = _estado.expresion().isEmpty() ? QStringLiteral("0") : _estado.expresion();
    // The end of a long expression is what the user is typing: cut it at the start.
    _expresion->setText(_expresion->fontMetrics().elidedText(expresion, Qt::ElideLeft, qMax(40, _expresion->width())));
    _expresion->setToolTip(expresion);
    _preview->setText(QStringLiteral("= $%1 MXN").arg(_estado.preview()));
    _aplicar->setText(QStringLiteral("Transferir Monto ($%1 MXN)").arg(_estado.preview()));
}

void ErpCalculadoraModal::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The cut depends on the label's width, so it is made again from the full expression, which
    // also lets hidden text return when the modal grows.
    refrescar();
}

void ErpCalculadoraModal::keyPressEvent(QKeyEvent* event) {
    // These keys are matched by code, ahead of the text: Enter applies and closes, while a typed
    // \"=\" goes to the calculator like its button. Backspace erases and Delete clears.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        aplicar();
        return;
    case Qt::Key_Backspace:
        pulsar(kBorrar);
        return;
    case Qt::Key_Delete:
        pulsar(QStringLiteral("C"));
        return;
    default:
        break;
    }
    const QString texto = event->text();
    // Keys that produce no text, such as the arrows, skip the translation.
    if (texto.size() == 1) {
        const QChar c = texto.at(0);
        QString tecla;
        if (c == u'*' || c == u'x' || c == u'X' || c == kPor.at(0)) {
            tecla = kPor;
        } else if (c == u'/' || c == kEntre.at(0)) {
            tecla = kEntre;
        } else if (c == u'c' || c == u'C') {
            tecla = QStringLiteral("C");
        } else if (c.isDigit() || QStringLiteral(".+-=()").contains(c)) {
            tecla = QString(c);
        } else if (c == u',') {
            // A decimal comma is taken as a point, so typing 12,5 enters 12.5.
            tecla = QStringLiteral(".");
        }
        if (!tecla.isEmpty()) {
            pulsar(tecla);
            return;
        }
    }
    // The base class ignores a key it has no use for, which lets the event go on to the parent
    // widget.
    QWidget::keyPressEvent(event);
}

} // namespace korvel::ui::erp
