/*
 * Shows the total to charge on a dark card, and in a derived card adds two boxes for the amount
 * received and its counterpart. Both cards turn DatosTotales into texts with a helper and pass
 * them to mostrar, which fills the shared labels; the derived card then asks cajasResumen whether
 * the boxes apply. The getters read back from the labels, so they reflect the last actualizar. A
 * tap on the received box emits editarMonto and changes nothing by itself.
 */
#include "app/presentation/screens/cobro/widgets/cobro_totales.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/widgets/pos/cobro_estilo.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace korvel::ui {

using namespace cobro;

CobroTotalCard::CobroTotalCard(QWidget* parent) : CobroTotalCard(false, parent) {}

// The flag sets the amount's size, 40 or 36, and the order of the rows: amount, notes, paid before
// for the tablet; paid before, amount, notes otherwise. The order is fixed at construction.
CobroTotalCard::CobroTotalCard(bool tableta, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("CobroTotalCard"));
    cobro::fijarEstilo(
        this,
        QStringLiteral("#CobroTotalCard { background: %1; border-radius: 18px; }").arg(css(core::brand::darkPanel)));
    _columna = new QVBoxLayout(this);
    _columna->setContentsMargins(20, 16, 20, 16);
    _columna->setSpacing(4);
    const QColor claro = theme::color(theme::Rol::bordeFuerte);
    _titulo = etiqueta({}, 12, true, claro, this);
    _titulo->setObjectName(QStringLiteral("tituloTotal"));
    _pagado = etiqueta({}, 12, false, claro, this);
    _monto = etiqueta({}, tableta ? 40 : 36, true, theme::color(theme::Rol::superficie), this);
    _monto->setObjectName(QStringLiteral("montoTotal"));
    // Keeps the amount on one line, so a long figure is not broken in two.
    _monto->setWordWrap(false);
    _notas = etiqueta({}, 12, false, core::brand::warning, this);
    _columna->addWidget(_titulo);
    if (tableta) {
        _columna->addWidget(_monto);
        _columna->addWidget(_notas);
        _columna->addWidget(_pagado);
    } else {
        _columna->addWidget(_pagado);
        _columna->addWidget(_monto);
        _columna->addWidget(_notas);
    }
}

// Empty paid text or an empty note list hides its label, so no blank row remains. The getters take
// that hidden flag to mean there is no value.
void CobroTotalCard::mostrar(const QString& titulo, const QString& monto, const QString& pagado,
                             const QStringList& notas) {
    _titulo->setText(titulo);
    _monto->setText(monto);
    _pagado->setText(pagado);
    _pagado->setVisible(!pagado.isEmpty());
    // One label holds all the notes: {"A", "B"} becomes "A\nB" and notas() splits it back. A note
    // must not contain a line break itself, or it would come back as two.
    _notas->setText(notas.join(QLatin1Char('\n')));
    _notas->setVisible(!notas.isEmpty());
}

void CobroTotalCard::actualizar(const DatosTotales& d) {
    const TextosTotales t =
        textosTotalCard(d.total, d.esRecobro, d.pagadoAntes, d.tipoEntrega, d.costoEnvio, d.metodo, d.soloComida);
    mostrar(t.titulo, t.monto, t.pagadoAntes, t.notas);
}

QString CobroTotalCard::titulo() const {
    return _titulo->text();
}
QString CobroTotalCard::monto() const {
    return _monto->text();
}
// isHidden() looks at the label's own flag, so this also works before the card is on screen.
QString CobroTotalCard::pagadoAntes() const {
    return _pagado->isHidden() ? QString() : _pagado->text();
}
// The hidden check is needed for the empty case: splitting an empty string gives a list with one
// empty entry, not an empty list.
QStringList CobroTotalCard::notas() const {
    return _notas->isHidden() ? QStringList() : _notas->text().split(QLatin1Char('\n'));
}

// The base constructor has already filled the column, so the boxes land below the title, amount,
// notes and paid rows.
CobroResumenTotales::CobroResumenTotales(QWidget* parent) : CobroTotalCard(true, parent) {
    _cajas = new QWidget(this);
    auto* fila = new QHBoxLayout(_cajas);
    fila->setContentsMargins(0, 10, 0, 0);
    fila->setSpacing(10);
    // Takes the member pointers by reference and fills them in, so both boxes share one structure.
    // The object names passed in are the selectors that actualizar styles by.
    const auto caja = [this](QFrame*& marco, QLabel*& titulo, QLabel*& valor, const QString& nombre) {
        marco = new QFrame(_cajas);
        marco->setObjectName(nombre);
        auto* col = new QVBoxLayout(marco);
        col->setContentsMargins(12, 8, 12, 8);
        col->setSpacing(2);
        titulo = etiqueta({}, 11, true, core::brand::textSecondary, marco);
        valor = etiqueta({}, 22, true, core::brand::text, marco);
        valor->setWordWrap(false);
        col->addWidget(titulo);
        col->addWidget(valor);
    };
    caja(_cajaRecibido, _tituloRecibido, _recibido, QStringLiteral("cajaRecibido"));
    caja(_cajaDerecha, _tituloDerecha, _derecha, QStringLiteral("cajaDerecha"));
    _cajaRecibido->setCursor(Qt::PointingHandCursor);
    // A QFrame has no clicked signal, so taps are caught in eventFilter.
    _cajaRecibido->installEventFilter(this);
    auto* lapiz = new QLabel(_cajaRecibido);
    lapiz->setPixmap(core::MaterialIcon("edit").pixmap(16, core::brand::textSecondary));
    // Lets a tap on the pencil go straight to the box beneath it.
    lapiz->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The cast holds because the lambda above gave the box a QVBoxLayout. Index 0 puts the pencil
    // above the title.
    static_cast<QVBoxLayout*>(_cajaRecibido->layout())->insertWidget(0, lapiz, 0, Qt::AlignRight);
    fila->addWidget(_cajaRecibido, 1);
    fila->addWidget(_cajaDerecha, 1);
    columna()->addWidget(_cajas);
}

// For callers with the totals alone: passes an empty received text, zero amounts and both flags
// off, so the boxes, if they apply, show that nothing was received yet.
void CobroResumenTotales::actualizar(const DatosTotales& datos) {
    actualizar(datos, {}, 0, 0, false, false);
}

void CobroResumenTotales::actualizar(const DatosTotales& d, const QString& recibidoTexto, double recibido,
                                     double cambio, bool esParcial, bool esDomicilio) {
    const TextosTotales t =
        textosResumenTotales(d.total, d.esRecobro, d.pagadoAntes, d.tipoEntrega, d.costoEnvio, d.metodo, d.soloComida);
    mostrar(t.titulo, t.monto, t.pagadoAntes, t.notas);
    const auto cajas = cajasResumen(d.metodo, recibidoTexto, recibido, cambio, d.total, esParcial, esDomicilio);
    // No value means the boxes do not apply. The return below leaves their labels as they were, so
    // textoRecibido, tituloDerecha and textoDerecha still give the previous texts while the boxes
    // are hidden.
    _cajas->setVisible(cajas.has_value());
    if (!cajas) {
        return;
    }
    const QColor naranja = theme::color(theme::Rol::naranja);
    // A partial payment stands out with a 3px orange border; otherwise it is 1px and neutral.
    cobro::fijarEstilo(_cajaRecibido, theme::hoja("#cajaRecibido { background: @superficie; border: %1px solid %2; "
                                                  "border-radius: 14px; }")
                                          .arg(cajas->parcial ? 3 : 1)
                                          .arg(css(cajas->parcial ? naranja : core::brand::neutralBorder)));
    _tituloRecibido->setText(cajas->tituloRecibido);
    _recibido->setText(cajas->recibido);
    cobro::fijarEstilo(_recibido,
                       QStringLiteral("font-size: 22px; font-weight: bold; background: transparent; color: %1;")
                           .arg(css(cajas->recibidoVacio ? core::brand::textHint : core::brand::text)));
    // The right-hand box follows the same flag: orange when partial, success colour when not.
    const QColor tono = cajas->parcial ? naranja : core::brand::success;
    cobro::fijarEstilo(_cajaDerecha, QStringLiteral("#cajaDerecha { background: %1; border: 1px solid %2; "
                                                    "border-radius: 14px; }")
                                         .arg(css(tinteClaro(tono)), css(tono)));
    _tituloDerecha->setText(cajas->tituloDerecha);
    _derecha->setText(cajas->derecha);
    cobro::fijarEstilo(_derecha,
                       QStringLiteral("font-size: 22px; font-weight: bold; background: transparent; color: %1;")
                           .arg(css(tono.darker(115))));
}

QString CobroResumenTotales::textoRecibido() const {
    return _recibido->text();
}
QString CobroResumenTotales::tituloDerecha() const {
    return _tituloDerecha->text();
}
QString CobroResumenTotales::textoDerecha() const {
    return _derecha->text();
}

// Consumes only the release of the left button over the received box; other events go on to the
// base class. The type is tested before the cast, since only a mouse event may be read as a
// QMouseEvent.
bool CobroResumenTotales::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _cajaRecibido && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        emit editarMonto();
        return true;
    }
    return CobroTotalCard::eventFilter(watched, event);
}

} // namespace korvel::ui
