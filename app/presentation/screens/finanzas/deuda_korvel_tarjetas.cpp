/*
 * Turns the account's figures into the four cards of the debt page: monthly fee, owed balance,
 * bank details and payment history. The fee, balance and history builders ask functions in `deuda`
 * for ready texts and flags, then choose colours and layout; the bank card reads its data
 * directly. Each builder returns a new widget without a parent, which the caller must place in a
 * layout, and keeps nothing between calls, so changed data means building the card anew. Clicks
 * leave through the callbacks passed in.
 */
#include "app/presentation/screens/finanzas/deuda_korvel_tarjetas.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_styles.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/screens/catalogo/widgets/modificadores/modificadores_controles.h"
#include "app/presentation/widgets/flow_layout.h"
#include "app/presentation/widgets/kit_formulario.h"
#include "app/presentation/widgets/pildora_texto.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace korvel::ui {

using theme::Rol;

namespace {

QLabel* texto(const QString& t, int puntos, core::FontWeight peso, Rol color, const QString& nombre = {}) {
    return etiquetaFormulario(t, puntos, peso, color, nombre);
}

// A card whose background is `fondo` (with its text colours chosen by the caller).
QFrame* tarjeta(const QString& nombre, Rol fondo, Rol borde) {
    // The id selector ties background and border to this frame alone; a bare declaration would
    // cascade to the labels inside and box each of them. `nombre` is therefore both object name
    // and selector, and has to be valid as both.
    auto* t = new QFrame;
    t->setObjectName(nombre);
    t->setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 16px; }")
                         .arg(nombre, theme::css(fondo), theme::css(borde)));
    return t;
}

QLabel* chip(const QString& t, Rol color, const QString& nombre) {
    return pildoraTexto(t, color, nombre);
}

// The caption takes the spare width, which pushes `valor` to the right edge. The returned layout
// has no parent until the caller adds it to a card, and that is when both labels get theirs.
QHBoxLayout* filaDato(const QString& etiqueta, QLabel* valor) {
    auto* f = new QHBoxLayout;
    f->addWidget(texto(etiqueta, 12, core::FontWeight::regular, Rol::textoSecundario), 1);
    f->addWidget(valor);
    return f;
}

QPushButton* boton(const QString& t, const QString& nombre, theme::Estilo estilo) {
    auto* b = new QPushButton(t);
    b->setObjectName(nombre);
    b->setMinimumHeight(40);
    theme::aplicarEstilo(b, estilo);
    return b;
}

// A button that breaks its text after `corte` onto a second line where one line is wider than the button can be (a
// phone's width), so it never sets a card's least width.
class BotonDosLineas : public QPushButton {
public:
    // Both versions of the text are fixed here. With "Registrar Pago / Enviar Comprobante" and a
    // `corte` of 16, the lines are "Registrar Pago /" and "Enviar Comprobante"; trimming drops the
    // spaces around the break. `corte` counts the characters that stay on the first line, so 0
    // would leave that line empty.
    BotonDosLineas(const QString& t, qsizetype corte)
        : QPushButton(t), _unaLinea(t), _dosLineas(t.left(corte).trimmed() + u'\n' + t.mid(corte).trimmed()) {
        // Assistive tools keep getting the unbroken text, whichever version is displayed.
        setAccessibleName(t);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    QSize minimumSizeHint() const override {
        const QSize s = sizeHint();
        return {s.width() - std::max(0, anchoTexto(text()) - anchoTexto(_dosLineas)), s.height()};
    }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QPushButton::resizeEvent(e);
        // Swaps the current text's width for the single line's and leaves icon and padding in. The
        // threshold comes out the same in both states: 290 + 250 - 250 with one line, 170 + 250 -
        // 130 with two, 290 each time. A limit taken from the displayed text alone would move with
        // each swap, and the button could flip back and forth.
        const int unaLineaNecesita = sizeHint().width() + anchoTexto(_unaLinea) - anchoTexto(text());
        const QString debe = width() >= unaLineaNecesita ? _unaLinea : _dosLineas;
        // Setting the text changes the size hint and can bring another resize, so it happens only
        // when the version really changes.
        if (text() != debe) {
            setText(debe);
        }
    }

private:
    // Measures text much as the button draws it: `size` breaks at newlines and gives the widest
    // line, and the mnemonic flag leaves an `&` marker out of the width.
    int anchoTexto(const QString& t) const { return fontMetrics().size(Qt::TextShowMnemonic, t).width(); }

    QString _unaLinea;
    QString _dosLineas;
};

} // namespace

// Takes a fraction, not a percentage, and holds it between 0 and 1: 1.3 fills the bar without
// painting past its end, and a negative value leaves it empty.
BarraProgreso::BarraProgreso(double valor, Rol color, QWidget* parent)
    : QWidget(parent), _valor(std::clamp(valor, 0.0, 1.0)), _color(color) {
    setFixedHeight(8);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The track is painted first and the fill goes over it from the left: 0.25 of a bar 200 pixels
// wide covers 50. The corner radius is half the fixed height of 8, which makes the ends fully
// round. At 0 the track is left bare.
void BarraProgreso::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(theme::color(Rol::superficieApagada));
    p.drawRoundedRect(rect(), 4, 4);
    if (_valor > 0) {
        p.setBrush(theme::color(_color));
        p.drawRoundedRect(QRectF(0, 0, width() * _valor, height()), 4, 4);
    }
}

QWidget* mensualidadBonificadaCard(const deuda::Resumen& r) {
    const deuda::Mensualidad m = deuda::mensualidad(r);
    // `mostradoGratis` picks the palette of the whole card: this background, the badge and the
    // progress bar. The border gets the same role as the background, so no outline shows.
    const Rol fondo = m.mostradoGratis ? Rol::exitoProfundo : Rol::panelOscuro;
    auto* t = tarjeta(QStringLiteral("MensualidadBonificadaCard"), fondo, fondo);
    auto* col = new QVBoxLayout(t);
    col->setContentsMargins(18, 16, 18, 16);
    col->setSpacing(8);
    auto* cabecera = new QHBoxLayout;
    auto* titulos = new QVBoxLayout;
    titulos->addWidget(texto(QStringLiteral("Mensualidad Korvel POS"), 16, core::FontWeight::bold, Rol::textoInverso));
    titulos->addWidget(
        texto(m.linea, 12, core::FontWeight::regular, Rol::textoTenue, QStringLiteral("lineaMensualidad")));
    cabecera->addLayout(titulos, 1);
    cabecera->addWidget(chip(m.insignia, m.mostradoGratis ? Rol::exitoClaro : Rol::primarioTenue,
                             QStringLiteral("insigniaMensualidad")),
                        0, Qt::AlignTop);
    col->addLayout(cabecera);
    auto* monto = new QHBoxLayout;
    monto->addWidget(
        texto(m.monto, 28, core::FontWeight::extraBold, Rol::textoInverso, QStringLiteral("montoMensualidad")));
    monto->addWidget(texto(QStringLiteral("MXN / mes"), 12, core::FontWeight::semiBold, Rol::textoTenue), 0,
                     Qt::AlignBottom);
    monto->addStretch(1);
    if (!m.ahorro.isEmpty()) {
        monto->addWidget(chip(m.ahorro, Rol::exitoClaro, QStringLiteral("ahorroMensualidad")));
    }
    col->addLayout(monto);
    col->addWidget(new BarraProgreso(m.progreso, m.mostradoGratis ? Rol::exitoClaro : Rol::primarioClaro));
    auto* pie = new QHBoxLayout;
    auto* mensaje = new TextoElidido;
    mensaje->setObjectName(QStringLiteral("mensajeMensualidad"));
    mensaje->setFont(core::AppFonts::font(12));
    mensaje->setTexto(m.mensaje, theme::color(Rol::textoInverso));
    // The tooltip repeats the message in full, for widths at which the elided label shows just
    // part of it.
    mensaje->setToolTip(m.mensaje);
    pie->addWidget(mensaje, 1);
    pie->addWidget(texto(m.lateral, 12, core::FontWeight::bold, Rol::textoTenue, QStringLiteral("lateralMensualidad")));
    col->addLayout(pie);
    if (!m.ciclo.isEmpty()) {
        auto* ciclo =
            texto(m.ciclo, 11, core::FontWeight::regular, Rol::textoTenue, QStringLiteral("cicloMensualidad"));
        // Without wrapping, this line's full length would become the card's least width, too much
        // for one column on a phone.
        ciclo->setWordWrap(true);
        col->addWidget(ciclo);
    }
    return t;
}

QWidget* deudaResumenCard(const deuda::Resumen& r) {
    const deuda::Credito c = deuda::credito(r);
    // Going over the limit turns the border and the amount to the danger role. Badge, bar and
    // percentage take `c.color` instead, so those three agree with each other.
    auto* t = tarjeta(QStringLiteral("DeudaResumenCard"), Rol::superficie, c.excedido ? Rol::peligro : Rol::borde);
    auto* col = new QVBoxLayout(t);
    col->setContentsMargins(18, 16, 18, 16);
    col->setSpacing(8);
    auto* cabecera = new QHBoxLayout;
    auto* titulos = new QVBoxLayout;
    titulos->addWidget(
        texto(QStringLiteral("Recaudación Clientes App"), 16, core::FontWeight::bold, Rol::textoPrincipal));
    titulos->addWidget(texto(QStringLiteral("Comisiones recaudadas por pedidos en app"), 12, core::FontWeight::regular,
                             Rol::textoSecundario));
    cabecera->addLayout(titulos, 1);
    cabecera->addWidget(chip(c.estado, c.color, QStringLiteral("estadoCredito")), 0, Qt::AlignTop);
    col->addLayout(cabecera);
    auto* monto = new QHBoxLayout;
    monto->addWidget(texto(c.monto, 28, core::FontWeight::extraBold, c.excedido ? Rol::peligro : Rol::textoPrincipal,
                           QStringLiteral("montoCredito")));
    monto->addWidget(texto(QStringLiteral("MXN"), 12, core::FontWeight::semiBold, Rol::textoSecundario), 0,
                     Qt::AlignBottom);
    monto->addStretch(1);
    col->addLayout(monto);
    // The breakdown appears only when the rules ask for it. Its commission is formatted here from
    // `r.markup`; the other values arrive as finished texts in `c`, and the cut-off row is dropped
    // when its text is empty.
    if (c.conDetalle) {
        auto* detalle = tarjeta(QStringLiteral("detalleCredito"), Rol::superficieTenue, Rol::borde);
        auto* d = new QVBoxLayout(detalle);
        d->setContentsMargins(12, 10, 12, 10);
        d->addLayout(filaDato(QStringLiteral("Comisiones por pedidos en app:"),
                              texto(core::formatPlainMoney(r.markup) + QStringLiteral(" MXN"), 13,
                                    core::FontWeight::bold, Rol::textoPrincipal, QStringLiteral("comisionesApp"))));
        d->addLayout(filaDato(QStringLiteral("Mensualidad POS al corte:"),
                              texto(c.mensualidadAlCorte, 13, core::FontWeight::bold,
                                    c.mensualidadGratis ? Rol::exito : Rol::textoPrincipal,
                                    QStringLiteral("mensualidadAlCorte"))));
        if (!c.fechaCorte.isEmpty()) {
            d->addLayout(filaDato(
                QStringLiteral("Fecha de corte mensual:"),
                texto(c.fechaCorte, 13, core::FontWeight::bold, Rol::textoPrincipal, QStringLiteral("fechaCorte"))));
        }
        col->addWidget(detalle);
    }
    // The bar caps `proporcion` at full by itself; the percentage below is a separate text from
    // the rules and is not touched by that cap.
    auto* barra = new BarraProgreso(c.proporcion, c.color);
    barra->setObjectName(QStringLiteral("barraCredito"));
    col->addWidget(barra);
    auto* pie = new QHBoxLayout;
    pie->addWidget(texto(c.limiteTexto, 12, core::FontWeight::regular, Rol::textoSecundario), 1);
    pie->addWidget(texto(c.porcentajeTexto, 12, core::FontWeight::bold, c.color, QStringLiteral("porcentajeCredito")));
    col->addLayout(pie);
    return t;
}

QWidget* datosBancariosCard(const deuda::DatosBancarios& datos, std::function<void(const QString&)> copiar,
                            std::function<void()> registrarPago) {
    auto* t = tarjeta(QStringLiteral("DatosBancariosCard"), Rol::superficie, Rol::borde);
    auto* col = new QVBoxLayout(t);
    col->setContentsMargins(18, 16, 18, 16);
    col->setSpacing(8);
    col->addWidget(
        texto(QStringLiteral("Datos para Transferencia SPEI"), 16, core::FontWeight::bold, Rol::textoPrincipal));
    // An empty bank, number or holder still gets something to read: "BBVA", "No configurada" and
    // the default holder. The substitution is for display only; `datos` stays as it came.
    col->addLayout(filaDato(QStringLiteral("Banco Destino"),
                            texto(datos.banco.isEmpty() ? QStringLiteral("BBVA") : datos.banco, 13,
                                  core::FontWeight::bold, Rol::textoPrincipal, QStringLiteral("banco"))));
    // The label over the number and its "Copiar", so a phone's width holds the 18 digits.
    col->addWidget(
        texto(QStringLiteral("CLABE / Número de Cuenta"), 12, core::FontWeight::regular, Rol::textoSecundario));
    auto* numero = new QHBoxLayout;
    auto* clabe = texto(datos.numero.isEmpty() ? QStringLiteral("No configurada") : datos.numero, 13,
                        core::FontWeight::bold, Rol::textoPrincipal, QStringLiteral("clabe"));
    // Digits of equal width make a long account number easier to compare, and the selection flag
    // below lets the user mark it by hand as well as use the button.
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPixelSize(13);
    mono.setBold(true);
    clabe->setFont(mono);
    clabe->setTextInteractionFlags(Qt::TextSelectableByMouse);
    numero->addWidget(clabe, 1);
    auto* copiarBoton = boton(QStringLiteral("Copiar"), QStringLiteral("copiarClabe"), theme::Estilo::chip);
    copiarBoton->setIcon(core::MaterialIcon("content_copy").icon(14, theme::color(Rol::primario)));
    // The click sends the stored number, not the label's text, so while "No configurada" is
    // showing it does nothing instead of copying that phrase. The number is captured by value
    // because `datos` is a reference and the click comes after this function has returned.
    const QString cuenta = datos.numero;
    QObject::connect(copiarBoton, &QPushButton::clicked, t, [copiar, cuenta] {
        if (!cuenta.isEmpty() && copiar) {
            copiar(cuenta);
        }
    });
    numero->addWidget(copiarBoton);
    col->addLayout(numero);
    col->addLayout(
        filaDato(QStringLiteral("Beneficiario"),
                 texto(datos.titular.isEmpty() ? QString::fromLatin1(deuda::kTitularPorDefecto) : datos.titular, 13,
                       core::FontWeight::bold, Rol::textoPrincipal, QStringLiteral("titular"))));
    const QString registrarTexto = QStringLiteral("Registrar Pago / Enviar Comprobante");
    // The slash is at index 15, and adding one keeps it at the end of the first line when the text
    // breaks.
    auto* registrar = new BotonDosLineas(registrarTexto, registrarTexto.indexOf(u'/') + 1);
    registrar->setObjectName(QStringLiteral("registrarPago"));
    theme::aplicarEstilo(registrar, theme::Estilo::botonPrimario);
    registrar->setIcon(core::MaterialIcon("upload_file").icon(18, theme::color(Rol::textoInverso)));
    registrar->setMinimumHeight(44);
    // With the card as context, the connection ends when the card is destroyed, as happens each
    // time the page is rebuilt.
    QObject::connect(registrar, &QPushButton::clicked, t, [registrarPago] {
        if (registrarPago) {
            registrarPago();
        }
    });
    col->addWidget(registrar);
    return t;
}

// Lays out one row per receipt in the order of `filas`, with no sorting or filtering. Both
// callbacks must be callable, since the clicks invoke them without a test; `construir` passes a
// lambda for each.
QWidget* historialLiquidacionesList(const std::vector<core::json::Json>& filas,
                                    std::function<void(const QString&)> verComprobante,
                                    std::function<void(const core::json::Json&)> imprimir) {
    auto* t = tarjeta(QStringLiteral("HistorialLiquidacionesList"), Rol::superficie, Rol::borde);
    auto* col = new QVBoxLayout(t);
    col->setContentsMargins(16, 12, 16, 12);
    col->setSpacing(0);
    if (filas.empty()) {
        auto* vacio = texto(QStringLiteral("Sin comprobantes registrados"), 15, core::FontWeight::bold,
                            Rol::textoPrincipal, QStringLiteral("historialVacio"));
        vacio->setAlignment(Qt::AlignCenter);
        col->addWidget(vacio);
        auto* explica = texto(QStringLiteral("Cuando envíes comprobantes de transferencia aparecerán aquí."), 12,
                              core::FontWeight::regular, Rol::textoSecundario);
        explica->setAlignment(Qt::AlignCenter);
        col->addWidget(explica);
        return t;
    }
    for (size_t i = 0; i < filas.size(); ++i) {
        const deuda::FilaHistorial f = deuda::filaHistorial(filas[i]);
        auto* fila = new QWidget;
        // The index gives each row its own name, `liquidacion_0` for the first. Names of the
        // widgets inside, such as `titulo` or `estado`, repeat from row to row, so a lookup has to
        // start from the row.
        fila->setObjectName(QStringLiteral("liquidacion_%1").arg(i));
        // The receipt's details, then its buttons flowing onto a second line on a phone.
        auto* v = new QVBoxLayout(fila);
        v->setContentsMargins(0, 10, 0, 10);
        auto* h = new QHBoxLayout;
        v->addLayout(h);
        // A state that is neither approved nor rejected falls to the warning colour, which covers
        // pending. Icon and chip share the result.
        const Rol color = f.estado == deuda::EstadoPago::aprobado    ? Rol::exito
                          : f.estado == deuda::EstadoPago::rechazado ? Rol::peligro
                                                                     : Rol::aviso;
        auto* icono = new QLabel;
        // Cash wins over the state for the icon's shape, but not for its colour: an approved cash
        // payment is the payments glyph in the success colour, a rejected one the same glyph in
        // the danger colour.
        const core::MaterialIcon glifo = f.efectivo                                 ? core::MaterialIcon("payments")
                                         : f.estado == deuda::EstadoPago::aprobado  ? core::MaterialIcon("check_circle")
                                         : f.estado == deuda::EstadoPago::rechazado ? core::MaterialIcon("cancel")
                                                                                    : core::MaterialIcon("schedule");
        icono->setPixmap(glifo.pixmap(24, theme::color(color)));
        h->addWidget(icono, 0, Qt::AlignTop);
        auto* datos = new QVBoxLayout;
        datos->setSpacing(2);
        datos->addWidget(texto(f.titulo, 15, core::FontWeight::bold, Rol::textoPrincipal, QStringLiteral("titulo")));
        datos->addWidget(texto(f.linea, 12, core::FontWeight::regular, Rol::textoSecundario, QStringLiteral("linea")));
        if (!f.notas.isEmpty()) {
            auto* notas = new TextoElidido;
            notas->setObjectName(QStringLiteral("notas"));
            notas->setFont(core::AppFonts::font(12));
            notas->setTexto(f.notas, theme::color(Rol::textoMedio));
            datos->addWidget(notas);
        }
        datos->addWidget(chip(f.chip, color, QStringLiteral("estado")), 0, Qt::AlignLeft);
        h->addLayout(datos, 1);
        // Created before it is known whether the row needs a button at all; the count after both
        // tests decides whether it joins the row or is deleted.
        auto* botones = new QWidget;
        auto* acciones = new FlowLayout(botones, 8, 6);
        if (!f.urlComprobante.isEmpty()) {
            auto* ver = boton(QStringLiteral("Ver Comprobante"), QStringLiteral("verComprobante"),
                              theme::Estilo::botonSecundario);
            const QString url = f.urlComprobante;
            QObject::connect(ver, &QPushButton::clicked, t, [verComprobante, url] { verComprobante(url); });
            acciones->addWidget(ver);
        }
        if (f.imprimible) {
            auto* imprimirBoton = boton(QStringLiteral("Imprimir Comprobante"), QStringLiteral("imprimirComprobante"),
                                        theme::Estilo::botonDiscreto);
            imprimirBoton->setIcon(core::MaterialIcon("print").icon(16, theme::color(Rol::primario)));
            // The button carries its own copy of the row, because `filas` belongs to the caller
            // and may be replaced before the click. The callback gets the raw row rather than the
            // formatted `f`, since the voucher is worked out from the row's own data.
            const core::json::Json copia = filas[i];
            QObject::connect(imprimirBoton, &QPushButton::clicked, t, [imprimir, copia] { imprimir(copia); });
            acciones->addWidget(imprimirBoton);
        }
        if (acciones->count() > 0) {
            v->addWidget(botones);
        } else {
            // The container has no parent yet, so nothing else would free it; its layout goes with
            // it. Adding it empty would also put extra spacing under the receipt.
            delete botones;
        }
        col->addWidget(fila);
        // Separators go between rows only: three receipts get two lines, and a single one gets
        // none.
        if (i + 1 < filas.size()) {
            auto* linea = new QFrame;
            linea->setFrameShape(QFrame::HLine);
            linea->setStyleSheet(QStringLiteral("color: %1;").arg(theme::css(Rol::borde)));
            col->addWidget(linea);
        }
    }
    return t;
}

} // namespace korvel::ui
