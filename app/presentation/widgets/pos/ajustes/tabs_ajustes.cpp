/*
 * Builds the pages of the adjustments dialog. Each crearTab function creates its widgets once,
 * fills the fields from the shared copy and returns the page with a refresher. Input travels one
 * way: a field or chip writes to the copy and calls `cambiado`, and the owner then runs the
 * refreshers of all tabs, which recompute labels, visibility and checked states. Refreshers must
 * not write into text fields or call `cambiado` directly, or they would start themselves again;
 * where a click leads to its own button being deleted, or a refresh has to change the copy, the
 * work is put off to the event loop.
 */
#include "app/presentation/widgets/pos/ajustes/tabs_ajustes.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/rounding.h"
#include "app/presentation/providers/cart/cart_state.h"
#include "app/presentation/widgets/filtro_monto.h"
#include "app/presentation/widgets/flow_layout.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace korvel::ui {

using core::AppFonts;
using core::FontWeight;
using domain::TipoTarifaEnvio;

namespace {

QString hex(const QColor& c) {
    return core::cssColor(c);
}

// A scrolling page inset by 16, and its column.
std::pair<QWidget*, QVBoxLayout*> pagina(const QString& nombre) {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(nombre);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* lienzo = new QWidget;
    auto* v = new QVBoxLayout(lienzo);
    v->setContentsMargins(16, 16, 16, 16);
    v->setSpacing(10);
    // The scroll area takes ownership of the canvas. The layout has to be on it before this call,
    // since Qt does not show a widget whose layout is added afterwards.
    scroll->setWidget(lienzo);
    return {scroll, v};
}

QLabel* etiqueta(const QString& texto) {
    auto* l = new QLabel(texto);
    l->setWordWrap(true);
    l->setFont(AppFonts::font(13, FontWeight::semiBold));
    return l;
}

// Checkable by default, for chips that show a choice. Those that merely trigger something turn it
// off after creation, or a tap would leave them highlighted.
QPushButton* chip(const QString& nombre, const QString& texto) {
    auto* b = new QPushButton(texto);
    b->setObjectName(nombre);
    b->setCheckable(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(36);
    b->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 10px;"
                       " padding: 6px 12px; } QPushButton:checked { background: %4; color: %5; border: "
                       "1.6px solid %5; font-weight: bold; } QPushButton:disabled { color: %6; }")
            .arg(hex(core::brand::neutralFill), hex(core::brand::text), hex(core::brand::neutralBorder),
                 hex(theme::color(theme::Rol::primario, 26)), hex(core::brand::primary), hex(core::brand::textHint)));
    return b;
}

// Comes without colours; pintarCaja gives them, once for a box with a fixed meaning or at each
// refresh for one whose tone follows the state.
QLabel* caja(const QString& nombre) {
    auto* l = new QLabel;
    l->setObjectName(nombre);
    l->setWordWrap(true);
    l->setContentsMargins(12, 10, 12, 10);
    return l;
}

// Derives the whole look from one colour: a fill at alpha 0x1F (31 of 255, about 12%) and a darker
// shade of the same colour for text and border.
void pintarCaja(QLabel* l, const QColor& color) {
    QColor fondo = color;
    fondo.setAlpha(0x1F);
    l->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border: 1px solid %2; border-radius: 10px; "
                                    "font-weight: 600; }")
                         .arg(hex(fondo), hex(color.darker(130))));
}

// The jar a tip goes to: the copy's jar while it is still listed, else the operator's default jar, else the first.
std::optional<domain::CajitaPropina> cajitaSeleccionada(const ContextoTabs& c,
                                                        const std::vector<domain::CajitaPropina>& cajitas) {
    // The list can change while the dialog is open, so the stored id is looked up in it each time;
    // an id no longer there falls through to the defaults below.
    if (c.b->idCajita) {
        const auto it =
            std::find_if(cajitas.begin(), cajitas.end(), [&](const auto& j) { return j.idCajita == *c.b->idCajita; });
        if (it != cajitas.end()) {
            return *it;
        }
    }
    // Returned without checking that it is in the list, so a caller must cope with a jar the list
    // does not show: findData then gives -1 and the selector shows its placeholder.
    if (auto propia = c.cajitaDelOperador ? c.cajitaDelOperador() : std::nullopt) {
        return propia;
    }
    if (!cajitas.empty()) {
        return cajitas.front();
    }
    return std::nullopt;
}

// The two kind chips ("Monto ($)" / "Porcentaje (%)") bound to an int of the copy.
QWidget* tipoChips(const ContextoTabs& c, int AjustesTicketBorrador::*campo, const QStringList& textos,
                   const QString& prefijo, std::vector<std::function<void()>>& refrescos) {
    // The position of a chip is the value it stores, so the order of `textos` must follow the
    // meaning of the numbers in the copy. The pointer to member lets discount, tip and charge
    // share this code. The chips' refreshers are added to the caller's list.
    auto* fila = new QWidget;
    auto* h = new QHBoxLayout(fila);
    h->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < textos.size(); ++i) {
        auto* b = chip(prefijo + QString::number(i), textos[i]);
        h->addWidget(b, 1);
        QObject::connect(b, &QPushButton::clicked, b, [c, campo, i, b] {
            // A checkable button has already switched itself off when the click arrives on the
            // selected chip, so it is checked again. The copy has not changed and no refresh is
            // needed.
            if (c.b->*campo == i) {
                b->setChecked(true); // tapping the selected chip does nothing
                return;
            }
            Haptics::selection();
            c.b->*campo = i;
            c.cambiado();
        });
        // The chips are in no button group. Exactly one looks selected because each compares its
        // own index with the copy at every refresh.
        refrescos.push_back([c, campo, i, b] { b->setChecked(c.b->*campo == i); });
    }
    return fila;
}

// Preset chips that write their number into a field.
QWidget* presets(QLineEdit* campo, const std::vector<std::pair<QString, QString>>& valores, const QString& prefijo) {
    auto* fila = new QWidget;
    auto* flujo = new FlowLayout(fila, 8, 8);
    for (const auto& [valor, texto] : valores) {
        auto* b = chip(prefijo + valor, texto);
        b->setCheckable(false);
        flujo->addWidget(b);
        // The field is the context of the connection, so it ends with the field. setText sends
        // textChanged but not textEdited, which Qt keeps for typing; that one is emitted by hand
        // so that listeners to either signal learn of the new number.
        QObject::connect(b, &QPushButton::clicked, campo, [campo, valor] {
            Haptics::selection();
            campo->setText(valor);
            emit campo->textEdited(valor);
        });
    }
    return fila;
}

// Rounds first and then prints exactly one decimal, so 12.34 gives "12.3" and 7 gives "7.0".
QString unDecimal(double v) {
    return QString::number(core::roundMoney(v, 1), 'f', 1);
}

} // namespace

// Three fare cards over a panel that changes with the choice: the special cost field, or a box
// explaining the standard or free fare. The typed cost stays in the copy when another card is
// chosen, so coming back to "Especial" finds it again.
TabAjustes crearTabEnvio(const ContextoTabs& c) {
    auto [vista, v] = pagina(QStringLiteral("tabEnvio"));
    std::vector<std::function<void()>> refrescos;
    v->addWidget(etiqueta(QStringLiteral("Tarifa para pedidos Para Llevar / Domicilio")));
    auto* tarjetas = new QHBoxLayout;
    struct Opcion {
        TipoTarifaEnvio tipo;
        const char* nombre;
        QString titulo;
    };
    const Opcion opciones[] = {{TipoTarifaEnvio::estandar, "tarifaEstandar", QStringLiteral("Estándar")},
                               {TipoTarifaEnvio::gratis, "tarifaGratis", QStringLiteral("Gratis")},
                               {TipoTarifaEnvio::especial, "tarifaEspecial", QStringLiteral("Especial")}};
    for (const Opcion& o : opciones) {
        // Created without text; the refresher writes it, because the standard fare shown on the
        // first card can change while the dialog is open.
        auto* b = chip(QString::fromLatin1(o.nombre), QString());
        b->setMinimumHeight(64);
        tarjetas->addWidget(b, 1);
        // Needs no test for a tap on the selected card: the refresh that follows checks it again
        // after the button has switched itself off.
        QObject::connect(b, &QPushButton::clicked, b, [c, tipo = o.tipo] {
            Haptics::selection();
            c.b->tipoTarifa = tipo;
            c.cambiado();
        });
        refrescos.push_back([c, b, o] {
            QString sub = o.tipo == TipoTarifaEnvio::estandar ? core::formatMetaMoney(c.tarifaEstandar())
                          : o.tipo == TipoTarifaEnvio::gratis ? QStringLiteral("$0.00")
                                                              : QStringLiteral("Manual");
            b->setText(o.titulo + QLatin1Char('\n') + sub);
            b->setChecked(c.b->tipoTarifa == o.tipo);
        });
    }
    v->addLayout(tarjetas);

    auto* especial = new QWidget;
    auto* ev = new QVBoxLayout(especial);
    ev->setContentsMargins(0, 0, 0, 0);
    ev->addWidget(etiqueta(QStringLiteral("Ingresa el costo especial de envío:")));
    auto* costo = new CampoMonto;
    costo->setObjectName(QStringLiteral("costoEspecial"));
    costo->setPlaceholderText(QStringLiteral("Ej. 50"));
    // The text is set before the signal is connected, here and in the other fields, so filling the
    // form at opening does not count as an edit and does not start a refresh while the page is
    // half built.
    costo->setText(c.b->costoEspecial);
    // textChanged covers typing and the presets alike, so both reach the copy by the same path.
    QObject::connect(costo, &QLineEdit::textChanged, costo, [c, costo] {
        c.b->costoEspecial = costo->text(); // after the filter cut it
        c.cambiado();
    });
    ev->addWidget(costo);
    ev->addWidget(presets(costo,
                          {{"20", "$20"}, {"30", "$30"}, {"40", "$40"}, {"50", "$50"}, {"60", "$60"}, {"80", "$80"}},
                          QStringLiteral("especial_")));
    v->addWidget(especial);
    auto* info = caja(QStringLiteral("infoTarifa"));
    v->addWidget(info);
    v->addStretch();
    // The field and the box are never shown together. With "Especial" selected the box still
    // receives the standard text, but it is hidden.
    refrescos.push_back([c, especial, info] {
        especial->setVisible(c.b->tipoTarifa == TipoTarifaEnvio::especial);
        info->setVisible(c.b->tipoTarifa != TipoTarifaEnvio::especial);
        if (c.b->tipoTarifa == TipoTarifaEnvio::gratis) {
            info->setText(QStringLiteral("Envío sin costo adicional ($0.00). Ideal para promociones de envío gratis."));
            pintarCaja(info, core::brand::success);
        } else {
            info->setText(QStringLiteral("Se aplicará la tarifa estándar de %1 configurada en Ajustes del POS.")
                              .arg(core::formatMetaMoney(c.tarifaEstandar())));
            pintarCaja(info, core::brand::info);
        }
    });
    // The returned closure owns a copy of the list of refreshers. They hold plain pointers to the
    // widgets, so it may run only while the page exists.
    return {vista, [refrescos] {
                for (const auto& r : refrescos) {
                    r();
                }
            }};
}

// Amount, percentage and coupon have a panel each, all built at once, with one visible. Switching
// the kind hides the others without emptying them, so a typed amount is still there on return; the
// kind stored in the copy decides which panel is in force.
TabAjustes crearTabDescuentos(const ContextoTabs& c) {
    auto [vista, v] = pagina(QStringLiteral("tabDescuentos"));
    std::vector<std::function<void()>> refrescos;
    v->addWidget(tipoChips(c, &AjustesTicketBorrador::tipoDescuento,
                           {QStringLiteral("Monto ($)"), QStringLiteral("Porcentaje (%)"), QStringLiteral("Cupón")},
                           QStringLiteral("tipoDescuento_"), refrescos));

    auto* monto = new QWidget;
    auto* mv = new QVBoxLayout(monto);
    mv->setContentsMargins(0, 0, 0, 0);
    mv->addWidget(etiqueta(QStringLiteral("Descuento en dinero directo ($):")));
    auto* campoMonto = new CampoMonto;
    campoMonto->setObjectName(QStringLiteral("descuentoMonto"));
    campoMonto->setPlaceholderText(QStringLiteral("Ej. 25"));
    campoMonto->setText(c.b->descuentoMonto);
    QObject::connect(campoMonto, &QLineEdit::textChanged, campoMonto, [c, campoMonto] {
        c.b->descuentoMonto = campoMonto->text(); // after the filter cut it
        c.cambiado();
    });
    mv->addWidget(campoMonto);
    mv->addWidget(presets(campoMonto, {{"10", "-$10"}, {"20", "-$20"}, {"50", "-$50"}, {"100", "-$100"}},
                          QStringLiteral("menos_")));
    v->addWidget(monto);

    auto* porcentaje = new QWidget;
    auto* pv = new QVBoxLayout(porcentaje);
    pv->setContentsMargins(0, 0, 0, 0);
    pv->addWidget(etiqueta(QStringLiteral("Porcentaje de descuento sobre subtotal (%):")));
    // Decimals are kept so a percentage held with cents reopens as it is.
    auto* campoPorcentaje = new CampoMonto;
    campoPorcentaje->setObjectName(QStringLiteral("descuentoPorcentaje"));
    campoPorcentaje->setPlaceholderText(QStringLiteral("Ej. 10"));
    // Six characters are just enough for "100.00".
    campoPorcentaje->setMaxLength(6);
    campoPorcentaje->setText(c.b->descuentoPorcentaje);
    QObject::connect(campoPorcentaje, &QLineEdit::textChanged, campoPorcentaje, [c, campoPorcentaje] {
        c.b->descuentoPorcentaje = campoPorcentaje->text(); // after the filter cut it
        c.cambiado();
    });
    pv->addWidget(campoPorcentaje);
    auto* chipsPorcentaje = new QWidget;
    auto* flujo = new FlowLayout(chipsPorcentaje, 8, 8);
    // These chips write into the field and not into the copy, so the number goes through the
    // field's filter and its textChanged handler like a typed one.
    for (int p : {5, 10, 15, 20, 25, 50}) {
        auto* b = chip(QStringLiteral("pct_%1").arg(p), QString());
        b->setCheckable(false);
        flujo->addWidget(b);
        QObject::connect(b, &QPushButton::clicked, campoPorcentaje, [campoPorcentaje, p] {
            Haptics::selection();
            campoPorcentaje->setText(QString::number(p));
        });
        // The label is recomputed at each refresh because it depends on the subtotal: with 180 on
        // the ticket the 15% chip offers 27 off.
        refrescos.push_back([c, b, p] {
            b->setText(QStringLiteral("%1% (-%2)")
                           .arg(p)
                           .arg(core::formatMetaMoney(core::roundMoney(c.subtotal() * p / 100.0, 2))));
        });
    }
    pv->addWidget(chipsPorcentaje);
    v->addWidget(porcentaje);

    auto* cupon = new QWidget;
    auto* cv = new QVBoxLayout(cupon);
    cv->setContentsMargins(0, 0, 0, 0);
    cv->addWidget(etiqueta(QStringLiteral("Ingresa el código del cupón promocional:")));
    auto* fila = new QHBoxLayout;
    auto* codigo = new QLineEdit;
    codigo->setObjectName(QStringLiteral("codigoCupon"));
    codigo->setPlaceholderText(QStringLiteral("CÓDIGO"));
    codigo->setText(c.b->codigoCupon);
    // Just stores the code, without a refresh, as nothing shown depends on it until it is
    // validated. An already accepted coupon stays in the copy while the code is being retyped; the
    // next answer replaces or clears it.
    QObject::connect(codigo, &QLineEdit::textChanged, codigo, [c](const QString& t) { c.b->codigoCupon = t; });
    fila->addWidget(codigo, 1);
    auto* validar = new QPushButton(QStringLiteral("Validar"));
    validar->setObjectName(QStringLiteral("validarCupon"));
    theme::aplicarEstilo(validar, theme::Estilo::botonPrimario);
    validar->setAutoDefault(false);
    // Takes no argument: the owner reads the code from the copy, which the handler above keeps up
    // to date with each keystroke.
    QObject::connect(validar, &QPushButton::clicked, validar, [c] { c.validarCupon(); });
    fila->addWidget(validar);
    cv->addLayout(fila);
    auto* error = new QLabel;
    error->setObjectName(QStringLiteral("errorCupon"));
    error->setWordWrap(true);
    error->setStyleSheet(
        QStringLiteral("color: %1; font-weight: bold; font-size: 12pt;").arg(hex(core::brand::danger)));
    cv->addWidget(error);
    auto* aceptado = caja(QStringLiteral("cuponAceptado"));
    pintarCaja(aceptado, core::brand::success);
    cv->addWidget(aceptado);
    v->addWidget(cupon);
    v->addStretch();
    // Also shows the progress of a lookup: the button is disabled and reads "…" while one is
    // pending, then the error or the accepted coupon appears.
    refrescos.push_back([c, monto, porcentaje, cupon, validar, error, aceptado] {
        monto->setVisible(c.b->tipoDescuento == AjustesTicketBorrador::monto);
        porcentaje->setVisible(c.b->tipoDescuento == AjustesTicketBorrador::porcentaje);
        cupon->setVisible(c.b->tipoDescuento == AjustesTicketBorrador::cupon);
        validar->setEnabled(!c.b->validandoCupon);
        validar->setText(c.b->validandoCupon ? QStringLiteral("…") : QStringLiteral("Validar"));
        error->setVisible(c.b->errorCupon.has_value());
        error->setText(c.b->errorCupon.value_or(QString()));
        aceptado->setVisible(c.b->cuponValidado.has_value());
        if (c.b->cuponValidado) {
            // The discount is worked out again for the current subtotal, not kept from the
            // validation. The three texts are put in by a single arg call, so a "%2" inside a
            // coupon's code or name is not taken for a placeholder.
            aceptado->setText(QStringLiteral("✓ Cupón: %1 (%2)\nDescuento: -%3")
                                  .arg(c.b->cuponValidado->codigo, c.b->cuponValidado->nombre,
                                       core::formatPlainMoney(c.b->cuponValidado->calcularDescuento(c.subtotal()))));
        }
    });
    return {vista, [refrescos] {
                for (const auto& r : refrescos) {
                    r();
                }
            }};
}

// Points can be redeemed by rounding the bill, by typing a number or by chips; the three end in
// `fijar`, which sets the flag, the kind and the number of points together. The refresher first
// decides whether redeeming is possible at all, and shows either the reason why not or the
// controls.
TabAjustes crearTabPuntos(const ContextoTabs& c) {
    auto [vista, v] = pagina(QStringLiteral("tabPuntos"));
    auto* aviso = caja(QStringLiteral("avisoPuntos"));
    v->addWidget(aviso);
    auto* saldo = caja(QStringLiteral("saldoPuntos"));
    pintarCaja(saldo, core::brand::indigo);
    v->addWidget(saldo);
    auto* canje = new QWidget;
    auto* cv = new QVBoxLayout(canje);
    cv->setContentsMargins(0, 0, 0, 0);
    auto* redondeo = new QFrame;
    redondeo->setObjectName(QStringLiteral("tarjetaRedondeo"));
    auto* rh = new QHBoxLayout(redondeo);
    auto* textoRedondeo = new QLabel;
    textoRedondeo->setObjectName(QStringLiteral("textoRedondeo"));
    textoRedondeo->setWordWrap(true);
    rh->addWidget(textoRedondeo, 1);
    auto* interruptor = new ToggleSwitch;
    interruptor->setObjectName(QStringLiteral("switchRedondeo"));
    rh->addWidget(interruptor);
    cv->addWidget(redondeo);
    cv->addWidget(etiqueta(QStringLiteral("O gastar cantidad personalizada:")));
    auto* campo = new CampoMonto(nullptr, 0);
    campo->setObjectName(QStringLiteral("puntosManual"));
    campo->setMaxLength(9);
    campo->setText(c.b->puntosManual);
    cv->addWidget(campo);
    auto* chips = new QWidget;
    auto* flujo = new FlowLayout(chips, 8, 8);
    cv->addWidget(chips);
    auto* resumen = caja(QStringLiteral("resumenPuntos"));
    pintarCaja(resumen, core::brand::success);
    cv->addWidget(resumen);
    auto* quitar = new QPushButton(QStringLiteral("Quitar"));
    quitar->setObjectName(QStringLiteral("quitarPuntos"));
    quitar->setFlat(true);
    cv->addWidget(quitar, 0, Qt::AlignLeft);
    v->addWidget(canje);
    v->addStretch();

    // Computed on demand, because the total before points moves with what is edited in the other
    // tabs.
    auto maximo = [c] {
        const CartState& cart = c.cart();
        return maximoPuntos(c.totalPrevioPuntos(), cart.valorPunto(), cart.puntosDisponibles());
    };
    // Keeps the three values of a redemption consistent and then refreshes. `texto` has three
    // cases: no value leaves the field alone, an empty string clears it, and a number replaces
    // what it shows. The field's signals are blocked meanwhile, so the copy's text is set by hand.
    auto fijar = [c, campo](bool aplicar, bool esRedondeo, std::int64_t puntos, const std::optional<QString>& texto) {
        c.b->aplicarPuntos = aplicar;
        c.b->esRedondeo = esRedondeo;
        c.b->puntosACanjear = puntos;
        if (texto) {
            const QSignalBlocker bloqueo(campo);
            campo->setText(*texto);
            c.b->puntosManual = *texto;
        }
        c.cambiado();
    };
    // Listens to textEdited, which is sent for typing but not for setText, so a number written by
    // `fijar` does not come back here and turn a rounding into a manual redemption.
    QObject::connect(campo, &QLineEdit::textEdited, campo, [c, fijar, maximo](const QString& t) {
        c.b->puntosManual = t;
        bool ok = false;
        // A blank text, a decimal or one too large for 64 bits makes `ok` false and leads to
        // clearing the redemption.
        const qint64 n = t.trimmed().toLongLong(&ok);
        const auto tope = maximo();
        // The limit is tested before clamping because std::clamp requires the lower bound not to
        // exceed the upper one. With a limit of 96, typing 500 redeems 96; the field keeps showing
        // 500, so the operator's typing is not rewritten under the cursor.
        if (ok && n > 0 && tope > 0) {
            fijar(true, false, std::clamp<std::int64_t>(n, 1, tope), std::nullopt);
        } else {
            fijar(false, false, 0, std::nullopt);
        }
    });
    // Uses `clicked`, which setChecked does not send, so the refresher can set the switch without
    // triggering a redemption. The offer is asked for again at the tap, from the total as it is at
    // that moment.
    QObject::connect(interruptor, &QAbstractButton::clicked, interruptor, [c, fijar](bool encendido) {
        Haptics::light();
        if (encendido) {
            const auto oferta = c.cart().calcularPuntosParaRedondeo(c.totalPrevioPuntos());
            fijar(true, true, oferta.puntos, QString::number(oferta.puntos));
        } else {
            // The empty string clears the field, where the typing handler passes no value to leave
            // it as it is.
            fijar(false, false, 0, QString());
        }
    });
    QObject::connect(quitar, &QPushButton::clicked, quitar, [fijar] {
        Haptics::light();
        fijar(false, false, 0, QString());
    });
    // Runs through the obstacles in order (programme off, no customer, not enough points) and
    // returns at the first one. Whatever lies below that return keeps its old text, which does not
    // show because `canje` is hidden in those cases.
    auto refrescar = [c, aviso, saldo, canje, redondeo, textoRedondeo, interruptor, campo, chips, flujo, resumen,
                      quitar, maximo, fijar] {
        const CartState& cart = c.cart();
        // An unknown state of the programme counts as on.
        const bool activo = c.fidelidadActiva.value_or(true);
        const bool cliente = cart.clienteId().has_value();
        const std::int64_t balance = cart.puntosDisponibles();
        // A point value of 0 or less is shown as 1 per point, so the balance does not read as
        // worthless.
        const double valor = cart.valorPunto() > 0 ? cart.valorPunto() : 1.0;
        // The balance must reach the minimum and also be above 0, which matters when the minimum
        // is 0. With a minimum of 50, a balance of 30 is refused and 50 is accepted.
        const bool puede = balance >= cart.minimoPuntosCanje() && balance > 0;
        saldo->setVisible(activo && cliente);
        canje->setVisible(activo && cliente && puede);
        // The exact opposite of the condition for `canje`, so one of the two is visible and never
        // both.
        aviso->setVisible(!activo || !cliente || !puede);
        if (!activo) {
            aviso->setText(
                QStringLiteral("Programa de puntos desactivado\nActiva los Puntos de Fidelidad desde "
                               "Marketing & Lealtad para permitir acumular y canjear puntos en este negocio."));
            pintarCaja(aviso, core::brand::textSecondary);
            return;
        }
        if (!cliente) {
            aviso->setText(
                QStringLiteral("Cliente no identificado\nPara consultar puntos acumulados, redondear la cuenta "
                               "o aplicar canjes, identifica al cliente con su número de teléfono en el "
                               "carrito."));
            pintarCaja(aviso, core::brand::textSecondary);
            return;
        }
        // The customer's name if it is not empty, else the telephone, else a general text.
        const QString quien = !cart.clienteNombre().value_or(QString()).isEmpty() ? *cart.clienteNombre()
                              : cart.clienteTelefono()                            ? *cart.clienteTelefono()
                                                                                  : QStringLiteral("Cliente asignado");
        saldo->setText(QStringLiteral("%1 pts   Valor: %2 MXN\n%3")
                           .arg(balance)
                           .arg(core::formatPlainMoney(balance * valor), quien));
        if (!puede) {
            aviso->setText(balance > 0 ? QStringLiteral("Se requiere un mínimo de %1 pts para canjear en este negocio "
                                                        "(saldo: %2 pts).")
                                             .arg(cart.minimoPuntosCanje())
                                             .arg(balance)
                                       : QStringLiteral("El cliente no cuenta con puntos acumulados para canjear."));
            pintarCaja(aviso, core::brand::warning);
            return;
        }
        const double total = c.totalPrevioPuntos();
        // The same question the switch handler asks, so the points and the remaining total
        // announced here are those a tap would use for this total.
        const auto oferta = cart.calcularPuntosParaRedondeo(total);
        textoRedondeo->setText(QStringLiteral("Redondear ticket con puntos\n") +
                               (oferta.puntos < 1 ? QStringLiteral("La cuenta no tiene centavos o ya está redondeada.")
                                                  : QStringLiteral("Usa %1 pts (-%2) para redondear a %3")
                                                        .arg(oferta.puntos)
                                                        .arg(core::formatMoney(oferta.monto),
                                                             core::formatMetaMoney(oferta.totalRestante))));
        // An offer below one point means there is nothing to round, so the switch cannot be turned
        // on.
        interruptor->setEnabled(oferta.puntos >= 1);
        interruptor->setChecked(c.b->esRedondeo && c.b->aplicarPuntos);
        redondeo->setStyleSheet(c.b->esRedondeo
                                    ? theme::hoja("#tarjetaRedondeo { background: @exitoRelleno; border-radius: "
                                                  "10px; }")
                                    : QStringLiteral("#tarjetaRedondeo { background: %1; border-radius: "
                                                     "10px; }")
                                          .arg(hex(core::brand::neutralFill)));
        const auto tope = maximo();
        campo->setPlaceholderText(QStringLiteral("Ej. 50 (máx: %1)").arg(tope));
        // The chips are rebuilt at each refresh because the limit changes with the total. takeAt
        // only removes the item from the layout; the widget and the item both have to be deleted
        // here, or old chips would stay on screen.
        while (QLayoutItem* item = flujo->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        for (std::int64_t n : {10, 25, 50, 100}) {
            // Leaves out amounts above the limit: with at most 60 points, 10, 25 and 50 are
            // offered and 100 is not.
            if (n > tope) {
                continue;
            }
            auto* b = chip(QStringLiteral("puntos_%1").arg(n), QStringLiteral("%1 pts").arg(n));
            b->setCheckable(false);
            // `fijar` leads to a refresh, which deletes this very chip while its click is still
            // being handled. The queued call runs after the handler has returned, so the button is
            // gone only once nothing uses it.
            QObject::connect(b, &QPushButton::clicked, b, [fijar, n] {
                Haptics::selection();
                QMetaObject::invokeMethod(
                    qApp, [fijar, n] { fijar(true, false, n, QString::number(n)); }, Qt::QueuedConnection);
            });
            flujo->addWidget(b);
        }
        if (tope > 0) {
            auto* todos = chip(QStringLiteral("puntos_todos"), QStringLiteral("Todos (%1 pts)").arg(tope));
            todos->setCheckable(false);
            // The limit is captured by value, so the tap redeems the number printed on the chip.
            // It is queued for the same reason as above.
            QObject::connect(todos, &QPushButton::clicked, todos, [fijar, tope] {
                Haptics::selection();
                QMetaObject::invokeMethod(
                    qApp, [fijar, tope] { fijar(true, false, tope, QString::number(tope)); }, Qt::QueuedConnection);
            });
            flujo->addWidget(todos);
        }
        chips->setVisible(flujo->count() > 0);
        // The summary and "Quitar" need both the flag and a positive number, the same test aplicar
        // uses before it writes a redemption to the cart.
        const bool hay = c.b->aplicarPuntos && c.b->puntosACanjear > 0;
        resumen->setVisible(hay);
        quitar->setVisible(hay);
        if (hay) {
            // The limit on points is rounded up, so the last point can be worth more than what is
            // left. For a total of 95.50 at 1 per point, 96 points are allowed, and the cap shows
            // 95.50 rather than 96.
            const double descuento = std::min(static_cast<double>(c.b->puntosACanjear) * valor, total);
            resumen->setText(QStringLiteral("Descuento: -%1 MXN (%2 pts)\n%3")
                                 .arg(core::formatPlainMoney(descuento))
                                 .arg(c.b->puntosACanjear)
                                 .arg(c.b->esRedondeo ? QStringLiteral("Concepto: Redondeo de cuenta con puntos")
                                                      : QStringLiteral("Saldo restante del cliente: %1 pts")
                                                            .arg(balance - c.b->puntosACanjear)));
        }
    };
    return {vista, refrescar};
}

// The tip is an amount or a percentage typed in the same field, and it goes to a jar. Changing the
// type keeps the number and just reads it differently: "20" turns from 20 in money into 20%.
// Title, hint and preset chips follow the type.
TabAjustes crearTabPropina(const ContextoTabs& c) {
    auto [vista, v] = pagina(QStringLiteral("tabPropina"));
    std::vector<std::function<void()>> refrescos;
    v->addWidget(tipoChips(c, &AjustesTicketBorrador::tipoPropina,
                           {QStringLiteral("Monto ($)"), QStringLiteral("Porcentaje (%)")},
                           QStringLiteral("tipoPropina_"), refrescos));
    auto* titulo = etiqueta(QString());
    v->addWidget(titulo);
    auto* campo = new CampoMonto;
    campo->setObjectName(QStringLiteral("propinaValor"));
    campo->setText(c.b->propinaValor);
    QObject::connect(campo, &QLineEdit::textChanged, campo, [c, campo] {
        c.b->propinaValor = campo->text(); // after the filter cut it
        c.cambiado();
    });
    v->addWidget(campo);
    auto* montos = presets(
        campo, {{"10", "+$10"}, {"15", "+$15"}, {"20", "+$20"}, {"30", "+$30"}, {"50", "+$50"}, {"100", "+$100"}},
        QStringLiteral("propina_"));
    v->addWidget(montos);
    auto* porcentajes = new QWidget;
    auto* flujo = new FlowLayout(porcentajes, 8, 8);
    const std::pair<int, QString> pcts[] = {{5, QStringLiteral("5%")},
                                            {10, QStringLiteral("10% (estándar)")},
                                            {15, QStringLiteral("15%")},
                                            {20, QStringLiteral("20% (excelente)")}};
    for (const auto& [p, texto] : pcts) {
        auto* b = chip(QStringLiteral("propinaPct_%1").arg(p), QString());
        b->setCheckable(false);
        flujo->addWidget(b);
        QObject::connect(b, &QPushButton::clicked, campo, [campo, p] {
            Haptics::selection();
            campo->setText(QString::number(p));
        });
        // The percentage applies to the subtotal less the discount, never below 0: with 200 and a
        // discount of 50, the 10% chip announces 15.0. The discount may be one still being edited
        // in another tab.
        refrescos.push_back([c, b, p, texto] {
            const double base = std::max(c.subtotal() - c.descuento(), 0.0);
            b->setText(texto + QStringLiteral(" (+$") + unDecimal(base * p / 100.0) + QLatin1Char(')'));
        });
    }
    v->addWidget(porcentajes);
    auto* caption = new QLabel(QStringLiteral("CAJITA DE PROPINAS DESTINO"));
    caption->setFont(AppFonts::font(11, FontWeight::bold));
    caption->setStyleSheet(QStringLiteral("color: %1;").arg(hex(core::brand::textSecondary)));
    v->addWidget(caption);
    // Without jars every tip goes to the general jar; with them, a list of the jars.
    auto* general = new QLabel(QStringLiteral("🫙 Cajita General"));
    general->setObjectName(QStringLiteral("cajitaGeneral"));
    v->addWidget(general);
    auto* selector = new QComboBox;
    selector->setObjectName(QStringLiteral("selectorCajita"));
    selector->setMinimumHeight(44);
    selector->setPlaceholderText(QStringLiteral("Selecciona la cajita de propinas..."));
    selector->setStyleSheet(theme::hoja("QComboBox { background: @superficie; border: 1px solid @borde;"
                                        " border-radius: 10px; padding: 4px 10px; color: @textoPrincipal; }"
                                        "QComboBox::drop-down { border: none; width: 28px; }"
                                        "QComboBox QAbstractItemView { background: @superficie; border: 1px solid"
                                        " @borde; selection-background-color: @primarioFondo;"
                                        " selection-color: @textoPrincipal; }"));
    // Starts hidden; the first refresh shows it if there are jars, or the general label if there
    // are none.
    selector->hide();
    // `activated` is sent for a choice by the user and not for setCurrentIndex, so the selection
    // made by the refresher does not write back into the copy.
    QObject::connect(selector, &QComboBox::activated, selector, [c, selector](int i) {
        Haptics::selection();
        c.b->idCajita = selector->itemData(i).toString();
        c.cambiado();
    });
    v->addWidget(selector);
    auto* resumen = caja(QStringLiteral("resumenPropina"));
    v->addWidget(resumen);
    v->addStretch();
    // The jars the list shows (id and name), so a keystroke does not rebuild it under an open popup.
    auto listadas = std::make_shared<QStringList>();
    // The remembered list sits behind a shared pointer because the refreshers are copied into the
    // returned closure; the copies must see the same memory, or each would start with an empty
    // one.
    refrescos.push_back([c, general, selector, listadas] {
        const auto cajitas = c.cajitas ? c.cajitas() : std::vector<domain::CajitaPropina>{};
        // Id and name of each jar in order, so a renamed, added, removed or moved jar makes the
        // lists differ and rebuilds the selector.
        QStringList firma;
        for (const auto& j : cajitas) {
            firma << j.idCajita << j.nombre;
        }
        if (firma != *listadas) {
            *listadas = firma;
            selector->clear();
            for (const auto& j : cajitas) {
                selector->addItem(j.nombre, j.idCajita);
            }
        }
        general->setVisible(cajitas.empty());
        selector->setVisible(!cajitas.empty());
        const auto seleccionada = cajitaSeleccionada(c, cajitas);
        // Without a selection the index is -1, and the selector shows its placeholder.
        selector->setCurrentIndex(seleccionada ? selector->findData(seleccionada->idCajita) : -1);
        // The copy is not changed here, because `cambiado` would start a new refresh inside this
        // one. The timer does it afterwards, and is dropped if the selector is destroyed first. It
        // settles after one round: with the id stored, the next refresh resolves to the same jar
        // and finds no difference.
        if (seleccionada && seleccionada->idCajita != c.b->idCajita) {
            // The operator's jar is adopted without a tap; a jar that is gone is replaced.
            QTimer::singleShot(0, selector, [c, id = seleccionada->idCajita] {
                // Several refreshes can queue this before it runs; the test lets the first one act
                // and makes the rest do nothing.
                if (c.b->idCajita != id) {
                    c.b->idCajita = id;
                    c.cambiado();
                }
            });
        }
    });
    refrescos.push_back([c, titulo, campo, montos, porcentajes, resumen] {
        const bool pct = c.b->tipoPropina == 1;
        titulo->setText(pct ? QStringLiteral("Porcentaje de propina sobre la cuenta (%):")
                            : QStringLiteral("Monto directo de propina ($):"));
        campo->setPlaceholderText(pct ? QStringLiteral("Ej. 10") : QStringLiteral("Ej. 20"));
        montos->setVisible(!pct);
        porcentajes->setVisible(pct);
        // The same base as on the chips, so tapping a percentage gives a summary that agrees with
        // its label.
        const double base = std::max(c.subtotal() - c.descuento(), 0.0);
        const double propina = propinaCalculada(c.b->tipoPropina, c.b->propinaValor, base);
        if (propina > 0) {
            const auto cajitas = c.cajitas ? c.cajitas() : std::vector<domain::CajitaPropina>{};
            // Resolved by the same function as the selector, so the text names the jar that the
            // tip will go to, even before the deferred adoption has stored its id.
            const auto destino = cajitaSeleccionada(c, cajitas);
            const QString donde = destino ? QStringLiteral("en la cajita \"%1\".").arg(destino->nombre)
                                          : QStringLiteral("en la cajita de propinas.");
            resumen->setText(QStringLiteral("Propina del cliente: +%1\nSe imprimirá en el ticket del cliente y se "
                                            "depositará ")
                                 .arg(core::formatPlainMoney(propina)) +
                             donde);
            pintarCaja(resumen, core::brand::success);
        } else {
            resumen->setText(QStringLiteral(
                "Sin propina agregada. Ingresa un monto o porcentaje si el cliente desea dejar propina."));
            pintarCaja(resumen, core::brand::textSecondary);
        }
    });
    return {vista, [refrescos] {
                for (const auto& r : refrescos) {
                    r();
                }
            }};
}

// Holds the IVA switch, the list of charges and the form for a new one. A charge lives in the form
// until "Agregar cargo" moves it to the copy's list, yet it counts in the total from the moment it
// is typed, since aplicar adds it as well.
TabAjustes crearTabCargoExtra(const ContextoTabs& c) {
    auto [vista, v] = pagina(QStringLiteral("tabCargoExtra"));
    std::vector<std::function<void()>> refrescos;
    auto* iva = new QFrame;
    iva->setObjectName(QStringLiteral("tarjetaIva"));
    auto* ih = new QHBoxLayout(iva);
    auto* ivaTexto = new QLabel;
    ivaTexto->setObjectName(QStringLiteral("textoIva"));
    ivaTexto->setWordWrap(true);
    ih->addWidget(ivaTexto, 1);
    auto* ivaSwitch = new ToggleSwitch;
    ivaSwitch->setObjectName(QStringLiteral("switchIva"));
    ih->addWidget(ivaSwitch);
    // `clicked` again, so setting the switch in the refresher does not count as a tap.
    QObject::connect(ivaSwitch, &QAbstractButton::clicked, ivaSwitch, [c](bool on) {
        Haptics::selection();
        c.b->aplicarIva = on;
        c.cambiado();
    });
    v->addWidget(iva);
    auto* lista = new QWidget;
    auto* lv = new QVBoxLayout(lista);
    lv->setContentsMargins(0, 0, 0, 0);
    v->addWidget(lista);
    auto* tituloForm = etiqueta(QString());
    v->addWidget(tituloForm);
    v->addWidget(tipoChips(c, &AjustesTicketBorrador::tipoCargo,
                           {QStringLiteral("Monto ($)"), QStringLiteral("Porcentaje (%)")},
                           QStringLiteral("tipoCargo_"), refrescos));
    auto* tituloValor = etiqueta(QString());
    v->addWidget(tituloValor);
    auto* valor = new CampoMonto;
    valor->setObjectName(QStringLiteral("cargoValor"));
    valor->setMaximumWidth(480);
    valor->setText(c.b->cargoValor);
    QObject::connect(valor, &QLineEdit::textChanged, valor, [c, valor] {
        c.b->cargoValor = valor->text(); // after the filter cut it
        c.cambiado();
    });
    v->addWidget(valor);
    auto* montos = presets(
        valor, {{"10", "+$10"}, {"15", "+$15"}, {"20", "+$20"}, {"25", "+$25"}, {"50", "+$50"}, {"100", "+$100"}},
        QStringLiteral("cargo_"));
    v->addWidget(montos);
    auto* porcentajes = new QWidget;
    auto* flujo = new FlowLayout(porcentajes, 8, 8);
    const std::pair<int, QString> pcts[] = {{3, QStringLiteral("3% (comisión)")},
                                            {5, QStringLiteral("5%")},
                                            {10, QStringLiteral("10%")},
                                            {15, QStringLiteral("15%")}};
    for (const auto& [p, texto] : pcts) {
        auto* b = chip(QStringLiteral("cargoPct_%1").arg(p), QString());
        b->setCheckable(false);
        flujo->addWidget(b);
        QObject::connect(b, &QPushButton::clicked, valor, [valor, p] {
            Haptics::selection();
            valor->setText(QString::number(p));
        });
        // Charges are a percentage of the full subtotal, without taking off the discount as tips
        // do: 3% of 200 is announced as 6.0.
        refrescos.push_back([c, b, p, texto] {
            b->setText(texto + QStringLiteral(" (+$") + unDecimal(c.subtotal() * p / 100.0) + QLatin1Char(')'));
        });
    }
    v->addWidget(porcentajes);
    v->addWidget(etiqueta(QStringLiteral("Concepto o motivo (opcional para el ticket):")));
    auto* concepto = new QLineEdit;
    concepto->setObjectName(QStringLiteral("cargoConcepto"));
    concepto->setMaxLength(40);
    concepto->setMaximumWidth(480);
    concepto->setPlaceholderText(QStringLiteral("Ej. Comisión tarjeta, Servicio, Empaque..."));
    concepto->setText(c.b->cargoConcepto);
    QObject::connect(concepto, &QLineEdit::textChanged, concepto, [c](const QString& t) {
        c.b->cargoConcepto = t;
        c.cambiado();
    });
    v->addWidget(concepto);
    auto* conceptos = new QWidget;
    auto* cf = new FlowLayout(conceptos, 8, 8);
    for (const QString& texto :
         {QStringLiteral("Comisión tarjeta"), QStringLiteral("Servicio"), QStringLiteral("Empaque"),
          QStringLiteral("Envío extra"), QStringLiteral("Cargo administrativo")}) {
        auto* b = chip(QStringLiteral("concepto_") + texto, texto);
        cf->addWidget(b);
        // Replaces the whole text of the field; the copy follows through its textChanged handler.
        QObject::connect(b, &QPushButton::clicked, concepto, [concepto, texto] {
            Haptics::selection();
            concepto->setText(texto);
        });
        // The highlight follows the text and not the tap: typing "servicio" lights the "Servicio"
        // chip, and editing it further turns the chip off.
        refrescos.push_back(
            [c, b, texto] { b->setChecked(c.b->cargoConcepto.trimmed().compare(texto, Qt::CaseInsensitive) == 0); });
    }
    v->addWidget(conceptos);
    auto* agregar = new QPushButton;
    agregar->setObjectName(QStringLiteral("agregarCargo"));
    agregar->setMaximumWidth(400);
    agregar->setMinimumHeight(40);
    agregar->setAutoDefault(false);
    // Takes number, type and concept from the copy, which the fields keep current, and ignores a
    // tap when the number is not above 0.
    QObject::connect(agregar, &QPushButton::clicked, agregar, [c, valor, concepto] {
        const double n = leerNumero(c.b->cargoValor);
        if (!(n > 0)) {
            return;
        }
        Haptics::medium();
        domain::CargoExtraItem item;
        // A fresh id per charge, so that two charges with the same concept and amount can still be
        // removed separately.
        item.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        item.concepto = c.b->cargoConcepto.trimmed();
        // One of the two stays 0, depending on the type; the list below recognises a percentage
        // charge by `porcentaje` being above 0.
        item.monto = c.b->tipoCargo == 0 ? n : 0.0;
        item.porcentaje = c.b->tipoCargo == 1 ? n : 0.0;
        c.b->cargosExtra.push_back(item);
        // Clearing the fields also clears the copy through their handlers. Otherwise the charge
        // would count twice, once in the list and once as pending. The item has been stored before
        // this, so it keeps its values.
        valor->clear();
        concepto->clear();
        c.cambiado();
    });
    v->addWidget(agregar);
    auto* resumen = caja(QStringLiteral("resumenCargos"));
    v->addWidget(resumen);
    v->addStretch();
    // Rebuilds the rows of the list and recomputes the IVA, the pending charge and the total. The
    // fields themselves are left alone, so the cursor stays where it is while typing.
    refrescos.push_back([c, iva, ivaTexto, ivaSwitch, lista, lv, tituloForm, tituloValor, valor, montos, porcentajes,
                         agregar, resumen] {
        const double subtotal = c.subtotal();
        // 16% of the subtotal less the discount, never below 0: for 200 with a discount of 50 it
        // shows 24. The amount appears in the text only while the switch is on.
        const double ivaMonto = std::max(subtotal - c.descuento(), 0.0) * 0.16;
        ivaTexto->setText(
            QStringLiteral("Cobrar e imprimir IVA (16%)") +
            (c.b->aplicarIva ? QStringLiteral("   +") + core::formatPlainMoney(ivaMonto) : QString()) +
            QStringLiteral("\nSuma el 16% sobre el subtotal e incluye el desglose en el ticket y la caja."));
        ivaSwitch->setChecked(c.b->aplicarIva);
        iva->setStyleSheet(
            QStringLiteral("#tarjetaIva { background: %1; border-radius: 10px; }")
                .arg(c.b->aplicarIva ? theme::css(theme::Rol::violetaSuave) : hex(core::brand::neutralFill)));
        // The old heading and rows go completely, both layout item and widget, before the list is
        // built anew.
        while (QLayoutItem* item = lv->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        const auto& cargos = c.b->cargosExtra;
        if (!cargos.empty()) {
            lv->addWidget(
                etiqueta(QStringLiteral("Cargos aplicados (%1)   +%2")
                             .arg(cargos.size())
                             .arg(core::formatPlainMoney(domain::CargoExtraItem::sumarImportes(cargos, subtotal)))));
            for (const auto& cargo : cargos) {
                auto* fila = new QWidget;
                fila->setObjectName(QStringLiteral("cargo_") + cargo.id);
                auto* h = new QHBoxLayout(fila);
                h->setContentsMargins(0, 0, 0, 0);
                // A charge without a concept gets a general name in the list; the stored concept
                // stays empty.
                QString nombre =
                    cargo.concepto.trimmed().isEmpty() ? QStringLiteral("Cargo extra") : cargo.concepto.trimmed();
                // Shown without decimals, so 2.75 reads as 3%; the stored percentage is not
                // rounded.
                if (cargo.porcentaje > 0) {
                    nombre += QStringLiteral("  [%1%]").arg(core::roundMoney(cargo.porcentaje, 0));
                }
                h->addWidget(new QLabel(nombre), 1);
                h->addWidget(new QLabel(QStringLiteral("+") + core::formatPlainMoney(cargo.calcularImporte(subtotal))));
                auto* quitar = new QPushButton(QStringLiteral("✕"));
                quitar->setObjectName(QStringLiteral("eliminarCargo"));
                quitar->setToolTip(QStringLiteral("Eliminar cargo"));
                quitar->setFixedSize(32, 32);
                // The refresh deletes the row that holds this button, so the removal is queued
                // until its click has been handled. The charge is identified by id and not by
                // position, because the list may have changed by the time the call runs; an id
                // already gone removes nothing.
                QObject::connect(quitar, &QPushButton::clicked, quitar, [c, id = cargo.id] {
                    Haptics::light();
                    QMetaObject::invokeMethod(
                        qApp,
                        [c, id] {
                            std::erase_if(c.b->cargosExtra,
                                          [&id](const domain::CargoExtraItem& i) { return i.id == id; });
                            c.cambiado();
                        },
                        Qt::QueuedConnection);
                });
                h->addWidget(quitar);
                lv->addWidget(fila);
            }
        }
        lista->setVisible(!cargos.empty());
        tituloForm->setText(cargos.empty() ? QStringLiteral("Otros Cargos y Comisiones Opcionales")
                                           : QStringLiteral("Agregar otro cargo extra"));
        const bool pct = c.b->tipoCargo == 1;
        tituloValor->setText(pct ? QStringLiteral("Porcentaje de cargo sobre el subtotal (%):")
                                 : QStringLiteral("Importe del cargo en dinero directo ($):"));
        valor->setPlaceholderText(pct ? QStringLiteral("Ej. 5") : QStringLiteral("Ej. 25"));
        montos->setVisible(!pct);
        porcentajes->setVisible(pct);
        // The charge in the form, 0 when nothing usable is typed. It enables the button, gives it
        // its amount and is added to the total below.
        const double pendiente = cargoPendiente(*c.b, subtotal);
        agregar->setEnabled(pendiente > 0);
        agregar->setText(pendiente > 0 ? QStringLiteral("Agregar cargo (+%1)").arg(core::formatPlainMoney(pendiente))
                                       : QStringLiteral("Agregar cargo a la lista"));
        const double total = domain::CargoExtraItem::sumarImportes(cargos, subtotal) + pendiente;
        if (total > 0) {
            resumen->setText(QStringLiteral("Total en cargos extra: +%1\nCada cargo se sumará al total a pagar y se "
                                            "desglosará en el ticket de caja.")
                                 .arg(core::formatPlainMoney(total)));
            pintarCaja(resumen, core::brand::purple);
        } else {
            resumen->setText(QStringLiteral("Sin cargos extra configurados. Ingresa un monto o porcentaje y presiona "
                                            "\"Agregar cargo\" para sumar uno o varios cargos."));
            pintarCaja(resumen, core::brand::textSecondary);
        }
    });
    // Runs the small refreshers in the order in which they were added: the type chips first, then
    // the percentage and concept chips, and the page as a whole last.
    return {vista, [refrescos] {
                for (const auto& r : refrescos) {
                    r();
                }
            }};
}

} // namespace korvel::ui
